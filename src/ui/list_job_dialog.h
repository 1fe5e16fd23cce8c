#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "inputs/batch_counters.h"
#include "ui/background_job.h"

class QProgressBar;
class QTimer;

namespace tavrosine {

class UserPrompts;

// A folder import, list import or list export run on a thread under a small modal dialog.
struct ListJob {
  std::string title_key;                     // group "Dialog"
  int total = 0;                             // the bar's maximum
  std::string stop_question_key;             // group "Msg"
  std::string complete_key;                  // group "Msg", %s1% = the result count
  std::string stopped_key;                   // group "Msg"
  std::function<void(BatchCounters&)> body;  // runs on the job's thread
};

struct ListJobOutcome {
  int result = 0;
  bool stopped = false;
  QString status_text;  // for the main window's status line
};

class ListJobDialog : public QDialog {
 public:
  // `poll` runs on the user-interface thread at every tick and once at the end (the main
  // window feeds newly queued files into its list there).
  ListJobDialog(QWidget* owner, BatchCounters& counters, UserPrompts& prompts, ListJob job,
                std::function<void()> poll);
  ~ListJobDialog() override;

  // Starts the job, shows the dialog until the job has ended and its final state has been
  // visible for a moment, and returns what came of it.
  ListJobOutcome Run();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Tick();
  void AskWhetherToStop();

  BatchCounters& counters_;
  UserPrompts& prompts_;
  ListJob job_;
  std::function<void()> poll_;
  QProgressBar* bar_;
  QTimer* timer_;
  std::unique_ptr<BackgroundJob> thread_;
  int shown_ = 0;
  bool ending_ = false;
  ListJobOutcome outcome_;
};

}  // namespace tavrosine
