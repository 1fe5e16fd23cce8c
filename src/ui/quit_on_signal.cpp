#include "ui/quit_on_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace tavrosine {
namespace {

int signal_pipe[2] = {-1, -1};

// Ctrl+C, SIGTERM, and SIGHUP when the terminal that started the window closes.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe work here: one byte into the pipe the event loop watches.
void OnSignal(int signal_number) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
  std::signal(signal_number, SIG_DFL);
}

}  // namespace

QuitOnSignal::QuitOnSignal(QWidget* window) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [window] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(signal_pipe[0], &byte, 1);
    window->close();
  });
  for (const int quit_signal : kQuitSignals) std::signal(quit_signal, OnSignal);
}

QuitOnSignal::~QuitOnSignal() {
  for (const int quit_signal : kQuitSignals) std::signal(quit_signal, SIG_DFL);
  delete notifier_;
  notifier_ = nullptr;
  for (int& fd : signal_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace tavrosine
