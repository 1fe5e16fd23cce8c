#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap.h"

namespace tavrosine {

// Whether WriteJpeg encodes `image` with `flags` itself: 24-bit colour, or 32-bit colour
// whose alpha a JPEG leaves out (as the conversion to 24 bits does), or 8-bit grey, with
// no metadata, and a numeric quality with the subsampling and save-as flags. Anything
// else goes through FreeImage's writer.
bool JpegWriterTakes(const Bitmap& image, int flags);

// Encodes `image` with libjpeg-turbo straight from its rows, in their own channel order,
// into `bytes` (capacity kept). The file is byte for byte the one FreeImage's JPEG
// writer makes from the same pixels and flags. Returns "" or libjpeg's reason.
std::string WriteJpeg(const Bitmap& image, int flags, std::vector<uint8_t>& bytes);

}  // namespace tavrosine
