#pragma once

#include "inputs/batch_counters.h"
#include "inputs/input_list.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"
#include "ui/picture_maps.h"
#include "ui/themes/theme_list.h"

namespace tavrosine {

class UserPrompts;

// What the desktop front end works on for the life of the process: the settings, the job
// in hand, the queue of input files, the progress of the background job, and the installed
// themes with the pictures of the one in use.
struct DesktopSession {
  ConversionSettings settings;
  JobState job;
  InputList inputs;
  BatchCounters counters;
  ThemeList themes;
  PictureMaps pictures;
  UserPrompts* prompts = nullptr;
  bool screenshot_mode = false;  // tavrosine -T: the window only poses for pictures
};

}  // namespace tavrosine
