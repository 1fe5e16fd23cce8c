// ATC (ATI/Adreno texture compression): BC1-sized colour blocks with a palette of their own,
// alone (ATC), after BC2-style explicit alpha (ATCA) or after BC3-style alpha (ATCI).

#include "engine/dds/block_decoders.h"
#include "engine/dds/byte_order.h"

namespace tavrosine::dds {
namespace {

constexpr uint32_t kColorBits = 0x00FFFFFF;

struct Color {
  int r, g, b;
};

int Widen5(uint32_t v) { return static_cast<int>(v << 3 | v >> 2); }
int Widen6(uint32_t v) { return static_cast<int>(v << 2 | v >> 4); }

uint32_t Pack(const Color& c) {
  return PackRgba(static_cast<uint32_t>(c.r), static_cast<uint32_t>(c.g),
                  static_cast<uint32_t>(c.b), 255);
}

// Mode 0 spaces its two middle colours at 3/8 and 5/8 of the way, not at thirds as BC1
// does; mode 1 (the top bit of colour0) trades the darkest entry for black and one below
// colour0, for blocks that reach into the shadows.
void AtcPalette(const uint8_t* block, uint32_t palette[4]) {
  const uint32_t c0 = Le16(block), c1 = Le16(block + 2);
  const Color a{Widen5(c0 >> 10 & 31), Widen5(c0 >> 5 & 31), Widen5(c0 & 31)};
  const Color b{Widen5(c1 >> 11 & 31), Widen6(c1 >> 5 & 63), Widen5(c1 & 31)};
  if ((c0 & 0x8000) == 0) {
    auto mix = [](int x, int y, int wx, int wy) { return (x * wx + y * wy) / 8; };
    palette[0] = Pack(a);
    palette[1] = Pack({mix(a.r, b.r, 5, 3), mix(a.g, b.g, 5, 3), mix(a.b, b.b, 5, 3)});
    palette[2] = Pack({mix(a.r, b.r, 3, 5), mix(a.g, b.g, 3, 5), mix(a.b, b.b, 3, 5)});
  } else {
    auto below = [](int x, int y) { return x - y / 4 > 0 ? x - y / 4 : 0; };
    palette[0] = Pack({0, 0, 0});
    palette[1] = Pack({below(a.r, b.r), below(a.g, b.g), below(a.b, b.b)});
    palette[2] = Pack(a);
  }
  palette[3] = Pack(b);
}

}  // namespace

void DecodeAtcBlock(const uint8_t* block, Rgba8* out) {
  uint32_t palette[4];
  AtcPalette(block, palette);
  uint32_t indices = Le32(block + 4);
  for (int i = 0; i < 16; ++i, indices >>= 2) StorePacked(out + i, palette[indices & 3]);
}

void DecodeAtcColorOfAlphaBlock(const uint8_t* block, Rgba8* out) {
  DecodeAtcBlock(block + 8, out);
}

void DecodeAtcExplicitAlphaBlock(const uint8_t* block, Rgba8* out) {
  uint32_t palette[4];
  AtcPalette(block + 8, palette);
  StoreWithExplicitAlpha(block, palette, out);
}

void DecodeAtcInterpolatedAlphaBlock(const uint8_t* block, Rgba8* out) {
  uint32_t palette[4];
  AtcPalette(block + 8, palette);
  uint8_t alpha[16];
  DecodeInterpolatedChannel(block, alpha);
  uint32_t indices = Le32(block + 12);
  for (int i = 0; i < 16; ++i, indices >>= 2) {
    StorePacked(out + i, (palette[indices & 3] & kColorBits) | uint32_t{alpha[i]} << 24);
  }
}

}  // namespace tavrosine::dds
