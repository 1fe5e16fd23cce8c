/*
 * Builds the main window from the session. Actions come from the command table, and the menus,
 * list popup and toolbar from their layouts; then the content panel gets the file list, the output
 * folder and format boxes, their small buttons, a hidden preview pane and the Convert button.
 * Every action and toolbar button calls RunCommand with its command id. Positions come from
 * LayoutMainWindow on each resize or interface reload. A theme reload passes through LoadTheme and
 * rebuilds the parts that hold pictures. The combo boxes write their choices straight into the
 * session's job and settings.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "drawing/qt_drawing_backend.h"
#include "settings/formats.h"
#include "ui/commands.h"
#include "ui/main_layout.h"
#include "ui/path_elision.h"
#include "ui/preview_pane.h"
#include "ui/themes/theme_config.h"
#include "ui/themes/theme_loader.h"
#include "ui/ui_text.h"
#include "ui/window_geometry.h"

namespace tavrosine {
namespace {

// These are the smallest window sizes; with the preview shown, the minimum width grows by
// kPreviewWidth.
constexpr int kMinimumWidth = 510;
constexpr int kMinimumHeight = 330;
// What the preview pane adds to the window's width.
constexpr int kPreviewWidth = 300;

// Control ids travel as properties so tests and tools can find the controls by number.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, int control_id) {
  widget->setObjectName(name);
  widget->setProperty("controlId", control_id);
  return widget;
}

// The button takes its icon and tooltip from the shared action and triggers it, so it runs the
// same command as the menu item.
QToolButton* FlatCommandButton(QWidget* parent, QAction* action, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIconSize(QSize(16, 16));
  button->resize(24, 24);
  return button;
}

// "File" becomes "&File": Alt and the first letter that no earlier title of the bar has
// taken opens the menu; the words stay as they are. Ampersands of the text itself are doubled.
QString WithMnemonic(const QString& text, QSet<QChar>& taken) {
  QString escaped = text;
  // Doubling comes first so a literal & is never mistaken for the marker. The loop then indexes
  // the escaped text, where & is not a letter and is skipped.
  escaped.replace('&', "&&");
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    const QChar letter = escaped[i].toLower();
    if (!letter.isLetter() || taken.contains(letter)) continue;
    // Letters are compared in lower case. With 'f' already taken, "Format" becomes "F&ormat"; a
    // title whose letters are all taken comes back without a marker.
    taken.insert(letter);
    return escaped.left(i) + '&' + escaped.mid(i);
  }
  return escaped;
}

// The texts of labels end in a colon; names read out by a screen reader need none.
QString WithoutColon(QString text) {
  while (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

// Qt's own overflow buttons of the toolbar and the menu bar show only an arrow.
void NameOverflowButton(QWidget* bar, const char* object_name) {
  // Nothing is named when the bar has no such button yet.
  if (auto* more = bar->findChild<QToolButton*>(object_name)) {
    more->setAccessibleName(UiText("Menu", "More"));
    more->setToolTip(more->accessibleName());
  }
}

// The file list; while it is empty it says what to do to fill it.
class FileListView : public QTreeWidget {
 public:
  explicit FileListView(QWidget* parent) : QTreeWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    // Only an empty list gets the hint. Its text is the list's accessible description, drawn in
    // the placeholder colour inside a 10-pixel margin.
    if (topLevelItemCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(10, 10, -10, -10),
                     Qt::AlignCenter | Qt::TextWordWrap, accessibleDescription());
  }
};

}  // namespace

MainWindow::MainWindow(DesktopSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session), pictures_(session.pictures) {
  setObjectName("MainWindow");
  setProperty("windowNumber", 0);
  setWindowTitle(ToQt(TitleText()));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setAcceptDrops(true);
  // The frame is not known before the window is shown: its title bar is the style's guess.
  const ConversionSettings& s = session_.settings;
  // The saved frame is clamped with the minimum size and a top margin of one title bar. move takes
  // the frame position and resize the inner size.
  const RestoredGeometry restored =
      ClampToCurrentScreens(s.window_x, s.window_y, s.window_width, s.window_height, minimumSize(),
                            QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0));
  move(restored.frame_position);
  resize(restored.inner_size);

  // The order matters: menus and toolbar look up the actions BuildActions made, and BuildContent's
  // small buttons use the OutFolder and OutFormat actions.
  BuildActions();
  BuildMenus();
  BuildMainToolbar();
  status_label_ = new QLabel(this);
  status_label_->setObjectName("StatusLine");
  statusBar()->addWidget(status_label_, 1);
  BuildContent();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildActions() {
  for (const CommandRow& row : Commands()) {
    auto* action = new QAction(UiText("Menu", row.menu_key), this);
    action->setObjectName(ToQt(row.name));
    action->setData(static_cast<int>(row.id));
    action->setIcon(pictures_.MenuIcon(ToQt(row.name)));
    // The tooltip repeats the menu text, and the toolbar's own actions copy it.
    action->setToolTip(action->text());
    if (!row.shortcut.empty()) action->setShortcut(QKeySequence(ToQt(row.shortcut)));
    // Ctrl+Q quits as in every other program of the desktop; the menu shows Alt+X.
    if (row.id == kCommandExit)
      action->setShortcuts({action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Only Preview is checkable, and SetPreviewShown keeps its check mark in step.
    action->setCheckable(row.id == kCommandPreview);
    connect(action, &QAction::triggered, this, [this, id = row.id] { RunCommand(id); });
    addAction(action);  // shortcuts work without the menu bar being open
    actions_[row.id] = action;
  }
}

// Returns nullptr for an id that Commands() did not provide.
QAction* MainWindow::Action(int command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::BuildMenus() {
  // clear() lets BuildMenus run again on a reload; the actions are children of the window, not of
  // the menus, so they survive.
  menuBar()->clear();
  QSet<QChar> mnemonics;
  for (const MenuRow& menu_row : MenuBarLayout()) {
    QMenu* menu = menuBar()->addMenu(WithMnemonic(UiText("Menu", menu_row.title_key), mnemonics));
    menu->setObjectName(ToQt(menu_row.title_key) + "Menu");
    for (const int item : menu_row.items) {
      if (item == kMenuSeparator) {
        menu->addSeparator();
      } else {
        menu->addAction(Action(item));
      }
    }
  }
  // Each build replaces the popup and deletes the one made before.
  delete list_popup_;
  NameOverflowButton(menuBar(), "qt_menubar_ext_button");
  list_popup_ = new QMenu(this);
  list_popup_->setObjectName("ListPopupMenu");
  for (const int item : ListPopupLayout()) {
    if (item == kMenuSeparator) {
      list_popup_->addSeparator();
    } else {
      list_popup_->addAction(Action(item));
    }
  }
}

void MainWindow::BuildMainToolbar() {
  // A rebuild removes and deletes the old toolbar, and with it the actions it owns.
  if (main_toolbar_ != nullptr) {
    removeToolBar(main_toolbar_);
    delete main_toolbar_;
  }
  main_toolbar_ = new QToolBar(this);
  main_toolbar_->setObjectName("MainToolbar");
  main_toolbar_->setMovable(false);
  main_toolbar_->setFloatable(false);
  main_toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  const int size = IconSize(session_.settings.ui_size);
  main_toolbar_->setIconSize(QSize(size, size));
  // The toolbar shows its own pictures (ToolbarIcons, at the toolbar's size), so its buttons
  // get actions of their own, which go with the toolbar when it is rebuilt.
  for (const int item : MainToolbarLayout()) {
    if (item == kMenuSeparator) {
      main_toolbar_->addSeparator();
      continue;
    }
    // The command action gives the name, text and tooltip; only the icon differs, taken from
    // ToolbarIcon at the toolbar's size.
    const QAction* command = Action(item);
    auto* button =
        new QAction(pictures_.ToolbarIcon(command->objectName()), command->text(), main_toolbar_);
    button->setObjectName(command->objectName());
    button->setData(item);
    button->setToolTip(command->toolTip());
    // These actions have no shortcut, so a key press runs its command once, through the window's
    // action.
    connect(button, &QAction::triggered, this, [this, item] { RunCommand(item); });
    main_toolbar_->addAction(button);
  }
  addToolBar(Qt::TopToolBarArea, main_toolbar_);
  NameOverflowButton(main_toolbar_, "qt_toolbar_ext_button");
}

void MainWindow::BuildContent() {
  content_panel_ = Named(new QWidget(this), "ContentPanel", 0);
  setCentralWidget(content_panel_);

  file_list_ = Named(new FileListView(content_panel_), "FileList", 3);
  file_list_->setColumnCount(4);
  file_list_->setHeaderLabels({UiText("General", "Filename"), UiText("General", "List Format"),
                               UiText("General", "List Size"), UiText("General", "List Status")});
  file_list_->setAccessibleName(WithoutColon(UiText("General", "Input Files")));
  file_list_->setAccessibleDescription(UiText("General", "Drop Hint"));
  // A long path keeps its file name in view: the middle of the folders gives way.
  file_list_->setTextElideMode(Qt::ElideMiddle);
  file_list_->setItemDelegateForColumn(kNameColumn,
                                       new PathColumnDelegate(kNameColumn, file_list_));
  file_list_->setRootIsDecorated(false);
  file_list_->setUniformRowHeights(true);
  file_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  file_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The popup appears only when rows are selected, placed one pixel up and left of the click so
  // the pointer falls just inside it.
  file_list_->setContextMenuPolicy(Qt::CustomContextMenu);
  file_list_->header()->setStretchLastSection(false);
  // Both the list and its viewport are filtered: key events reach the list and mouse events the
  // viewport (see eventFilter).
  file_list_->installEventFilter(this);
  file_list_->viewport()->installEventFilter(this);
  connect(file_list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (file_list_->selectedItems().isEmpty()) return;
    list_popup_->popup(file_list_->viewport()->mapToGlobal(at) - QPoint(1, 1));
  });

  output_folder_label_ =
      Named(new QLabel(UiText("General", "Output Folder"), content_panel_), "OutputFolderLabel", 4);
  output_folder_box_ = Named(new QComboBox(content_panel_), "OutputFolderBox", 5);
  // A folder may also be typed or pasted; Convert checks it. Typed folders join the history
  // only once a run has used them.
  output_folder_box_->setEditable(true);
  // NoInsert keeps Enter from adding typed text to the item list.
  output_folder_box_->setInsertPolicy(QComboBox::NoInsert);
  output_folder_box_->lineEdit()->setAccessibleName(WithoutColon(output_folder_label_->text()));
  output_folder_label_->setBuddy(output_folder_box_);
  connect(output_folder_box_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { session_.job.output_folder = FromQt(text); });

  output_format_label_ =
      Named(new QLabel(UiText("General", "Output Format"), content_panel_), "OutputFormatLabel", 6);
  output_format_box_ = Named(new QComboBox(content_panel_), "OutputFormatBox", 7);
  output_format_box_->setEditable(false);
  output_format_label_->setBuddy(output_format_box_);
  connect(output_format_box_, &QComboBox::currentIndexChanged, this, [this] {
    // The item data holds the index into kOutputExtensions rather than the row, because empty
    // slots get no row (see FillOutputFormatBox).
    const int index = output_format_box_->currentData().toInt();
    if (index >= 0 && index < static_cast<int>(std::size(kOutputExtensions))) {
      session_.settings.output_format = std::string(kOutputExtensions[index]);
    }
  });

  BuildFolderFormatButtons();

  // Hidden until asked for, so that the window looks as it always has.
  preview_pane_ = new PreviewPane(content_panel_);
  preview_pane_->hide();
  preview_pane_->SetChoices(DdsChoicesFor(session_.settings, kOutputExtensions[0]));
  connect(file_list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // The pane follows the current row only while shown; SetPreviewShown brings it up to date when
    // it appears.
    if (preview_shown_) preview_pane_->ShowTexture(current ? current->text(kNameColumn) : "");
  });

  convert_button_ = Named(new QToolButton(content_panel_), "ConvertButton", 8);
  convert_button_->setIcon(pictures_.ButtonImage("Convert"));
  convert_button_->setIconSize(QSize(64, 64));
  convert_button_->setToolTip(UiText("Menu", "Convert"));
  convert_button_->setAccessibleName(convert_button_->toolTip());
  convert_button_->resize(100, 100);
  connect(convert_button_, &QToolButton::clicked, this, [this] { RunCommand(kCommandConvert); });
}

void MainWindow::BuildFolderFormatButtons() {
  delete output_folder_button_;
  delete format_options_button_;
  output_folder_button_ =
      FlatCommandButton(content_panel_, Action(kCommandOutFolder), "OutputFolderButton");
  format_options_button_ =
      FlatCommandButton(content_panel_, Action(kCommandOutFormat), "FormatOptionsButton");
  output_folder_button_->show();
  format_options_button_->show();
}

void MainWindow::FillOutputFormatBox() {
  output_format_box_->clear();
  int selected = 0;
  for (size_t i = 0; i < std::size(kOutputExtensions); ++i) {
    const std::string_view extension = kOutputExtensions[i];
    // Empty slots get no row, so rows and indexes can differ: if slot 2 is empty, slot 3 lands in
    // row 2. selected counts rows.
    if (extension.empty()) continue;
    output_format_box_->addItem(pictures_.MenuIcon("New"), ToQt(OutputFormatTitle(extension, true)),
                                static_cast<int>(i));
    // A format missing from the table leaves row 0 selected.
    if (extension == session_.settings.output_format) selected = output_format_box_->count() - 1;
  }
  output_format_box_->setCurrentIndex(selected);
}

void MainWindow::RefreshThemeImages() {
  convert_button_->setIcon(pictures_.ButtonImage("Convert"));
  for (int i = 0; i < output_folder_box_->count(); ++i) {
    output_folder_box_->setItemIcon(i, pictures_.MenuIcon("FavFolder"));
  }
  for (int i = 0; i < output_format_box_->count(); ++i) {
    output_format_box_->setItemIcon(i, pictures_.MenuIcon("New"));
  }
}

void MainWindow::ReapplyInterface(InterfaceReload reload) {
  // The DDS choices are reset on every reload, whatever its kind.
  preview_pane_->SetChoices(DdsChoicesFor(session_.settings, kOutputExtensions[0]));
  if (reload == InterfaceReload::kToolbarIcons) {
    LoadTheme(session_.themes, session_.settings, session_.pictures, {.toolbar_icons = true});
    BuildMainToolbar();
  } else if (reload == InterfaceReload::kAllPictures) {
    LoadTheme(session_.themes, session_.settings, session_.pictures,
              {.buttons = true, .menu_icons = true, .toolbar_icons = true});
    // Menu icons live on the shared actions, so they are set anew before the menus and toolbar are
    // rebuilt around them.
    for (const CommandRow& row : Commands()) {
      Action(row.id)->setIcon(pictures_.MenuIcon(ToQt(row.name)));
    }
    BuildMenus();
    BuildMainToolbar();
    BuildFolderFormatButtons();
    RefreshThemeImages();
  }
  // Rebuilt bars can change height, so any reload lays the window out again.
  if (reload != InterfaceReload::kNone) ApplyLayout();
  // The folder chooser is refilled only when its item count differs from the configured number of
  // folders.
  if (output_folder_box_->count() != session_.settings.out_folders_number) {
    RefreshOutputFolderChooser();
  }
}

// A hidden menu bar takes no height in the layout.
int MainWindow::MenuHeight() const { return menuBar()->isVisible() ? menuBar()->height() : 0; }
int MainWindow::ToolbarHeight() const { return main_toolbar_->height(); }
int MainWindow::StatusHeight() const { return statusBar()->height(); }

void MainWindow::ApplyLayout() {
  const MainLayout layout = LayoutMainWindow(
      {width(), height(), MenuHeight(), ToolbarHeight(), StatusHeight(), PreviewWidth()});
  if (preview_shown_) preview_pane_->setGeometry(layout.preview);
  file_list_->setGeometry(layout.file_list);
  SetColumnWidths(layout.file_list_column_width);
  output_folder_label_->setGeometry(layout.output_folder_label);
  // The layout gives both boxes zero height; the folder box's size hint adds the real height to
  // both.
  const int box_height = output_folder_box_->sizeHint().height();
  output_folder_box_->setGeometry(layout.output_folder_box.adjusted(0, 0, 0, box_height));
  output_folder_button_->setGeometry(layout.output_folder_button);
  output_format_label_->setGeometry(layout.output_format_label);
  output_format_box_->setGeometry(layout.output_format_box.adjusted(0, 0, 0, box_height));
  format_options_button_->setGeometry(layout.format_options_button);
  convert_button_->setGeometry(layout.convert_button);
  update();
}

int MainWindow::PreviewWidth() const { return preview_shown_ ? kPreviewWidth : 0; }

// The preview takes its width at the right; the window grows by as much (and gives it back),
// so the list and the boxes keep their size. At start the saved width already counts it.
void MainWindow::SetPreviewShown(bool shown, bool resize_window) {
  // A repeated call with the same state does nothing.
  if (shown == preview_shown_) return;
  preview_shown_ = shown;
  session_.settings.show_preview = shown ? 1 : 0;
  Action(kCommandPreview)->setChecked(shown);
  const int extra = shown ? kPreviewWidth : 0;
  // A maximized or full-screen window keeps its size; only the minimum width changes.
  if (resize_window && !isMaximized() && !isFullScreen()) {
    const int width_now = width();
    // The minimum changes before the resize: when hiding, the old 810 minimum would otherwise
    // block shrinking to 510.
    setMinimumWidth(kMinimumWidth + extra);
    // Showing at width 800 gives 1100, and hiding from 1100 gives 800. Hiding from 700 stops at
    // kMinimumWidth, 510.
    resize(shown ? width_now + kPreviewWidth : std::max(width_now - kPreviewWidth, kMinimumWidth),
           height());
    // Growing can push the frame past a screen edge.
    if (shown) KeepFrameOnScreen();
  } else {
    setMinimumWidth(kMinimumWidth + extra);
  }
  preview_pane_->setVisible(shown);
  ApplyLayout();
  QTreeWidgetItem* current = file_list_->currentItem();
  // An empty name clears the pane when it is hidden or no row is current.
  preview_pane_->ShowTexture(shown && current != nullptr ? current->text(kNameColumn) : "");
}

void MainWindow::SetColumnWidths(int total) {
  // Wide enough for the usual values; longer ones give way and show whole in the tooltip.
  const QFontMetrics metrics(file_list_->font());
  constexpr int kPadding = 12;
  // Natural widths are measured on sample texts: a long format name, a 4096-by-4096 size, and the
  // converting status.
  const std::array<int, 3> natural = {
      metrics.horizontalAdvance(QStringLiteral("BC7_UNORM")) + kPadding,
      metrics.horizontalAdvance(UiText("General", "Texture Size", "4096", "4096")) + kPadding,
      metrics.horizontalAdvance(UiText("General", "Converting File")) + kPadding};
  // With naturals 100, 120 and 140 (360 in all), a total of 600 leaves them as they are (room
  // 360). A total of 500 gives room 300, so they scale to 83, 100 and 116, and the name column
  // gets 201.
  const std::array<int, 4> widths = ListColumnWidths(total, natural);
  for (int column = 0; column < 4; ++column) file_list_->setColumnWidth(column, widths[column]);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Every resize runs the whole layout again.
  ApplyLayout();
}

QStringList MainWindow::FileListRows() const {
  QStringList rows;
  for (int i = 0; i < file_list_->topLevelItemCount(); ++i) {
    // Rows are read from the name column, in list order.
    rows << file_list_->topLevelItem(i)->text(kNameColumn);
  }
  return rows;
}

QString MainWindow::StatusText() const { return status_label_->text(); }
void MainWindow::SetStatusText(const QString& text) { status_label_->setText(text); }

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags carrying URLs are accepted, always as a copy.
  if (event->mimeData()->hasUrls()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Non-local URLs are skipped, and even an empty list is passed on to AddDroppedPaths.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  AddDroppedPaths(paths);
}

// Copy, Delete and Select All start answering once the user has clicked or typed in the
// list; the focus the list gets at start-up alone does not count.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == file_list_ || watched == file_list_->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        list_shortcuts_armed_ = true;
        // Anywhere in the list, rows or the empty space below them, a double-click adds files.
        if (watched == file_list_->viewport() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          RunCommand(kCommandAdd);
          return true;
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::ContextMenu:
        list_shortcuts_armed_ = true;
        break;
      default:
        break;
    }
  }
  // All other events, including those on other watched objects, go on as usual.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tavrosine
