// Feeds arbitrary bytes to the profile reader, then lists every setting as the debug listing
// does, so each value it let through is also written out.

#include <cstdint>

#include "fuzz_input.h"
#include "settings/profile.h"
#include "settings/settings_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrosine;
  const fuzz::MemoryFile input(data, size);
  ConversionSettings settings;
  ResetSettingsToDefaults(settings, true);
  ApplyProfile(input.Path(), settings);
  size_t length = 0;
  for (const SettingRow& row : SettingsTable()) {
    length += SettingText(settings, row, SettingTextStyle::kListing).size();
  }
  return length == 0 ? 1 : 0;
}
