/*
 * Builds the progress line and keeps it redrawn. The constructor starts a drawer thread that
 * draws, then waits up to 100 ms or until the destructor sets `stopping_` and wakes it. The
 * destructor joins that thread before clearing the status, so no draw can follow the erase.
 * Workers only bump the atomic `done_`; the file in hand is read under the counters' own mutex.
 */
#include "engine/console_progress.h"

#include <cstdio>

#include "platform/console.h"

namespace tavrosine {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Duration(double seconds) {
  // Rounds to the nearest second: 59.6 becomes 60 and shows as "1:00".
  const long long whole = static_cast<long long>(seconds + 0.5);
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressLine(int done, int total, double seconds, const std::string& file,
                         int columns) {
  // An empty batch shows 100% rather than dividing by zero.
  const int percent = total > 0 ? done * 100 / total : 100;
  std::string line =
      std::to_string(done) + "/" + std::to_string(total) + " " + std::to_string(percent) + "%";
  if (done > 0 && seconds > 0) {
    const double rate = done / seconds;
    char text[32];
    std::snprintf(text, sizeof text, " %.1f files/s", rate);
    line += text;
    // Time left is the files remaining over the rate so far: 37 left at 2.5 files/s is 14.8 s,
    // shown as "0:15".
    line += " " + Duration((total - done) / rate) + " left";
  }
  if (!file.empty()) {
    // The end of a long path tells most: its start gives way.
    const size_t room = columns > 0 ? static_cast<size_t>(columns) - 1 : std::string::npos;
    if (room == std::string::npos || line.size() + 1 + file.size() <= room) {
      line += " " + file;
    } else if (line.size() + 5 < room) {
      // Keeps the path's tail so that " ..." plus the tail fills the room exactly. With room 30, a
      // 20-character line and a 40-character path, the last 6 characters are kept. Without room
      // for " ..." and at least one character, the path is dropped.
      line += " ..." + file.substr(file.size() - (room - line.size() - 4));
    }
  }
  if (columns > 0 && line.size() >= static_cast<size_t>(columns)) line.resize(columns - 1);
  return line;
}

ConsoleProgress::ConsoleProgress(ConsoleOutput& console, BatchCounters& counters, int total)
    : console_(console), counters_(counters), total_(total) {
  drawer_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      Draw();
      lock.lock();
      // Returns early once `stopping_` is set, so the destructor does not wait out the interval.
      wake_.wait_for(lock, kRedrawInterval, [this] { return stopping_; });
    }
  });
}

ConsoleProgress::~ConsoleProgress() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  drawer_.join();
  console_.ClearStatus();
}

void ConsoleProgress::Draw() {
  std::string file;
  {
    std::lock_guard lock(counters_.mutex);
    file = counters_.current_item;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  console_.Status(ProgressLine(done_, total_, seconds, file, ErrorStreamColumns()));
}

}  // namespace tavrosine
