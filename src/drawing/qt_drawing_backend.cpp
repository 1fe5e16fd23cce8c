/*
 * Adapts the Qt drawing functions to the engine's DrawingBackend table. Each wrapper is noexcept
 * and turns any exception into the failure value its call already uses: false, a null Bitmap or a
 * problem text. That way one file's failure to draw stays that file's alone. QtDrawingBackend
 * hands out the one constant table.
 */
#include "drawing/qt_drawing_backend.h"

#include <QString>

#include "drawing/canvas.h"
#include "drawing/font_lookup.h"
#include "drawing/frame_layer.h"
#include "drawing/offscreen_gui.h"
#include "drawing/watermark_picture.h"
#include "drawing/watermark_text.h"

namespace tavrosine {
namespace {

// The engine calls through plain function pointers and expects no exceptions back: running
// out of memory while drawing leaves that file's image undecorated, as any other failure to
// draw does.

bool Prepare() noexcept {
  try {
    return PrepareOffscreenGui();
  } catch (...) {
    return false;
  }
}

bool LoadFont(const ConversionSettings& settings, WatermarkFont& font) noexcept {
  try {
    return ResolveWatermarkFont(settings, font);
  } catch (...) {
    return false;
  }
}

Bitmap DrawFrame(int64_t width, int64_t height, const ConversionSettings& settings) noexcept {
  try {
    return DrawFrameLayer(width, height, settings);
  } catch (...) {
    return nullptr;
  }
}

Bitmap DrawText(const std::string& text, const WatermarkFont& font,
                const ConversionSettings& settings) noexcept {
  try {
    // Text needs fonts, and fonts need a QGuiApplication; without one the text watermark comes
    // back null, as an undrawable one would.
    if (!OffscreenGuiReady()) return nullptr;
    return CanvasToBitmap(RenderTextWatermark(QString::fromStdString(text), font, settings));
  } catch (...) {
    return nullptr;
  }
}

Bitmap DrawPicture(const ConversionSettings& settings) noexcept {
  try {
    return CanvasToBitmap(RenderPictureWatermark(settings));
  } catch (...) {
    return nullptr;
  }
}

std::string PictureProblem(const ConversionSettings& settings) noexcept {
  try {
    std::string problem;
    const QImage picture = RenderPictureWatermark(settings, &problem);
    // An empty string means the picture is usable, since the problem text is only filled when the
    // picture comes back null; a null picture with no reason still gets one.
    return picture.isNull() && problem.empty() ? "the picture could not be read" : problem;
  } catch (...) {
    return "there is not enough memory to read the picture";
  }
}

// Filled by position, so the order must follow DrawingBackend's members.
constexpr DrawingBackend kQtDrawing = {Prepare,  LoadFont,    DrawFrame,
                                       DrawText, DrawPicture, PictureProblem};

}  // namespace

const DrawingBackend& QtDrawingBackend() { return kQtDrawing; }

}  // namespace tavrosine
