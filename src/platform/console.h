#pragma once

#include <string_view>

namespace tavrosine {

// Sets the terminal's title when standard output is a terminal; otherwise does nothing.
void SetConsoleTitle(std::string_view title);

// Whether standard output and standard error are terminals.
bool OutputStreamIsTerminal();
bool ErrorStreamIsTerminal();

// Whether standard error is a terminal that can redraw a line in place (not TERM=dumb).
bool ErrorStreamRedraws();

// The width of the terminal standard error writes to, in columns; 0 when unknown.
int ErrorStreamColumns();

// Waits for one key press on a terminal. Returns at once when standard input is not a
// terminal or is at its end, so scripts never hang.
void WaitForKey();

}  // namespace tavrosine
