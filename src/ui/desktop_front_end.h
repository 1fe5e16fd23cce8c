#pragma once

#include <string>
#include <vector>

namespace tavrosine {

// The desktop front end: one window per user session. `paths` (files and folders named on
// the command line, as a file manager's "Open with" passes them) are queued as if dropped;
// a second start hands them to the window already open and ends quietly. Returns the exit code.
int RunDesktopFrontEnd(int& argc, char** argv, const std::vector<std::string>& paths);

// Screenshot mode (-T): pictures of the main window with sample files, written to `folder`
// (the program folder when "") as "tavrosine1.jpg" and the 180-pixel-wide "tavrosine1x.jpg".
// Works without a display; writes nothing when the folder does not exist.
int RunScreenshotMode(int& argc, char** argv, const std::string& folder);

// Uninstall mode (-U): the uninstall window alone, without the settings file or the instance
// lock, since the installer runs it while the program is being removed. Without a display it
// ends at once, opening nothing. Returns the exit code, 0.
int RunUninstallMode(int& argc, char** argv);

}  // namespace tavrosine
