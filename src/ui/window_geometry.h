#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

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

// A window restored from the settings, in the screens' device-independent pixels.
struct RestoredGeometry {
  QPoint frame_position;  // the outer frame's top left
  QSize inner_size;
};

// Brings a saved position and inner size onto the available area (without panels and docks)
// of the screen they fall on most, or of the primary screen (`available[primary]`) when they
// fall on none: a size larger than that area shrinks to it, but never below `minimum`, and
// the frame, `frame` around the inner size, moves inside it, its top left corner first when
// it cannot fit. Values from a larger screen, from another scale factor or from a damaged
// settings file (2147483647) are all brought back. Without screens nothing changes.
RestoredGeometry ClampToScreens(int x, int y, int width, int height, QSize minimum, QMargins frame,
                                const QList<QRect>& available, int primary);

// The same on the screens of the running application.
RestoredGeometry ClampToCurrentScreens(int x, int y, int width, int height, QSize minimum,
                                       QMargins frame);

}  // namespace tavrosine
