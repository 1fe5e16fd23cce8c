#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/steps/watermark_font.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// Why the desktop refuses to start a batch: the warning (a key of group "Msg" and its
// %s1%) and whether the status line then reads "Conversion stopped".
struct GuiCheckFailure {
  std::string message_key;
  std::string argument;
  bool marks_stopped = true;
};

// The desktop's checks before a batch, in the order the user meets them. `job.output_folder`
// is taken as typed and gets its trailing separator here. A text watermark's font is loaded
// into `font`.
std::optional<GuiCheckFailure> CheckGuiConversion(const ConversionSettings& settings, JobState& job,
                                                  bool input_list_empty,
                                                  std::shared_ptr<const WatermarkFont>& font);

}  // namespace tavrosine
