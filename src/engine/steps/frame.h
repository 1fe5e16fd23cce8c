#pragma once

#include "engine/steps/drawing_backend.h"
#include "engine/steps/step_result.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

// Draws the solid four-colour frame over the image's edges when the frame is on; any other
// non-zero frame type only makes the image 24-bit.
// Returns the image that continues; a null image passes through as null.
StepResult ApplyFrame(Bitmap image, const ConversionSettings& settings,
                      const DrawingBackend* drawing);

}  // namespace tavrosine
