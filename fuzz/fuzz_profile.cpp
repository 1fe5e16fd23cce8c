// Feeds arbitrary bytes to the profile reader (--profile=FILE): an INI text whose "CLI" group
// sets long options. Every value must land in range or be refused, never crash.

#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "settings/conversion_settings.h"
#include "settings/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tavrosine::fuzzing::MemoryFile file(data, size);
  tavrosine::ConversionSettings settings;
  std::string problem;
  if (!tavrosine::ApplyProfile(file.path(), settings, &problem) && problem.empty()) std::abort();
  return 0;
}
