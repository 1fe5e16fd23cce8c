#pragma once

#include <string>
#include <string_view>

namespace tavrosine {

// A file shipped with the program (manual, themes), relative to its data folder
// "share/tavrosine/". Looked for in $TAVROSINE_DATA_DIR, then beside the executable as
// the build and install trees lay it out (bin/../share/tavrosine/), then in the folder
// the program was installed to, then in the XDG data folders. "" when none has it.
std::string FindDataFile(std::string_view relative_path);

// The HTML manual.
std::string HelpManualPath();

}  // namespace tavrosine
