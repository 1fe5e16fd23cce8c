/*
 * Converts the image to greyscale with FreeImage whenever GREYSCALE is non-zero.
 */
#include "engine/steps/greyscale.h"

namespace tavrosine {

StepResult ApplyGreyscale(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.greyscale == 0) return image;
  // Deeper pixel types are first brought to 24 bits; 32 bits and below go straight to the
  // conversion.
  if (Bpp(image) > 32) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }
  return StepResult::Produced(FreeImage_ConvertToGreyscale(image.get()),
                              "the image could not be made greyscale");
}

}  // namespace tavrosine
