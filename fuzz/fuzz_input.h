// What the harnesses share: fuzz bytes as a file to open by path, as words, and a scratch
// folder of their own.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrosine::fuzz {

// The bytes as an anonymous in-memory file, opened by the code under test through its
// descriptor's name under /proc/self/fd, like any regular file.
class MemoryFile {
 public:
  MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    for (size_t done = 0; done < size;) {
      const ssize_t written = write(fd_, data + done, size - done);
      if (written <= 0) std::abort();
      done += static_cast<size_t>(written);
    }
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// The NUL-separated parts of the bytes, at most `most` of them.
inline std::vector<std::string> Words(const uint8_t* data, size_t size, size_t most) {
  std::vector<std::string> words;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size() && words.size() < most;) {
    const size_t end = std::min(text.find('\0', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// An empty folder made once per process, ending in '/'; removed when the process ends.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/tavrosine-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
  }();
  static const struct Remover {
    ~Remover() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } remover;
  return folder;
}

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

}  // namespace tavrosine::fuzz
