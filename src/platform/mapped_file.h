#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavrosine {

// A regular file mapped read-only into memory: only the pages that are read are loaded, so
// a header can be looked at without reading the rest of a large file.
class MappedFile {
 public:
  // Maps the file; on failure `error()` says why in a sentence and `bytes()` is empty.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  const std::string& error() const { return error_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  std::string error_;
};

}  // namespace tavrosine
