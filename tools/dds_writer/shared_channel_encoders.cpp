// Layouts whose pixels share channels or a palette: YUY2 and NV12 (BT.601, limited range)
// and 4-bit palettes.

#include <algorithm>

#include "dds_writer/block_encoders.h"

namespace tavrosine::dds_writer {
namespace {

// These are integer luma and chroma values, kept as int so that averaging them cannot wrap.
struct Yuv {
  int y, u, v;
};

// These are fixed-point BT.601 limited-range formulas: white (255, 255, 255) gives Y = (220 * 255
// + 128 >> 8) + 16 = 235 and U = V = 128, while black gives 16, 128, 128.
Yuv ToYuv(const uint8_t* p) {
  const int r = p[0], g = p[1], b = p[2];
  return {((66 * r + 129 * g + 25 * b + 128) >> 8) + 16,
          ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128,
          ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128};
}

// This repeats the last column or row for coordinates past the edge, so odd sizes pair an edge
// pixel with itself.
const uint8_t* Clamped(const RgbaImage& image, int x, int y) {
  return image.Pixel(std::min(x, image.width - 1), std::min(y, image.height - 1));
}

}  // namespace

std::vector<uint8_t> EncodeYuy2(const RgbaImage& image) {
  std::vector<uint8_t> out;
  for (int y = 0; y < image.height; ++y) {
    // Each pair becomes Y0 U Y1 V, with U and V averaged over the two pixels.
    for (int x = 0; x < image.width; x += 2) {
      const Yuv a = ToYuv(Clamped(image, x, y)), b = ToYuv(Clamped(image, x + 1, y));
      out.insert(out.end(), {static_cast<uint8_t>(a.y), static_cast<uint8_t>((a.u + b.u) / 2),
                             static_cast<uint8_t>(b.y), static_cast<uint8_t>((a.v + b.v) / 2)});
    }
  }
  return out;
}

std::vector<uint8_t> EncodeNv12(const RgbaImage& image) {
  // A width of 5 gives a pitch of 6.
  const int pitch = (image.width + 1) / 2 * 2;
  std::vector<uint8_t> out;
  for (int y = 0; y < image.height; ++y) {
    // This is the luma plane: height rows of pitch bytes.
    for (int x = 0; x < pitch; ++x)
      out.push_back(static_cast<uint8_t>(ToYuv(Clamped(image, x, y)).y));
  }
  // The chroma plane follows, with interleaved U and V averaged over each 2x2 square. A 5x3 image
  // adds 2 rows of 3 pairs, which is 12 bytes.
  for (int y = 0; y < image.height; y += 2) {
    for (int x = 0; x < pitch; x += 2) {
      int u = 0, v = 0;
      for (int k = 0; k < 4; ++k) {
        const Yuv c = ToYuv(Clamped(image, x + k % 2, y + k / 2));
        u += c.u, v += c.v;
      }
      out.insert(out.end(), {static_cast<uint8_t>(u / 4), static_cast<uint8_t>(v / 4)});
    }
  }
  return out;
}

std::vector<uint8_t> EncodePalette4(const RgbaImage& image) {
  // The palette samples the picture at 16 spread-out pixels; each pixel takes the nearest.
  std::vector<uint8_t> out(16 * 4);
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  // The image's pixels are sampled at evenly spaced indices: with 100 pixels, k = 15 reads pixel
  // 15 * 100 / 16 = 93.
  for (size_t k = 0; k < 16; ++k) {
    const size_t i = k * pixels / 16;
    std::copy_n(image.rgba.data() + i * 4, 4, out.data() + k * 4);
  }
  // This copy is needed because pushing indices onto out can reallocate it while nearest still
  // reads the palette.
  const std::vector<uint8_t> palette = out;
  auto nearest = [&palette](const uint8_t* p) {
    int best = 0, best_distance = 1 << 30;
    for (int k = 0; k < 16; ++k) {
      int distance = 0;
      for (int c = 0; c < 4; ++c) {
        const int d = palette[static_cast<size_t>(k) * 4 + c] - p[c];
        distance += d * d;
      }
      // Because the comparison is strict, a tie keeps the lower palette index.
      if (distance < best_distance) best = k, best_distance = distance;
    }
    return best;
  };
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; x += 2) {
      const int high = nearest(image.Pixel(x, y));
      // The first pixel goes in the high nibble. At an odd width, the last byte's low nibble is
      // padded with 0.
      const int low = x + 1 < image.width ? nearest(image.Pixel(x + 1, y)) : 0;
      out.push_back(static_cast<uint8_t>(high << 4 | low));
    }
  }
  return out;
}

}  // namespace tavrosine::dds_writer
