/*
 * Maps a whole regular file read-only and private, opened through InputFile so that FIFOs and
 * devices are refused first. The descriptor closes when the constructor returns, but the mapping
 * stays valid until the destructor unmaps it.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/input_file.h"

namespace tavrosine {

MappedFile::MappedFile(const std::string& path) {
  const InputFile file(path);
  if (!file.error().empty()) {
    error_ = file.error();
    return;
  }
  // mmap fails for length zero, so an empty file gets its own message.
  if (file.size() == 0) {
    error_ = "The file is empty.";
    return;
  }
  void* data = mmap(nullptr, file.size(), PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
  if (data == MAP_FAILED) {
    error_ = std::string("The file cannot be read: ") + std::strerror(errno) + ".";
    return;
  }
  data_ = static_cast<const uint8_t*>(data);
  size_ = file.size();
}

MappedFile::~MappedFile() {
  // Unmaps only after a successful mapping, with the size it was made with.
  if (data_ != nullptr) munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace tavrosine
