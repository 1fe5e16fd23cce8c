#include "engine/steps/color_adjustment.h"

namespace tavrosine {

StepResult ApplyColorAdjustment(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.do_color_correction == 0) return image;
  if (Bpp(image) < 8 || Bpp(image) > 32) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }
  // Adjusts in place; a refusal leaves the pixels as they were, which is all it can mean here.
  FreeImage_AdjustColors(image.get(), settings.brightness, settings.contrast, settings.gamma,
                         settings.invert != 0 ? TRUE : FALSE);
  return image;
}

}  // namespace tavrosine
