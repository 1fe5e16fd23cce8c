/*
 * Checks the step that reorders the channels of a loaded DDS image by its dds_load_as code. Codes
 * 0 and 1 return the bitmap as loaded. Code 2 swaps red and blue and returns 32 bits, giving a
 * 24-bit source opaque alpha.
 */
#include "engine/steps/dds_channel_order.h"

#include <gtest/gtest.h>

#include "step_test_util.h"

namespace tavrosine {
namespace {

using testing::PatternImage;
using testing::ReadPixel;
using testing::Rgba;

// Codes for dds_load_as as these tests use them.
constexpr int kAuto = 0;
constexpr int kBgra = 1;
constexpr int kRgba = 2;

ConversionSettings LoadAs(int code) {
  ConversionSettings settings;
  settings.dds_load_as = code;
  return settings;
}

TEST(DdsChannelOrder, AutoAndBgraKeepTheImageAsLoaded) {
  for (const int code : {kAuto, kBgra}) {
    Bitmap image = PatternImage(5, 3, 24);
    FIBITMAP* const original = image.get();
    const Bitmap result = ApplyDdsChannelOrder(std::move(image), LoadAs(code)).image;
    EXPECT_EQ(result.get(), original);
    EXPECT_EQ(Bpp(result), 24u);
  }
  // A null image with the swapping code must come back null.
  EXPECT_EQ(ApplyDdsChannelOrder(nullptr, LoadAs(kRgba)).image, nullptr);
}

TEST(DdsChannelOrder, RgbaSwapsRedAndBlueAndLeaves32Bits) {
  for (const int bpp : {24, 32}) {
    const Bitmap original = PatternImage(6, 4, bpp);
    const Bitmap result =
        ApplyDdsChannelOrder(AdoptBitmap(FreeImage_Clone(original.get())), LoadAs(kRgba)).image;
    ASSERT_TRUE(result);
    EXPECT_EQ(Bpp(result), 32u);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const Rgba before = ReadPixel(original, x, y);
        // A 24-bit source has no alpha, so 255 is expected; a 32-bit source keeps its own alpha.
        const Rgba expected{before.blue, before.green, before.red, bpp == 32 ? before.alpha : 255};
        EXPECT_EQ(ReadPixel(result, x, y), expected) << bpp << " at " << x << "," << y;
      }
    }
  }
}

TEST(DdsChannelOrder, PureRedBecomesPureBlueWithItsAlpha) {
  const Bitmap result =
      ApplyDdsChannelOrder(testing::SolidImage(1, 1, 32, {255, 0, 0, 77}), LoadAs(kRgba)).image;
  EXPECT_EQ(ReadPixel(result, 0, 0), (Rgba{0, 0, 255, 77}));
}

}  // namespace
}  // namespace tavrosine
