/*
 * Checks the output bit-depth helpers. PickAutomaticDepth must map a loaded depth of 8, 16, 24 or
 * 32 to the depth the table lists for each extension. ConvertOutputDepth must return a bitmap
 * already at the target depth unchanged and convert others by the format's rules. It must return
 * null for the unsupported depth 12 and for a null input.
 */
#include "engine/output_depth.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

TEST(AutomaticDepth, PicksTheFirstDepthThatHoldsTheLoadedOne) {
  struct Case {
    const char* extensions;
    // Expected result for loaded depths 8, 16, 24 and 32, in that order.
    int for8, for16, for24, for32;
  } cases[] = {
      {"bmp ico jxr tga", 8, 16, 24, 32},
      {"exr hdr pfm", 96, 96, 96, 96},
      {"gif pgm", 8, 8, 8, 8},
      {"j2k jp2 png tiff", 8, 24, 24, 32},
      {"jng webp", 24, 24, 24, 32},
      {"jpg", 8, 24, 24, 24},
      {"pbm wbmp", 1, 1, 1, 1},
      {"ppm", 24, 24, 24, 48},
      {"xpm", 24, 24, 24, 24},
  };
  for (const Case& c : cases) {
    // Extensions that share a row are split on spaces, and each gets the same four checks.
    std::istringstream words(c.extensions);
    for (std::string extension; words >> extension;) {
      EXPECT_EQ(PickAutomaticDepth(extension, 8), c.for8) << extension;
      EXPECT_EQ(PickAutomaticDepth(extension, 16), c.for16) << extension;
      EXPECT_EQ(PickAutomaticDepth(extension, 24), c.for24) << extension;
      EXPECT_EQ(PickAutomaticDepth(extension, 32), c.for32) << extension;
    }
  }
}

Bitmap Canvas(int bpp) {
  Bitmap image = AdoptBitmap(FreeImage_Allocate(4, 4, bpp));
  // Only 24- and 32-bit canvases get pixel values; other depths stay as allocated.
  if (bpp >= 24) {
    for (unsigned y = 0; y < 4; ++y) {
      BYTE* row = FreeImage_GetScanLine(image.get(), y);
      for (unsigned i = 0; i < 4 * (bpp / 8u); ++i) row[i] = static_cast<BYTE>(i * 20 + y * 7);
    }
  }
  return image;
}

TEST(OutputDepth, ConvertsWithTheFormatsOwnRules) {
  Bitmap same = Canvas(24);
  FIBITMAP* before = same.get();
  // At the same depth, the very same FIBITMAP comes back.
  EXPECT_EQ(ConvertOutputDepth(std::move(same), "jpg", 24).get(), before);

  EXPECT_EQ(Bpp(ConvertOutputDepth(Canvas(32), "jpg", 24)), 24u);

  // The same target of 8 bits gives greyscale for jpg but a palette for png.
  const Bitmap grey = ConvertOutputDepth(Canvas(32), "jpg", 8);
  EXPECT_EQ(Bpp(grey), 8u);
  EXPECT_EQ(FreeImage_GetColorType(grey.get()), FIC_MINISBLACK);

  const Bitmap palette = ConvertOutputDepth(Canvas(32), "png", 8);
  EXPECT_EQ(Bpp(palette), 8u);
  EXPECT_EQ(FreeImage_GetColorType(palette.get()), FIC_PALETTE);

  // 16-bit tga uses the 555 layout, and 16-bit bmp uses 565.
  const Bitmap tga16 = ConvertOutputDepth(Canvas(24), "tga", 16);
  EXPECT_EQ(FreeImage_GetGreenMask(tga16.get()), unsigned{FI16_555_GREEN_MASK});
  const Bitmap bmp16 = ConvertOutputDepth(Canvas(24), "bmp", 16);
  EXPECT_EQ(FreeImage_GetGreenMask(bmp16.get()), unsigned{FI16_565_GREEN_MASK});

  EXPECT_EQ(Bpp(ConvertOutputDepth(Canvas(1), "jpg", 24)), 24u);  // after a threshold
  // 12 is not a depth the converter produces, so the result is null.
  EXPECT_EQ(ConvertOutputDepth(Canvas(24), "jpg", 12), nullptr);
  EXPECT_EQ(ConvertOutputDepth(nullptr, "jpg", 24), nullptr);
}

}  // namespace
}  // namespace tavrosine
