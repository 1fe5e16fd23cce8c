// Feeds arbitrary bytes to the desktop's config.ini reader. Whatever it makes of them, saving
// those settings and reading the file back must give the same settings: a value the reader
// accepts is one the writer can keep. (The window's keys are written only while its position
// is saved, and a format's keys only for the formats this build offers.)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "settings/settings_file.h"
#include "settings/settings_file_keys.h"
#include "settings/settings_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrosine;
  const fuzz::MemoryFile input(data, size);
  ConversionSettings read;
  LoadSettingsFile(input.Path(), read);
  const std::string saved = fuzz::ScratchFolder() + "config.ini";
  if (!SaveSettingsFile(saved, read)) std::abort();
  ConversionSettings again;
  if (!LoadSettingsFile(saved, again)) std::abort();
  for (const SettingRow& row : SettingsTable()) {
    if (!IsSettingsFileKey(row)) continue;
    if (row.group == "Window" && read.save_window_position != 1) continue;
    const std::string format = FormatOfKey(row);
    const std::span<const std::string_view> written = WrittenFormats(row.group);
    if (!format.empty() && std::find(written.begin(), written.end(), format) == written.end()) {
      continue;
    }
    const std::string first = SettingText(read, row, SettingTextStyle::kFile);
    const std::string second = SettingText(again, row, SettingTextStyle::kFile);
    if (first != second) {
      std::fprintf(stderr, "[%s] %s: '%s' saved, '%s' read back\n", std::string(row.group).c_str(),
                   std::string(row.key).c_str(), first.c_str(), second.c_str());
      std::abort();
    }
  }
  return 0;
}
