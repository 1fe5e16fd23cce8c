/*
 * Checks how a watermark of a given size is placed and fitted on an image. PlaceWatermark picks an
 * origin for one of nine positions, counted row by row from the top-left, either on the whole
 * image or inside the frame area left over by the frame sizes. FittedSize cuts an oversized
 * watermark to that same area less the offsets, and PlacementFor gathers a WatermarkPlacement from
 * the settings of the watermark kind in use. Edge positions add the offsets, while centred axes
 * ignore them and truncate the half-difference toward zero.
 */
#include "engine/steps/watermark_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrosine {
namespace {

struct PlaceCase {
  int position;
  bool inside_frame;
  int64_t x;
  int64_t y;
};

// Every case shares offsets (10, 7) and frame sizes left 20, right 30, top 5, bottom 15; only the
// position and the frame choice vary.
WatermarkPlacement Placement(int position, bool inside_frame) {
  WatermarkPlacement placement;
  placement.position = position;
  placement.offset_x = 10;
  placement.offset_y = 7;
  placement.inside_frame = inside_frame;
  placement.frame_left = 20;
  placement.frame_right = 30;
  placement.frame_top = 5;
  placement.frame_bottom = 15;
  return placement;
}

class NinePositions : public ::testing::TestWithParam<PlaceCase> {};

// A 50 × 20 watermark on a 401 × 300 image. Inside the frame the area is 351 × 280 from
// (20, 5).
TEST_P(NinePositions, AnchorToTheirEdgesWithOffsetsAndCentreWithout) {
  const PlaceCase& c = GetParam();
  const WatermarkOrigin origin =
      PlaceWatermark(Placement(c.position, c.inside_frame), 401, 300, 50, 20);
  EXPECT_EQ(origin.x, c.x);
  EXPECT_EQ(origin.y, c.y);
}

// Worked on the whole image: centre x = (401 − 50) / 2 = 175, right x = 401 − 50 − 10 = 341,
// bottom y = 300 − 20 − 7 = 273. Inside the frame: centre x = 20 + (351 − 50) / 2 = 170, right x =
// 20 + 351 − 50 − 10 = 311. Position 9 is out of range and gives the area's own origin, (0, 0) or
// (20, 5).
INSTANTIATE_TEST_SUITE_P(
    WatermarkPlacement, NinePositions,
    ::testing::Values(
        PlaceCase{0, false, 10, 7}, PlaceCase{1, false, 175, 7}, PlaceCase{2, false, 341, 7},
        PlaceCase{3, false, 10, 140}, PlaceCase{4, false, 175, 140}, PlaceCase{5, false, 341, 140},
        PlaceCase{6, false, 10, 273}, PlaceCase{7, false, 175, 273}, PlaceCase{8, false, 341, 273},
        PlaceCase{9, false, 0, 0}, PlaceCase{0, true, 30, 12}, PlaceCase{1, true, 170, 12},
        PlaceCase{2, true, 311, 12}, PlaceCase{3, true, 30, 135}, PlaceCase{4, true, 170, 135},
        PlaceCase{5, true, 311, 135}, PlaceCase{6, true, 30, 258}, PlaceCase{7, true, 170, 258},
        PlaceCase{8, true, 311, 258}, PlaceCase{9, true, 20, 5}));

TEST(WatermarkPlacement, CentringAWatermarkWiderThanTheImageTruncatesTowardZero) {
  // (40 − 51) / 2 = −5.5 becomes −5 and (30 − 33) / 2 = −1.5 becomes −1, so the origin may be
  // negative.
  const WatermarkOrigin origin = PlaceWatermark(Placement(4, false), 40, 30, 51, 33);
  EXPECT_EQ(origin.x, -5);
  EXPECT_EQ(origin.y, -1);
}

TEST(WatermarkPlacement, FittingCutsAtTheBoundaryMinusTheOffset) {
  WatermarkPlacement placement = Placement(0, false);
  placement.offset_y = 10;
  // Each side is cut on its own with no aspect kept: the frame area is 400 − 20 − 30 = 350 by 300
  // − 5 − 15 = 280, less offsets 10 and 10, giving 340 × 270.
  struct Case {
    bool inside_frame;
    int64_t width, height;
    WatermarkSize expected;
  } cases[] = {
      {false, 500, 400, {390, 290}},  // a picture larger than the 400 × 300 image
      {false, 100, 50, {100, 50}},    // fits as it is
      {false, 395, 50, {390, 50}},    // only too wide
      {true, 500, 400, {340, 270}},   // inside a 350 × 280 frame area
  };
  for (const Case& c : cases) {
    placement.inside_frame = c.inside_frame;
    const WatermarkSize fitted = FittedSize(placement, 400, 300, c.width, c.height);
    EXPECT_EQ(fitted.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(fitted.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(WatermarkPlacement, TheFrameBoundaryNeedsAFrameAndTakesTheKindsOwnSettings) {
  ConversionSettings settings;
  settings.do_watermark = watermark_type::kImage;
  settings.wm_image_boundary = 1;
  settings.wm_text_boundary = 0;
  settings.wm_image_position = 2;
  settings.wm_image_x_offset = 3;
  settings.wm_image_rotation = 90;
  settings.fr_solid_left = 20;
  // A frame boundary is only honoured when a frame is drawn, even though the frame sizes are set.
  EXPECT_FALSE(PlacementFor(settings).inside_frame);
  settings.do_frame = 1;
  const WatermarkPlacement image = PlacementFor(settings);
  EXPECT_TRUE(image.inside_frame);
  EXPECT_EQ(image.position, 2);
  EXPECT_EQ(image.offset_x, 3);
  EXPECT_EQ(image.rotation, 90);
  EXPECT_EQ(image.frame_left, 20);
  settings.do_watermark = watermark_type::kText;
  // Text watermarks read the text boundary, here 0, and the text position, left at its default of
  // 8.
  EXPECT_FALSE(PlacementFor(settings).inside_frame);
  EXPECT_EQ(PlacementFor(settings).position, 8);
}

TEST(WatermarkPlacement, AbsurdOffsetsAndFramesDoNotOverflow) {
  WatermarkPlacement placement = Placement(8, true);
  placement.offset_x = placement.offset_y = 2147483647;
  placement.frame_left = placement.frame_right = 2147483647;
  // With INT_MAX offsets and frames the sums are worked in 64 bits, so they come out negative
  // instead of wrapping.
  const WatermarkSize fitted = FittedSize(placement, 400, 300, 50, 20);
  EXPECT_LT(fitted.width, 0);
  const WatermarkOrigin origin = PlaceWatermark(placement, 400, 300, 50, 20);
  EXPECT_LT(origin.x, 0);
}

}  // namespace
}  // namespace tavrosine
