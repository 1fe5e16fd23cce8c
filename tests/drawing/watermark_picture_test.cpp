/*
 * Tests the picture watermark through ApplyWatermark. Each case writes a picture with FreeImage
 * into a temporary folder and points wm_image at it. The picture is then watermarked onto a
 * 400×300 image, and the test checks the bounding box of changed pixels and chosen pixel values.
 * The cases cover the default bottom-right place with its 10-pixel offsets, transparency,
 * cropping, rotation, grey filter and opacity, the frame boundary, the failures, and the check
 * that names why a picture cannot be used.
 */
#include "drawing/watermark_picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/steps/drawing_backend.h"
#include "engine/steps/frame.h"
#include "engine/steps/step_test_util.h"
#include "engine/steps/watermark.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::BoundingBox;
using testing::Box;
using testing::Near;
using testing::PaintedImage;
using testing::ReadPixel;
using testing::Rgba;
using testing::SolidImage;

constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kRed{255, 0, 0};

bool NotWhite(const Rgba& c) { return !(c == kWhite); }

class PictureWatermarkTest : public ::testing::Test {
 protected:
  // Drawing is prepared once, before any test of the suite runs.
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareDrawing()); }

  // Writes the bitmap as a picture file (PNG or JPEG) and points WM-IMAGE at it.
  void UsePicture(const Bitmap& picture, FREE_IMAGE_FORMAT format = FIF_PNG) {
    // The name depends only on the format, so a later call with the same format overwrites the
    // earlier picture.
    const std::string path = dir_.Folder() + (format == FIF_PNG ? "mark.png" : "mark.jpg");
    ASSERT_TRUE(FreeImage_Save(format, picture.get(), path.c_str(), 0));
    settings_.wm_image = path;
  }

  Bitmap Watermark(Bitmap image) {
    // No font is passed, since the picture path draws no text.
    const WatermarkContext context{file_, nullptr, "jpg", InstalledDrawingBackend()};
    return ApplyWatermark(std::move(image), settings_, context).image;
  }

  Bitmap WhiteImage() { return SolidImage(400, 300, 24, kWhite); }

  testing::TempDir dir_;
  FileContext file_;
  // Only the watermark kind is set; everything else keeps its default, including the bottom-right
  // position and the 10/10 offsets.
  ConversionSettings settings_ = [] {
    ConversionSettings settings;
    settings.do_watermark = watermark_type::kImage;
    return settings;
  }();
};

TEST_F(PictureWatermarkTest, AnOpaquePictureCoversItsRectangleAtTheDefaultCorner) {
  UsePicture(SolidImage(20, 10, 24, kRed));
  const Bitmap result = Watermark(WhiteImage());
  ASSERT_TRUE(result);
  // A 24-bit input stays 24-bit.
  EXPECT_EQ(Bpp(result), 24u);
  // BOTTOMRIGHT, 10 pixels from the right and bottom edges.
  EXPECT_EQ(BoundingBox(result, NotWhite), (Box{370, 280, 390, 290}));
  // 400-10-20 = 370 and 300-10-10 = 280, so the 20×10 picture fills 370..389 by 280..289.
  for (int y = 280; y < 290; ++y) {
    for (int x = 370; x < 390; ++x) ASSERT_EQ(ReadPixel(result, x, y), kRed) << x << "," << y;
  }
}

TEST_F(PictureWatermarkTest, AJpegPictureIsOpaqueToo) {
  UsePicture(SolidImage(24, 16, 24, {0, 0, 200}), FIF_JPEG);
  // Position 0 is top-left, so with the 10/10 offsets the 24×16 picture covers 10..33 by 10..25.
  settings_.wm_image_position = 0;
  const Bitmap result = Watermark(WhiteImage());
  EXPECT_EQ(BoundingBox(result, NotWhite), (Box{10, 10, 34, 26}));
  // Through JPEG compression a flat colour stays within a few levels.
  EXPECT_TRUE(Near(ReadPixel(result, 20, 18), {0, 0, 200}, 4)) << ReadPixel(result, 20, 18);
}

