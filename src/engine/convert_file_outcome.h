#pragma once

#include <string>

namespace tavrosine {

// How a file of a batch ended. Apart from convert_file.h so that front ends can follow a
// batch without the image library's header.
enum class FileStatus { kFailed, kConverted, kSkipped };

// What a texture's header says, read without decoding its pixels.
struct TextureFacts {
  std::string error;   // why the file cannot be read as a texture; "" when it can
  std::string format;  // as the DDS reader names it: "BC7_UNORM_SRGB", "DXT5"
  int width = 0;
  int height = 0;
  int loaded_depth = 0;  // bits per pixel the reader decodes it to
};

}  // namespace tavrosine
