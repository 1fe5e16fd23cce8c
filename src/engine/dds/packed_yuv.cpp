// Formats that share channels between neighbouring pixels: the packed 4:2:2 layouts, in RGB
// (R8G8_B8G8, G8R8_G8B8) and in YUV (YUY2, UYVY), and the planar 4:2:0 NV12.

#include <algorithm>

#include "engine/dds/pixel_rows.h"

namespace tavrosine::dds {
namespace {

uint8_t ClampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

Rgba8 YuvToRgb(int y, int u, int v) {
  // The integer form of R = 1.164 (Y-16) + 1.596 (V-128), G = 1.164 (Y-16) - 0.391 (U-128)
  // - 0.813 (V-128), B = 1.164 (Y-16) + 2.018 (U-128), in steps of 1/256.
  const int c = 298 * (y - 16) + 128, d = u - 128, e = v - 128;
  return Rgba(ClampByte((c + 409 * e) >> 8), ClampByte((c - 100 * d - 208 * e) >> 8),
              ClampByte((c + 516 * d) >> 8), 255);
}

void DecodePairRow(Codec codec, const uint8_t* row, int width, Rgba8* out) {
  // Bytes of the first and second pixel's own channel, and of the two shared ones.
  const bool own_first = codec == Codec::kGrgb || codec == Codec::kYuy2;
  const int own0 = own_first ? 0 : 1, own1 = own0 + 2;
  const int shared0 = own_first ? 1 : 0, shared1 = shared0 + 2;
  const bool yuv = codec == Codec::kYuy2 || codec == Codec::kUyvy;
  for (int x = 0; x < width; x += 2, row += 4) {
    const int count = std::min(2, width - x);
    for (int k = 0; k < count; ++k) {
      const uint8_t own = row[k == 0 ? own0 : own1];
      out[x + k] = yuv ? YuvToRgb(own, row[shared0], row[shared1])
                       : Rgba(row[shared0], own, row[shared1], 255);
    }
  }
}

void DecodeNv12Row(const uint8_t* luma, const uint8_t* chroma, int width, Rgba8* out) {
  for (int x = 0; x < width; ++x) {
    const uint8_t* uv = chroma + (x & ~1);
    out[x] = YuvToRgb(luma[x], uv[0], uv[1]);
  }
}

}  // namespace tavrosine::dds
