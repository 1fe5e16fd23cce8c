/*
 * Saves the main window's position and size in the settings and restores them later.
 * RecordWindowPlacement stores the normal rectangle, and PlaceWindowAtDefault centres the built-in
 * size. ClampToScreens fits a stored rectangle and its frame onto the screen it overlaps most. The
 * last two functions only gather screen data from QGuiApplication.
 */
#include "ui/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>

namespace tavrosine {
namespace {

int CentredOrFallback(int desktop_extent, int window_extent, int fallback) {
  // A 1920-pixel desktop with an 800-pixel window gives 560; a desktop no wider than the window
  // gives the fallback.
  return desktop_extent > window_extent ? (desktop_extent - window_extent) / 2 : fallback;
}

// Far beyond any screen, yet small enough that sums of a few of them stay far from overflow.
constexpr int kCoordinateLimit = 1 << 20;

int Bounded(int value, int low) { return std::clamp(value, low, kCoordinateLimit); }

int64_t OverlapArea(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : int64_t{both.width()} * both.height();
}

// The start of an extent inside [low, low + room): as given when it fits, moved in when it
// sticks out, at `low` when it is larger than the room.
int Inside(int start, int extent, int low, int room) {
  if (extent >= room) return low;
  return std::clamp(start, low, low + room - extent);
}

}  // namespace

void RecordWindowPlacement(ConversionSettings& settings, const WindowPlacement& placement) {
  switch (placement.show) {
    case WindowShow::kMaximized:
      // Only the flag changes, so the last normal rectangle is kept for restoring from the
      // maximised state.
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
  // Only the position is set; the stored width and height stay as they were.
  settings.window_x = CentredOrFallback(desktop_width, defaults.window_width, defaults.window_x);
  settings.window_y = CentredOrFallback(desktop_height, defaults.window_height, defaults.window_y);
}

RestoredGeometry ClampToScreens(int x, int y, int width, int height, QSize minimum, QMargins frame,
                                const QList<QRect>& available, int primary) {
  x = Bounded(x, -kCoordinateLimit);
  y = Bounded(y, -kCoordinateLimit);
  width = Bounded(width, 1);
  height = Bounded(height, 1);
  if (available.isEmpty()) return {{x, y}, {width, height}};

  const QSize frame_extra(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QRect outer(QPoint(x, y), QSize(width, height) + frame_extra);
  // The primary screen is chosen when no screen overlaps; otherwise the largest overlap wins, and
  // a tie keeps the earlier screen.
  int chosen = std::clamp(primary, 0, static_cast<int>(available.size()) - 1);
  int64_t best = 0;
  for (int i = 0; i < available.size(); ++i) {
    if (const int64_t area = OverlapArea(outer, available[i]); area > best) {
      best = area;
      chosen = i;
    }
  }
  const QRect area = available[chosen];
  // The size shrinks to what the work area holds beside the frame, but never below the minimum. On
  // a 1920-wide area with a 16-pixel frame, width 2500 becomes 1904.
  const int inner_width =
      std::max(std::min(width, area.width() - frame_extra.width()), minimum.width());
  const int inner_height =
      std::max(std::min(height, area.height() - frame_extra.height()), minimum.height());
  // Width 400 at x 1800, with a 16-pixel frame on a 1920-wide area starting at 0, moves in to
  // start at 1504.
  return {{Inside(x, inner_width + frame_extra.width(), area.left(), area.width()),
           Inside(y, inner_height + frame_extra.height(), area.top(), area.height())},
          {inner_width, inner_height}};
}

RestoredGeometry ClampToCurrentScreens(int x, int y, int width, int height, QSize minimum,
                                       QMargins frame) {
  QList<QRect> available;
  int primary = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The index is taken before the append, so it is the primary screen's place in the list; with
    // no match it stays 0.
    if (screen == QGuiApplication::primaryScreen()) primary = static_cast<int>(available.size());
    available << screen->availableGeometry();
  }
  return ClampToScreens(x, y, width, height, minimum, frame, available, primary);
}

void PlaceWindowAtDefaultOnPrimaryScreen(ConversionSettings& settings) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, the empty QSize has negative extents, so both coordinates take the built-in
  // fallback.
  const QSize desktop = screen != nullptr ? screen->size() : QSize();
  PlaceWindowAtDefault(settings, desktop.width(), desktop.height());
}

}  // namespace tavrosine
