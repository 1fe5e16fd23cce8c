#include "engine/steps/resize.h"

#include <cmath>

#include "engine/steps/image_limits.h"

namespace tavrosine {
namespace {

// A target side in pixels; percentages round half to even. Any other unit gives 0.
long long TargetSide(int value, int unit, unsigned current) {
  if (unit == size_unit::kPixels) return value;
  if (unit == size_unit::kPercent) return std::llrint(value / 100.0 * current);
  return 0;
}

FREE_IMAGE_FILTER FilterFor(int algorithm) {
  switch (algorithm) {
    case resize_algorithm::kBox:
      return FILTER_BOX;
    case resize_algorithm::kBilinear:
      return FILTER_BILINEAR;
    case resize_algorithm::kBspline:
      return FILTER_BSPLINE;
    case resize_algorithm::kBicubic:
      return FILTER_BICUBIC;
    case resize_algorithm::kCatmullRom:
      return FILTER_CATMULLROM;
    case resize_algorithm::kLanczos:
      return FILTER_LANCZOS3;
    default:
      return FILTER_BICUBIC;
  }
}

// The other side from the long-kept one, through a single-precision ratio as the product has
// always computed it; halves round away from zero.
long long KeepAspect(long long kept_side, unsigned long_side, unsigned short_side) {
  const float ratio = static_cast<float>(long_side) / static_cast<float>(short_side);
  const float other = static_cast<float>(kept_side) / ratio;
  return std::llround(other);
}

}  // namespace

StepResult ApplyResize(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.do_resize == 0) return image;
  const unsigned width = Width(image);
  const unsigned height = Height(image);
  const long long new_width = TargetSide(settings.width, settings.width_unit, width);
  const long long new_height = TargetSide(settings.height, settings.height_unit, height);
  if (new_width <= 0 || new_height <= 0) return image;
  if (new_width == width && new_height == height) return image;
  // An image smaller than the target both ways is left alone; larger in one direction, it is
  // rescaled even if that enlarges the other.
  if (settings.resize_type == resize_type::kLargeImages && width < new_width &&
      height < new_height) {
    return image;
  }

  long long final_width = new_width;
  long long final_height = new_height;
  if (settings.keep_aspect_ratio == 1) {
    if (width >= height) {
      final_height = KeepAspect(new_width, width, height);
    } else {
      final_width = KeepAspect(new_height, height, width);
    }
  }
  if (const std::string problem =
          ImageSizeProblem("the resized image would be", final_width, final_height);
      !problem.empty()) {
    return StepResult::Failed(problem);
  }
  return StepResult::Produced(
      FreeImage_Rescale(image.get(), static_cast<int>(final_width), static_cast<int>(final_height),
                        FilterFor(settings.resize_algorithm)),
      "the image could not be resized");
}

}  // namespace tavrosine
