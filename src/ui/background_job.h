#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace tavrosine {

// One background job (scan, import, export, conversion) on its own thread; the dialog
// that started it polls `Finished()` from the user-interface thread.
class BackgroundJob {
 public:
  explicit BackgroundJob(std::function<void()> body)
      : thread_([this, body = std::move(body)] {
          body();
          finished_ = true;
        }) {}
  ~BackgroundJob() { Join(); }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  bool Finished() const { return finished_; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> finished_{false};
  std::jthread thread_;  // last: starts after finished_ exists
};

}  // namespace tavrosine
