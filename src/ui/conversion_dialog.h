#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/steps/watermark_font.h"
#include "ui/background_job.h"
#include "ui/desktop_session.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tavrosine {

// The outcome of one file of a batch, for the main window's list.
struct FileOutcome {
  std::string input_file;
  bool ok = false;
  std::string reason;
};

// The reason a file failed, where its row already names it: its own path in the reason is cut
// to the file name, so the part that says why comes into view.
QString ReasonInItsRow(const FileOutcome& outcome);

// The first and last characters of a text with "..." between them when it is longer than n.
QString ShortenMiddle(const QString& text, int n);

// One batch under its progress dialog: the file in hand and the position in the title,
// a stop question on the close box, the result until OK is pressed.
class ConversionDialog : public QDialog {
 public:
  ConversionDialog(QWidget* owner, DesktopSession& session,
                   std::shared_ptr<const WatermarkFont> font);
  ~ConversionDialog() override;

  // Called on the conversion thread after each file; tests use it to act at a given file.
  void SetFileObserver(std::function<void(const FileOutcome&)> observer) {
    observer_ = std::move(observer);
  }

  // Told on the user-interface thread, at every tick and at the end, which file is in hand
  // ("" when none) and which files have ended since the last call (the main window's rows).
  void SetRowSink(std::function<void(const std::string&, const std::vector<FileOutcome>&)> sink) {
    row_sink_ = std::move(sink);
  }

  // Where the end of the batch is announced (the main window's status line).
  void SetStatusSink(std::function<void(const QString&)> sink) { status_sink_ = std::move(sink); }

  // Runs the batch; returns when the user closes the dialog.
  void Run();

  bool stopped() const { return stopped_; }
  int converted() const { return converted_; }
  // What became of each file, in conversion order.
  std::vector<FileOutcome> Outcomes();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  class Listener;
  void Tick();
  void ShowEnd();
  void ReportRows(const std::string& converting);
  void ShowFailures(const std::vector<FileOutcome>& failed);
  bool Running() const { return thread_ && !thread_->Finished(); }

  DesktopSession& session_;
  std::shared_ptr<const WatermarkFont> font_;
  QLabel* file_label_;
  QProgressBar* bar_;
  QPushButton* ok_button_;
  QPushButton* open_folder_button_;
  QTimer* timer_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<BackgroundJob> thread_;
  std::function<void(const FileOutcome&)> observer_;
  std::function<void(const QString&)> status_sink_;
  std::function<void(const std::string&, const std::vector<FileOutcome>&)> row_sink_;
  size_t reported_outcomes_ = 0;
  std::mutex outcomes_mutex_;
  std::vector<FileOutcome> outcomes_;
  int count_ = 0;
  int last_index_ = 0;
  int char_width_ = 7;
  bool stopped_ = false;
  int converted_ = 0;
};

}  // namespace tavrosine
