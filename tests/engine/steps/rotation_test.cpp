/*
 * Checks the rotation step. Simple rotation grows the canvas and fills the uncovered corners with
 * rotation_back_color, while advanced rotation keeps the size and fills from the picture. Whole
 * turns and a switched-off step leave the bitmap untouched. Results past the image limits fail
 * before anything is allocated, and depths FreeImage cannot turn are first converted to 24 bits.
 */
#include "engine/steps/rotation.h"

#include <gtest/gtest.h>

#include "step_test_util.h"

namespace tavrosine {
namespace {

using testing::PatternImage;
using testing::ReadPixel;
using testing::Rgba;
using testing::SamePixels;
using testing::SolidImage;

// Codes for rotation_type. An unknown code converts the depth but turns nothing.
constexpr int kSimple = 0;
constexpr int kAdvanced = 1;

// The default back colour 00FF00 is pure green, the colour the corner checks look for.
ConversionSettings Rotation(int angle, int type, const char* back_color = "00FF00") {
  ConversionSettings settings;
  settings.do_rotation = 1;
  settings.rotation = angle;
  settings.rotation_type = type;
  settings.rotation_back_color = back_color;
  return settings;
}

class AnglesThatDoNotRotate : public ::testing::TestWithParam<int> {};

// For each listed angle the same 8-bit handle is expected back, with no depth conversion.
TEST_P(AnglesThatDoNotRotate, LeaveTheImageAndItsDepthAlone) {
  Bitmap image = testing::GreyImage(30, 20, [](int x, int y) { return x + y; });
  FIBITMAP* const original = image.get();
  const Bitmap result = ApplyRotation(std::move(image), Rotation(GetParam(), kSimple)).image;
  EXPECT_EQ(result.get(), original);
  EXPECT_EQ(Bpp(result), 8u);
}

INSTANTIATE_TEST_SUITE_P(Rotation, AnglesThatDoNotRotate, ::testing::Values(0, 360, -90, 720));

TEST(Rotation, OffLeavesTheImage) {
  Bitmap image = PatternImage(10, 5, 24);
  FIBITMAP* const original = image.get();
  ConversionSettings settings = Rotation(90, kSimple);
  settings.do_rotation = 0;
  EXPECT_EQ(ApplyRotation(std::move(image), settings).image.get(), original);
  EXPECT_EQ(ApplyRotation(nullptr, Rotation(90, kSimple)).image, nullptr);
}

// Three more 90-degree turns complete a full turn and must reproduce the original exactly at both
// depths.
TEST(Rotation, QuarterTurnsSwapTheSidesAndFourOfThemAreLossless) {
  for (const int bpp : {24, 32}) {
    const Bitmap original = PatternImage(100, 50, bpp);
    Bitmap image = AdoptBitmap(FreeImage_Clone(original.get()));
    image = ApplyRotation(std::move(image), Rotation(90, kSimple)).image;
    ASSERT_TRUE(image);
    EXPECT_EQ(Width(image), 50u);
    EXPECT_EQ(Height(image), 100u);
    EXPECT_EQ(Bpp(image), static_cast<unsigned>(bpp));
    // A positive angle turns counter-clockwise: the top-right pixel becomes the top-left one.
    EXPECT_EQ(ReadPixel(image, 0, 0), ReadPixel(original, 99, 0));
    for (int turn = 0; turn < 3; ++turn)
      image = ApplyRotation(std::move(image), Rotation(90, 0)).image;
    EXPECT_TRUE(SamePixels(image, original)) << bpp;
  }
}

// At 45 degrees a 100×50 image needs a larger box. Pixel (0,0) lies outside the turned picture and
// shows green, while the centre stays red.
TEST(Rotation, SimpleGrowsToHoldThePictureAndFillsCornersWithTheBackColor) {
  const Bitmap image =
      ApplyRotation(SolidImage(100, 50, 24, {255, 0, 0}), Rotation(45, kSimple)).image;
  ASSERT_TRUE(image);
  EXPECT_GT(Width(image), 100u);
  EXPECT_GT(Height(image), 50u);
  EXPECT_EQ(ReadPixel(image, 0, 0), (Rgba{0, 255, 0}));
  EXPECT_EQ(
      ReadPixel(image, static_cast<int>(Width(image)) / 2, static_cast<int>(Height(image)) / 2),
      (Rgba{255, 0, 0}));
}

// FFF has only three digits, so black is expected in the corners instead of white.
TEST(Rotation, ABackColorThatIsNotSixDigitsIsBlack) {
  const Bitmap image =
      ApplyRotation(SolidImage(40, 20, 24, {255, 255, 255}), Rotation(45, kSimple, "FFF")).image;
  ASSERT_TRUE(image);
  EXPECT_EQ(ReadPixel(image, 0, 0), (Rgba{0, 0, 0}));
}

TEST(Rotation, AdvancedKeepsTheSizeAndFillsFromThePictureItself) {
  const Bitmap image =
      ApplyRotation(SolidImage(100, 50, 24, {255, 0, 0}), Rotation(45, kAdvanced)).image;
  ASSERT_TRUE(image);
  EXPECT_EQ(Width(image), 100u);
  EXPECT_EQ(Height(image), 50u);
  // The uncovered corners mirror the red picture; the back colour (green) never appears.
  EXPECT_EQ(ReadPixel(image, 0, 0), (Rgba{255, 0, 0}));
  EXPECT_EQ(ReadPixel(image, 99, 49), (Rgba{255, 0, 0}));
}

// At 45 degrees, 65536×1 becomes 46343×46343, about 2.15 billion pixels, over the total limit. At
// 90 it becomes 1×65536, over the side limit by one, while 65535×1 passes. An empty failure string
// is expected to come with an image.
TEST(Rotation, AResultBeyondTheImageLimitsFailsTheFileBeforeAllocating) {
  struct Case {
    int width;
    int height;
    int angle;
    const char* failure;
  };
  const Case cases[] = {
      {65536, 1, 45,
       "the rotated image would be 46343×46343 pixels, more than the 65535 a side or 268435456 "
       "in all that can be made"},
      {65536, 1, 90,
       "the rotated image would be 1×65536 pixels, more than the 65535 a side or 268435456 in "
       "all that can be made"},
      {65535, 1, 90, ""},
      {3000, 2, 10, ""},
  };
  for (const Case& c : cases) {
    const StepResult result =
        ApplyRotation(SolidImage(c.width, c.height, 24, {9, 9, 9}), Rotation(c.angle, kSimple));
    EXPECT_EQ(result.failure, c.failure) << c.width << "x" << c.height << " @" << c.angle;
    EXPECT_EQ(result.image == nullptr, *c.failure != '\0');
  }
  // Turned in place, the image keeps its size and has nothing to refuse.
  EXPECT_TRUE(ApplyRotation(SolidImage(65536, 1, 24, {9, 9, 9}), Rotation(45, kAdvanced)).ok());
}

// The 8-bit grey is converted to 24 bits before turning. Column 29 holds 29 × 8 = 232, and a
// counter-clockwise quarter turn makes it the top-left pixel.
TEST(Rotation, DepthsFreeImageCannotTurnGoThrough24Bits) {
  Bitmap grey = testing::GreyImage(30, 20, [](int x, int) { return x * 8; });
  const Bitmap turned = ApplyRotation(std::move(grey), Rotation(90, kSimple)).image;
  ASSERT_TRUE(turned);
  EXPECT_EQ(Bpp(turned), 24u);
  EXPECT_EQ(Width(turned), 20u);
  EXPECT_EQ(ReadPixel(turned, 0, 0), (Rgba{232, 232, 232}));  // was the top-right pixel

  // An unknown rotation type still converts, but turns nothing.
  const Bitmap kept =
      ApplyRotation(testing::GreyImage(30, 20, [](int, int) { return 7; }), Rotation(90, 5)).image;
  ASSERT_TRUE(kept);
  EXPECT_EQ(Bpp(kept), 24u);
  EXPECT_EQ(Width(kept), 30u);
}

}  // namespace
}  // namespace tavrosine
