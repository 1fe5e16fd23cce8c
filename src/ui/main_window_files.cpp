// The main window's ways of naming input files and the output folder, and the commands
// of its file list.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <utility>

#include "engine/output_naming.h"
#include "inputs/list_file_export.h"
#include "platform/paths.h"
#include "settings/formats.h"
#include "settings/output_folder_history.h"
#include "ui/input_chooser.h"
#include "ui/list_job_dialog.h"
#include "ui/main_window.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {

// Turns files and folders named by drops, other starts of the program, file dialogs and list files
// into rows of the file list, and runs the list's Copy, Delete, Select All and export commands.
// Every path goes through an InputCollector, whose OnAdded callback calls QueueRowFromAnyThread:
// that reads the file's header and parks the row under queued_rows_mutex_. FlushQueuedRows later
// turns parked rows into list items on the window's thread, records them in rows_by_path_ for the
// conversion outcomes, and may name the output folder. Folder scans, list imports and exports run
// as ListJob work inside a ListJobDialog, which is given FlushQueuedRows as its callback when rows
// can appear.
QString ListFileFilter() {
  return UiText("Dialog", "Text Files") + "|*.txt;*.lst|" + UiText("Dialog", "All Files") +
         " (*.*)|*.*";
}

// "All Supported Files|*.dds|DirectDraw Surface File|*.dds|All Files (*.*)|*.*"
QString InputFilesFilter() {
  // Each extension goes into the "All Supported" pattern and into the entry for its format's
  // description, or for the extension itself when FindInputFormat finds no format. Two extensions
  // with one description share one entry, e.g. "desc|*.a;*.b|". std::map sorts the entries by
  // description.
  QStringList all_patterns;
  std::map<std::string, QStringList> by_description;
  for (const std::string& extension : AcceptedInputExtensions()) {
    const InputFormat* format = FindInputFormat(extension);
    const QString pattern = "*." + ToQt(extension);
    all_patterns << pattern;
    by_description[format ? std::string(format->description) : extension] << pattern;
  }
  // Every label and pattern pair ends in '|', so the All Files pair can simply be appended last.
  QString filter = UiText("Dialog", "All Supported Files") + '|' + all_patterns.join(';') + '|';
  for (const auto& [description, patterns] : by_description) {
    filter += ToQt(description) + '|' + patterns.join(';') + '|';
  }
  return filter + UiText("Dialog", "All Files") + " (*.*)|*.*";
}

// Keeps the window responsive between files the user handed over in one go.
void LetWindowBreathe() { QApplication::processEvents(QEventLoop::AllEvents, 2); }

}  // namespace

// Paths are taken in the given order, and empty ones are skipped. A folder is scanned through the
// import dialog, with a trailing separator, before its path is also offered to AddInputFile.
void MainWindow::AddDroppedPaths(const QStringList& paths) {
  for (const QString& dropped : paths) {
    const std::string path = FromQt(dropped);
    if (path.empty()) continue;
    if (IsExistingFolder(path)) {
      ImportFolderWithProgress(WithTrailingSeparator(path));
    }
    AddInputFile(path);
    LetWindowBreathe();
  }
}

// While a retry is pending, the timer will deliver these paths too, so only one chain of retries
// runs at a time.
void MainWindow::AddHandedPaths(const QStringList& paths) {
  handed_paths_ << paths;
  if (!handed_paths_waiting_) DeliverHandedPaths();
}

void MainWindow::DeliverHandedPaths() {
  constexpr int kRetryMilliseconds = 200;
  // Polls every 200 ms for as long as any modal widget is open.
  handed_paths_waiting_ = QApplication::activeModalWidget() != nullptr;
  if (handed_paths_waiting_) {
    QTimer::singleShot(kRetryMilliseconds, this, [this] { DeliverHandedPaths(); });
    return;
  }
  // std::exchange empties handed_paths_ before adding, so paths handed over while these are added
  // form a new batch and are not added twice.
  AddDroppedPaths(std::exchange(handed_paths_, {}));
}

