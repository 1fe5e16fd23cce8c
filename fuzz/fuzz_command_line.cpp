// Feeds argument vectors (the NUL-separated words of an input) to the command line. A line
// that parses then goes through every check a console run makes before converting, with the
// debug listing of every setting, against an empty scratch folder as input and output.
// --profile is left to the profile harness: it names a file, and the words would soon name
// /dev/zero or a terminal.

#include <cstdint>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "base/text.h"
#include "engine/console_checks.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrosine;
  const std::vector<std::string> args = fuzz::Words(data, size, 64);
  for (const std::string& arg : args) {
    if (ToUpperAscii(arg).find("PROFILE") != std::string::npos) return 0;
  }
  ParsedCommandLine parsed = ParseParameters(args);
  if (!parsed.error.empty()) return 0;
  std::ostringstream out;
  std::ostringstream err;
  ConsoleOutput console(out, err);
  parsed.job.output_folder = fuzz::ScratchFolder();
  std::shared_ptr<const WatermarkFont> font;
  std::vector<ConsoleInput> resolved;
  PrepareConsoleJob(parsed.settings, parsed.job, {fuzz::ScratchFolder()}, true, console, font,
                    resolved);
  return 0;
}
