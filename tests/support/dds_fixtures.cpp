/*
 * Builds DDS files in memory for tests, plus RGBA pictures for encoders to reproduce. The three
 * header makers fill a DdsHeaderFields for the bit-mask, FourCC and DX10 layouts; DdsFile
 * serializes such a header and appends raw payload bytes, and the texture makers combine the two
 * with payloads laid out to match their header. TwoColorBlocks instead returns a picture whose
 * content is fixed by its seed.
 */
#include "support/dds_fixtures.h"

#include <algorithm>
#include <bit>

namespace tavrosine::testing {

using namespace dds_writer;

DdsHeaderFields MaskHeader(uint32_t width, uint32_t height, uint32_t pf_flags, uint32_t bits,
                           uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  DdsHeaderFields h;
  h.width = width;
  h.height = height;
  h.flags |= kDdsdPitch;
  // Row pitch in whole bytes, rounded up: width 2 at 32 bits gives 8, width 3 at 4 bits gives 2.
  h.pitch_or_linear_size = (width * bits + 7) / 8;
  h.pf_flags = pf_flags;
  h.rgb_bit_count = bits;
  h.r_mask = r, h.g_mask = g, h.b_mask = b, h.a_mask = a;
  return h;
}

DdsHeaderFields FourCcHeader(uint32_t width, uint32_t height, uint32_t fourcc) {
  DdsHeaderFields h;
  h.width = width;
  h.height = height;
  h.flags |= kDdsdLinearSize;
  h.pf_flags = kDdpfFourCc;
  h.fourcc = fourcc;
  return h;
}

DdsHeaderFields Dx10Header(uint32_t width, uint32_t height, uint32_t dxgi_format) {
  DdsHeaderFields h;
  h.width = width;
  h.height = height;
  h.dx10 = true;
  h.dxgi_format = dxgi_format;
  return h;
}

std::string CubemapWithLevels(uint32_t side, uint32_t levels) {
  // Red, green and blue masks with no alpha mask make each texel four bytes ordered blue, green,
  // red, unused.
  DdsHeaderFields header = MaskHeader(side, side, kDdpfRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  header.flags |= kDdsdMipMapCount;
  header.mip_count = levels;
  header.caps |= kCapsComplex | kCapsMipMap;
  header.caps2 = kCaps2Cubemap | kCaps2AllFaces;
  std::vector<uint8_t> texels;
  // Faces are outermost and every face holds its full chain of levels, the order a cubemap payload
  // is laid out in.
  for (uint32_t face = 0; face < 6; ++face) {
    // Each level halves the side but never goes below 1, so side 4 with 4 levels gives sides 4, 2,
    // 1, 1.
    for (uint32_t level = 0, size = side; level < levels; ++level, size = std::max(size / 2, 1u)) {
      for (uint32_t i = 0; i < size * size; ++i) {
        // Bytes in blue, green, red, unused order: blue 7, green 50 times the level plus 1, red 10
        // times the face plus 1; green stays exact only up to level 5, as 50 * 6 + 1 passes 255.
        texels.insert(texels.end(), {7, static_cast<uint8_t>(50 * level + 1),
                                     static_cast<uint8_t>(10 * face + 1), 0});
      }
    }
  }
  return DdsFile(header, texels);
}

std::string HalfTransparentTexture() {
  // With the alpha mask in the top byte, each texel's bytes run blue, green, red, alpha.
  return DdsFile(
      MaskHeader(2, 1, kDdpfRgb | kDdpfAlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),
      {0, 100, 200, 128, 30, 20, 10, 255});
}

std::string FloatGreyTexture(const std::vector<float>& values) {
  std::vector<uint8_t> payload;
  for (const float value : values) {
    for (const float channel : {value, value, value, 1.0f}) {
      // Each float goes out low byte first, so every texel takes 16 bytes, with alpha fixed at
      // 1.0.
      const uint32_t bits = std::bit_cast<uint32_t>(channel);
      for (int shift = 0; shift < 32; shift += 8)
        payload.push_back(static_cast<uint8_t>(bits >> shift));
    }
  }
  constexpr uint32_t kR32G32B32A32Float = 2;
  return DdsFile(Dx10Header(static_cast<uint32_t>(values.size()), 1, kR32G32B32A32Float), payload);
}

std::string DdsFile(const DdsHeaderFields& header, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> bytes = SerializeDdsHeader(header);
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return std::string(bytes.begin(), bytes.end());
}

RgbaImage TwoColorBlocks(int width, int height, uint32_t seed, bool bc7_exact) {
  // Seed 0 starts the state at 7, since an xor-shift state of 0 would stay 0 and yield only zeros.
  uint64_t state = seed * 0x9E3779B97F4A7C15ull + 7;
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    // Bits 11 to 42 of the state form the returned number.
    return static_cast<uint32_t>(state >> 11);
  };
  auto colour = [&](uint8_t out[4]) {
    if (bc7_exact) {
      // Clearing the lowest bit keeps every channel even.
      for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(next() & 0xFE);
      return;
    }
    const uint32_t r = next() & 31, g = next() & 63, b = next() & 31;
    // The top bits are repeated into the low ones so 5-bit and 6-bit values expand to the full
    // byte range exactly: 31 gives 255 and 16 gives 132.
    out[0] = static_cast<uint8_t>(r << 3 | r >> 2);
    out[1] = static_cast<uint8_t>(g << 2 | g >> 4);
    out[2] = static_cast<uint8_t>(b << 3 | b >> 2);
    out[3] = static_cast<uint8_t>(next() & 0xFF);
  };
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int by = 0; by < height; by += 4) {
    for (int bx = 0; bx < width; bx += 4) {
      uint8_t pair[2][4];
      colour(pair[0]);
      colour(pair[1]);
      // Only the low 16 bits are used, one per texel in row order, each choosing which of the two
      // colours that texel gets.
      const uint32_t pattern = next();
      // Blocks at the right and bottom edges are cut off where the picture ends, so sizes need not
      // be multiples of 4.
      for (int y = by; y < by + 4 && y < height; ++y) {
        for (int x = bx; x < bx + 4 && x < width; ++x) {
          const int which = pattern >> ((y - by) * 4 + (x - bx)) & 1;
          uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
          for (int c = 0; c < 4; ++c) p[c] = pair[which][c];
        }
      }
    }
  }
  return image;
}

}  // namespace tavrosine::testing
