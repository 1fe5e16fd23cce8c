#pragma once

#include <string>

#include "engine/bitmap.h"
#include "engine/steps/watermark_font.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// What the frame and watermark steps need drawn. The engine itself draws nothing: the Qt
// module supplies these functions, so a run without a frame or watermark never loads Qt.
// Layers come back as 32-bit FreeImage bitmaps with straight alpha, ready for
// FreeImage_Composite, or null when nothing can be drawn. None of them throws.
struct DrawingBackend {
  // Sets up drawing on the calling thread; see PrepareDrawing.
  bool (*prepare)() noexcept;
  // Resolves the face, size and flags of WM-FONT…; false when the face is unknown or the
  // size out of range.
  bool (*load_font)(const ConversionSettings& settings, WatermarkFont& font) noexcept;
  // The solid frame's bands on a transparent W × H layer, its opacity applied.
  Bitmap (*draw_frame)(int64_t width, int64_t height, const ConversionSettings& settings) noexcept;
  // The text watermark's box: `text` has its placeholders filled in already.
  Bitmap (*draw_text_watermark)(const std::string& text, const WatermarkFont& font,
                                const ConversionSettings& settings) noexcept;
  // WM-IMAGE read, filtered and at its opacity.
  Bitmap (*draw_picture_watermark)(const ConversionSettings& settings) noexcept;
  // "" when WM-IMAGE reads as a picture of a size an image may have; otherwise why not.
  std::string (*picture_watermark_problem)(const ConversionSettings& settings) noexcept;
};

// Makes `backend` the one the steps use; it must outlive every conversion. Called once on
// the main thread, before any conversion thread starts.
void InstallDrawingBackend(const DrawingBackend* backend);

// The installed backend, or null: the frame and watermark steps then leave the image.
const DrawingBackend* InstalledDrawingBackend();

// Makes drawing usable by the frame and watermark steps. The front end calls it once on the
// main thread, before any conversion thread starts, whenever a frame or a watermark is on
// (LoadWatermarkFont calls it too). False without a backend, or when text cannot be drawn
// (the process already runs a non-graphical Qt application).
bool PrepareDrawing();

// Why WM-IMAGE cannot be the watermark ("" when it can, or when no backend can tell).
std::string PictureWatermarkProblem(const ConversionSettings& settings);

}  // namespace tavrosine
