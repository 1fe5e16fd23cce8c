#pragma once

#include <string>
#include <string_view>

#include "engine/file_context.h"
#include "engine/steps/drawing_backend.h"
#include "engine/steps/step_result.h"
#include "engine/steps/watermark_font.h"
#include "engine/steps/watermark_placement.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// What the watermark needs besides the settings: the file in hand (its placeholders; the
// depth it will be written with, its counter and random number) and the batch's font.
struct WatermarkContext {
  const FileContext& file;
  const WatermarkFont* font = nullptr;
  std::string output_extension;
  const DrawingBackend* drawing = nullptr;  // without it, a watermark fails the file
};

// Lays the text or picture watermark over the image; the result is 24-bit whenever a
// watermark is on. A watermark that does not fit its boundary is left out; one that cannot be
// drawn at all fails the step. Safe to run on several threads at once for different images
// once PrepareDrawing (or LoadWatermarkFont) has run on the main thread.
StepResult ApplyWatermark(Bitmap image, const ConversionSettings& settings,
                          const WatermarkContext& context);

// WM-TEXT with the placeholders of the file name mask filled in for this file. A placeholder
// is looked for in WM-TEXT as written, so a value brought in by an earlier one (a file named
// a%n%.dds) is not expanded again unless the text itself uses that placeholder.
std::string ExpandWatermarkText(const std::string& text, const FileContext& file,
                                std::string_view output_extension);

// Turns a rendered watermark by `angle` degrees (1 … 359); the corners it uncovers stay
// transparent. Other angles leave it.
Bitmap RotateWatermark(Bitmap watermark, int angle);

// Cuts the watermark so that it fits its boundary on a W × H image (see FittedSize). Null when
// nothing of it fits.
Bitmap FitWatermark(Bitmap watermark, const WatermarkPlacement& placement, int64_t image_width,
                    int64_t image_height);

// Turns the rendered watermark by the placement's rotation and cuts it to its boundary, as
// RotateWatermark and FitWatermark do; when the whole turned box would be far larger than the
// image, only the corner that is kept is computed. A null image (no failure) when nothing of
// it fits.
StepResult TurnAndFitWatermark(Bitmap watermark, const WatermarkPlacement& placement,
                               int64_t image_width, int64_t image_height);

}  // namespace tavrosine
