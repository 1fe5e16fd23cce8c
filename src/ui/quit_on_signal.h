#pragma once

#include <QObject>

class QSocketNotifier;

namespace tavrosine {

// SIGINT and SIGTERM (Ctrl+C in the starting terminal, a logout, a shutdown) close the
// main window as its close box does, so the settings are still saved. A second signal
// while closing ends the process at once.
class QuitOnSignal : public QObject {
 public:
  explicit QuitOnSignal(QWidget* window);
  ~QuitOnSignal() override;

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavrosine
