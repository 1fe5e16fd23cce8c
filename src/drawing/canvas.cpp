/*
 * Makes straight-alpha ARGB32 Qt canvases for drawing, scales their opacity, and turns them into
 * 32-bit FreeImage bitmaps. The static_assert ties Qt's pixel word to FreeImage's byte order, so
 * pixels pass across without being reordered.
 */
#include "drawing/canvas.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace tavrosine {

// QImage::Format_ARGB32 holds 0xAARRGGBB words, which on a little-endian machine are the
// bytes blue, green, red, alpha: exactly FreeImage's 32-bit pixel.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN && FI_RGBA_BLUE == 0 && FI_RGBA_ALPHA == 3);

QImage NewCanvas(int64_t width, int64_t height) {
  constexpr int64_t kMaxSide = std::numeric_limits<int>::max();
  // This check keeps the casts to int lossless.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
  QImage canvas(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so it is cleared; if allocation fails, the image
  // stays null.
  if (!canvas.isNull()) canvas.fill(Qt::transparent);
  return canvas;
}

int ClampAlpha(int value) { return std::clamp(value, 0, 255); }

QColor ToQColor(RgbColor color, int alpha) {
  return QColor(color.red, color.green, color.blue, ClampAlpha(alpha));
}

void ScaleAlpha(QImage& canvas, int opacity) {
  const int scale = ClampAlpha(opacity);
  if (scale == 255) return;
  for (int y = 0; y < canvas.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      const QRgb pixel = line[x];
      line[x] =
          qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), (qAlpha(pixel) * scale + 127) / 255);
    }
  }
}

Bitmap CanvasToBitmap(const QImage& canvas) {
  if (canvas.isNull()) return nullptr;
  // A premultiplied or other format is converted here, because FreeImage is given straight alpha.
  const QImage straight = canvas.convertToFormat(QImage::Format_ARGB32);
  if (straight.isNull()) return nullptr;
  // FreeImage only reads the bits; its signature just lacks the const.
  auto* bits = const_cast<BYTE*>(straight.constBits());
  return AdoptBitmap(FreeImage_ConvertFromRawBits(
      bits, straight.width(), straight.height(), static_cast<int>(straight.bytesPerLine()), 32,
      FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE));
}

}  // namespace tavrosine
