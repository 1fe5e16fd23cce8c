/*
 * Checks the pool that hands out pixel memory for large bitmaps. A bitmap from
 * AllocatePooledBitmap must match one from FreeImage_Allocate in size, pitch, masks and colour
 * type. Its row padding must be cleared even when an earlier bitmap dirtied the block. Freed
 * blocks must come back for later bitmaps, and a FreeImage clone must get its own pixels. Each
 * test frees bitmaps at the end of an inner scope or by reset, so their blocks return before the
 * next allocation.
 */
#include "engine/pixel_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace tavrosine {
namespace {

// 4099 × 2731 at 24 bits: rows of 12297 bytes padded to 12300, 33.6 MB in all, so pooled.
constexpr int kWidth = 4099;
constexpr int kHeight = 2731;
// Ensures every LargeBitmap call is at least kPooledPixelBytes and so falls in the pooled range.
static_assert(size_t{12300} * kHeight >= kPooledPixelBytes);

Bitmap LargeBitmap() {
  return AllocatePooledBitmap(kWidth, kHeight, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                              FI_RGBA_BLUE_MASK);
}

// Writes only the kWidth*3 image bytes of each row, leaving the three padding bytes per row
// untouched.
void Fill(const Bitmap& image, BYTE value) {
  for (unsigned y = 0; y < Height(image); ++y) {
    std::memset(FreeImage_GetScanLine(image.get(), static_cast<int>(y)), value, kWidth * 3);
  }
}

TEST(PixelPool, ABitmapAsFreeImageMakesItWithClearedRowPadding) {
  {
    // Leaves every byte of the block set, padding included, for the next bitmap.
    const Bitmap used = LargeBitmap();
    ASSERT_TRUE(used);
    std::memset(FreeImage_GetBits(used.get()), 0xFF,
                size_t{FreeImage_GetPitch(used.get())} * kHeight);
  }
  const Bitmap image = LargeBitmap();
  ASSERT_TRUE(image);
  const Bitmap reference = AdoptBitmap(FreeImage_Allocate(kWidth, kHeight, 24, FI_RGBA_RED_MASK,
                                                          FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
  ASSERT_TRUE(reference);
  EXPECT_EQ(Width(image), Width(reference));
  EXPECT_EQ(Height(image), Height(reference));
  EXPECT_EQ(Bpp(image), Bpp(reference));
  EXPECT_EQ(FreeImage_GetPitch(image.get()), FreeImage_GetPitch(reference.get()));
  EXPECT_EQ(FreeImage_GetRedMask(image.get()), FreeImage_GetRedMask(reference.get()));
  EXPECT_EQ(FreeImage_GetColorType(image.get()), FreeImage_GetColorType(reference.get()));
  for (const int y : {0, kHeight / 2, kHeight - 1}) {
    const BYTE* row = FreeImage_GetScanLine(image.get(), y);
    // Bytes kWidth*3 to kWidth*3+2 are the row's three padding bytes (12297 to 12299), checked on
    // the first, middle and last rows.
    EXPECT_EQ(row[kWidth * 3] | row[kWidth * 3 + 1] | row[kWidth * 3 + 2], 0) << y;
  }
}

// Two live bitmaps must hold distinct blocks. After both are freed, the next two are expected to
// reuse exactly those addresses, in either order, because sets are compared.
TEST(PixelPool, MemoryComesBackForTheNextTexturesButIsNeverShared) {
  std::set<const BYTE*> given_back;
  {
    const Bitmap first = LargeBitmap();
    const Bitmap second = LargeBitmap();
    ASSERT_TRUE(first && second);
    given_back = {FreeImage_GetBits(first.get()), FreeImage_GetBits(second.get())};
    EXPECT_EQ(given_back.size(), 2u);
  }
  const Bitmap third = LargeBitmap();
  const Bitmap fourth = LargeBitmap();
  ASSERT_TRUE(third && fourth);
  EXPECT_EQ(
      (std::set<const BYTE*>{FreeImage_GetBits(third.get()), FreeImage_GetBits(fourth.get())}),
      given_back);
}

// The clone is filled with 0x5A before its source is freed. The freed block may then go to reused,
// which is filled with 0xC3. Reading 0x5A from the clone afterwards shows it never pointed into
// the pooled block.
TEST(PixelPool, CopiesOwnTheirPixels) {
  Bitmap original = LargeBitmap();
  ASSERT_TRUE(original);
  Fill(original, 0x5A);
  const Bitmap copy = AdoptBitmap(FreeImage_Clone(original.get()));
  ASSERT_TRUE(copy);
  EXPECT_NE(FreeImage_GetBits(copy.get()), FreeImage_GetBits(original.get()));
  original.reset();
  const Bitmap reused = LargeBitmap();
  ASSERT_TRUE(reused);
  Fill(reused, 0xC3);
  const BYTE* row = FreeImage_GetScanLine(copy.get(), kHeight / 2);
  EXPECT_EQ(row[0], 0x5A);
  EXPECT_EQ(row[kWidth * 3 - 1], 0x5A);
}

}  // namespace
}  // namespace tavrosine
