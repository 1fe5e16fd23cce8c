#pragma once

namespace tavrosine {

// Whether a window can be shown: a display (X11 or Wayland), or a Qt platform chosen
// explicitly (QT_QPA_PLATFORM, e.g. "offscreen").
bool CanShowWindows();

}  // namespace tavrosine
