/*
 * Thin wrappers over the terminal behind the standard streams: setting the title with an escape
 * sequence, telling whether a stream is a terminal that can redraw, reading its width, and waiting
 * for one key. WaitForKey switches standard input out of line mode only for the duration of one
 * read, and puts the saved settings back afterwards.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrosine {

void SetConsoleTitle(std::string_view title) {
  if (!isatty(STDOUT_FILENO)) return;
  // ESC ] 0 ; sets the window title (and icon name) and BEL ends it; the flush makes it appear
  // before any later output.
  const std::string sequence = "\033]0;" + std::string(title) + "\007";
  std::fwrite(sequence.data(), 1, sequence.size(), stdout);
  std::fflush(stdout);
}

bool OutputStreamIsTerminal() { return isatty(STDOUT_FILENO) != 0; }
bool ErrorStreamIsTerminal() { return isatty(STDERR_FILENO) != 0; }

bool ErrorStreamRedraws() {
  if (!isatty(STDERR_FILENO)) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::string(term) != "dumb";
}

int ErrorStreamColumns() {
  winsize size{};
  // The ioctl fails when standard error is no terminal, which gives the 0 for unknown.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void WaitForKey() {
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  // The settings are changed and restored only when they could be read, so a failed read leaves
  // the terminal untouched.
  const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios single_key = saved;
    single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With VMIN 1 and VTIME 0 the read returns after a single byte, without waiting for Enter.
    single_key.c_cc[VMIN] = 1;
    single_key.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &single_key);
  }
  char key = 0;
  [[maybe_unused]] const ssize_t read_count = read(STDIN_FILENO, &key, 1);
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace tavrosine
