/*
 * Reads a whole regular file into memory, refusing it when it is larger than a byte limit or grows
 * past it while being read, and words each failure for display.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file_descriptor.h"

namespace tavrosine {
namespace {

BoundedRead Failed(std::string problem) { return {{}, std::move(problem)}; }

std::string SystemReason(int error) {
  return error == ENOENT ? "does not exist"
                         : "cannot be read: " + std::string(std::strerror(error));
}

}  // namespace

std::string ByteLimitText(size_t limit) {
  // Uses the largest unit that divides the limit exactly: 64 << 20 gives "64 MiB", 2048 gives "2
  // KiB" and 1536 gives "1536 bytes".
  if (limit >= (size_t{1} << 20) && limit % (size_t{1} << 20) == 0) {
    return std::to_string(limit >> 20) + " MiB";
  }
  if (limit >= (size_t{1} << 10) && limit % (size_t{1} << 10) == 0) {
    return std::to_string(limit >> 10) + " KiB";
  }
  return std::to_string(limit) + " bytes";
}

BoundedRead ReadBoundedFile(const std::string& path, size_t limit) {
  // O_NONBLOCK keeps the open from hanging on a FIFO, which the regular-file check then refuses.
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return Failed(SystemReason(errno));
  struct stat info {};
  if (fstat(file.get(), &info) != 0) return Failed(SystemReason(errno));
  if (!S_ISREG(info.st_mode)) return Failed("is not a regular file");
  const std::string too_large = "is larger than " + ByteLimitText(limit);
  if (static_cast<uint64_t>(info.st_size) > limit) return Failed(too_large);

  // The file may still grow while it is read: never more than the limit and one byte.
  BoundedRead read;
  // One byte beyond the stated size lets the loop notice growth: a buffer that is still full after
  // a read means the file is longer than fstat said.
  read.bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == read.bytes.size()) {
      if (filled > limit) return Failed(too_large);
      // The buffer doubles plus 4096 bytes but never grows past the limit plus one, so reading one
      // byte more than the limit is enough to refuse the file.
      read.bytes.resize(std::min(limit + 1, filled * 2 + 4096));
    }
    const ssize_t count =
        ::read(file.get(), read.bytes.data() + filled, read.bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Failed(SystemReason(errno));
    if (count == 0) break;
    filled += static_cast<size_t>(count);
  }
  if (filled > limit) return Failed(too_large);
  read.bytes.resize(filled);
  return read;
}

}  // namespace tavrosine
