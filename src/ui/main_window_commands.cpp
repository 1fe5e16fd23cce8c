// What each command of the main window does.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include "base/text.h"
#include "base/vendor.h"
#include "platform/data_files.h"
#include "platform/paths.h"
#include "settings/formats.h"
#include "settings/output_folder_history.h"
#include "settings/output_options.h"
#include "ui/about_window.h"
#include "ui/commands.h"
#include "ui/conversion_dialog.h"
#include "ui/converter_search_window.h"
#include "ui/gui_conversion_checks.h"
#include "ui/main_window.h"
#include "ui/preferences/preferences_window.h"
#include "ui/ui_text.h"
#include "ui/update_check.h"
#include "ui/user_prompts.h"
#include "ui/window_geometry.h"

namespace tavrosine {

void MainWindow::Start() {
  if (session_.settings.is_maximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (session_.settings.recent_out_folders.empty()) output_folder_box_->insertItem(0, QString());
  FillOutputFormatBox();
  NewJob();
  SetPreviewShown(session_.settings.show_preview != 0, false);
  show();
  KeepFrameOnScreen();
  ApplyLayout();
  // Screenshots show the window without the offer.
  if (session_.screenshot_mode) return;
  // Queued, so that the window is on screen and the event loop runs before the offer to
  // check comes up or the server is waited for.
  QMetaObject::invokeMethod(
      this, [this] { AutoCheckForUpdates(this, session_.settings, *session_.prompts); },
      Qt::QueuedConnection);
}

// Until the window is shown its frame is a guess; once the window system has drawn one, and
// whenever the window grows, it moves or shrinks so that all of it stays on the screen.
void MainWindow::KeepFrameOnScreen() {
  if (isMaximized() || isFullScreen() || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  const RestoredGeometry placed = ClampToCurrentScreens(frameGeometry().x(), frameGeometry().y(),
                                                        width(), height(), minimumSize(), frame);
  if (placed.frame_position != frameGeometry().topLeft()) move(placed.frame_position);
  if (placed.inner_size != size()) resize(placed.inner_size);
}

void MainWindow::RunCommand(int command) {
  const bool list_has_focus = list_shortcuts_armed_ && file_list_->hasFocus();
  switch (command) {
    case kCommandNew:
      NewJob();
      break;
    case kCommandExit:
      close();
      break;
    case kCommandAdd:
      ShowInputChooser();
      break;
    case kCommandSelectFiles:
      SelectInputFiles();
      break;
    case kCommandSelectFolder:
      SelectInputFolder();
      break;
    case kCommandOutFolder:
      SelectOutputFolder();
      break;
    case kCommandImportFiles:
      ImportListFileCommand();
      break;
    case kCommandExportFiles:
      ExportListFileCommand();
      break;
    case kCommandCopy:
      if (list_has_focus) CopySelectedPaths();
      break;
    case kCommandDelete:
      if (list_has_focus) DeleteSelectedEntries();
      break;
    case kCommandSelectAll:
      if (list_has_focus) SelectAllEntries();
      break;
    case kCommandConvert:
      StartGuiConversion();
      break;
    case kCommandHelp:
      OpenHelp();
      break;
    case kCommandEmail:
      session_.prompts->OpenDocument(
          QStringLiteral("mailto:%1?subject=%2")
              .arg(ToQt(kVendorSupportAddress),
                   QString::fromUtf8(QUrl::toPercentEncoding(ToQt(TitleText() + " Feedback")))));
      break;
    case kCommandWeb:
      session_.prompts->OpenDocument(ToQt(kVendorProductPage));
      break;
    case kCommandOutFormat:
      OpenPreferences(kOutputPage);
      break;
    case kCommandPreferences:
      OpenPreferences();
      break;
    case kCommandCustomConverter:
      ShowConverterSearch(this, *session_.prompts);
      break;
    case kCommandUpdates:
      CheckForUpdates(this, *session_.prompts);
      break;
    case kCommandAbout:
      ShowAbout(this, *session_.prompts);
      break;
    case kCommandPreview:
      SetPreviewShown(!preview_shown_, true);
      break;
    default:
      break;
  }
}

void MainWindow::NewJob() {
  RefreshOutputFolderChooser();
  session_.job = MakeResetJobState();
  session_.inputs.clear();
  file_list_->clear();
  rows_by_path_.clear();
  converting_row_ = nullptr;
  output_folder_box_->setCurrentIndex(-1);
  SetStatusText(UiText("General", "Ready"));
  file_list_->setFocus();
}

void MainWindow::StartGuiConversion() {
  // A typed relative folder means one below the folder the program was started in.
  session_.job.output_folder =
      AbsolutePath(TrimSpaces(FromQt(output_folder_box_->currentText())), CurrentFolder());
  const int format_index = output_format_box_->currentData().toInt();
  if (format_index >= 0 && format_index < static_cast<int>(std::size(kOutputExtensions))) {
    session_.job.output_extension = std::string(kOutputExtensions[format_index]);
  }
  SetStatusText(UiText("General", "Preparing"));

  std::shared_ptr<const WatermarkFont> font;
  if (const std::optional<GuiCheckFailure> failure =
          CheckGuiConversion(session_.settings, session_.job, session_.inputs.empty(), font)) {
    if (failure->marks_stopped) SetStatusText(UiText("Msg", "Conversion is not complete"));
    session_.prompts->ShowWarning(this, UiText("Msg", "Warning"),
                                  UiText("Msg", failure->message_key, failure->argument));
    return;
  }
  ResolveOutputOptions(session_.job, session_.settings);
  AddOutputFolderToHistory(session_.settings, session_.job.output_folder);
  RefreshOutputFolderChooser();
  SetStatusText(UiText("General", "Converting"));

  ConversionDialog dialog(this, session_, std::move(font));
  dialog.SetStatusSink([this](const QString& text) { SetStatusText(text); });
  if (conversion_observer_) dialog.SetFileObserver(conversion_observer_);
  ClearFileOutcomes();
  dialog.SetRowSink([this](const std::string& converting, const std::vector<FileOutcome>& ended) {
    ShowFileOutcomes(ended);
    ShowConverting(converting);
  });
  dialog.Run();
  ShowFileOutcomes(dialog.Outcomes());
  ShowConverting({});
  activateWindow();
}

// Each row shows how its file fared: done, or failed with the error picture and the reason,
// in its status and in the tooltips of its name and status.
void MainWindow::ShowFileOutcomes(const std::vector<FileOutcome>& outcomes) {
  for (const FileOutcome& outcome : outcomes) {
    const auto found = rows_by_path_.find(outcome.input_file);
    if (found == rows_by_path_.end()) continue;
    QTreeWidgetItem* row = found->second;
    const QString reason = ToQt(outcome.reason);
    row->setIcon(kNameColumn, outcome.ok ? QIcon() : pictures_.MenuIcon("Error"));
    row->setToolTip(kNameColumn, reason);
    row->setToolTip(kStatusColumn, reason);
    row->setText(kStatusColumn, outcome.ok
                                    ? UiText("General", "Done")
                                    : UiText("General", "Failed", FromQt(ReasonInItsRow(outcome))));
    row->setData(kNameColumn, Qt::UserRole, outcome.ok);
  }
}

// A new run starts every row afresh.
void MainWindow::ClearFileOutcomes() {
  for (const auto& [path, row] : rows_by_path_) {
    row->setIcon(kNameColumn, QIcon());
    row->setToolTip(kNameColumn, QString());
    row->setToolTip(kStatusColumn, QString());
    row->setText(kStatusColumn, UiText("General", "Queued"));
    row->setData(kNameColumn, Qt::UserRole, QVariant());
  }
  converting_row_ = nullptr;
}

// The row of the file in hand says so until its outcome arrives; "" when none is in hand.
void MainWindow::ShowConverting(const std::string& path) {
  const auto found = rows_by_path_.find(path);
  QTreeWidgetItem* row = found == rows_by_path_.end() ? nullptr : found->second;
  // A file whose outcome is in already is no longer in hand, even while it is the last one
  // the batch started.
  if (row != nullptr && row->data(kNameColumn, Qt::UserRole).isValid()) row = nullptr;
  if (row == converting_row_) return;
  if (converting_row_ != nullptr &&
      converting_row_->text(kStatusColumn) == UiText("General", "Converting File")) {
    converting_row_->setText(kStatusColumn, UiText("General", "Queued"));
  }
  converting_row_ = row;
  if (row != nullptr) row->setText(kStatusColumn, UiText("General", "Converting File"));
}

void MainWindow::OpenPreferences(int page) {
  PreferencesWindow preferences(this, session_, pictures_, ThemeChooserEntries(session_.themes));
  const PreferencesResult result = preferences.Run(page);
  if (result.stored) ReapplyInterface(result.reload);
  activateWindow();
}

void MainWindow::OpenHelp() {
  const std::string manual = HelpManualPath();
  if (!manual.empty()) session_.prompts->OpenDocument(ToQt(manual));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  WindowPlacement placement;
  if (isMinimized()) {
    placement.show = WindowShow::kMinimized;
  } else if (isMaximized()) {
    placement.show = WindowShow::kMaximized;
  } else {
    placement = {WindowShow::kNormal, x(), y(), width(), height()};
  }
  RecordWindowPlacement(session_.settings, placement);
  event->accept();
}

}  // namespace tavrosine