TEST_F(PictureWatermarkTest, TransparentPartsLetThePictureShow) {
  // Left half fully transparent, right half opaque blue.
  UsePicture(PaintedImage(20, 10, 32, [](int x, int) {
    return x < 10 ? Rgba{255, 0, 0, 0} : Rgba{0, 0, 255, 255};
  }));
  const Bitmap result = Watermark(WhiteImage());
  // Only the opaque right half changes the image, so the box starts at 380, ten pixels right of
  // the picture's own left edge at 370.
  EXPECT_EQ(BoundingBox(result, NotWhite), (Box{380, 280, 390, 290}));
  EXPECT_EQ(ReadPixel(result, 385, 285), (Rgba{0, 0, 255}));
}

TEST_F(PictureWatermarkTest, APictureLargerThanTheImageIsCroppedToItsTopLeftPart) {
  const Bitmap picture = testing::PatternImage(500, 400, 24);
  UsePicture(picture);
  settings_.wm_image_position = 0;
  const Bitmap result = Watermark(SolidImage(400, 300, 24, {1, 2, 3}));
  const Box covered = BoundingBox(result, [](const Rgba& c) { return !(c == Rgba{1, 2, 3}); });
  // Placed at 10,10, only the picture's top-left 390×290 part fits, so image pixel (399,299) shows
  // picture pixel (389,289).
  EXPECT_EQ(covered, (Box{10, 10, 400, 300}));
  EXPECT_EQ(ReadPixel(result, 10, 10), ReadPixel(picture, 0, 0));
  EXPECT_EQ(ReadPixel(result, 399, 299), ReadPixel(picture, 389, 289));
}

TEST_F(PictureWatermarkTest, ARotatedPictureIsPastedWithItsTurnedSize) {
  UsePicture(SolidImage(200, 50, 24, kRed));
  settings_.wm_image_rotation = 90;
  settings_.wm_image_position = 0;
  settings_.wm_image_x_offset = settings_.wm_image_y_offset = 0;
  const Bitmap result = Watermark(WhiteImage());
  // With zero offsets at top-left, a 90° turn makes the 200×50 picture 50 wide and 200 high.
  EXPECT_EQ(BoundingBox(result, NotWhite), (Box{0, 0, 50, 200}));

  // At 45 degrees the corners the turn uncovers stay transparent.
  settings_.wm_image_rotation = 45;
  const Bitmap slanted = Watermark(WhiteImage());
  EXPECT_EQ(ReadPixel(slanted, 0, 0), kWhite);
  // Turned 45°, the 200×50 picture spans about (200+50)/√2 ≈ 177 pixels each way, so (88,88) is
  // near its centre.
  EXPECT_EQ(ReadPixel(slanted, 88, 88), kRed);
}

TEST_F(PictureWatermarkTest, GreyFilterAndOpacity) {
  // Alpha passes through and the colour becomes a single grey level; pure red becomes 76.
  EXPECT_EQ(GreyFilter(qRgba(255, 0, 0, 9)), qRgba(76, 76, 76, 9));
  EXPECT_EQ(GreyFilter(qRgba(10, 200, 30, 255)), qRgba(123, 123, 123, 255));

  UsePicture(SolidImage(20, 10, 24, kRed));
  settings_.wm_image_greyscale = 1;
  EXPECT_EQ(ReadPixel(Watermark(WhiteImage()), 380, 285), (Rgba{76, 76, 76}));

  settings_.wm_image_greyscale = 0;
  settings_.wm_image_opacity = 128;
  // At opacity 128, red over white leaves green and blue near 255-128 = 127.
  EXPECT_TRUE(Near(ReadPixel(Watermark(WhiteImage()), 380, 285), {255, 127, 127}, 1));
}

TEST_F(PictureWatermarkTest, TheFrameBoundaryKeepsThePictureInsideTheBands) {
  UsePicture(SolidImage(20, 10, 24, kRed));
  settings_.do_frame = 1;
  // The frame is painted inside the 400×300 image as 20-pixel blue bands.
  settings_.fr_solid_left = settings_.fr_solid_right = 20;
  settings_.fr_solid_top = settings_.fr_solid_bottom = 20;
  settings_.fr_solid_left_color = settings_.fr_solid_right_color = "0000FF";
  settings_.fr_solid_top_color = settings_.fr_solid_bottom_color = "0000FF";
  const auto red_box = [](const Bitmap& image) {
    return BoundingBox(image, [](const Rgba& c) { return c == kRed; });
  };
  struct Case {
    int boundary;
    Box expected;
  } cases[] = {{1, {350, 260, 370, 270}}, {0, {370, 280, 390, 290}}};
  for (const Case& c : cases) {
    settings_.wm_image_boundary = c.boundary;
    const Bitmap result =
        Watermark(ApplyFrame(WhiteImage(), settings_, InstalledDrawingBackend()).image);
    EXPECT_EQ(red_box(result), c.expected) << "boundary " << c.boundary;
  }
}

