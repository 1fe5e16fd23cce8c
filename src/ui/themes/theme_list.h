#pragma once

#include <map>
#include <string>
#include <vector>

namespace tavrosine {

struct InstalledTheme {
  std::string display_name;  // "" when its theme.cfg names none
  std::string path;          // the archive
};

// The installed themes by key (the archive's file name without ".zip").
struct ThemeList {
  std::map<std::string, InstalledTheme> themes;
  // The key of the archive the scan came to last: the stand-in when the theme in the
  // settings is not installed.
  std::string last_entered;
};

// The folders themes are installed in, in scan order, each ending in "gfx/": first the
// program's own data folders from the least to the most preferred (the reverse of the order
// FindDataFile asks them in), then the user's data folder. A later folder's theme replaces an
// earlier one of the same key, so a theme the user installed wins over a shipped one.
std::vector<std::string> ThemeFolders();

// Every "*.zip" file of the folders (letter case of the extension aside), folder by folder in
// the order given and by file name within a folder. Missing folders add nothing.
ThemeList ScanThemes(const std::vector<std::string>& folders);

// The name theme.cfg gives the theme in its first 255 bytes; `key` when the archive cannot be
// read, "" when it can but names no theme there.
std::string ThemeDisplayName(const std::string& archive_path, const std::string& key);

// One entry of the theme chooser.
struct ThemeChoice {
  std::string key;
  std::string name;  // the display name
};

// What the theme chooser offers: the themes by key, sorted without regard to letter case,
// leaving out those without a display name.
std::vector<ThemeChoice> ThemeChooserEntries(const ThemeList& list);

}  // namespace tavrosine
