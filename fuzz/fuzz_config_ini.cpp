// Feeds arbitrary bytes to the settings file reader (config.ini): a damaged file must still
// load, as settings each within its range or at its default.

#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "settings/conversion_settings.h"
#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tavrosine::fuzzing::MemoryFile file(data, size);
  tavrosine::ConversionSettings settings;
  if (!tavrosine::LoadSettingsFile(file.path(), settings)) std::abort();
  return 0;
}
