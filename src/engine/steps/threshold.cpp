#include "engine/steps/threshold.h"

namespace tavrosine {

StepResult ApplyThreshold(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.do_threshold == 0) return image;
  if (Bpp(image) > 32) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }
  // Only the low eight bits are the level: 256 acts like 0.
  const auto level = static_cast<BYTE>(settings.threshold & 0xFF);
  return StepResult::Produced(FreeImage_Threshold(image.get(), level),
                              "the threshold could not be applied");
}

}  // namespace tavrosine
