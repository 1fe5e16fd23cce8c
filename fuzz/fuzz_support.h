// What the harnesses share: fuzzed bytes as a file the product opens by path, and fuzzed
// bytes split into several strings.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrosine::fuzzing {

// The bytes in an anonymous in-memory file, reachable by a path for as long as it lives:
// nothing touches the disk, and runs in parallel never meet.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    for (size_t done = 0; done < size;) {
      const ssize_t wrote = write(fd_, data + done, size - done);
      if (wrote <= 0) std::abort();
      done += static_cast<size_t>(wrote);
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// Makes the current folder an empty one two levels below a fresh folder of its own, so that
// relative names, ".." included, reach nothing but empty folders; the folder (and whatever a
// run wrote in it) goes when the process ends.
inline void EnterEmptyFolder() {
  static const std::filesystem::path top =
      std::filesystem::temp_directory_path() / ("tavrosine-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(top / "a" / "b");
  std::filesystem::current_path(top / "a" / "b");
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(top, ignored);
  });
}

// The bytes cut at every NUL: an argument vector, or a mask followed by file names.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  return parts;
}

}  // namespace tavrosine::fuzzing
