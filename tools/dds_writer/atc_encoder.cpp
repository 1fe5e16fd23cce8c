// ATC blocks: endpoints along the colours' principal axis, colour0 as RGB555 in the
// four-colour mode, colour1 as RGB565, and each pixel's nearest of the mode's four colours.

#include <algorithm>
#include <cmath>

#include "dds_writer/block_encoders.h"

namespace tavrosine::dds_writer {
namespace {

// Clamps to 0–255 and scales to 0..max with rounding: 200 with max 31 gives lround(24.31) = 24.
int Quantize(float v, int max) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f) * max / 255.0f));
}
// Fills the low bits by repeating the top bits, so full scale stays full: 5-bit 31 gives 248|7 =
// 255 and 6-bit 63 gives 252|3 = 255.
int Widen(int v, int bits) { return v << (8 - bits) | v >> (2 * bits - 8); }

}  // namespace

void EncodeAtcBlock(const Block pixels, uint8_t out[8]) {
  float points[16 * 3];
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) points[i * 3 + c] = pixels[i * 4 + c];
  }
  float lo[4], hi[4];
  FitEndpoints(points, 16, 3, lo, hi);
  // colour0 gets 5 bits in every channel because its top bit carries the mode flag; only colour1
  // has a 6-bit green.
  const int r0 = Quantize(lo[0], 31), g0 = Quantize(lo[1], 31), b0 = Quantize(lo[2], 31);
  const int r1 = Quantize(hi[0], 31), g1 = Quantize(hi[1], 63), b1 = Quantize(hi[2], 31);
  const uint16_t c0 = static_cast<uint16_t>(r0 << 10 | g0 << 5 | b0);  // top bit 0: mode 0
  const uint16_t c1 = static_cast<uint16_t>(r1 << 11 | g1 << 5 | b1);
  const int a[3] = {Widen(r0, 5), Widen(g0, 5), Widen(b0, 5)};
  const int b[3] = {Widen(r1, 5), Widen(g1, 6), Widen(b1, 5)};
  int palette[4][3];
  for (int c = 0; c < 3; ++c) {
    palette[0][c] = a[c];
    // The two middle colours sit 3/8 and 5/8 of the way from colour0 to colour1, rounded down.
    palette[1][c] = (5 * a[c] + 3 * b[c]) / 8;
    palette[2][c] = (3 * a[c] + 5 * b[c]) / 8;
    palette[3][c] = b[c];
  }
  uint32_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    // The comparison is strict, so on a tie the lower palette index wins.
    int best = 0, best_distance = 1 << 30;
    for (int k = 0; k < 4; ++k) {
      int distance = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = palette[k][c] - pixels[i * 4 + c];
        distance += d * d;
      }
      if (distance < best_distance) best = k, best_distance = distance;
    }
    // Each pixel takes 2 bits, with pixel 0 in the lowest bits, and the 32 bits are written low
    // byte first.
    indices |= static_cast<uint32_t>(best) << (2 * i);
  }
  out[0] = static_cast<uint8_t>(c0), out[1] = static_cast<uint8_t>(c0 >> 8);
  out[2] = static_cast<uint8_t>(c1), out[3] = static_cast<uint8_t>(c1 >> 8);
  for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(indices >> (8 * k));
}

void EncodeExplicitAlpha(const Block pixels, uint8_t out[8]) {
  for (int k = 0; k < 8; ++k) {
    // Rounds alpha to 4 bits: 128 gives (1920 + 127) / 255 = 8.
    auto nibble = [&](int i) { return (pixels[i * 4 + 3] * 15 + 127) / 255; };
    out[k] = static_cast<uint8_t>(nibble(2 * k) | nibble(2 * k + 1) << 4);
  }
}

}  // namespace tavrosine::dds_writer
