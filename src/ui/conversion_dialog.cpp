/*
 * Runs a batch conversion on a BackgroundJob while a modal progress dialog polls it every 15 ms
 * from the user-interface thread. The worker reports each finished file to the Listener. The
 * Listener appends the file under outcomes_mutex_ and calls the optional observer. Tick reads the
 * shared counters under their own mutex, forwards new outcomes to the row sink, and updates the
 * title, label and bar. Once the job has finished, ShowEnd joins the thread, shows the result,
 * lists failures and enables OK. Run starts the job and timer, then blocks in exec until the
 * dialog closes.
 */
#include "ui/conversion_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include "engine/conversion_worker.h"
#include "ui/path_elision.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {
constexpr int kPollMilliseconds = 15;
constexpr int kLabelWidth = 280;
}  // namespace

// Replaces each occurrence of the full input path in the reason with its file name, since the path
// already fills the first column: "cannot read /a/b.png" becomes "cannot read b.png".
QString ReasonInItsRow(const FileOutcome& outcome) {
  const QString path = ToQt(outcome.input_file);
  QString reason = ToQt(outcome.reason);
  if (!path.isEmpty()) reason.replace(path, path.section('/', -1));
  return reason;
}

// Keeps k = (n − 3) / 2 characters at each end around "...": n = 20 gives 8 + 3 + 8 = 19
// characters. Text that fits is returned unchanged, and n below 5 gives just "...".
QString ShortenMiddle(const QString& text, int n) {
  if (text.isEmpty() || n >= text.size()) return text;
  const int k = (n - 3) / 2;
  if (k <= 0) return QStringLiteral("...");
  return text.left(k) + QStringLiteral("...") + text.right(k);
}

class ConversionDialog::Listener : public WorkerListener {
 public:
  explicit Listener(ConversionDialog& dialog) : dialog_(dialog) {}
  // Runs on the worker thread: the outcome is stored under the lock, and the observer is called
  // after the lock is released, on that same thread.
  void OnFileDone(const std::string& input_file, bool ok, const std::string& reason) override {
    FileOutcome outcome{input_file, ok, reason};
    {
      std::lock_guard lock(dialog_.outcomes_mutex_);
      dialog_.outcomes_.push_back(outcome);
    }
    if (dialog_.observer_) dialog_.observer_(outcome);
  }

 private:
  ConversionDialog& dialog_;
};

