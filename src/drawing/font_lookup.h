#pragma once

#include <QFont>

#include "engine/steps/watermark_font.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// Fills `font` from WM-FONT, WM-FONT-SIZE and the style and effect flags, the face resolved
// to an installed family; false when the face matches no installed family and no configured
// alias, or the size is out of range. Main thread only: it prepares the offscreen GUI first.
bool ResolveWatermarkFont(const ConversionSettings& settings, WatermarkFont& font);

// A fresh QFont for one drawing call. Raster text is drawn without anti-aliasing.
QFont MakeQFont(const WatermarkFont& font, bool antialiased);

}  // namespace tavrosine
