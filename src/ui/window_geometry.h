#pragma once

#include "settings/conversion_settings.h"

namespace tavrosine {

enum class WindowShow { kNormal, kMaximized, kMinimized };

struct WindowPlacement {
  WindowShow show = WindowShow::kNormal;
  int x = 0, y = 0;           // outer frame position on the screen
  int width = 0, height = 0;  // inner size, the menu bar included
};

// What the window keys of the settings become when the window closes: a maximised window
// keeps the last normal size and position, a minimised one changes nothing.
void RecordWindowPlacement(ConversionSettings& settings, const WindowPlacement& placement);

// The default position of a window of the default size: centred on the primary desktop,
// or 100 along a side the desktop is not larger on.
void PlaceWindowAtDefault(ConversionSettings& settings, int desktop_width, int desktop_height);
// The same on the primary screen of the running application; 100, 100 without a screen.
void PlaceWindowAtDefaultOnPrimaryScreen(ConversionSettings& settings);

}  // namespace tavrosine
