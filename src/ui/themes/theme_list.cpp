/*
 * Finds the installed theme archives and builds the chooser list from them. ThemeFolders gives the
 * gfx/ folders in scan order without duplicates. ScanThemes gathers each folder's .zip files into
 * one map and reads every display name as it goes. ThemeChooserEntries sorts that map for the
 * chooser.
 */
#include "ui/themes/theme_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/data_files.h"
#include "ui/themes/theme_archive.h"
#include "ui/themes/theme_config.h"

namespace tavrosine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kDisplayNameBytes = 255;

bool IsZipName(const std::string& name) {
  // Four characters or fewer leave room for nothing but the extension, so a file named just ".zip"
  // is not a theme.
  if (name.size() <= 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".zip";
}

// File names of the theme archives in one folder, in byte order.
std::vector<std::string> ArchivesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // Any error, such as a missing folder, ends the listing with what was gathered so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (IsZipName(name) && it->is_regular_file(error)) names.push_back(std::move(name));
  }
  std::ranges::sort(names);
  return names;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::ranges::lexicographical_compare(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

}  // namespace

std::vector<std::string> ThemeFolders() {
  const std::string user = UserDataFolder();
  std::vector<std::string> shipped = DataFolders();
  // The user's folder is removed from the shipped list so that it is added exactly once, last, as
  // the most preferred.
  std::erase(shipped, user);
  std::vector<std::string> folders;
  for (auto it = shipped.rbegin(); it != shipped.rend(); ++it) folders.push_back(*it + "gfx/");
  if (!user.empty()) folders.push_back(user + "gfx/");
  // A folder named two ways (bin/../share beside an installed program is also the install
  // prefix's share) is scanned once, in its most preferred place.
  std::vector<std::string> unique;
  std::vector<fs::path> seen;
  // Walking from the most preferred end keeps the first occurrence of each path, and inserting at
  // the front restores the scan order. Paths are compared as text after lexical normalisation,
  // with no file system lookup.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    fs::path normal = fs::path(*it).lexically_normal();
    if (std::ranges::find(seen, normal) != seen.end()) continue;
    seen.push_back(std::move(normal));
    unique.insert(unique.begin(), *it);
  }
  return unique;
}

ThemeList ScanThemes(const std::vector<std::string>& folders) {
  ThemeList list;
  for (const std::string& folder : folders) {
    for (const std::string& name : ArchivesIn(folder)) {
      // IsZipName guarantees more than four characters, so this drops exactly the extension, in
      // whatever letter case.
      const std::string key = name.substr(0, name.size() - 4);
      const std::string path = (fs::path(folder) / name).string();
      // Assigning into the map lets a later folder's archive of the same key replace an earlier
      // one.
      list.themes[key] = {ThemeDisplayName(path, key), path};
      list.last_entered = key;
    }
  }
  return list;
}

std::string ThemeDisplayName(const std::string& archive_path, const std::string& key) {
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(archive_path);
  if (!archive) return key;
  // Only the first kDisplayNameBytes of theme.cfg are read, so a Name line beyond byte 255 gives
  // "".
  const std::string head = archive->ReadStart("theme.cfg", kDisplayNameBytes).value_or("");
  return ThemeConfigValue(head, "Theme", "Name");
}

std::vector<ThemeChoice> ThemeChooserEntries(const ThemeList& list) {
  std::vector<ThemeChoice> choices;
  for (const auto& [key, theme] : list.themes) {
    if (!theme.display_name.empty()) choices.push_back({key, theme.display_name});
  }
  // Stable over the byte order of the keys, so "Blue" and "blue" keep one order.
  std::ranges::stable_sort(choices, LessIgnoringCase, &ThemeChoice::key);
  return choices;
}

}  // namespace tavrosine
