/*
 * Checks the batch settings in a fixed order and returns the first failure, or nothing when the
 * batch may start. Along the way it rewrites the job's output folder with a trailing separator and
 * loads the text watermark font.
 */
#include "ui/gui_conversion_checks.h"

#include "engine/steps/drawing_backend.h"
#include "platform/paths.h"

namespace tavrosine {

std::optional<GuiCheckFailure> CheckGuiConversion(const ConversionSettings& settings, JobState& job,
                                                  bool input_list_empty,
                                                  std::shared_ptr<const WatermarkFont>& font) {
  if (input_list_empty) return GuiCheckFailure{"Empty input files", {}};
  if (job.output_folder.empty()) return GuiCheckFailure{"Empty output folder", {}};
  // The separator is added before the existence check, so a failure message names the folder with
  // it.
  job.output_folder = WithTrailingSeparator(job.output_folder);
  if (!IsExistingFolder(job.output_folder)) {
    return GuiCheckFailure{"Invalid output folder", job.output_folder};
  }
  if (settings.do_resize && settings.width == 0) return GuiCheckFailure{"Invalid width", {}};
  if (settings.do_resize && settings.height == 0) return GuiCheckFailure{"Invalid height", {}};
  if (settings.do_watermark == watermark_type::kText) {
    font = LoadWatermarkFont(settings);
    // Font and image failures pass false, so the status line is not set to read "Conversion
    // stopped".
    if (!font) return GuiCheckFailure{"Invalid watermark font", settings.wm_font, false};
  }
  if (settings.do_watermark == watermark_type::kImage) {
    if (settings.wm_image.empty()) return GuiCheckFailure{"Empty watermark image", {}, false};
    if (FileSize(settings.wm_image) <= 0 || !PictureWatermarkProblem(settings).empty()) {
      return GuiCheckFailure{"Invalid watermark image", settings.wm_image, false};
    }
  }
  return std::nullopt;
}

}  // namespace tavrosine
