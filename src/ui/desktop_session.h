#pragma once

#include "inputs/batch_counters.h"
#include "inputs/input_list.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

class UserPrompts;

// What the desktop front end works on for the life of the process: the settings, the job
// in hand, the queue of input files and the progress of the background job.
struct DesktopSession {
  ConversionSettings settings;
  JobState job;
  InputList inputs;
  BatchCounters counters;
  UserPrompts* prompts = nullptr;
};

}  // namespace tavrosine
