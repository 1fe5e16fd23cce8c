/*
 * Turns the conversion settings into a watermark placement, then uses it to cut a watermark's size
 * to its boundary and to find its top-left origin on the image. PlacementFor picks the text or the
 * picture fields by the watermark type. FittedSize and PlaceWatermark both measure within
 * BoundaryArea, so when the watermark sits inside the frame, the frame bands shrink the area and
 * shift the origin.
 */
#include "engine/steps/watermark_placement.h"

namespace tavrosine {
namespace {

enum Position {
  kTopLeft = 0,
  kTopCenter,
  kTopRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kBottomLeft,
  kBottomCenter,
  kBottomRight,
};

// The area the watermark lives in: the whole image, or the part the frame's bands leave.
struct Area {
  int64_t left;
  int64_t top;
  int64_t width;
  int64_t height;
};

// Inside the frame, the area starts after the left and top bands and loses both bands on each
// axis. For example, a 1000-wide image with left band 50 and right band 30 gives left 50 and width
// 920; the band sums are widened to 64 bits first.
Area BoundaryArea(const WatermarkPlacement& placement, int64_t image_width, int64_t image_height) {
  if (!placement.inside_frame) return {0, 0, image_width, image_height};
  return {placement.frame_left, placement.frame_top,
          image_width - (int64_t{placement.frame_left} + placement.frame_right),
          image_height - (int64_t{placement.frame_top} + placement.frame_bottom)};
}

}  // namespace

WatermarkPlacement PlacementFor(const ConversionSettings& settings) {
  const bool text = settings.do_watermark == watermark_type::kText;
  WatermarkPlacement placement;
  placement.position = text ? settings.wm_text_position : settings.wm_image_position;
  placement.offset_x = text ? settings.wm_text_x_offset : settings.wm_image_x_offset;
  placement.offset_y = text ? settings.wm_text_y_offset : settings.wm_image_y_offset;
  placement.rotation = text ? settings.wm_text_rotation : settings.wm_image_rotation;
  const int boundary = text ? settings.wm_text_boundary : settings.wm_image_boundary;
  // The frame boundary counts only when a frame is drawn; otherwise the whole image is the
  // boundary.
  placement.inside_frame = settings.do_frame != 0 && boundary == boundary::kFrame;
  placement.frame_left = settings.fr_solid_left;
  placement.frame_right = settings.fr_solid_right;
  placement.frame_top = settings.fr_solid_top;
  placement.frame_bottom = settings.fr_solid_bottom;
  return placement;
}

WatermarkSize FittedSize(const WatermarkPlacement& placement, int64_t image_width,
                         int64_t image_height, int64_t width, int64_t height) {
  const Area area = BoundaryArea(placement, image_width, image_height);
  // Only the far side is cut. A 300-wide mark with offset 20 in a 250-wide area becomes 230 wide;
  // the result is zero or negative when the offset alone reaches the area's edge.
  if (width + placement.offset_x > area.width) width = area.width - placement.offset_x;
  if (height + placement.offset_y > area.height) height = area.height - placement.offset_y;
  return {width, height};
}

WatermarkOrigin PlaceWatermark(const WatermarkPlacement& placement, int64_t image_width,
                               int64_t image_height, int64_t width, int64_t height) {
  const Area area = BoundaryArea(placement, image_width, image_height);
  const int64_t ox = placement.offset_x;
  const int64_t oy = placement.offset_y;
  // A centred axis ignores its offset; the others move away from the edge they hang on.
  const int64_t left = ox;
  // Integer division puts an odd leftover pixel on the right: area 101 and mark 50 give x 25,
  // leaving 25 pixels before it and 26 after.
  const int64_t centre_x = (area.width - width) / 2;
  const int64_t right = area.width - width - ox;
  const int64_t top = oy;
  const int64_t middle_y = (area.height - height) / 2;
  const int64_t bottom = area.height - height - oy;
  WatermarkOrigin origin{0, 0};
  switch (placement.position) {
    case kTopLeft:
      origin = {left, top};
      break;
    case kTopCenter:
      origin = {centre_x, top};
      break;
    case kTopRight:
      origin = {right, top};
      break;
    case kMiddleLeft:
      origin = {left, middle_y};
      break;
    case kMiddleCenter:
      origin = {centre_x, middle_y};
      break;
    case kMiddleRight:
      origin = {right, middle_y};
      break;
    case kBottomLeft:
      origin = {left, bottom};
      break;
    case kBottomCenter:
      origin = {centre_x, bottom};
      break;
    case kBottomRight:
      origin = {right, bottom};
      break;
    default:
      break;
  }
  // Positions are worked out within the area, then shifted by the area's corner into image
  // coordinates.
  return {origin.x + area.left, origin.y + area.top};
}

}  // namespace tavrosine
