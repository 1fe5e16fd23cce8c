#pragma once

#include <cstdint>
#include <string>

namespace tavrosine {

// What the header of a DDS file says about the texture, read without touching its pixels.
struct TextureFacts {
  bool readable = false;  // the header could be read; the fields below are then filled
  std::string format;     // as the DDS reader names it: "DXT1", "BC7_UNORM", "8-bit palette"
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mip_levels = 1;  // as declared
  uint64_t layers = 1;      // cube faces × array elements × volume slices
  bool alpha = false;       // the format carries an alpha channel
  std::string problem;      // why the file cannot be converted, as the reader says; "" if none
};

// Reads the header of the DDS file at `path`. Safe on any thread; the file is mapped, not
// read, so only the header's pages are ever loaded.
TextureFacts ReadTextureFacts(const std::string& path);

}  // namespace tavrosine
