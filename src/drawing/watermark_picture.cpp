#include "drawing/watermark_picture.h"

#include <QImageReader>

#include "drawing/canvas.h"
#include "engine/steps/image_limits.h"

namespace tavrosine {

QRgb GreyFilter(QRgb color) {
  const int grey = (77 * qRed(color) + 150 * qGreen(color) + 29 * qBlue(color)) >> 8;
  return qRgba(grey, grey, grey, qAlpha(color));
}

QImage RenderPictureWatermark(const ConversionSettings& settings, std::string* problem) {
  const auto refuse = [problem](std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return QImage();
  };
  QImageReader reader(QString::fromStdString(settings.wm_image));
  if (const QSize size = reader.size(); size.isValid()) {
    std::string too_large = ImageSizeProblem("the picture is", size.width(), size.height());
    if (!too_large.empty()) return refuse(std::move(too_large));
  }
  QImage canvas = reader.read();
  if (canvas.isNull()) return refuse(reader.errorString().toStdString());
  // A picture without alpha comes out opaque, so at full opacity it covers its rectangle.
  canvas.convertTo(QImage::Format_ARGB32);
  if (canvas.isNull()) return refuse("there is not enough memory for the picture");
  if (settings.wm_image_greyscale == 1) {
    for (int y = 0; y < canvas.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
      for (int x = 0; x < canvas.width(); ++x) line[x] = GreyFilter(line[x]);
    }
  }
  // Written with colour and alpha as they are, at the constant opacity: nothing underneath
  // shows through, only the alpha shrinks.
  ScaleAlpha(canvas, settings.wm_image_opacity);
  return canvas;
}

}  // namespace tavrosine