bool MainWindow::AddInputFile(const std::string& path) {
  // The job's base folder is passed so the collector can judge the path against it. The result is
  // whatever AddFile reports.
  InputCollector collector(session_.inputs, AcceptedInputExtensions(), session_.job.input_argument);
  collector.OnAdded([this](const std::string& added) { QueueRowFromAnyThread(added); });
  const bool added = collector.AddFile(path);
  // Flushing at once lets a single added file show up without waiting for any dialog.
  FlushQueuedRows();
  return added;
}

// Runs on the scan thread for folders and lists: the header is read there, not by the window.
void MainWindow::QueueRowFromAnyThread(const std::string& path) {
  // The header is read before the lock is taken. The mutex is held only for the push_back, so a
  // flush on the window's thread never waits on a file read.
  QueuedRow row{path, ReadTextureFacts(path)};
  std::lock_guard lock(queued_rows_mutex_);
  queued_rows_.push_back(std::move(row));
}

QTreeWidgetItem* MainWindow::MakeRow(const std::string& path, const TextureFacts& facts) const {
  auto* item = new QTreeWidgetItem(QStringList{ToQt(path)});
  if (facts.Readable()) {
    item->setText(kFormatColumn, ToQt(facts.format));
    item->setText(kSizeColumn, UiText("General", "Texture Size", std::to_string(facts.width),
                                      std::to_string(facts.height)));
  }
  item->setText(kStatusColumn, UiText("General", "Queued"));
  // The header already tells why a damaged file will fail; the run says it again.
  if (!facts.error.empty()) item->setToolTip(kFormatColumn, ToQt(facts.error));
  return item;
}

// Shows the files a scan has admitted since the last call, all at once, so that thousands
// of files do not cost thousands of repaints.
void MainWindow::FlushQueuedRows() {
  std::vector<QueuedRow> rows;
  {
    std::lock_guard lock(queued_rows_mutex_);
    // Swapping under the lock hands over everything parked so far and leaves an empty vector for
    // the scan to refill. Items are built outside the lock.
    rows.swap(queued_rows_);
  }
  if (rows.empty()) return;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const QueuedRow& row : rows) {
    QTreeWidgetItem* item = MakeRow(row.path, row.facts);
    // A path already in the map is pointed at its newest row.
    rows_by_path_[row.path] = item;
    items << item;
  }
  file_list_->addTopLevelItems(items);
  // Only the first row of this batch is used, and only when the box shows no folder.
  if (output_folder_box_->currentText().isEmpty()) TakeOutputFolderFrom(rows.front().path);
}

// The first file queued while no output folder is shown names the output folder: the
// folder being imported, or the file's own folder.
void MainWindow::TakeOutputFolderFrom(const std::string& path) {
  // input_argument is set by a folder import and cleared by a list import. So importing folder F
  // names F, while a list or a single file names the folder part of its first file.
  const std::string folder = !session_.job.input_argument.empty() ? session_.job.input_argument
                                                                  : std::string(FolderPart(path));
  AddOutputFolderToHistory(session_.settings, folder);
  session_.job.output_folder = folder;
  RefreshOutputFolderChooser();
}

