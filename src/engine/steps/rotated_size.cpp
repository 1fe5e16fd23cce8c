/*
 * Computes the size a turned bitmap will have before anything is allocated.
 */
#include "engine/steps/rotated_size.h"

#include <cmath>
#include <numbers>

namespace tavrosine {

RotatedExtent RotatedSize(int64_t width, int64_t height, int angle) {
  // Brings any angle, negative ones included, into 0 to 359: −90 becomes 270.
  const int turn = ((angle % 360) + 360) % 360;
  if (turn % 180 == 0) return {width, height};
  if (turn % 90 == 0) return {height, width};
  const double radians = turn * std::numbers::pi / 180.0;
  const double cosine = std::fabs(std::cos(radians));
  const double sine = std::fabs(std::sin(radians));
  // Each extent is rounded to nearest and grows by one pixel: 100×50 turned 45 degrees spans
  // 106.07 both ways, giving 107×107.
  const auto side = [](double extent) { return static_cast<int64_t>(extent + 0.5) + 1; };
  return {side(static_cast<double>(width) * cosine + static_cast<double>(height) * sine),
          side(static_cast<double>(width) * sine + static_cast<double>(height) * cosine)};
}

}  // namespace tavrosine
