#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrosine {

// A file opened to be read whole. It is opened without blocking and kept only when it is a
// regular file, so a FIFO or device put in a texture's place never holds the batch up.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // "" when the file is open; otherwise why not, as a sentence.
  const std::string& error() const { return error_; }
  size_t size() const { return size_; }
  // Reads `count` bytes from the start; false when the file ends early or a read fails.
  bool Read(uint8_t* into, size_t count) const;

 private:
  int fd_ = -1;
  size_t size_ = 0;
  std::string error_;
};

}  // namespace tavrosine
