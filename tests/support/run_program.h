#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavrosine::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

struct RunOptions {
  // Variables set in the program's environment after the desktop session is removed.
  std::vector<std::pair<std::string, std::string>> environment;
  // Called with the program's process id while it runs; the run then waits for it to end.
  std::function<void(pid_t)> while_running;
  // Standard error is a pseudo-terminal of this many columns (TERM=xterm), as in an
  // interactive shell; `err` then holds everything written to it, control characters too.
  int error_terminal_columns = 0;
};

// Runs the product's executable with `args` in folder `cwd`, without a desktop session
// (no DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR or QT_QPA_PLATFORM), and standard input closed.
ProgramResult RunTavrosine(const std::vector<std::string>& args, const std::string& cwd,
                           const RunOptions& options = {});

// The same for a copy of the executable at `program`.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& cwd, const RunOptions& options = {});

// The build's executable, as the tests run it.
std::string TavrosinePath();

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tavrosine::testing
