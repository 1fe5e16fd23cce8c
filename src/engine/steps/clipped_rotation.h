#pragma once

#include <cstdint>

#include "engine/bitmap.h"

namespace tavrosine {

// The top-left `width` × `height` corner of what FreeImage_Rotate would make of the 32-bit
// `source` turned by `angle` degrees, sampled straight from the source (bilinear, transparent
// where the picture does not reach). It costs in proportion to the corner asked for, however
// large the whole turned box would be. Null when the corner cannot be allocated.
Bitmap RotatedCorner(const Bitmap& source, int angle, int64_t width, int64_t height);

}  // namespace tavrosine
