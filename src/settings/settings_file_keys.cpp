#include "settings/settings_file_keys.h"

#include "base/text.h"
#include "settings/formats.h"

namespace tavrosine {

bool IsSettingsFileKey(const SettingRow& row) { return (row.storage & kNotStored) == 0; }

// Flags are byte-wide too, recognised by their kind.
bool IsByteWideKey(const SettingRow& row) {
  return row.kind == ValueKind::kFlag || (row.storage & kByteWide) != 0;
}

bool IsTrimmedTextKey(const SettingRow& row) { return (row.storage & kTrimmed) != 0; }

std::string FormatOfKey(const SettingRow& row) {
  if (row.group != "Input" && row.group != "Output") return {};
  if (row.key == "Format") return {};
  // Per-format keys begin with the format's extension in upper case: "JPG Quality".
  return ToLowerAscii(row.key.substr(0, row.key.find(' ')));
}

std::span<const std::string_view> WrittenFormats(std::string_view group) {
  if (group == "Input") return kInputExtensions;
  if (group == "Output") return kOutputExtensions;
  return {};
}

}  // namespace tavrosine
