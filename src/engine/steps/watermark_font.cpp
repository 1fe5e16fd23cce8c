/*
 * Resolves the batch's watermark font through the installed drawing backend and shares it
 * read-only; with no backend, or when loading fails, the result is null.
 */
#include "engine/steps/watermark_font.h"

#include "engine/steps/drawing_backend.h"

namespace tavrosine {

std::shared_ptr<const WatermarkFont> LoadWatermarkFont(const ConversionSettings& settings) {
  const DrawingBackend* backend = InstalledDrawingBackend();
  WatermarkFont font;
  if (backend == nullptr || !backend->load_font(settings, font)) return nullptr;
  return std::make_shared<const WatermarkFont>(std::move(font));
}

}  // namespace tavrosine
