/*
 * Builds an ordered list of data folders and returns the first one holding a wanted path. The list
 * runs from the environment override, through the folder beside the executable and the build's
 * install folder, to the user's folder and the XDG data folders; repeats are allowed, and the
 * first hit wins.
 */
#include "platform/data_files.h"

#include <cstdlib>

#include "platform/paths.h"

namespace tavrosine {

std::string UserDataFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset, so XDG_DATA_HOME wins only when it has a value.
  if (data_home && *data_home) return WithTrailingSeparator(data_home) + "tavrosine/";
  if (home && *home) return WithTrailingSeparator(home) + ".local/share/tavrosine/";
  return {};
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  if (const char* override_dir = std::getenv("TAVROSINE_DATA_DIR"); override_dir && *override_dir) {
    folders.push_back(WithTrailingSeparator(override_dir));
  }
  folders.push_back(ProgramFolder() + "../share/tavrosine/");
#ifdef TAVROSINE_INSTALL_DATADIR
  folders.push_back(WithTrailingSeparator(TAVROSINE_INSTALL_DATADIR) + "tavrosine/");
#endif
  if (std::string user = UserDataFolder(); !user.empty()) folders.push_back(std::move(user));
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  // The XDG default applies when the variable is unset or empty.
  std::string_view dirs = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
  // Splits on ':' and skips empty pieces: "/a::/b:" gives "/a/tavrosine/" and "/b/tavrosine/".
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty()) folders.push_back(WithTrailingSeparator(std::string(dir)) + "tavrosine/");
    // Without a further colon the rest is used up, which ends the loop.
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return folders;
}

std::string FindDataFile(std::string_view relative_path) {
  for (const std::string& folder : DataFolders()) {
    std::string path = folder + std::string(relative_path);
    // A folder matches too, so a relative path may name a folder of data.
    if (IsExistingFile(path) || IsExistingFolder(path)) return path;
  }
  return {};
}

std::string HelpManualPath() { return FindDataFile("help/index.html"); }

}  // namespace tavrosine
