#include "ui/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavrosine {
namespace {

int CentredOrFallback(int desktop_extent, int window_extent, int fallback) {
  return desktop_extent > window_extent ? (desktop_extent - window_extent) / 2 : fallback;
}

}  // namespace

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

void PlaceWindowAtDefault(ConversionSettings& settings, int desktop_width, int desktop_height) {
  // The built-in position is the fallback along a side where the window does not fit.
  const ConversionSettings defaults;
  settings.window_x = CentredOrFallback(desktop_width, defaults.window_width, defaults.window_x);
  settings.window_y = CentredOrFallback(desktop_height, defaults.window_height, defaults.window_y);
}

void PlaceWindowAtDefaultOnPrimaryScreen(ConversionSettings& settings) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen != nullptr ? screen->size() : QSize();
  PlaceWindowAtDefault(settings, desktop.width(), desktop.height());
}

}  // namespace tavrosine
