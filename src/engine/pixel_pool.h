#pragma once

#include "engine/bitmap.h"

namespace tavrosine {

// Decoded pixels of at least this many bytes come from the pool. The C library maps blocks
// that large afresh for every allocation (its adaptive threshold stops below), and the kernel
// faults them in page by page; smaller ones it already reuses from file to file.
inline constexpr size_t kPooledPixelBytes = size_t{32} << 20;

// Like FreeImage_Allocate for a FIT_BITMAP (bottom-up rows, 4-byte aligned pitch, contents
// undefined rather than cleared), but large pixel blocks are taken from memory that earlier
// bitmaps gave back, so a batch faults its pixel memory in once per conversion thread rather
// than once per texture. FreeImage functions that copy such a bitmap give ordinary ones.
// Null when the memory cannot be had.
Bitmap AllocatePooledBitmap(int width, int height, int bpp, unsigned red_mask = 0,
                            unsigned green_mask = 0, unsigned blue_mask = 0);

}  // namespace tavrosine
