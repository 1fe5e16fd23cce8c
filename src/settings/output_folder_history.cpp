/*
 * Reads and rebuilds the TAB-separated list of recent output folders kept in ConversionSettings.
 */
#include "settings/output_folder_history.h"

#include "base/text.h"

namespace tavrosine {

std::string HistoryEntry(std::string_view history, int index) {
  size_t start = 0;
  // A negative index skips nothing and yields entry 0; "a\tb\tc" at index 1 gives "b".
  for (int i = 0; i < index; ++i) {
    const size_t tab = history.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  const size_t end = history.find('\t', start);
  return std::string(TrimSpaces(
      history.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
}

bool AddOutputFolderToHistory(ConversionSettings& settings, std::string_view folder) {
  if (folder.empty()) return false;
  const int most = settings.out_folders_number;
  std::string history(folder);
  int kept = 1;
  // Only the first most old slots are examined and at most most − 1 of them kept; with a limit of
  // 3, "x\tC:/Out\ty" plus "c:/out" becomes "c:/out\tx\ty".
  for (int i = 0; i < most; ++i) {
    const std::string entry = HistoryEntry(settings.recent_out_folders, i);
    if (!entry.empty() && kept <= most - 1 && !EqualsIgnoringCase(entry, folder)) {
      history += '\t' + entry;
      ++kept;
    }
  }
  settings.recent_out_folders = std::move(history);
  return true;
}

}  // namespace tavrosine
