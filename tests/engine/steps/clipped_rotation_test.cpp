#include "engine/steps/clipped_rotation.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/steps/rotated_size.h"
#include "step_test_util.h"

namespace tavrosine {
namespace {

using testing::ReadPixel;
using testing::Rgba;

// A 32-bit picture with hard edges, colours that change both ways and transparent stripes.
Bitmap Pattern(int width, int height) {
  return testing::PaintedImage(width, height, 32, [](int x, int y) {
    return Rgba{x * 7 % 256, y * 5 % 256, (x / 8 + y / 8) % 2 * 255, x % 16 < 12 ? 255 : 0};
  });
}

// How far two pixels are apart in their worst channel.
int Distance(const Rgba& a, const Rgba& b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                   std::abs(a.alpha - b.alpha)});
}

TEST(RotatedCorner, MatchesFreeImagesTurnWhereverTheCornerReaches) {
  for (const int angle : {30, 90, 101, 200, 333}) {
    const Bitmap source = Pattern(120, 40);
    const Bitmap whole = AdoptBitmap(FreeImage_Rotate(source.get(), angle, nullptr));
    ASSERT_TRUE(whole);
    const int width = static_cast<int>(Width(whole)) - 3;
    const int height = static_cast<int>(Height(whole)) - 2;
    const Bitmap corner = RotatedCorner(source, angle, width, height);
    ASSERT_TRUE(corner);
    ASSERT_EQ(Width(corner), static_cast<unsigned>(width));
    ASSERT_EQ(Height(corner), static_cast<unsigned>(height));
    // Both resample the same turn, FreeImage by shears, the corner directly: they differ by
    // shades, not by a misplaced picture (a pixel's shift costs this pattern 20 and more).
    int64_t total = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        total += Distance(ReadPixel(corner, x, y), ReadPixel(whole, x, y));
    }
    EXPECT_LT(static_cast<double>(total) / (width * height), 18.0) << "angle " << angle;
  }
}

TEST(RotatedCorner, CostsOnlyTheCornerOfALongThinPicture) {
  const Bitmap line = testing::SolidImage(1, 65535, 32, {200, 10, 10});
  const RotatedExtent box = RotatedSize(1, 65535, 101);
  ASSERT_GT(box.width * box.height, int64_t{1} << 28);
  const auto start = std::chrono::steady_clock::now();
  const Bitmap corner = RotatedCorner(line, 101, 400, 300);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_TRUE(corner);
  EXPECT_EQ(Width(corner), 400u);
  EXPECT_EQ(Height(corner), 300u);
  EXPECT_FALSE(RotatedCorner(line, 101, 0, 300));
}

}  // namespace
}  // namespace tavrosine
