#pragma once

#include <cstddef>
#include <string>

namespace tavrosine {

// What reading a file of settings or names gave: its bytes, or why there are none.
struct BoundedRead {
  std::string bytes;
  // "" when read; otherwise how the file fails, to follow its name: "does not exist",
  // "is not a regular file", "is larger than 4 MiB", or the system's reason.
  std::string problem;

  bool ok() const { return problem.empty(); }
};

// Reads a whole regular file of at most `limit` bytes. The file is opened without blocking
// and looked at before anything is read, so a FIFO, a device or a folder is refused at once
// instead of waited on or read for ever.
BoundedRead ReadBoundedFile(const std::string& path, size_t limit);

// "4 MiB", "512 KiB", "100 bytes": a limit as the problems above state it.
std::string ByteLimitText(size_t limit);

}  // namespace tavrosine
