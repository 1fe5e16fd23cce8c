#pragma once

#include <cerrno>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tavrosine {

// The console's two streams: the product's own lines on one, per-file failures, warnings and
// the progress line on the other. Lines may come from several threads; each is written whole.
class ConsoleOutput {
 public:
  ConsoleOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // Lines to a terminal show control characters as escapes (file names may hold any byte);
  // lines to a file or a pipe keep every byte, so scripts read the names as they are.
  void EscapeControlsOnTerminals(bool out_is_terminal, bool err_is_terminal) {
    escape_out_ = out_is_terminal;
    escape_err_ = err_is_terminal;
  }

  void Line(std::string_view text) {
    std::lock_guard lock(mutex_);
    EraseStatus();
    out_ << (escape_out_ ? EscapeControls(text) : std::string(text)) << '\n' << std::flush;
    if (!out_ && output_error_.empty()) output_error_ = std::strerror(errno);
  }
  // Why the lines could not all be written to the first stream (a full disk, a closed
  // pipe); "" while every one was.
  std::string OutputError() {
    std::lock_guard lock(mutex_);
    return output_error_;
  }
  void ErrorLine(std::string_view text) {
    std::lock_guard lock(mutex_);
    EraseStatus();
    err_ << (escape_err_ ? EscapeControls(text) : std::string(text)) << '\n' << std::flush;
  }

  // A line kept at the bottom of a terminal on the error stream and redrawn in place; any
  // other line erases it first, and the next call draws it again below that line. Only for
  // a terminal: the control characters would litter a file or a pipe.
  void Status(std::string_view text) {
    std::lock_guard lock(mutex_);
    err_ << "\r\033[K" << text << std::flush;
    status_shown_ = true;
  }
  void ClearStatus() {
    std::lock_guard lock(mutex_);
    EraseStatus();
  }

 private:
  void EraseStatus() {
    if (!status_shown_) return;
    err_ << "\r\033[K" << std::flush;
    status_shown_ = false;
  }

  std::ostream& out_;
  std::ostream& err_;
  std::mutex mutex_;
  bool status_shown_ = false;
  bool escape_out_ = false;
  bool escape_err_ = false;
  std::string output_error_;
};

// Exit codes of a console run.
enum ExitCode {
  kExitSuccess = 0,          // help, version, or no file failed
  kExitNotStarted = 1,       // an "Error: " line before converting, or no input file found
  kExitSomeFilesFailed = 2,  // conversion ran and at least one file failed
  kExitInterrupted = 130,    // stopped by Ctrl+C (SIGINT), the shell's 128 + signal
  kExitTerminated = 143      // stopped by SIGTERM
};

}  // namespace tavrosine
