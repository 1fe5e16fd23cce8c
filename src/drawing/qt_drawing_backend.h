#pragma once

#include "engine/steps/drawing_backend.h"

namespace tavrosine {

// The frame and watermark drawing done with Qt Gui, for InstallDrawingBackend. The Qt module
// hands it to the executable; the tests and tools that link the drawing code install it
// themselves.
const DrawingBackend& QtDrawingBackend();

}  // namespace tavrosine
