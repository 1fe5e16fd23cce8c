#pragma once

#include "engine/steps/step_result.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// Mirrors horizontally and/or vertically.
// Returns the image that continues; a null image passes through as null.
StepResult ApplyFlip(Bitmap image, const ConversionSettings& settings);

}  // namespace tavrosine
