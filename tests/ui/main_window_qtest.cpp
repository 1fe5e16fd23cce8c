// The main window: start-up state, layout, drops, the list commands, list files, geometry.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "settings/output_folder_history.h"
#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"
#include "support/textures.h"
#include "ui/commands.h"
#include "ui/main_layout.h"
#include "ui/main_window.h"

namespace tavrosine {
namespace {

using testing::TempDir;
using testing::WhenModal;
using testing::WriteTexture;

// A main window over its own session, settings at their desktop defaults.
struct Desk {
  // The temporary folder that the textures are written into; Path builds absolute paths under it.
  TempDir dir;
  ScriptedPrompts prompts;
  DesktopSession session;
  // Built only after the settings are reset and tweaked, so the window starts from the final
  // settings.
  std::unique_ptr<MainWindow> window;
  // Whether the window became active within QTest's wait.
  bool active = false;

  // tweak is a plain function pointer, so only a capture-free lambda fits; a test that varies a
  // value passes it through a static.
  explicit Desk(void (*tweak)(ConversionSettings&) = nullptr) {
    session.prompts = &prompts;
    // Resets to the desktop defaults so each Desk starts alike; the tweak then overrides single
    // fields.
    ResetSettingsToDefaults(session.settings, false);
    if (tweak) tweak(session.settings);
    window = std::make_unique<MainWindow>(session);
    window->Start();
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
  }
  template <typename T>
  T* Find(const char* name) const {
    return window->findChild<T*>(name);
  }
  QTreeWidget* List() const { return Find<QTreeWidget>("FileList"); }
  QComboBox* FolderBox() const { return Find<QComboBox>("OutputFolderBox"); }
  QString Path(const std::string& relative) const {
    return QString::fromStdString(dir.Folder() + relative);
  }
  // Clicks into the list, as a user does before Copy, Delete or Select All answer.
  void ClickRow(int row) const {
    QTreeWidget* list = List();
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    // A real click gives the list the focus and a current item, which the list commands need
    // before they act.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// Collects every entry of a combo box in order, empty ones included.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

}  // namespace

// Each slot builds its own Desk, so no window or session state passes from one test to the next.
class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsReadyWithAnEmptyFolderEntryAndTheListFocused() {
    Desk desk;
    QCOMPARE(desk.window->StatusText(), QString("Ready"));
    // An empty history still shows one empty entry, not an empty box.
    QCOMPARE(Items(desk.FolderBox()), QStringList{QString()});
    QCOMPARE(desk.window->windowTitle(), QString("Zelmorith 2.7"));
    QVERIFY(desk.List()->hasFocus());
    QCOMPARE(desk.window->minimumSize(), QSize(510, 330));
    QCOMPARE(desk.Find<QComboBox>("OutputFormatBox")->currentText(),
             QString("JPG (JPEG File Format)"));
  }

  void layoutFollowsTheWindowSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(510, 330);
    QTest::newRow("800x600") << QSize(800, 600);
  }
  void layoutFollowsTheWindowSize() {
    QFETCH(QSize, size);
    Desk desk;
    desk.window->resize(size);
    QTRY_COMPARE(desk.window->size(), size);
    // The expected rectangles come from the layout function itself, fed with the window's actual
    // menu, toolbar and status bar heights.
    const MainLayout expected =
        LayoutMainWindow({size.width(), size.height(), desk.window->MenuHeight(),
                          desk.window->ToolbarHeight(), desk.window->StatusHeight()});
    QCOMPARE(desk.List()->geometry(), expected.file_list);
    // The four columns share what one column had; the file name keeps the most of it.
    int columns = 0;
    for (int column = 0; column < 4; ++column) columns += desk.List()->columnWidth(column);
    // The columns share the width minus 160: at 800 wide that is 640, of which the file name
    // column gets at least 256.
    QCOMPARE(columns, size.width() - 160);
    QVERIFY(desk.List()->columnWidth(0) >= (size.width() - 160) * 40 / 100);
    QCOMPARE(desk.FolderBox()->geometry().topLeft(), expected.output_folder_box.topLeft());
    // The folder box and the list are both the window width minus 130, so 380 at the smallest
    // width of 510.
    QCOMPARE(desk.FolderBox()->width(), size.width() - 130);
    QCOMPARE(desk.Find<QWidget>("OutputFolderButton")->geometry(), expected.output_folder_button);
    QCOMPARE(desk.Find<QWidget>("FormatOptionsButton")->geometry(), expected.format_options_button);
    QCOMPARE(desk.Find<QWidget>("ConvertButton")->geometry(), expected.convert_button);
    QCOMPARE(desk.List()->width(), size.width() - 130);
  }

