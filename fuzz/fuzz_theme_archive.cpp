// Feeds arbitrary bytes to the theme archive reader as a theme's ZIP file: every entry is
// read up to a limit, and theme.cfg's values are looked up as the theme loader looks them up.

#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "ui/themes/theme_archive.h"
#include "ui/themes/theme_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrosine;
  const fuzz::MemoryFile input(data, size);
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(input.Path());
  if (!archive) return 0;
  constexpr size_t kLimit = 1 << 20;
  for (const auto& [name, entry_size] : archive->Entries()) {
    const std::optional<std::string> bytes = archive->Read(name, kLimit);
    if (bytes && bytes->size() > kLimit) std::abort();
  }
  const std::string config = archive->Read("theme.cfg", kLimit).value_or("");
  ThemeConfigValue(config, "Theme", "Name");
  for (const char* section : {"Buttons", "Icons"}) {
    for (const char* key : {"Add", "Convert", "Help", "Exit"}) {
      const std::string value = ThemeConfigValue(config, section, key);
      archive->Read(ThemePictureEntry(value, IconSize(2)), kLimit);
    }
  }
  return 0;
}
