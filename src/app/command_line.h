#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/console_output.h"
#include "inputs/batch_counters.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// What the parameters of a console run ask for, read without touching any file but a
// profile they name.
struct ParsedCommandLine {
  ConversionSettings settings;
  JobState job = MakeResetJobState();
  std::vector<std::string> inputs;  // -i values and operands, in the order given
  bool quiet = false;
  bool pause = false;
  std::string error;
  std::string error_detail;  // what was wrong, for standard error
  std::vector<std::string> warnings;
};

// Walks the parameters in order; the first error ends the walk.
ParsedCommandLine ParseParameters(const std::vector<std::string>& args);

// The two texts every parameter yields: its option name (upper case; for "--x=y" the part
// before "=") and its value (for "--x=y" the part after the first "=", else the whole).
std::string OptionName(const std::vector<std::string>& args, size_t i);
std::string OptionValue(const std::vector<std::string>& args, size_t i);

// The console front end. `args` are the parameters after the program name. Returns the
// process exit code, or none when the run belongs to the desktop front end (no
// parameters, or none naming an input and none in error). `counters.running` may be
// cleared by a signal to stop a batch after the file in hand.
std::optional<int> RunConsoleFrontEnd(const std::vector<std::string>& args,
                                      const std::string& program_name, BatchCounters& counters,
                                      ConsoleOutput& console);

}  // namespace tavrosine
