// Feeds arbitrary argument vectors (NUL-separated) to the console front end, run from an empty
// folder of its own. Arguments that would reach outside it (a '/' anywhere) or wait for a key
// (--pause) are left out, so a vector that parses runs its batch on nothing.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/console_output.h"
#include "fuzz_input.h"
#include "inputs/batch_counters.h"

namespace {

bool Harmless(const std::string& arg) {
  if (arg.find('/') != std::string::npos || arg.find('\\') != std::string::npos) return false;
  std::string name = arg.substr(0, arg.find('='));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name != "-P" && name != "--PAUSE" && name != "-T" && name != "-U";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavrosine::fuzz::EnterEmptyFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  for (std::string& arg : tavrosine::fuzz::Words(data, size, 64)) {
    if (Harmless(arg)) args.push_back(std::move(arg));
  }
  std::ostringstream out;
  std::ostringstream err;
  tavrosine::ConsoleOutput console(out, err);
  tavrosine::BatchCounters counters;
  (void)tavrosine::RunConsoleFrontEnd(args, "tavrosine", counters, console);
  return 0;
}
