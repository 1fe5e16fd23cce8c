#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// The solid frame's four bands, in their colours and at FR-SOLID-OPACITY, on an otherwise
// transparent W × H layer. Null when no canvas that size can be had.
Bitmap DrawFrameLayer(int64_t width, int64_t height, const ConversionSettings& settings);

}  // namespace tavrosine
