#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "engine/bitmap.h"
#include "engine/steps/hex_color.h"

namespace tavrosine {

// A fully transparent canvas with straight (not premultiplied) alpha, the pixel layout of
// FreeImage's 32-bit bitmaps. Null when a side is not positive or too large to allocate.
QImage NewCanvas(int64_t width, int64_t height);

// Opacity settings are alpha values; anything outside 0..255 is taken as the nearest end.
int ClampAlpha(int value);

QColor ToQColor(RgbColor color, int alpha);

// Gives every pixel alpha × opacity / 255 (rounded), keeping its colour: the effect of drawing
// the canvas with a constant opacity onto a transparent one.
void ScaleAlpha(QImage& canvas, int opacity);

// The canvas as a 32-bit FreeImage bitmap with the same straight-alpha pixels, ready for
// FreeImage_Composite. Null on failure.
Bitmap CanvasToBitmap(const QImage& canvas);

}  // namespace tavrosine
