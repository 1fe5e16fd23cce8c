#pragma once

#include "engine/steps/step_result.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// Rescales to WIDTH x HEIGHT (pixels or percent) when resizing is on.
// Returns the image that continues; a null image passes through as null.
StepResult ApplyResize(Bitmap image, const ConversionSettings& settings);

}  // namespace tavrosine
