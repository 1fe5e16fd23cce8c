#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console_output.h"
#include "engine/steps/watermark_font.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// One input of a console run, checked.
struct ConsoleInput {
  enum class Kind { kFile, kListFile, kFolder };
  Kind kind = Kind::kFile;
  std::string path;           // a file as given; a folder resolved, with a trailing separator
  std::string output_folder;  // its own output folder when none was given, resolved; else ""
};

// Resolves and checks the inputs, the output folder and the output format of a console
// run, then every setting the conversion will use, in the order the debug listing shows
// them. Prints "Error: …" (and on standard error what was wrong) and returns false at the
// first failure. On success `resolved` holds the inputs in the order given, the job's
// output options are resolved and `font` holds the text watermark's font when one is on.
bool PrepareConsoleJob(ConversionSettings& settings, JobState& job,
                       const std::vector<std::string>& inputs, bool debug, ConsoleOutput& console,
                       std::shared_ptr<const WatermarkFont>& font,
                       std::vector<ConsoleInput>& resolved);

// The part of a batch one of several runs takes: runs K of N take the inputs at positions
// K, K+N, K+2N … (counted from 1) of the sorted list.
struct Shard {
  int index = 1;
  int count = 1;
};
// "K/N" with 1 <= K <= N; none, and `why` set, for anything else.
std::optional<Shard> ParseShard(std::string_view text, std::string& why);

// A console folder argument made usable: a relative folder is taken against the current
// folder ("./" dropped), and a trailing separator added.
std::string ResolveConsoleFolder(std::string folder);

}  // namespace tavrosine
