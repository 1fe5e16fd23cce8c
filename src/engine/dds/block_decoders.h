#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/dds/tone_curve.h"

namespace tavrosine::dds {

// A decoded pixel. The members are in the byte order of FreeImage's 32-bit bitmaps on
// little-endian machines, so whole rows of pixels copy straight into a bitmap.
struct Rgba8 {
  uint8_t b, g, r, a;
};

constexpr Rgba8 Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {b, g, r, a}; }

// A pixel as one 32-bit value with the layout of Rgba8 in memory. Decoders that build
// pixels this way store each with a single write, which later whole-row copies can read
// back without stalling.
constexpr uint32_t PackRgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  static_assert(std::endian::native == std::endian::little, "packed pixels assume little-endian");
  return b | g << 8 | r << 16 | a << 24;
}
inline void StorePacked(Rgba8* out, uint32_t packed) { std::memcpy(out, &packed, sizeof packed); }

// BC2-style blocks (BC2, ATCA): sixteen 4-bit alphas in the first 8 bytes, then a colour
// block whose four packed colours are `palette` and whose 2-bit indices start at byte 12.
inline void StoreWithExplicitAlpha(const uint8_t* block, const uint32_t palette[4], Rgba8* out) {
  uint32_t indices;
  uint64_t alpha;
  std::memcpy(&indices, block + 12, sizeof indices);  // little-endian, as Rgba8 assumes
  std::memcpy(&alpha, block, sizeof alpha);
  for (int i = 0; i < 16; ++i, indices >>= 2, alpha >>= 4) {
    const uint32_t a = static_cast<uint32_t>(alpha & 15) * 17;
    StorePacked(out + i, (palette[indices & 3] & 0x00FFFFFF) | a << 24);
  }
}

// Every block decoder has this shape: one 4x4 block in, sixteen pixels out, row by row.
// Blocks are never invalid as such: reserved encodings decode to defined pixels.
using BlockDecoder = void (*)(const uint8_t* block, Rgba8* out);

void DecodeBc1Block(const uint8_t* block, Rgba8* out);
void DecodeBc2Block(const uint8_t* block, Rgba8* out);
void DecodeBc3Block(const uint8_t* block, Rgba8* out);
// The colour half of a BC2 or BC3 block alone, alpha 255: for output that drops alpha.
void DecodeBc2Bc3ColorBlock(const uint8_t* block, Rgba8* out);
// One-channel blocks repeat the value in red, green and blue.
void DecodeBc4Block(const uint8_t* block, Rgba8* out);
void DecodeBc4SnormBlock(const uint8_t* block, Rgba8* out);
// Two-channel blocks fill red and green; blue is 0 until a fixup rebuilds it.
void DecodeBc5Block(const uint8_t* block, Rgba8* out);
void DecodeBc5SnormBlock(const uint8_t* block, Rgba8* out);
// Half floats clamped to 0…1; alpha 255.
void DecodeBc6hUnsignedBlock(const uint8_t* block, Rgba8* out);
void DecodeBc6hSignedBlock(const uint8_t* block, Rgba8* out);
// The same with the values mapped through `curve` (exposure, tone mapping).
void DecodeBc6hBlock(const uint8_t* block, Rgba8* out, bool is_signed, const ToneCurve& curve);
void DecodeBc7Block(const uint8_t* block, Rgba8* out);

// ATC: the colour half is BC1-sized, but colour0 is RGB555 with a mode bit on top, colour1
// is RGB565, and the two modes have their own palettes. ATCA and ATCI put BC2's explicit or
// BC3's interpolated alpha before it.
void DecodeAtcBlock(const uint8_t* block, Rgba8* out);
void DecodeAtcExplicitAlphaBlock(const uint8_t* block, Rgba8* out);
void DecodeAtcInterpolatedAlphaBlock(const uint8_t* block, Rgba8* out);
// The colour half of an ATCA or ATCI block alone, alpha 255.
void DecodeAtcColorOfAlphaBlock(const uint8_t* block, Rgba8* out);

// Sixteen values from two 8-bit endpoints and 3-bit indices: BC3's alpha, BC4 and BC5.
void DecodeInterpolatedChannel(const uint8_t* block, uint8_t values[16]);

}  // namespace tavrosine::dds
