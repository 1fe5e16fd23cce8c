/*
 * Opens a file and keeps it only if fstat of that same descriptor shows a regular file, recording
 * a sentence when it fails. Read then uses positioned reads from offset 0, so it shares no file
 * position.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrosine {

// O_NONBLOCK makes a FIFO with no writer open at once; O_NOCTTY keeps a terminal from becoming the
// controlling one.
InputFile::InputFile(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
  if (!fd_.valid()) {
    error_ = std::string("The file cannot be opened: ") + std::strerror(errno) + ".";
    return;
  }
  struct stat info {};
  if (fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = "The file cannot be read: it is not a regular file.";
    return;
  }
  // The size is the one seen at open; Read fails if the file is shorter by then.
  size_ = static_cast<size_t>(info.st_size);
}

bool InputFile::Read(uint8_t* into, size_t count) const {
  if (!error_.empty()) return false;
  size_t done = 0;
  while (done < count) {
    // A file of 60 bytes asked for 100: the first read gives 60, the next 0, which returns false.
    const ssize_t got = pread(fd_.get(), into + done, count - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace tavrosine
