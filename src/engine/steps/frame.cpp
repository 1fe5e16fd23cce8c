#include "engine/steps/frame.h"

#include "engine/steps/drawing_backend.h"

namespace tavrosine {

Bitmap ApplyFrame(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.do_frame == 0) return image;
  if (Bpp(image) != 24) {
    image = AdoptBitmap(FreeImage_ConvertTo24Bits(image.get()));
    if (!image) return image;
  }
  const DrawingBackend* backend = InstalledDrawingBackend();
  if (settings.do_frame != kSolidFrame || backend == nullptr) return image;
  const Bitmap layer = backend->draw_frame(Width(image), Height(image), settings);
  if (!layer) return image;
  return AdoptBitmap(FreeImage_Composite(layer.get(), FALSE, nullptr, image.get()));
}

}  // namespace tavrosine
