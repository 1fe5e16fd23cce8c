// The libjpeg-turbo writer against FreeImage's: the same bytes for every choice a user has.
#include "engine/jpeg_writer.h"

#include <gtest/gtest.h>

#include "engine/image_encoder.h"
#include "engine/output_depth.h"
#include "settings/conversion_settings.h"
#include "settings/output_options.h"

namespace tavrosine {
namespace {

// Odd sizes leave partial blocks and MCUs at both edges; a resolution other than 72 dpi
// shows in the JFIF header.
Bitmap Picture(unsigned bpp) {
  constexpr unsigned kWidth = 61;
  constexpr unsigned kHeight = 37;
  Bitmap image = AdoptBitmap(FreeImage_Allocate(kWidth, kHeight, bpp));
  if (bpp == 8) {
    RGBQUAD* palette = FreeImage_GetPalette(image.get());
    for (int i = 0; i < 256; ++i) {
      palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
    }
  }
  for (unsigned y = 0; y < kHeight; ++y) {
    BYTE* row = FreeImage_GetScanLine(image.get(), static_cast<int>(y));
    // kWidth * bpp / 8 covers each channel byte of the row and stops before the row padding.
    for (unsigned i = 0; i < kWidth * bpp / 8; ++i) {
      row[i] = static_cast<BYTE>(i * 7 + y * 11 + (i * y) % 23 + (i % 5 == 0 ? 90 : 0));
    }
  }
  // The two axes get different densities, so a writer that uses one density for both axes would
  // not match.
  FreeImage_SetDotsPerMeterX(image.get(), 3780);
  FreeImage_SetDotsPerMeterY(image.get(), 2913);
  return image;
}

// Returns FreeImage's own JPEG encoding, or an empty vector when saving fails. The bytes are
// copied out before the memory stream is closed, because AcquireMemory only lends its buffer.
std::vector<uint8_t> FreeImageJpeg(FIBITMAP* image, int flags) {
  FIMEMORY* memory = FreeImage_OpenMemory();
  std::vector<uint8_t> bytes;
  if (FreeImage_SaveToMemory(FIF_JPEG, image, memory, flags)) {
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    bytes.assign(data, data + size);
  }
  FreeImage_CloseMemory(memory);
  return bytes;
}

TEST(JpegWriter, WritesFreeImagesBytesForEveryQualityChromaAndSaveAs) {
  struct Source {
    unsigned bpp;
    int output_depth;  // what FreeImage's writer is given: the conversion to it
  } sources[] = {{24, 24}, {32, 24}, {8, 8}};
  ConversionSettings settings;
  ResetSettingsToDefaults(settings, true);
  for (const Source& source : sources) {
    const Bitmap picture = Picture(source.bpp);
    // FreeImage is given the picture already converted to the output depth, while EncodeImage gets
    // the original. Equal bytes therefore also cover how 32-bit input is reduced.
    const Bitmap converted =
        ConvertOutputDepth(AdoptBitmap(FreeImage_Clone(picture.get())), "jpg", source.output_depth);
    // 7 qualities × 4 chroma × 4 save-as choices × 3 sources make 336 comparisons.
    for (const int quality : {1, 10, 50, 75, 90, 95, 100}) {
      for (int chroma = 0; chroma < 4; ++chroma) {
        for (int save_as = 0; save_as < 4; ++save_as) {
          settings.jpg_quality = quality;
          settings.jpg_chroma = chroma;
          settings.jpg_save_as = save_as;
          const int flags = ComputeSaveFlags("jpg", settings);
          SCOPED_TRACE(testing::Message() << source.bpp << "-bit, quality " << quality
                                          << ", chroma " << chroma << ", save as " << save_as);
          // ASSERT stops the test at the first combination the writer refuses.
          ASSERT_TRUE(JpegWriterTakes(picture, flags));
          std::vector<uint8_t> ours;
          ASSERT_EQ(EncodeImage(picture, FIF_JPEG, flags, ours), "");
          const std::vector<uint8_t> theirs = FreeImageJpeg(converted.get(), flags);
          ASSERT_FALSE(theirs.empty());
          // The vectors are compared with ==, so a mismatch prints only the two sizes.
          EXPECT_TRUE(ours == theirs) << ours.size() << " bytes, FreeImage " << theirs.size();
        }
      }
    }
  }
}

TEST(JpegWriter, LeavesToFreeImageWhatItDoesNotWriteTheSame) {
  const int flags = 90 | JPEG_SUBSAMPLING_420;
  Bitmap palette = Picture(8);
  // Picture(8) has a grey ramp palette; tinting entry 3 turns it into a colour palette.
  FreeImage_GetPalette(palette.get())[3].rgbRed = 200;
  Bitmap with_comment = Picture(24);
  FITAG* tag = FreeImage_CreateTag();
  FreeImage_SetTagKey(tag, "Comment");
  FreeImage_SetTagType(tag, FIDT_ASCII);
  // The length and count of 3 include the terminating zero of "hi".
  FreeImage_SetTagLength(tag, 3);
  FreeImage_SetTagCount(tag, 3);
  FreeImage_SetTagValue(tag, "hi");
  FreeImage_SetMetadata(FIMD_COMMENTS, with_comment.get(), "Comment", tag);
  FreeImage_DeleteTag(tag);

  EXPECT_FALSE(JpegWriterTakes(palette, flags));
  EXPECT_FALSE(JpegWriterTakes(with_comment, flags));
  EXPECT_FALSE(JpegWriterTakes(Picture(16), flags));
  // A named quality constant and flags 0 are refused as well.
  EXPECT_FALSE(JpegWriterTakes(Picture(24), JPEG_QUALITYSUPERB));
  EXPECT_FALSE(JpegWriterTakes(Picture(24), 0));
  EXPECT_FALSE(JpegWriterTakes(nullptr, flags));

  // Through FreeImage, the comment is still written.
  std::vector<uint8_t> bytes;
  // EncodeImage still succeeds for a picture the writer refuses, and its bytes, comment included,
  // equal FreeImage's.
  ASSERT_EQ(EncodeImage(with_comment, FIF_JPEG, flags, bytes), "");
  EXPECT_TRUE(bytes == FreeImageJpeg(with_comment.get(), flags));
}

}  // namespace
}  // namespace tavrosine