void MainWindow::RefreshOutputFolderChooser() {
  const std::string& history = session_.settings.recent_out_folders;
  if (history.empty()) return;
  // Clearing and refilling would otherwise emit index-change signals for each step.
  const QSignalBlocker quiet(output_folder_box_);
  output_folder_box_->clear();
  for (int i = 0; i < session_.settings.out_folders_number; ++i) {
    const std::string entry = HistoryEntry(history, i);
    // At most out_folders_number history slots are read, and empty entries are skipped.
    if (!entry.empty()) output_folder_box_->addItem(pictures_.MenuIcon("FavFolder"), ToQt(entry));
  }
  const int current = output_folder_box_->findText(ToQt(session_.job.output_folder),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
  // When the job's folder is not in the box (findText gives -1), the first entry is shown.
  output_folder_box_->setCurrentIndex(std::max(current, 0));
}

std::string MainWindow::ListDialogStartFile() const {
  return std::string(FolderPart(session_.job.input_file)) + "list.txt";
}

void MainWindow::ShowInputChooser() {
  InputChooser chooser(this, pictures_);
  const InputChooser::Choice choice = chooser.Ask();
  // Any other choice, such as cancelling, adds nothing. activateWindow then returns focus to this
  // window.
  if (choice == InputChooser::kFiles) SelectInputFiles();
  if (choice == InputChooser::kFolder) SelectInputFolder();
  activateWindow();
}

bool MainWindow::SelectInputFiles() {
  const QStringList files =
      session_.prompts->OpenFiles(this, UiText("Dialog", "Select Input Files"),
                                  ToQt(session_.job.input_file), InputFilesFilter());
  bool any = false;
  for (const QString& file : files) {
    // AddInputFile comes first so that it runs for every file. Written the other way round, ||
    // would skip the rest after the first success.
    any = AddInputFile(FromQt(file)) || any;
    LetWindowBreathe();
  }
  // Cleared so that the chosen files no longer seed the next file and list dialogs.
  session_.job.input_file.clear();
  ApplyLayout();
  return any;
}

bool MainWindow::SelectInputFolder() {
  std::string start = session_.job.input_argument;
  if (start.empty()) start = std::string(FolderPart(session_.job.input_file));
  const std::string folder = FromQt(
      session_.prompts->ChooseFolder(this, UiText("Dialog", "Select Input Folder"), ToQt(start)));
  // A cancelled dialog or a folder that does not exist leaves the job unchanged.
  if (folder.empty() || !IsExistingFolder(folder)) return false;
  ImportFolderWithProgress(WithTrailingSeparator(folder));
  return true;
}

void MainWindow::SelectOutputFolder() {
  std::string start = session_.job.output_folder;
  // The folder part of what the box shows takes precedence over the job's stored output folder.
  if (const std::string shown = FromQt(output_folder_box_->currentText()); !shown.empty()) {
    start = std::string(FolderPart(shown));
  }
  const std::string folder = FromQt(
      session_.prompts->ChooseFolder(this, UiText("Dialog", "Select Output Folder"), ToQt(start)));
  if (!folder.empty() && IsExistingFolder(folder)) {
    AddOutputFolderToHistory(session_.settings, folder);
    session_.job.output_folder = folder;
    RefreshOutputFolderChooser();
  }
  // The layout is reapplied even when the dialog was cancelled.
  ApplyLayout();
}

void MainWindow::ImportFolderWithProgress(const std::string& base) {
  // The folder is the job's base from now on: sub-paths and the output folder follow it.
  session_.job.input_argument = base;
  ListJob job{"Import Progress",
              CountFolderEntries(base),
              "Ask break import",
              "Import complete",
              "Import is not complete",
              [this, base](BatchCounters& counters) {
                // base is captured by value, so the job works on its own copy of the folder.
                InputCollector collector(session_.inputs, AcceptedInputExtensions(), base);
                collector.OnAdded([this](const std::string& p) { QueueRowFromAnyThread(p); });
                collector.ScanBaseFolder(counters);
              }};
  ListJobDialog dialog(this, session_.counters, *session_.prompts, std::move(job),
                       [this] { FlushQueuedRows(); });
  SetStatusText(dialog.Run().status_text);
  activateWindow();
}

bool MainWindow::ImportListFileCommand() {
  const std::string file = FromQt(session_.prompts->OpenFile(
      this, UiText("Dialog", "Import Input Files"), ToQt(ListDialogStartFile()), ListFileFilter()));
  // A missing or empty list file returns false before input_file or input_argument change.
  if (file.empty() || FileSize(file) <= 0) return false;
  session_.job.input_file = file;
  // Files of a list keep no sub-folder: the list names no folder they were imported from.
  session_.job.input_argument.clear();
  ListJob job{"Import Progress",
              CountListFileLines(file) + 1,
              "Ask break import",
              "Import complete",
              "Import is not complete",
              [this, file](BatchCounters& counters) {
                // The empty base matches the input_argument cleared above.
                InputCollector collector(session_.inputs, AcceptedInputExtensions(), "");
                collector.OnAdded([this](const std::string& p) { QueueRowFromAnyThread(p); });
                collector.ImportListFile(file, counters);
              }};
  ListJobDialog dialog(this, session_.counters, *session_.prompts, std::move(job),
                       [this] { FlushQueuedRows(); });
  SetStatusText(dialog.Run().status_text);
  activateWindow();
  return true;
}

bool MainWindow::ExportListFileCommand() {
  // An empty list warns and returns before any dialog opens.
  if (file_list_->topLevelItemCount() == 0) {
    session_.prompts->ShowWarning(this, UiText("Msg", "Warning"),
                                  UiText("Msg", "Empty input files"));
    return false;
  }
  std::string file = FromQt(session_.prompts->SaveFile(
      this, UiText("Dialog", "Export Input Files"), ToQt(ListDialogStartFile()), ListFileFilter()));
  if (file.empty()) return false;
  // A name without an extension gets one, e.g. "rows" becomes "rows.txt", so the overwrite check
  // tests the final name.
  if (ExtensionPart(FileNamePart(file)).empty()) file += ".txt";
  // Only a non-empty existing file prompts; an empty one is overwritten without asking.
  if (FileSize(file) > 0 && !session_.prompts->AskYesNo(this, UiText("Msg", "Warning"),
                                                        UiText("Msg", "Ask overwrite file"))) {
    return false;
  }
  session_.job.input_file = file;
  std::vector<std::string> rows;
  // The job receives its own copy of the row texts, moved into its lambda. It is given no flush
  // callback, as exporting parks no rows.
  for (const QString& row : FileListRows()) rows.push_back(FromQt(row));
  const int total = static_cast<int>(rows.size());
  ListJob job{"Export Progress",
              total,
              "Ask break export",
              "Export complete",
              "Export is not complete",
              [file, rows = std::move(rows)](BatchCounters& counters) {
                ExportListFile(file, rows, counters);
              }};
  ListJobDialog dialog(this, session_.counters, *session_.prompts, std::move(job), {});
  SetStatusText(dialog.Run().status_text);
  activateWindow();
  return true;
}

void MainWindow::ShowSampleContent(const QStringList& rows, const QString& output_folder) {
  // Sample rows enter neither session_.inputs nor rows_by_path_, so commands and outcomes never
  // touch them.
  for (const QString& row : rows) file_list_->addTopLevelItem(MakeRow(FromQt(row), {}));
  if (file_list_->topLevelItemCount() > 5) file_list_->scrollToItem(file_list_->topLevelItem(5));
  output_folder_box_->addItem(pictures_.MenuIcon("FavFolder"), output_folder);
  output_folder_box_->setCurrentIndex(output_folder_box_->count() - 1);
  output_format_box_->setFocus();
  output_folder_box_->setFocus();
  // The focus calls run in turn, and the Convert button ends up with the focus.
  convert_button_->setFocus();
}

void MainWindow::CopySelectedPaths() {
  QStringList lines;
  for (int i = 0; i < file_list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = file_list_->topLevelItem(i);
    if (row->isSelected()) lines << row->text(kNameColumn);
  }
  // Lines are joined with "\r\n". When the text is empty, the clipboard is left as it was.
  const QString text = lines.join("\r\n");
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Removes the selected rows; the row that then sits where the last one was removed (or the
// new last row) becomes the selection, so Delete can be pressed again.
void MainWindow::DeleteSelectedEntries() {
  std::vector<int> selected;
  for (int i = 0; i < file_list_->topLevelItemCount(); ++i) {
    if (file_list_->topLevelItem(i)->isSelected()) selected.push_back(i);
  }
  if (selected.empty()) return;
  // Removing from the highest index down keeps the lower indices valid. The unique_ptr deletes
  // each taken row, and converting_row_ is cleared so it never points at a deleted row.
  for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
    std::unique_ptr<QTreeWidgetItem> row(file_list_->takeTopLevelItem(*index));
    const std::string path = FromQt(row->text(kNameColumn));
    session_.inputs.erase(path);
    rows_by_path_.erase(path);
    if (row.get() == converting_row_) converting_row_ = nullptr;
  }
  // Index of the row now in place of the last one removed. E.g. removing {1,3,4} from 6 rows gives
  // 4-2=2, the old row 5. From 5 rows only 2 remain, so min gives 1, the new last row.
  const int last_removed = selected.back() - static_cast<int>(selected.size() - 1);
  const int rows = file_list_->topLevelItemCount();
  if (rows == 0) return;
  QTreeWidgetItem* next = file_list_->topLevelItem(std::min(last_removed, rows - 1));
  file_list_->setCurrentItem(next);
}

void MainWindow::SelectAllEntries() {
  file_list_->clearSelection();
  file_list_->selectAll();
}

}  // namespace tavrosine
