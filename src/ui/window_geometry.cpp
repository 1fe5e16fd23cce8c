#include "ui/window_geometry.h"

namespace tavrosine {

void RecordWindowPlacement(ConversionSettings& settings, const WindowPlacement& placement) {
  switch (placement.show) {
    case WindowShow::kMaximized:
      settings.is_maximized = 1;
      break;
    case WindowShow::kMinimized:
      break;
    case WindowShow::kNormal:
      settings.is_maximized = 0;
      settings.window_x = placement.x;
      settings.window_y = placement.y;
      settings.window_width = placement.width;
      settings.window_height = placement.height;
      break;
  }
}

}  // namespace tavrosine
