/*
 * Makes paths typed relative to a start folder absolute, both for a list of command-line paths and
 * for the tab-separated recent output folders in the settings.
 */
#include "ui/absolute_paths.h"

#include "base/text.h"
#include "platform/paths.h"
#include "ui/ui_text.h"

namespace tavrosine {

QStringList AbsolutePaths(const std::vector<std::string>& paths, const std::string& start_folder) {
  QStringList absolute;
  for (const std::string& path : paths) absolute << ToQt(AbsolutePath(path, start_folder));
  return absolute;
}

void MakeOutputFoldersAbsolute(ConversionSettings& settings, const std::string& start_folder) {
  std::string& history = settings.recent_out_folders;
  std::string rewritten;
  size_t start = 0;
  // The <= keeps a last entry after a trailing tab, so the entry count is unchanged: "a\tb\t"
  // gives three entries.
  while (start <= history.size()) {
    size_t end = history.find('\t', start);
    if (end == std::string::npos) end = history.size();
    if (start > 0) rewritten += '\t';
    rewritten += AbsolutePath(TrimSpaces(std::string_view(history).substr(start, end - start)),
                              start_folder);
    start = end + 1;
  }
  history = std::move(rewritten);
}

}  // namespace tavrosine
