/*
 * Applies the settings of a profile file to ConversionSettings through the shared option table.
 */
#include "settings/profile.h"

#include "base/text.h"
#include "settings/ini_file.h"
#include "settings/settings_table.h"

namespace tavrosine {

bool ApplyProfile(const std::string& path, ConversionSettings& settings, std::string* problem) {
  if (path.empty()) return false;
  const std::optional<IniFile> ini = IniFile::Load(path, problem);
  if (!ini) return false;
  if (const IniFile::Group* group = ini->FindGroup("CLI")) {
    for (const IniFile::Entry& entry : group->entries) {
      // Keys are upper-cased before lookup, so any letter case matches; keys the table does not
      // accept from a profile are skipped without notice.
      const SettingRow* row = FindOption(ToUpperAscii(entry.key), OptionSource::kProfile);
      if (row != nullptr) ApplyOptionValue(settings, *row, entry.value, OptionSource::kProfile);
    }
  }
  return true;
}

}  // namespace tavrosine
