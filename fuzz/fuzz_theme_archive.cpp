// Feeds arbitrary bytes as a theme archive: the ZIP reading (listing, every entry read whole
// and by its start, entries that inflate past the limit) and the theme.cfg lookups made on
// whatever theme.cfg it holds.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "ui/themes/theme_archive.h"
#include "ui/themes/theme_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tavrosine::fuzz::MemoryFile file(data, size);
  const std::optional<tavrosine::ThemeArchive> archive = tavrosine::ThemeArchive::Open(file.Path());
  // The bytes as a theme.cfg too, so the lookups are fuzzed even when no archive opens.
  std::string config(reinterpret_cast<const char*>(data), size);
  if (archive) {
    for (const auto& [name, entry_size] : archive->Entries()) {
      const std::optional<std::string> whole = archive->Read(name);
      if (whole && whole->size() > tavrosine::ThemeArchive::kMaxEntryBytes) std::abort();
      const std::optional<std::string> start = archive->ReadStart(name, 255);
      if (start && start->size() > 255) std::abort();
    }
    config = archive->Read("theme.cfg").value_or(config);
  }
  for (const char* section : {"Theme", "Icons", "Buttons"}) {
    for (const char* key : {"Name", "New", "Open", "Convert"}) {
      const std::string value = tavrosine::ThemeConfigValue(config, section, key);
      (void)tavrosine::ThemePictureEntry(value, 16);
    }
  }
  return 0;
}
