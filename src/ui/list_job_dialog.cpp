/*
 * Runs a ListJob's body on a BackgroundJob thread while a modal dialog polls every 15 ms. Each
 * tick calls the poll callback and moves the bar up to the counters' processed count, read under
 * their mutex. Once the thread has finished, the tick joins it, polls once more, builds the
 * outcome, and closes the dialog 700 ms later. The close box and Escape pause the counters, ask
 * whether to stop, and then resume.
 */
#include "ui/list_job_dialog.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QTimer>

#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {
constexpr int kPollMilliseconds = 15;
constexpr int kFinalStateMilliseconds = 700;
}  // namespace

ListJobDialog::ListJobDialog(QWidget* owner, BatchCounters& counters, UserPrompts& prompts,
                             ListJob job, std::function<void()> poll)
    : QDialog(owner),
      counters_(counters),
      prompts_(prompts),
      job_(std::move(job)),
      poll_(std::move(poll)),
      bar_(new QProgressBar(this)),
      timer_(new QTimer(this)) {
  setWindowTitle(UiText("Dialog", job_.title_key));
  setFixedSize(300, 40);
  setModal(true);
  bar_->setObjectName("ProgressBar");
  bar_->setGeometry(10, 10, 280, 20);
  bar_->setTextVisible(false);
  // A total of 0 still gives the range 0..1, so the bar can show full at the end.
  bar_->setRange(0, std::max(job_.total, 1));
  bar_->setValue(0);
  timer_->setInterval(kPollMilliseconds);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

ListJobDialog::~ListJobDialog() = default;

ListJobOutcome ListJobDialog::Run() {
  counters_.Reset();
  thread_ = std::make_unique<BackgroundJob>([this] { job_.body(counters_); });
  timer_->start();
  exec();
  return outcome_;
}

void ListJobDialog::Tick() {
  if (poll_) poll_();
  if (!thread_->Finished()) {
    std::lock_guard lock(counters_.mutex);
    if (counters_.processed > shown_) {
      shown_ = counters_.processed;
      // Processed may pass the total, so the value is capped at the maximum.
      bar_->setValue(std::min(shown_, bar_->maximum()));
    }
    return;
  }
  timer_->stop();
  thread_->Join();
  if (poll_) poll_();
  outcome_.result = counters_.Result();
  // Only a yes answer in AskWhetherToStop sets stopped.
  if (outcome_.stopped) {
    outcome_.status_text = UiText("Msg", job_.stopped_key);
  } else {
    outcome_.status_text = UiText("Msg", job_.complete_key, std::to_string(outcome_.result));
    bar_->setValue(bar_->maximum());
  }
  ending_ = true;
  // With ending_ set, close attempts during the last 700 ms do nothing.
  QTimer::singleShot(kFinalStateMilliseconds, this, [this] { done(Accepted); });
}

void ListJobDialog::AskWhetherToStop() {
  if (ending_ || !thread_ || thread_->Finished()) return;
  counters_.Pause();
  const bool stop =
      prompts_.AskYesNo(this, UiText("Msg", "Warning"), UiText("Msg", job_.stop_question_key));
  if (stop) counters_.Stop();
  counters_.Resume();
  outcome_.stopped = stop;
}

void ListJobDialog::closeEvent(QCloseEvent* event) {
  event->ignore();  // the dialog closes itself once the job has ended
  AskWhetherToStop();
}

void ListJobDialog::reject() { AskWhetherToStop(); }

}  // namespace tavrosine
