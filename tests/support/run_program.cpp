/*
 * Runs an executable as a child process with standard input from /dev/null, standard output
 * captured to a file in a TempDir, and standard error either captured the same way or written to a
 * pseudo-terminal that a thread drains. The child drops the desktop session variables before the
 * caller's environment is applied, and the parent reads the captured files only after waiting for
 * the child.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace tavrosine::testing {

std::string TavrosinePath() { return TAVROSINE_EXE; }

ProgramResult RunTavrosine(const std::vector<std::string>& args, const std::string& cwd,
                           const RunOptions& options) {
  return RunProgram(TavrosinePath(), args, cwd, options);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& cwd, const RunOptions& options) {
  TempDir capture;
  const std::string out_path = capture.Folder() + "out";
  const std::string err_path = capture.Folder() + "err";
  // execv needs mutable, null-terminated argv strings; the copies keep them alive and writable
  // until the exec.
  std::vector<char*> argv;
  std::string program_copy = program;
  argv.push_back(program_copy.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int terminal = -1;
  int terminal_side = -1;
  if (options.error_terminal_columns > 0) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(options.error_terminal_columns);
    // If the pseudo-terminal cannot be opened, nothing runs and the result keeps exit code -1.
    if (openpty(&terminal, &terminal_side, nullptr, nullptr, &size) != 0) return {};
  }

  const pid_t child = fork();
  if (child == 0) {
    // Exit code 127 from the child reports a failed chdir or exec.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = terminal_side >= 0 ? terminal_side
                                       : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The child closes the parent's side so that only the parent holds it open.
    if (terminal >= 0) close(terminal);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("QT_QPA_PLATFORM");
    if (terminal >= 0) setenv("TERM", "xterm", 1);
    // Caller variables are set last, so they can bring back any of the removed ones.
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The terminal's output is read while the program runs, so it never blocks on a full one;
  // reading ends when the program's side closes.
  std::string terminal_text;
  std::thread reader;
  if (terminal >= 0) {
    // The parent closes its copy of the program's side, or the reader would never see the end of
    // input.
    close(terminal_side);
    reader = std::thread([terminal, &terminal_text] {
      char block[4096];
      for (ssize_t n; (n = read(terminal, block, sizeof block)) > 0;)
        terminal_text.append(block, n);
    });
  }
  if (options.while_running) options.while_running(child);
  int status = 0;
  waitpid(child, &status, 0);
  ProgramResult result;
  // A child killed by a signal reports 128 plus the signal number, so SIGKILL gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Read only after waitpid, once the child has finished writing.
  result.out = ReadFileBytes(out_path);
  if (terminal >= 0) {
    reader.join();
    close(terminal);
    // The terminal turns each line end into CR LF.
    result.err = terminal_text;
  } else {
    result.err = ReadFileBytes(err_path);
  }
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each line's newline, so a text ending in one yields no empty last line, while a
  // CR before it stays in the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tavrosine::testing
