#include "engine/steps/watermark.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "engine/output_naming.h"
#include "engine/steps/clipped_rotation.h"
#include "engine/steps/drawing_backend.h"
#include "engine/steps/rotated_size.h"

namespace tavrosine {
namespace {

// FreeImage_Paste blends with a factor of alpha / 256 for alpha up to 255, which would leave
// an opaque watermark at alpha 254 and every channel a shade darker. Anything above 255 copies
// the pixels as they are, which is what a paste into the empty layer means.
constexpr int kPasteCopy = 256;

// How many pixels a turned watermark may have before only its visible corner is computed:
// a few times the image, and never less than a small picture's worth.
int64_t WholeRotationBudget(int64_t image_width, int64_t image_height) {
  constexpr int64_t kSmallPicture = int64_t{1} << 22;
  return std::max(kSmallPicture, 4 * image_width * image_height);
}

bool FitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

StepResult RenderWatermark(const ConversionSettings& settings, const WatermarkContext& context,
                           unsigned width, unsigned height) {
  const DrawingBackend* backend = context.drawing;
  if (backend == nullptr) return StepResult::Failed("the watermark cannot be drawn without Qt");
  if (settings.do_watermark == watermark_type::kImage) {
    Bitmap picture = backend->draw_picture_watermark(settings);
    if (!picture) return StepResult::Failed("the watermark picture could not be read");
    return picture;
  }
  if (settings.do_watermark != watermark_type::kText) return Bitmap();
  if (context.font == nullptr) return StepResult::Failed("the watermark font is not loaded");
  // %width% and %height% are the size of the image being watermarked, which is the size
  // this very file is written with.
  FileContext file = context.file;
  file.output_width = static_cast<int>(width);
  file.output_height = static_cast<int>(height);
  const std::string text = ExpandWatermarkText(settings.wm_text, file, context.output_extension);
  // The backend draws nothing for a text box too large for any image: it cannot fit.
  return backend->draw_text_watermark(text, *context.font, settings);
}

}  // namespace

std::string ExpandWatermarkText(const std::string& text, const FileContext& file,
                                std::string_view output_extension) {
  if (std::count(text.begin(), text.end(), '%') < 2) return text;
  std::string expanded = text;
  for (const std::string_view placeholder : MaskPlaceholders()) {
    if (!ContainsIgnoringCase(text, placeholder)) continue;
    expanded = ReplaceAllIgnoringCase(expanded, placeholder,
                                      PlaceholderValue(placeholder, file, output_extension));
  }
  return expanded;
}

Bitmap RotateWatermark(Bitmap watermark, int angle) {
  if (!watermark || angle <= 0 || angle >= 360) return watermark;
  return AdoptBitmap(FreeImage_Rotate(watermark.get(), angle, nullptr));
}

Bitmap FitWatermark(Bitmap watermark, const WatermarkPlacement& placement, int64_t image_width,
                    int64_t image_height) {
  if (!watermark) return watermark;
  const int64_t width = Width(watermark);
  const int64_t height = Height(watermark);
  const WatermarkSize fitted = FittedSize(placement, image_width, image_height, width, height);
  if (fitted.width == width && fitted.height == height) return watermark;
  if (fitted.width <= 0 || fitted.height <= 0) return nullptr;
  return AdoptBitmap(FreeImage_Copy(watermark.get(), 0, 0, static_cast<int>(fitted.width),
                                    static_cast<int>(fitted.height)));
}

StepResult TurnAndFitWatermark(Bitmap watermark, const WatermarkPlacement& placement,
                               int64_t image_width, int64_t image_height) {
  const int angle = placement.rotation;
  if (!watermark || angle <= 0 || angle >= 360) {
    return FitWatermark(std::move(watermark), placement, image_width, image_height);
  }
  const RotatedExtent box = RotatedSize(Width(watermark), Height(watermark), angle);
  const WatermarkSize fitted =
      FittedSize(placement, image_width, image_height, box.width, box.height);
  // Larger than the image either way, it cannot lie wholly inside it and is left out.
  if (fitted.width <= 0 || fitted.height <= 0 || fitted.width > image_width ||
      fitted.height > image_height) {
    return Bitmap();
  }
  const bool whole = box.width * box.height <= WholeRotationBudget(image_width, image_height);
  Bitmap turned = whole ? RotateWatermark(std::move(watermark), angle)
                        : RotatedCorner(watermark, angle, fitted.width, fitted.height);
  if (!turned) return StepResult::Failed("the watermark could not be rotated");
  return FitWatermark(std::move(turned), placement, image_width, image_height);
}

StepResult ApplyWatermark(Bitmap image, const ConversionSettings& settings,
                          const WatermarkContext& context) {
  if (!image || settings.do_watermark == watermark_type::kNone) return image;
  if (Bpp(image) != 24) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }
  const unsigned width = Width(image);
  const unsigned height = Height(image);
  const WatermarkPlacement placement = PlacementFor(settings);

  StepResult rendered = RenderWatermark(settings, context, width, height);
  if (!rendered.ok()) return rendered;
  if (!rendered.image) return image;  // a watermark kind that draws nothing
  StepResult turned = TurnAndFitWatermark(std::move(rendered.image), placement, width, height);
  if (!turned.ok()) return turned;
  // A watermark that does not fit its boundary is left out; the image goes on without it.
  if (!turned.image) return image;
  const Bitmap watermark = std::move(turned.image);

  const WatermarkOrigin origin =
      PlaceWatermark(placement, width, height, Width(watermark), Height(watermark));
  const Bitmap layer = AdoptBitmap(FreeImage_AllocateT(
      FIT_BITMAP, static_cast<int>(width), static_cast<int>(height), Bpp(watermark), 0, 0, 0));
  if (!layer) return StepResult::Failed("no memory for the watermark layer");
  // FreeImage refuses a watermark that does not lie wholly inside the image; the image then
  // stays as it is, exactly what compositing the empty layer would give.
  if (!FitsInt(origin.x) || !FitsInt(origin.y) ||
      !FreeImage_Paste(layer.get(), watermark.get(), static_cast<int>(origin.x),
                       static_cast<int>(origin.y), kPasteCopy)) {
    return image;
  }
  return StepResult::Produced(FreeImage_Composite(layer.get(), FALSE, nullptr, image.get()),
                              "the watermark could not be laid over the image");
}

}  // namespace tavrosine
