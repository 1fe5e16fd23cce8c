#pragma once

#include <cstdint>
#include <string>

namespace tavrosine {

// What the header of a DDS file says about the texture, read without touching its pixels.
struct TextureFacts {
  std::string error;   // why the file cannot be converted, as the reader says; "" if none
  std::string format;  // as the DDS reader names it: "BC7_UNORM_SRGB", "DXT5"
  int width = 0;       // of the largest level
  int height = 0;
  int loaded_depth = 0;     // bits per pixel the reader decodes it to
  uint32_t mip_levels = 1;  // as declared
  uint64_t layers = 1;      // cube faces x array elements x volume slices
  bool alpha = false;       // the format carries an alpha channel

  // The header was read as far as the format and size, even if the file has a problem
  // further on (it is cut short, say).
  bool Readable() const { return width > 0 && height > 0 && !format.empty(); }
};

// Reads the header of the DDS file at `path`; the fields are filled as far as the header
// could be read. Safe on any thread; the file is mapped, so only the header's pages load.
TextureFacts ReadTextureFacts(const std::string& path);

}  // namespace tavrosine