  void droppingAFolderAndTwoFilesImportsTheFolderFirst() {
    Desk desk;
    WriteTexture(desk.dir, "in/a.dds", 4, 4);
    WriteTexture(desk.dir, "in/sub/b.dds", 4, 4);
    // Written like a texture but named .txt; only the two .dds files of the folder are imported.
    WriteTexture(desk.dir, "in/c.txt", 4, 4);  // not a texture
    WriteTexture(desk.dir, "x.dds", 4, 4);
    WriteTexture(desk.dir, "y.dds", 4, 4);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(desk.Path("in")), QUrl::fromLocalFile(desk.Path("y.dds")),
                  QUrl::fromLocalFile(desk.Path("x.dds"))});
    QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Delivered straight to the window: outside a real drag Qt routes drops to no target.
    static_cast<QObject*>(desk.window.get())->event(&drop);
    QVERIFY(drop.isAccepted());

    // The folder's files come first, then the loose files in the order they were dropped, y before
    // x.
    QCOMPARE(desk.window->FileListRows(),
             (QStringList{desk.Path("in/a.dds"), desk.Path("in/sub/b.dds"), desk.Path("y.dds"),
                          desk.Path("x.dds")}));
    // Dropping a folder makes it, with a trailing slash, the output folder in both the box and the
    // job.
    QCOMPARE(desk.FolderBox()->currentText(), desk.Path("in/"));
    QCOMPARE(desk.session.job.output_folder, desk.dir.Folder() + "in/");
    // A file from below the dropped folder keeps its place under it as sub_path.
    QCOMPARE(desk.session.inputs.at(desk.dir.Folder() + "in/sub/b.dds").sub_path,
             std::string("sub/"));
    QCOMPARE(desk.window->StatusText(), QString("Import complete, new files added: 2"));
  }

  // Format and size come from each header, read while the folder is scanned; a damaged file
  // is queued all the same and says what its header gave away.
  void aScannedFolderShowsFormatSizeAndStatusOfEachFile() {
    Desk desk;
    WriteTexture(desk.dir, "in/a.dds", 64, 32, dds_writer::DdsFormat::kDxt1);
    WriteTexture(desk.dir, "in/b.dds", 5, 7, dds_writer::DdsFormat::kBgra8);
    WriteTexture(desk.dir, "in/c.dds", 16, 16, dds_writer::DdsFormat::kBc7);
    // A 4096 × 4096 header without its pixels, and a file that is no texture at all.
    std::string cut = testing::ReadFileBytes(
        WriteTexture(desk.dir, "big.dds", 4096, 4096, dds_writer::DdsFormat::kDxt5));
    desk.dir.Write("in/d.dds", cut.substr(0, 200));
    desk.dir.Write("in/e.dds", "not a texture");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(desk.Path("in"))});
    QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(desk.window.get())->event(&drop);

    QStringList seen;
    for (int i = 0; i < desk.List()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = desk.List()->topLevelItem(i);
      seen << QFileInfo(row->text(0)).fileName() + " | " + row->text(1) + " | " + row->text(2) +
                  " | " + row->text(3);
    }
    // Sizes use the multiplication sign; the file with no readable header shows empty format and
    // size but is queued.
    QCOMPARE(seen, (QStringList{"a.dds | DXT1 | 64×32 | Queued", "b.dds | A8R8G8B8 | 5×7 | Queued",
                                "c.dds | BC7_UNORM | 16×16 | Queued",
                                "d.dds | DXT5 | 4096×4096 | Queued", "e.dds |  |  | Queued"}));
    // The cut file explains itself in the format column's tooltip.
    QVERIFY(desk.List()->topLevelItem(3)->toolTip(1).startsWith("Truncated"));
    const QStringList titles = {
        desk.List()->headerItem()->text(0), desk.List()->headerItem()->text(1),
        desk.List()->headerItem()->text(2), desk.List()->headerItem()->text(3)};
    QCOMPARE(titles, (QStringList{"Filename", "Format", "Size", "Status"}));
  }

  // The empty list says what to do; its first row takes the hint away.
  void theEmptyListShowsAHint() {
    Desk desk;
    const auto ink = [&desk] {
      const QImage shot = desk.List()->viewport()->grab().toImage();
      // Sampled near the bottom left, where neither the hint nor a single row draws.
      const QRgb background = shot.pixel(2, shot.height() - 3);
      int differing = 0;
      // Below the first row's place, where only the hint can draw.
      for (int y = shot.height() / 4; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) differing += shot.pixel(x, y) != background;
      }
      return differing;
    };
    QVERIFY(ink() > 10);
    desk.window->AddInputFile(WriteTexture(desk.dir, "a.dds", 4, 4));
    QCOMPARE(ink(), 0);
  }

  void pathsHandedOverWaitWhileADialogIsOpen() {
    Desk desk;
    const QString file = QString::fromStdString(WriteTexture(desk.dir, "a.dds", 4, 4));
    QDialog dialog(desk.window.get());
    QStringList rows_while_open = {"not looked at"};
    // The timer fires inside the dialog's own event loop, so the handover happens while the modal
    // is open.
    QTimer::singleShot(0, &dialog, [&] {
      desk.window->AddHandedPaths({file});
      rows_while_open = desk.window->FileListRows();
      dialog.accept();
    });
    dialog.exec();
    // While the dialog is open, handed paths are held back and the list stays empty.
    QCOMPARE(rows_while_open, QStringList());
    // After exec returns, the held paths are added once the event loop runs again, so QTRY waits
    // for them.
    QTRY_COMPARE(desk.window->FileListRows(), QStringList{file});

    // Without a dialog the paths go in at once; the file already listed is not added twice and the
    // missing one is not added.
    desk.window->AddHandedPaths({file, desk.Path("missing.dds")});  // no dialog: at once
    QCOMPARE(desk.window->FileListRows(), QStringList{file});
  }

  void doubleClickingTheListAnywhereOffersToAddFiles() {
    Desk desk;
    int choosers = 0;
    // Counts and closes only the widget named InputChooser; any other modal is left to the driver.
    const auto close_chooser = [&choosers](QWidget* modal) {
      if (modal->objectName() != "InputChooser") return false;
      ++choosers;
      modal->close();
      return true;
    };
    WhenModal(desk.window.get(), close_chooser);
    QTest::mouseDClick(desk.List()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(choosers, 1);  // on the empty list

    desk.window->AddInputFile(WriteTexture(desk.dir, "a.dds", 4, 4));
    WhenModal(desk.window.get(), close_chooser);
    const QRect row = desk.List()->visualItemRect(desk.List()->topLevelItem(0));
    QTest::mouseDClick(desk.List()->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(choosers, 2);

    // The right-button double click must not open the chooser; the count staying at 2 shows none
    // came.
    WhenModal(desk.window.get(), close_chooser);  // closes one opened by mistake
    QTest::mouseDClick(desk.List()->viewport(), Qt::RightButton, {}, row.center());
    QCOMPARE(choosers, 2);
  }

  void theOutputFolderHistoryKeepsTheNewestN_data() {
    QTest::addColumn<int>("most");
    QTest::newRow("five") << 5;
    QTest::newRow("one") << 1;
  }
  void theOutputFolderHistoryKeepsTheNewestN() {
    QFETCH(int, most);
    // Desk takes a plain function pointer, so the row's limit reaches the capture-free lambda
    // through this static.
    static int n;
    n = most;
    Desk desk([](ConversionSettings& s) {
      s.out_folders_number = n;
      // The history is kept as one string of folders separated by tabs.
      s.recent_out_folders = "/1/\t/2/\t/3/\t/4/\t/5/";
    });
    desk.dir.Write("new/keep", "x");
    desk.prompts.folder_to_choose = desk.Path("new/");
    // The scripted chooser returns new/, which goes to the front of the history; older entries
    // beyond the limit fall off.
    desk.window->RunCommand(kCommandOutFolder);

    QStringList expected{desk.Path("new/"), "/1/", "/2/", "/3/", "/4/"};
    // With 5, new/ and /1/ to /4/ stay and /5/ drops; with 1, only new/ stays.
    expected = expected.mid(0, most);
    QCOMPARE(Items(desk.FolderBox()), expected);
    QCOMPARE(desk.FolderBox()->currentText(), desk.Path("new/"));
    // The entry at index most is empty, so the saved history holds no more than most folders.
    QCOMPARE(HistoryEntry(desk.session.settings.recent_out_folders, most), std::string());
  }

  void copyDeleteAndSelectAllAnswerOnlyInTheList() {
    Desk desk;
    for (const char* name : {"a.dds", "b.dds", "c.dds", "d.dds"}) {
      desk.window->AddInputFile(WriteTexture(desk.dir, name, 4, 4));
    }
    QApplication::clipboard()->setText("before");

    // The list has the focus since start-up, but has not been used yet.
    desk.window->Action(kCommandSelectAll)->trigger();
    desk.window->Action(kCommandCopy)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));

    desk.ClickRow(0);
    desk.window->Action(kCommandSelectAll)->trigger();
    desk.window->Action(kCommandCopy)->trigger();
    // Copied paths are joined with CR LF, with no line break after the last.
    QCOMPARE(QApplication::clipboard()->text(), desk.Path("a.dds") + "\r\n" + desk.Path("b.dds") +
                                                    "\r\n" + desk.Path("c.dds") + "\r\n" +
                                                    desk.Path("d.dds"));

    desk.Find<QComboBox>("OutputFormatBox")->setFocus();
    // With the focus on the format box, Delete leaves the list alone.
    desk.window->Action(kCommandDelete)->trigger();
    QCOMPARE(desk.List()->topLevelItemCount(), 4);

    desk.ClickRow(3);
    // Deleting the last row removes it from the list and from session.inputs, and the row above
    // becomes the selection.
    desk.window->Action(kCommandDelete)->trigger();
    QCOMPARE(desk.window->FileListRows(),
             (QStringList{desk.Path("a.dds"), desk.Path("b.dds"), desk.Path("c.dds")}));
    QCOMPARE(desk.session.inputs.size(), size_t{3});
    QCOMPARE(desk.List()->selectedItems().size(), 1);
    QCOMPARE(desk.List()->selectedItems().front()->text(0), desk.Path("c.dds"));
  }

  void theShortcutKeysReachTheListCommands() {
    Desk desk;
    for (const char* name : {"a.dds", "b.dds", "c.dds"}) {
      desk.window->AddInputFile(WriteTexture(desk.dir, name, 4, 4));
    }
    desk.ClickRow(1);
    // Keys sent to the list widget check that the shortcuts reach the same commands as the
    // actions.
    QTest::keyClick(desk.List(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(desk.List()->selectedItems().size(), 3);
    QTest::keyClick(desk.List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().split("\r\n").size(), 3);
    // With all rows selected, Ctrl+Delete empties the list and the session's inputs.
    QTest::keyClick(desk.List(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(desk.List()->topLevelItemCount(), 0);
    QVERIFY(desk.session.inputs.empty());
  }

  void exportedListsImportBack() {
    Desk desk;
    for (const char* name : {"a.dds", "b.dds", "c.dds"}) {
      desk.window->AddInputFile(WriteTexture(desk.dir, name, 4, 4));
    }
    // Given without an extension; the export adds .txt, as the file read next shows.
    desk.prompts.file_to_save = desk.Path("mylist");
    desk.window->RunCommand(kCommandExportFiles);
    const std::string bytes = testing::ReadFileBytes(desk.dir.Folder() + "mylist.txt");
    // One absolute path per row in list order, each ending with CR LF.
    QCOMPARE(bytes, "\xEF\xBB\xBF" + desk.dir.Folder() + "a.dds\r\n" + desk.dir.Folder() +
                        "b.dds\r\n" + desk.dir.Folder() + "c.dds\r\n");
    QCOMPARE(desk.window->StatusText(), QString("Export complete, entries saved: 3"));

    // New empties the list, so the import starts from nothing and all three files count as new.
    desk.window->RunCommand(kCommandNew);
    QCOMPARE(desk.List()->topLevelItemCount(), 0);
    desk.prompts.file_to_open = desk.Path("mylist.txt");
    desk.window->RunCommand(kCommandImportFiles);
    QCOMPARE(desk.window->FileListRows(),
             (QStringList{desk.Path("a.dds"), desk.Path("b.dds"), desk.Path("c.dds")}));
    QCOMPARE(desk.window->StatusText(), QString("Import complete, new files added: 3"));

    // Exporting over a non-empty file asks first; No leaves it alone.
    desk.prompts.file_to_save = desk.Path("mylist.txt");
    desk.prompts.answers = {false};
    desk.window->RunCommand(kCommandExportFiles);
    // The save chooser starts at list.txt in the folder of the last list used.
    QCOMPARE(desk.prompts.last_start, desk.Path("list.txt"));  // the folder of the last list
    // The one scripted No answers the overwrite question; no other question follows.
    QCOMPARE(desk.prompts.questions.size(), size_t{1});
    QCOMPARE(desk.prompts.questions[0].text,
             QString("The file already exist. Do you want to overwrite it?"));
  }

  void exportingAnEmptyListOnlyWarns() {
    Desk desk;
    desk.prompts.file_to_save = desk.Path("never.txt");
    // Exporting an empty list gives one warning and never creates the chosen file.
    desk.window->RunCommand(kCommandExportFiles);
    QCOMPARE(desk.prompts.warnings.size(), size_t{1});
    QCOMPARE(desk.prompts.warnings[0].text,
             QString("No input file(s) found. Please, add valid file(s) and try again!"));
    QVERIFY(!QFile::exists(desk.Path("never.txt")));
  }

  void aNewIconSizeRebuildsOnlyTheToolbar() {
    Desk desk;
    auto* old_toolbar = desk.Find<QToolBar>("MainToolbar");
    // ui_size 3 is expected to give 48-pixel icons below.
    QCOMPARE(old_toolbar->iconSize(), QSize(32, 32));  // "Large", the default
    const QMenuBar* menus = desk.window->menuBar();
    const int menu_count = menus->actions().size();
    QPointer<QToolBar> watch(old_toolbar);

    desk.session.settings.ui_size = 3;
    desk.window->ReapplyInterface(InterfaceReload::kToolbarIcons);
    // The old toolbar is deleted, so the QPointer turns null, while the menu bar stays the same
    // object with the same menus.
    QVERIFY(watch.isNull());
    QCOMPARE(desk.Find<QToolBar>("MainToolbar")->iconSize(), QSize(48, 48));
    QCOMPARE(desk.window->menuBar(), menus);
    QCOMPARE(menus->actions().size(), menu_count);
    // The rebuild lays the window out again, so the list is once more the window width minus 130.
    QCOMPARE(desk.List()->width(), desk.window->width() - 130);  // laid out again
  }

  void helpMailAndWebOpenThroughTheDesktop() {
    Desk desk;
    // The help page is looked up under this data folder; it is unset afterwards so later tests use
    // the default.
    qputenv("TAVROSINE_DATA_DIR", TAVROSINE_SOURCE_DIR "/resources");
    desk.window->RunCommand(kCommandHelp);
    desk.window->RunCommand(kCommandEmail);
    desk.window->RunCommand(kCommandWeb);
    qunsetenv("TAVROSINE_DATA_DIR");
    // The help page, mail and web links go to the scripted prompts, so no real browser or mail
    // program opens.
    QCOMPARE(desk.prompts.opened_documents,
             (QStringList{TAVROSINE_SOURCE_DIR "/resources/help/index.html",
                          "mailto:support@quorvane.example?subject=Zelmorith%202.7%20Feedback",
                          "https://www.quorvane.example/tavro/pro/"}));
  }

  void closingRecordsTheGeometryByWindowState() {
    // Maximized or minimized, closing keeps the stored size and position from before; only the
    // maximized flag follows the state.
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
      Desk desk;
      ConversionSettings before = desk.session.settings;
      desk.window->setWindowState(state);
      desk.window->close();
      QCOMPARE(desk.session.settings.window_width, before.window_width);
      QCOMPARE(desk.session.settings.window_x, before.window_x);
      QCOMPARE(desk.session.settings.is_maximized, state == Qt::WindowMaximized ? 1 : 0);
    }
    Desk desk;
    // Set to 1 first, so the test shows that closing a normal window clears it.
    desk.session.settings.is_maximized = 1;
    desk.window->resize(640, 480);
    QTRY_COMPARE(desk.window->size(), QSize(640, 480));
    desk.window->close();
    // A normal window records its own size on close, here 640 by 480, and clears the maximized
    // flag.
    QCOMPARE(desk.session.settings.is_maximized, 0);
    QCOMPARE(desk.session.settings.window_width, 640);
    QCOMPARE(desk.session.settings.window_height, 480);
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::MainWindowTest)
#include "main_window_qtest.moc"