ConversionDialog::ConversionDialog(QWidget* owner, DesktopSession& session,
                                   std::shared_ptr<const WatermarkFont> font)
    : QDialog(owner),
      session_(session),
      font_(std::move(font)),
      file_label_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      ok_button_(new QPushButton(UiText("Dialog", "OK"), this)),
      open_folder_button_(new QPushButton(UiText("Dialog", "Open Output Folder"), this)),
      timer_(new QTimer(this)),
      listener_(std::make_unique<Listener>(*this)) {
  setProperty("windowNumber", 3);
  setObjectName("ConversionDialog");
  setWindowTitle(UiText("Dialog", "Convert Progress"));
  setFixedSize(300, 110);
  setModal(true);
  file_label_->setObjectName("FileLabel");
  file_label_->setProperty("controlId", 338);
  file_label_->setGeometry(10, 13, kLabelWidth, 20);
  bar_->setObjectName("ProgressBar");
  bar_->setProperty("controlId", 339);
  bar_->setGeometry(10, 40, 280, 20);
  bar_->setTextVisible(false);
  ok_button_->setObjectName("OkButton");
  ok_button_->setProperty("controlId", 340);
  ok_button_->setGeometry(110, 75, 80, 25);
  ok_button_->setDefault(true);
  // OK stays disabled until ShowEnd. Its handler closes the dialog only when Running reports
  // false.
  ok_button_->setEnabled(false);
  connect(ok_button_, &QPushButton::clicked, this, [this] {
    if (!Running()) done(Accepted);
  });
  // Once the batch has ended, the converted files are one click away.
  open_folder_button_->setObjectName("OpenFolderButton");
  open_folder_button_->setGeometry(200, 75, 90, 25);
  open_folder_button_->hide();
  connect(open_folder_button_, &QPushButton::clicked, this,
          [this] { session_.prompts->OpenDocument(ToQt(session_.job.output_folder)); });
  // An average character width decides how much of a long path fits on the label.
  const int sample = QFontMetrics(file_label_->font()).horizontalAdvance("abc123:\\-") / 9;
  if (sample > 0) char_width_ = sample;
  timer_->setInterval(kPollMilliseconds);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

ConversionDialog::~ConversionDialog() = default;

void ConversionDialog::Run() {
  count_ = static_cast<int>(session_.inputs.size());
  // The range has one step more than the file count; only a complete batch fills that last step,
  // in ShowEnd.
  bar_->setRange(0, count_ + 1);
  bar_->setValue(0);
  // The counters are reset before the thread starts, because Tick reads them as soon as the timer
  // fires.
  session_.counters.Reset();
  // The worker gets font_ as a raw pointer. The shared pointer member keeps that font alive as
  // long as the dialog exists.
  thread_ = std::make_unique<BackgroundJob>([this] {
    RunConversionWorker(session_.settings, session_.job, session_.inputs, font_.get(),
                        session_.counters, *listener_);
  });
  timer_->start();
  // exec blocks until done is called from OK or reject; the timer keeps firing inside its event
  // loop.
  exec();
}

std::vector<FileOutcome> ConversionDialog::Outcomes() {
  std::lock_guard lock(outcomes_mutex_);
  // Returns a copy, so callers iterate without holding the lock while the worker appends.
  return outcomes_;
}

// Sends only outcomes added since the last call: with 5 stored and 3 reported, entries 3 and 4 go
// out and reported_outcomes_ becomes 5.
void ConversionDialog::ReportRows(const std::string& converting) {
  if (!row_sink_) return;
  std::vector<FileOutcome> ended;
  {
    std::lock_guard lock(outcomes_mutex_);
    ended.assign(outcomes_.begin() + static_cast<std::ptrdiff_t>(reported_outcomes_),
                 outcomes_.end());
    reported_outcomes_ = outcomes_.size();
  }
  // The sink is called after the lock is released.
  row_sink_(converting, ended);
}

void ConversionDialog::Tick() {
  if (!thread_->Finished()) {
    int processed = 0;
    std::string item;
    {
      std::lock_guard lock(session_.counters.mutex);
      processed = session_.counters.processed;
      item = session_.counters.current_item;
    }
    ReportRows(item);
    // Title, label and bar change only when the processed count has risen; rows are still reported
    // on every tick.
    if (processed <= last_index_) return;
    last_index_ = processed;
    setWindowTitle(UiText("Dialog", "Convert Progress") + ' ' +
                   UiText("Msg", "Progress", std::to_string(last_index_), std::to_string(count_)));
    QString path = ToQt(item);
    // With a 7-pixel character, any path over 40 characters is shortened to (300 − 20) / 7 = 40,
    // which ShortenMiddle turns into 18 + 3 + 18 characters.
    if (path.size() * char_width_ > kLabelWidth) {
      path = ShortenMiddle(path, (300 - 20) / char_width_);
    }
    file_label_->setText(path);
    bar_->setValue(last_index_);
    return;
  }
  // ShowEnd stops the timer, so Tick reaches it only once.
  ShowEnd();
}

void ConversionDialog::ShowEnd() {
  timer_->stop();
  // After the join, every write the worker made to outcomes_ and the counters is visible here.
  thread_->Join();
  {
    // Files that finished since the last tick still count in the final title.
    std::lock_guard lock(session_.counters.mutex);
    last_index_ = std::max(last_index_, session_.counters.processed);
  }
  converted_ = session_.counters.Result();
  const QString progress =
      UiText("Msg", "Progress", std::to_string(last_index_), std::to_string(count_));
  // stopped_ is set only in reject, from the user's answer. In that case the bar is left where it
  // stopped.
  if (stopped_) {
    const QString text = UiText("Msg", "Conversion is not complete");
    if (status_sink_) status_sink_(text);
    setWindowTitle(text + ' ' + progress);
    file_label_->setText(text);
  } else {
    const QString text = UiText("Msg", "Conversion complete");
    if (status_sink_) status_sink_(text);
    setWindowTitle(text + ' ' + progress);
    file_label_->setText(
        UiText("Msg", "Files converted", std::to_string(converted_), std::to_string(count_)));
    bar_->setValue(count_ + 1);
  }
  // Outcomes that arrived after the last tick are flushed, with no file in progress.
  ReportRows({});
  std::vector<FileOutcome> failed;
  for (FileOutcome& outcome : Outcomes()) {
    if (!outcome.ok) failed.push_back(std::move(outcome));
  }
  if (!failed.empty()) ShowFailures(failed);
  ok_button_->setEnabled(true);
  ok_button_->setFocus();
  // Open Output Folder appears only when at least one file was converted.
  open_folder_button_->setVisible(converted_ > 0);
}

// A run with failures grows to list them, file and reason, with a button that copies the list
// (one "file<TAB>reason" line each) for a bug report or a forum post.
void ConversionDialog::ShowFailures(const std::vector<FileOutcome>& failed) {
  // The dialog grows from 300 × 110 to 500 × 320, and the buttons sit 35 above the bottom, at y =
  // 285.
  constexpr int kWidth = 500, kHeight = 320, kButtonsY = kHeight - 35;
  setFixedSize(kWidth, kHeight);
  file_label_->setGeometry(10, 13, kWidth - 20, 20);
  bar_->setGeometry(10, 40, kWidth - 20, 20);

  auto* caption = new QLabel(UiText("Dialog", "Failed Files", std::to_string(failed.size())), this);
  caption->setObjectName("FailureCaption");
  caption->setGeometry(10, 70, kWidth - 20, 20);
  auto* list = new QTreeWidget(this);
  list->setObjectName("FailureList");
  // The list fills from y = 92 down to 10 above the buttons: 285 − 102 = 183 pixels high.
  list->setGeometry(10, 92, kWidth - 20, kButtonsY - 102);
  list->setColumnCount(2);
  list->setHeaderLabels({UiText("General", "Filename"), UiText("Dialog", "Failure Reason")});
  list->setRootIsDecorated(false);
  list->setItemDelegateForColumn(0, new PathColumnDelegate(0, list));
  // A reason is read whole, over as many lines as it takes; the rows take their heights from
  // the column widths they are added with.
  list->setWordWrap(true);
  list->setUniformRowHeights(false);
  list->header()->setStretchLastSection(false);
  const int inner = kWidth - 24;
  const int scroll_bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With inner = 476, file names get 476 × 2 / 5 = 190 pixels, and reasons get the rest less the
  // scroll bar's width.
  list->setColumnWidth(0, inner * 2 / 5);
  list->setColumnWidth(1, inner - inner * 2 / 5 - scroll_bar);
  caption->setBuddy(list);
  list->setAccessibleName(caption->text());  // lists do not take their name from a buddy
  QStringList lines;
  for (const FileOutcome& outcome : failed) {
    auto* row = new QTreeWidgetItem(list, {ToQt(outcome.input_file), ReasonInItsRow(outcome)});
    row->setToolTip(0, row->text(0));
    row->setToolTip(1, ToQt(outcome.reason));
    // Tree views size their rows before they know the wrapped text; the row says how high.
    const QRect wrapped = list->fontMetrics().boundingRect(
        QRect(0, 0, list->columnWidth(1) - 8, 10000), Qt::TextWordWrap, row->text(1));
    row->setSizeHint(1, QSize(list->columnWidth(1), wrapped.height() + 6));
    // The copied line keeps the full reason, while the row shows the form from ReasonInItsRow.
    lines << row->text(0) + '\t' + ToQt(outcome.reason);
  }
  auto* copy = new QPushButton(UiText("Dialog", "Copy List"), this);
  copy->setObjectName("CopyListButton");
  copy->setGeometry(10, kButtonsY, 100, 25);
  connect(copy, &QPushButton::clicked, this,
          [text = lines.join('\n')] { QApplication::clipboard()->setText(text); });
  open_folder_button_->setGeometry(kWidth - 200, kButtonsY, 90, 25);
  ok_button_->setGeometry(kWidth - 90, kButtonsY, 80, 25);
  // Children added to a dialog that is already visible stay hidden until shown, so each new
  // control is shown explicitly.
  for (QWidget* shown :
       {static_cast<QWidget*>(caption), static_cast<QWidget*>(list), static_cast<QWidget*>(copy)}) {
    shown->show();
  }
  if (parentWidget() != nullptr) {
    // The grown dialog is centred again over its parent's window.
    move(parentWidget()->window()->geometry().center() - rect().center());
  }
}

void ConversionDialog::closeEvent(QCloseEvent* event) {
  // The close box goes through reject, so closing during a run asks first instead of closing.
  event->ignore();
  reject();
}

// The close box and Escape ask whether to stop while files are converted, and close the
// dialog once the batch has ended.
void ConversionDialog::reject() {
  if (!Running()) {
    // If the batch ended between ticks, ShowEnd runs first, so outcomes and counters are settled
    // before the dialog closes.
    if (timer_->isActive()) ShowEnd();
    done(Rejected);
    return;
  }
  // The counters are paused while the question is open and resumed whatever the answer; after a
  // yes, Stop is recorded before Resume.
  session_.counters.Pause();
  stopped_ = session_.prompts->AskYesNo(this, UiText("Msg", "Warning"),
                                        UiText("Msg", "Ask break conversion"));
  if (stopped_) session_.counters.Stop();
  session_.counters.Resume();
}

}  // namespace tavrosine
