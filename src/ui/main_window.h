#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/texture_facts.h"
#include "ui/desktop_session.h"
#include "ui/picture_maps.h"
#include "ui/preferences/preferences_window.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrosine {

struct FileOutcome;
class PreviewPane;

// The columns of the file list.
enum FileListColumn : int { kNameColumn, kFormatColumn, kSizeColumn, kStatusColumn };

// Window 0: the queue of files, the output folder and format, the Convert button, menus,
// toolbar and status line. Commands arrive as numbers (menu items, toolbar buttons,
// shortcuts and controls all deliver one) and RunCommand does what each asks.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(DesktopSession& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence: maximise when last closed so, fill the boxes, start a new job,
  // show the window and lay it out once; then, once the event loop runs, the automatic
  // update check (not in screenshot mode).
  void Start();
  void RunCommand(int command);
  // After the preferences were saved: rebuilds what `reload` asks for and refills the
  // output-folder box when its length setting changed.
  void ReapplyInterface(InterfaceReload reload);

  // Files and folders in the given order, as if dropped on the window.
  void AddDroppedPaths(const QStringList& paths);
  // Paths another start of the program handed over. While one of our dialogs is open a
  // job may be running on a thread that owns the queue, so they wait until it has closed.
  void AddHandedPaths(const QStringList& paths);
  // Offers one file to the queue (AddFileToInputList): true when it was added.
  bool AddInputFile(const std::string& path);

  // Rows and an output folder to show off the window in screenshots; nothing is queued.
  void ShowSampleContent(const QStringList& rows, const QString& output_folder);

  QStringList FileListRows() const;
  QString StatusText() const;
  void SetStatusText(const QString& text);
  QAction* Action(int command) const;
  // The preview pane, shown or hidden by command Preview (F3).
  PreviewPane* Preview() const { return preview_pane_; }

  // Called on the conversion thread after each file of a batch (tests act at a given file).
  void SetConversionObserver(std::function<void(const FileOutcome&)> observer) {
    conversion_observer_ = std::move(observer);
  }

  // Menu, toolbar and status heights the layout rule was last given.
  int MenuHeight() const;
  int ToolbarHeight() const;
  int StatusHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction (main_window.cpp).
  void BuildActions();
  void BuildMenus();
  void BuildMainToolbar();
  void BuildContent();
  void BuildFolderFormatButtons();
  void FillOutputFormatBox();
  void RefreshThemeImages();
  void ApplyLayout();
  void KeepFrameOnScreen();
  void SetPreviewShown(bool shown, bool resize_window);
  int PreviewWidth() const;

  // Commands (main_window_commands.cpp).
  void NewJob();
  void StartGuiConversion();
  void ShowFileOutcomes(const std::vector<FileOutcome>& outcomes);
  void ShowConverting(const std::string& path);
  void ClearFileOutcomes();
  void OpenHelp();
  void OpenPreferences(int page = 0);

  // Files and folders (main_window_files.cpp).
  void ShowInputChooser();
  bool SelectInputFiles();
  bool SelectInputFolder();
  void SelectOutputFolder();
  void ImportFolderWithProgress(const std::string& folder);
  bool ImportListFileCommand();
  bool ExportListFileCommand();
  void CopySelectedPaths();
  void DeleteSelectedEntries();
  void SelectAllEntries();
  void RefreshOutputFolderChooser();
  void TakeOutputFolderFrom(const std::string& path);
  void FlushQueuedRows();
  void DeliverHandedPaths();
  void QueueRowFromAnyThread(const std::string& path);
  QTreeWidgetItem* MakeRow(const std::string& path, const TextureFacts& facts) const;
  void SetColumnWidths(int total);
  std::string ListDialogStartFile() const;

  DesktopSession& session_;
  const PictureMaps& pictures_;  // the session's, replaced by name when a theme loads
  std::map<int, QAction*> actions_;
  QMenu* list_popup_ = nullptr;
  QToolBar* main_toolbar_ = nullptr;
  QWidget* content_panel_ = nullptr;
  QTreeWidget* file_list_ = nullptr;
  QLabel* output_folder_label_ = nullptr;
  QComboBox* output_folder_box_ = nullptr;
  QToolButton* output_folder_button_ = nullptr;
  QLabel* output_format_label_ = nullptr;
  QComboBox* output_format_box_ = nullptr;
  QToolButton* format_options_button_ = nullptr;
  QToolButton* convert_button_ = nullptr;
  QLabel* status_label_ = nullptr;
  PreviewPane* preview_pane_ = nullptr;
  bool preview_shown_ = false;
  // Copy, Delete and Select All answer only once the list has been used.
  bool list_shortcuts_armed_ = false;
  std::function<void(const FileOutcome&)> conversion_observer_;
  std::map<std::string, QTreeWidgetItem*> rows_by_path_;
  QStringList handed_paths_;
  bool handed_paths_waiting_ = false;

  // Files admitted by a scan thread wait here, with what their headers say, until the
  // user-interface thread shows them.
  struct QueuedRow {
    std::string path;
    TextureFacts facts;
  };
  std::mutex queued_rows_mutex_;
  std::vector<QueuedRow> queued_rows_;
  QTreeWidgetItem* converting_row_ = nullptr;
};

}  // namespace tavrosine
