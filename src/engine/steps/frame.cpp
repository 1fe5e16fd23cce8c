/*
 * Lays a backend-drawn solid frame over the image, after any framed image is first brought to 24
 * bits.
 */
#include "engine/steps/frame.h"

#include <utility>

namespace tavrosine {

StepResult ApplyFrame(Bitmap image, const ConversionSettings& settings,
                      const DrawingBackend* drawing) {
  if (!image || settings.do_frame == 0) return image;
  if (Bpp(image) != 24) {
    StepResult wide = ConvertTo24Bits(image);
    if (!wide.ok()) return wide;
    image = std::move(wide.image);
  }
  // Any other non-zero frame type stops here, having only changed the depth.
  if (settings.do_frame != frame_type::kSolid) return image;
  if (drawing == nullptr) return StepResult::Failed("the frame cannot be drawn without Qt");
  const Bitmap layer = drawing->draw_frame(Width(image), Height(image), settings);
  if (!layer) return StepResult::Failed("the frame could not be drawn");
  // The layer is the foreground and the 24-bit image the background; a null result becomes a
  // failure.
  return StepResult::Produced(FreeImage_Composite(layer.get(), FALSE, nullptr, image.get()),
                              "the frame could not be laid over the image");
}

}  // namespace tavrosine
