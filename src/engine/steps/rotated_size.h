#pragma once

#include <cstdint>

namespace tavrosine {

struct RotatedExtent {
  int64_t width;
  int64_t height;
};

// The size FreeImage_Rotate gives a W × H bitmap turned by `angle` degrees: the sides swapped
// or kept for quarter turns, otherwise the box that holds the turned picture plus a pixel of
// its shearing. Known before anything is allocated.
RotatedExtent RotatedSize(int64_t width, int64_t height, int angle);

}  // namespace tavrosine
