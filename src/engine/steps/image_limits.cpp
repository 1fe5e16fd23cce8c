/*
 * Checks a planned size against the side and pixel-count limits, and words the refusal.
 */
#include "engine/steps/image_limits.h"

namespace tavrosine {

bool FitsImageLimits(int64_t width, int64_t height) {
  // The sides are checked before the product, so with each at most 65535 the multiplication stays
  // far inside int64.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

std::string ImageSizeProblem(std::string_view subject, int64_t width, int64_t height) {
  if (FitsImageLimits(width, height)) return {};
  return std::string(subject) + " " + std::to_string(width) + "×" + std::to_string(height) +
         " pixels, more than the " + std::to_string(kMaxImageSide) + " a side or " +
         std::to_string(kMaxImagePixels) + " in all that can be made";
}

}  // namespace tavrosine
