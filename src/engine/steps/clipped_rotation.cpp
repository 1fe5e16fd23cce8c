#include "engine/steps/clipped_rotation.h"

#include <cmath>
#include <numbers>

#include "engine/steps/rotated_size.h"

namespace tavrosine {
namespace {

constexpr int kChannels = 4;

// Reads 32-bit pixels with the top row as y = 0; outside the picture everything is 0.
class SourcePixels {
 public:
  explicit SourcePixels(FIBITMAP* bitmap)
      : bitmap_(bitmap),
        width_(static_cast<int64_t>(FreeImage_GetWidth(bitmap))),
        height_(static_cast<int64_t>(FreeImage_GetHeight(bitmap))) {}

  int64_t width() const { return width_; }
  int64_t height() const { return height_; }

  const BYTE* At(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kNothing;
    const auto row = static_cast<int>(height_ - 1 - y);
    return FreeImage_GetScanLine(bitmap_, row) + x * kChannels;
  }

 private:
  static constexpr BYTE kNothing[kChannels] = {0, 0, 0, 0};
  FIBITMAP* bitmap_;
  int64_t width_;
  int64_t height_;
};

// Blends the four pixels around the point (x, y), given in pixel-centre coordinates.
void SampleBilinear(const SourcePixels& source, double x, double y, BYTE* out) {
  const double left = std::floor(x);
  const double top = std::floor(y);
  const double fx = x - left;
  const double fy = y - top;
  const auto x0 = static_cast<int64_t>(left);
  const auto y0 = static_cast<int64_t>(top);
  const BYTE* a = source.At(x0, y0);
  const BYTE* b = source.At(x0 + 1, y0);
  const BYTE* c = source.At(x0, y0 + 1);
  const BYTE* d = source.At(x0 + 1, y0 + 1);
  for (int channel = 0; channel < kChannels; ++channel) {
    const double upper = a[channel] + (b[channel] - a[channel]) * fx;
    const double lower = c[channel] + (d[channel] - c[channel]) * fx;
    out[channel] = static_cast<BYTE>(std::lround(upper + (lower - upper) * fy));
  }
}

}  // namespace

Bitmap RotatedCorner(const Bitmap& source, int angle, int64_t width, int64_t height) {
  if (!source || Bpp(source) != 32 || width <= 0 || height <= 0) return nullptr;
  Bitmap corner = AdoptBitmap(
      FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 32, 0, 0, 0));
  if (!corner) return nullptr;
  const SourcePixels pixels(source.get());
  const RotatedExtent box = RotatedSize(pixels.width(), pixels.height(), angle);

  // Each corner pixel's centre, taken about the turned box's centre, is turned back onto
  // the source about its own centre (the picture turns anticlockwise on screen).
  const double radians = angle * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  // Between quarter turns FreeImage's three shears leave the picture about half a pixel left
  // of and three quarters of a pixel below the exact turn; following them keeps the two
  // within a fraction of a pixel of each other.
  const bool sheared = angle % 90 != 0;
  const double box_centre_x = static_cast<double>(box.width) / 2.0 - (sheared ? 0.5 : 0.0);
  const double box_centre_y = static_cast<double>(box.height) / 2.0 + (sheared ? 0.75 : 0.0);
  const double source_centre_x = static_cast<double>(pixels.width()) / 2.0;
  const double source_centre_y = static_cast<double>(pixels.height()) / 2.0;
  for (int64_t y = 0; y < height; ++y) {
    BYTE* line = FreeImage_GetScanLine(corner.get(), static_cast<int>(height - 1 - y));
    const double dy = static_cast<double>(y) + 0.5 - box_centre_y;
    for (int64_t x = 0; x < width; ++x) {
      const double dx = static_cast<double>(x) + 0.5 - box_centre_x;
      const double source_x = source_centre_x + dx * cosine - dy * sine - 0.5;
      const double source_y = source_centre_y + dx * sine + dy * cosine - 0.5;
      SampleBilinear(pixels, source_x, source_y, line + x * kChannels);
    }
  }
  return corner;
}

}  // namespace tavrosine
