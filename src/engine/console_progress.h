#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/console_output.h"
#include "inputs/batch_counters.h"

namespace tavrosine {

// The progress line of a console batch on a terminal: files done of all, percent, files per
// second, time left and the file in hand, redrawn in place at most ten times a second by a
// thread of its own. Erased when the object goes, before the batch's last lines.
class ConsoleProgress {
 public:
  ConsoleProgress(ConsoleOutput& console, BatchCounters& counters, int total);
  ~ConsoleProgress();
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;

  // A file's outcome is final.
  void FileFinished() { ++done_; }

 private:
  void Draw();

  ConsoleOutput& console_;
  BatchCounters& counters_;
  const int total_;
  std::atomic<int> done_{0};
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread drawer_;
};

// The line itself, `columns` wide at most (0: no limit): "3/40 7% 2.5 files/s 0:15 left
// in/a.dds". Rate and time left show once a file is done.
std::string ProgressLine(int done, int total, double seconds, const std::string& file, int columns);

}  // namespace tavrosine