TEST_F(PictureWatermarkTest, AnUnreadablePictureFailsAndOneThatDoesNotFitIsLeftOut) {
  const Bitmap original = testing::PatternImage(400, 300, 32);
  const auto unchanged = [&original](const Bitmap& result) {
    // The 32-bit input is expected back as 24 bits, so it is compared with a 24-bit conversion of
    // itself.
    const Bitmap expected = AdoptBitmap(FreeImage_ConvertTo24Bits(original.get()));
    return Bpp(result) == 24 && testing::SamePixels(result, expected);
  };
  settings_.wm_image = dir_.Folder() + "missing.png";
  const FileContext file;
  const WatermarkContext context{file, nullptr, "jpg", InstalledDrawingBackend()};
  const StepResult failed =
      ApplyWatermark(AdoptBitmap(FreeImage_Clone(original.get())), settings_, context);
  // A picture that cannot be read fails the file: no image, and this fixed reason.
  EXPECT_FALSE(failed.image);
  EXPECT_EQ(failed.failure, "the watermark picture could not be read");

  // Offsets that push it out of the image: FreeImage refuses the paste.
  UsePicture(SolidImage(20, 10, 24, kRed));
  // At bottom-right the left edge becomes 400+20-20 = 400, just past the image.
  settings_.wm_image_x_offset = -20;
  EXPECT_TRUE(unchanged(Watermark(AdoptBitmap(FreeImage_Clone(original.get())))));

  // An offset larger than the image leaves nothing to paste.
  settings_.wm_image_x_offset = 5000;
  EXPECT_TRUE(unchanged(Watermark(AdoptBitmap(FreeImage_Clone(original.get())))));

  settings_.do_watermark = watermark_type::kNone;
  Bitmap image = AdoptBitmap(FreeImage_Clone(original.get()));
  FIBITMAP* const handle = image.get();
  // With watermarks off, the step hands back the very same bitmap handle.
  EXPECT_EQ(Watermark(std::move(image)).get(), handle);
  settings_.do_watermark = watermark_type::kImage;
  // A null image passes through as null.
  EXPECT_EQ(Watermark(nullptr), nullptr);
}

TEST_F(PictureWatermarkTest, APictureThatCannotBeUsedIsNamedWithItsReason) {
  // A PNG that declares 20000×20000 pixels and holds almost nothing: refused from its header.
  const std::string huge(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20\x00\x00"
      "\x4e\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63"
      "\x60\x40\x05\x00\x00\x10\x00\x01\x39\xbd\x8f\x65\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
      "\x60\x82",
      68);
  // The bytes are written as given, with their length stated so that the embedded zero bytes are
  // kept.
  settings_.wm_image = dir_.Write("huge.png", huge);
  EXPECT_EQ(PictureWatermarkProblem(settings_),
            "the picture is 20000×20000 pixels, more than the 65535 a side or 268435456 in all "
            "that can be made");
  settings_.wm_image = dir_.Write("broken.png", "\x89PNG not really");
  // A damaged file only has to give some reason; an empty result means the picture can be used.
  EXPECT_NE(PictureWatermarkProblem(settings_), "");
  UsePicture(SolidImage(20, 10, 24, kRed));
  EXPECT_EQ(PictureWatermarkProblem(settings_), "");
}

TEST_F(PictureWatermarkTest, ALongThinPictureTurnedAtAnyAngleCostsOnlyWhatLandsOnTheImage) {
  // Turned 101°, this 1×65535 line has bounds of about 64330×12505. The time limit requires the
  // cost to follow the part that lands on the image, and the result keeps the image's width.
  UsePicture(SolidImage(1, 65535, 24, kRed));
  settings_.wm_image_position = 4;  // centred, where the turned line crosses the image
  settings_.wm_image_rotation = 101;
  const auto start = std::chrono::steady_clock::now();
  const Bitmap result = Watermark(WhiteImage());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  ASSERT_TRUE(result);
  EXPECT_EQ(Width(result), 400u);
}

}  // namespace
}  // namespace tavrosine
