#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrosine {

// A file shipped with the program (manual, themes), relative to its data folder
// "share/tavrosine/". Looked for in $TAVROSINE_DATA_DIR, then beside the executable as
// the build and install trees lay it out (bin/../share/tavrosine/), then in the folder
// the program was installed to, then in the XDG data folders. "" when none has it.
std::string FindDataFile(std::string_view relative_path);

// The data folders FindDataFile searches, in its order, each with a trailing separator.
std::vector<std::string> DataFolders();

// The user's own data folder, $XDG_DATA_HOME/tavrosine/ or ~/.local/share/tavrosine/ (as it
// appears in DataFolders); "" when neither variable is set.
std::string UserDataFolder();

// The HTML manual.
std::string HelpManualPath();

}  // namespace tavrosine
