#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_descriptor.h"

namespace tavrosine {

// A file opened to be read whole. It is opened without blocking and kept only when it is a
// regular file, so a FIFO or device put in a texture's place never holds the batch up.
class InputFile {
 public:
  explicit InputFile(const std::string& path);

  // "" when the file is open; otherwise why not, as a sentence.
  const std::string& error() const { return error_; }
  size_t size() const { return size_; }
  // The open file, for the platform code that maps it; -1 when it could not be opened.
  int descriptor() const { return fd_.get(); }
  // Reads `count` bytes from the start; false when the file ends early or a read fails.
  bool Read(uint8_t* into, size_t count) const;

 private:
  FileDescriptor fd_;
  size_t size_ = 0;
  std::string error_;
};

}  // namespace tavrosine
