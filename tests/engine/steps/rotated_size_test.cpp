/*
 * Checks that RotatedSize gives the exact width and height FreeImage_Rotate produces for the same
 * image and angle. The cases cover quarter turns, angles near 0 and 360, one-pixel lines and very
 * small images.
 */
#include "engine/steps/rotated_size.h"

#include <gtest/gtest.h>

#include "step_test_util.h"

namespace tavrosine {
namespace {

TEST(RotatedSize, IsTheSizeFreeImageGivesBeforeItAllocatesAnything) {
  struct Case {
    int width;
    int height;
    int angle;
  };
  // clang-format off
  const Case cases[] = {
      {100, 50, 45}, {100, 50, 90}, {100, 50, 180}, {100, 50, 270}, {100, 50, 101},
      {100, 50, 1},  {100, 50, 359}, {1, 300, 30},  {300, 1, 135},  {37, 91, 222},
      {64, 64, 315}, {5, 7, 46},     {5, 7, 44},    {1, 1, 17},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Bitmap image = testing::PatternImage(c.width, c.height, 32);
    const Bitmap turned = AdoptBitmap(FreeImage_Rotate(image.get(), c.angle, nullptr));
    ASSERT_TRUE(turned);
    // Compared with a real rotation of the same size and angle, so a difference of a single pixel
    // fails the case.
    const RotatedExtent size = RotatedSize(c.width, c.height, c.angle);
    EXPECT_EQ(size.width, Width(turned)) << c.width << "x" << c.height << " @" << c.angle;
    EXPECT_EQ(size.height, Height(turned)) << c.width << "x" << c.height << " @" << c.angle;
  }
}

}  // namespace
}  // namespace tavrosine
