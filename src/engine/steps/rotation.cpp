#include "engine/steps/rotation.h"

#include "engine/steps/hex_color.h"
#include "engine/steps/image_limits.h"
#include "engine/steps/rotated_size.h"

namespace tavrosine {

StepResult ApplyRotation(Bitmap image, const ConversionSettings& settings) {
  if (!image || settings.do_rotation == 0) return image;
  const int angle = settings.rotation;
  if (angle <= 0 || angle >= 360) return image;

  // The simple rotation grows the image to hold the turned picture; too big a result fails
  // before anything is converted or allocated.
  if (settings.rotation_type == rotation_type::kSimple) {
    const RotatedExtent turned = RotatedSize(Width(image), Height(image), angle);
    if (std::string problem =
            ImageSizeProblem("the rotated image would be", turned.width, turned.height);
        !problem.empty()) {
      return StepResult::Failed(std::move(problem));
    }
  }

  // FreeImage rotates 24- and 32-bit pixels as they are; palettes, 16-bit and wide types go
  // through 24 bits first.
  if (Bpp(image) <= 16 || Bpp(image) > 32) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }

  switch (settings.rotation_type) {
    case rotation_type::kSimple: {
      const RgbColor color = ParseHexColor(settings.rotation_back_color);
      const RGBQUAD background = {color.blue, color.green, color.red, 0};
      return StepResult::Produced(FreeImage_Rotate(image.get(), angle, &background),
                                  "the image could not be rotated");
    }
    case rotation_type::kAdvanced: {
      // Same size, turned about the centre (a half pixel for odd sizes); FreeImage fills the
      // uncovered areas by mirroring the picture.
      const double centre_x = Width(image) / 2.0;
      const double centre_y = Height(image) / 2.0;
      return StepResult::Produced(
          FreeImage_RotateEx(image.get(), angle, 0.0, 0.0, centre_x, centre_y, FALSE),
          "the image could not be rotated");
    }
    default:
      return image;
  }
}

}  // namespace tavrosine
