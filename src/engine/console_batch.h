#pragma once

#include <string>
#include <vector>

#include "engine/console_output.h"
#include "inputs/batch_counters.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// Checks the inputs (each a file, list file or folder, as -i takes it), the output folder,
// the format and every setting the conversion uses (listing each with the debug option),
// collects the input files and converts them. Returns the run's exit code.
// `counters.running` may be cleared from elsewhere (a signal, named in
// `counters.stop_signal`) to stop after the files in hand.
int RunConsoleBatch(ConversionSettings& settings, JobState& job,
                    const std::vector<std::string>& inputs, bool quiet, BatchCounters& counters,
                    ConsoleOutput& console);

}  // namespace tavrosine
