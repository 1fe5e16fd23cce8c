// A batch from the main window: the checks, the progress dialog, stopping it, the results.
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>

#include "support/accessibility_walk.h"
#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"
#include "support/textures.h"
#include "ui/commands.h"
#include "ui/conversion_dialog.h"
#include "ui/main_window.h"

namespace tavrosine {
namespace {

using testing::TempDir;
using testing::WhenModal;
using testing::WriteTexture;

// What the progress dialog showed once the batch had ended.
struct EndState {
  // Set together when the dialog first shows an enabled OK: title and FileLabel text as shown
  // then, and ok_enabled true. A default EndState therefore means the batch never reached its end.
  QString title;
  QString label;
  bool ok_enabled = false;
};

// Members are declared in this order so the folder, the prompts and the session exist before the
// window built on them. They are destroyed in reverse order, so all three outlive the window. The
// session reaches the prompts through a pointer.
struct Batch {
  TempDir dir;
  ScriptedPrompts prompts;
  DesktopSession session;
  std::unique_ptr<MainWindow> window;

  explicit Batch(const std::vector<std::string>& names) {
    session.prompts = &prompts;
    // Starts from default settings, so each test sees the same values before it changes any.
    ResetSettingsToDefaults(session.settings, false);
    // One worker thread keeps the row order and the per-file timing predictable, which the tests
    // that pause or watch a given file depend on.
    session.settings.threads = 1;  // files one at a time, so a test can act at a given file
    window = std::make_unique<MainWindow>(session);
    window->Start();
    for (const std::string& name : names) {
      // Names beginning with "bad" become files of plain text, which cannot convert. Every other
      // name becomes a 32×32 texture under in/.
      const std::string path = name.starts_with("bad") ? dir.Write("in/" + name, "not a texture")
                                                       : WriteTexture(dir, "in/" + name, 32, 32);
      window->AddInputFile(path);
    }
    // Puts a file in out/ so that folder exists before it is chosen. Convert warns about a folder
    // that does not exist.
    dir.Write("out/keep", "");
    SelectOutputFolder(dir.Folder() + "out");
  }

  // Sets what the scripted folder prompt returns, then runs the command that asks for a folder.
  // The window takes the folder as if the user had picked it.
  void SelectOutputFolder(const std::string& folder) {
    prompts.folder_to_choose = QString::fromStdString(folder);
    window->RunCommand(kCommandOutFolder);
  }

  // Runs Convert; `during` acts on the dialog while the batch runs (true once done with it),
  // then the end state is read and OK pressed.
  EndState Convert(std::function<bool(QWidget*)> during = {}, bool open_folder = false) {
    EndState end;
    // WhenModal calls this repeatedly while the dialog is up, until it returns true. done_during
    // starts true when no `during` was given, so the first phase is skipped. Returning false just
    // waits for the next call.
    WhenModal(window.get(), [&, during, done_during = !during](QWidget* modal) mutable {
      if (!done_during) {
        done_during = during(modal);
        return false;
      }
      auto* ok = modal->findChild<QPushButton*>("OkButton");
      // OK is only enabled once the batch has ended, so until then keep waiting.
      if (ok == nullptr || !ok->isEnabled()) return false;
      end = {modal->windowTitle(), modal->findChild<QLabel*>("FileLabel")->text(), true};
      // Open folder is clicked before OK, while the dialog still exists.
      if (open_folder) modal->findChild<QPushButton*>("OpenFolderButton")->click();
      ok->click();
      return true;
    });
    // RunCommand returns only after the modal dialog has closed, so `end` has been filled by the
    // time it is returned.
    window->RunCommand(kCommandConvert);
    return end;
  }

  // Counts only .jpg files, so the placeholder "keep" file is never counted as output.
  int WrittenFiles() const {
    return static_cast<int>(QDir(QString::fromStdString(dir.Folder() + "out"))
                                .entryList({"*.jpg"}, QDir::Files)
                                .size());
  }
};

}  // namespace

class ConversionRunTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void anEmptyListWarnsAndOpensNoDialog() {
    Batch batch({});
    batch.window->RunCommand(kCommandConvert);
    // The run ends as stopped rather than complete, and the warning is the only prompt; no
    // progress dialog is driven here.
    QCOMPARE(batch.window->StatusText(), QString("Conversion stopped"));
    QCOMPARE(batch.prompts.warnings.size(), size_t{1});
    QCOMPARE(batch.prompts.warnings[0].title, QString("Warning"));
    QCOMPARE(batch.prompts.warnings[0].text,
             QString("No input file(s) found. Please, add valid file(s) and try again!"));
  }

  // The bad file sits between two good ones, so its row (index 1) can be compared with plain
  // neighbours.
  void aFailingFileIsCountedAndMarked() {
    Batch batch({"a.dds", "bad.dds", "c.dds"});
    // Passing true also clicks Open folder, so the output folder must be handed to the desktop
    // with its trailing separator.
    const EndState end = batch.Convert({}, true);
    // Only the two ends of the title are checked: the count before the slash is left open, while
    // the total after it must be 3.
    QVERIFY2(end.title.startsWith("Conversion complete ("), qPrintable(end.title));
    QVERIFY2(end.title.endsWith("/3)"), qPrintable(end.title));
    QCOMPARE(end.label, QString("Files converted: 2 of 3"));
    QCOMPARE(batch.window->StatusText(), QString("Conversion complete"));
    // Two pictures are written; the bad file leaves none behind.
    QCOMPARE(batch.WrittenFiles(), 2);
    // A failing file raises no warning prompt; it shows only in its row and the counts.
    QVERIFY(batch.prompts.warnings.empty());
    QCOMPARE(batch.prompts.opened_documents,
             QStringList{QString::fromStdString(batch.dir.Folder() + "out/")});

    // The failed row tells why; the others are plain.
    auto* list = batch.window->findChild<QTreeWidget*>("FileList");
    QCOMPARE(list->topLevelItem(1)->text(0),
             QString::fromStdString(batch.dir.Folder() + "in/bad.dds"));
    QVERIFY(!list->topLevelItem(1)->toolTip(0).isEmpty());
    QVERIFY(list->topLevelItem(0)->toolTip(0).isEmpty());
    // Its status says so too, with the reason the tooltip gives.
    QCOMPARE(list->topLevelItem(0)->text(kStatusColumn), QString("Done"));
    // The reason names the file by its name alone, as its row names it whole.
    QString why = list->topLevelItem(1)->toolTip(0);
    // Replacing the full path with the bare name must change the text, which shows the tooltip
    // holds the full path. The status column carries the bare-name form after "Failed: ".
    why.replace(list->topLevelItem(1)->text(0), "bad.dds");
    QVERIFY(why != list->topLevelItem(1)->toolTip(0));
    QCOMPARE(list->topLevelItem(1)->text(kStatusColumn), "Failed: " + why);
    // The status cell's tooltip repeats the file cell's tooltip word for word.
    QCOMPARE(list->topLevelItem(1)->toolTip(kStatusColumn), list->topLevelItem(1)->toolTip(0));
    QCOMPARE(list->topLevelItem(2)->text(kStatusColumn), QString("Done"));

    // The run's folder leads the history, with its separator.
    QCOMPARE(batch.window->findChild<QComboBox*>("OutputFolderBox")->itemText(0),
             QString::fromStdString(batch.dir.Folder() + "out/"));
  }

  // The end of a run with failures lists each failed file with its reason, and copies the
  // list; a run without failures shows no list.
  void theEndOfARunListsTheFailuresAndCopiesThem() {
    // Two failures, in rows 1 and 3, with good files around them.
    Batch batch({"a.dds", "bad1.dds", "c.dds", "bad2.dds"});
    QStringList rows;
    QString caption;
    bool inside = false;
    // Starts non-empty, so the final check fails if the failure list was never seen and this block
    // never ran.
    QStringList unnamed = {"not looked at"};
    WhenModal(batch.window.get(), [&](QWidget* modal) {
      auto* ok = modal->findChild<QPushButton*>("OkButton");
      if (ok == nullptr || !ok->isEnabled()) return false;
      auto* failures = modal->findChild<QTreeWidget*>("FailureList");
      // The list is read only when it is shown. A clean run is checked below to have no list at
      // all.
      if (failures != nullptr && failures->isVisible()) {
        for (int i = 0; i < failures->topLevelItemCount(); ++i) {
          rows << failures->topLevelItem(i)->text(0) + " | " + failures->topLevelItem(i)->text(1);
        }
        caption = modal->findChild<QLabel*>("FailureCaption")->text();
        // The list's geometry must lie wholly inside the dialog's rectangle, so no row is cut off
        // by the dialog edge.
        inside = modal->rect().contains(failures->geometry());
        // Collects controls the accessibility walk finds without a name; any entry is printed when
        // the check fails.
        unnamed = testing::UnnamedControls(modal);
        // Copy is clicked while the dialog still exists; the clipboard is compared after the run.
        modal->findChild<QPushButton*>("CopyListButton")->click();
      }
      ok->click();
      return true;
    });
    batch.window->RunCommand(kCommandConvert);

    QCOMPARE(caption, QString("Files that could not be converted: 2"));
    QVERIFY(inside);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("; ")));
    auto* list = batch.window->findChild<QTreeWidget*>("FileList");
    const QString bad1 = list->topLevelItem(1)->text(0), bad2 = list->topLevelItem(3)->text(0);
    const QString why1 = list->topLevelItem(1)->toolTip(0),
                  why2 = list->topLevelItem(3)->toolTip(0);
    QVERIFY(!why1.isEmpty() && !why2.isEmpty());
    // Each dialog row is the full path, then the reason with that path cut to the bare file name,
    // like the status column.
    QCOMPARE(rows, (QStringList{bad1 + " | " + QString(why1).replace(bad1, "bad1.dds"),
                                bad2 + " | " + QString(why2).replace(bad2, "bad2.dds")}));
    // The clipboard gets full paths and unaltered reasons, joined by a tab. Lines are separated by
    // a newline, with none after the last.
    QCOMPARE(QApplication::clipboard()->text(), bad1 + '\t' + why1 + '\n' + bad2 + '\t' + why2);

    // A second run with no failures, each batch owning its own folder and window.
    Batch clean({"a.dds"});
    // Starts true, so the check fails if the finished dialog is never seen.
    bool listed = true;
    WhenModal(clean.window.get(), [&](QWidget* modal) {
      auto* ok = modal->findChild<QPushButton*>("OkButton");
      if (ok == nullptr || !ok->isEnabled()) return false;
      // A clean run creates no failure list at all, not merely a hidden one.
      listed = modal->findChild<QTreeWidget*>("FailureList") != nullptr;
      ok->click();
      return true;
    });
    clean.window->RunCommand(kCommandConvert);
    QVERIFY(!listed);
  }

  // While a file is converted its row says so; the rows before it are done, the rows after
  // it queued.
  void theFileInHandShowsConverting() {
    Batch batch({"a.dds"});
    // A 4096×4096 DXT1 texture takes long enough that its Converting state can be seen while it
    // runs. The small file after it stays queued meanwhile.
    batch.window->AddInputFile(
        WriteTexture(batch.dir, "in/big.dds", 4096, 4096, dds_writer::DdsFormat::kDxt1));
    batch.window->AddInputFile(WriteTexture(batch.dir, "in/c.dds", 8, 8));
    auto* list = batch.window->findChild<QTreeWidget*>("FileList");
    QStringList seen_while_big;
    WhenModal(batch.window.get(), [&](QWidget* modal) {
      // The snapshot is taken only the first time row 1 shows Converting. With one thread, row 0
      // is done then and row 2 not yet started.
      if (seen_while_big.isEmpty() &&
          list->topLevelItem(1)->text(kStatusColumn) == QString("Converting")) {
        for (int i = 0; i < 3; ++i) seen_while_big << list->topLevelItem(i)->text(kStatusColumn);
      }
      auto* ok = modal->findChild<QPushButton*>("OkButton");
      if (ok == nullptr || !ok->isEnabled()) return false;
      ok->click();
      return true;
    });
    batch.window->RunCommand(kCommandConvert);

    // Finished, queued and in-hand states are told apart, then every row ends as Done.
    QCOMPARE(seen_while_big, (QStringList{"Done", "Converting", "Queued"}));
    for (int i = 0; i < 3; ++i)
      QCOMPARE(list->topLevelItem(i)->text(kStatusColumn), QString("Done"));
  }

  // Each answer to the stop question is run as its own row.
  void stoppingAsksAndFinishesTheFileInHand_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void stoppingAsksAndFinishesTheFileInHand() {
    QFETCH(bool, answer);
    Batch batch({"a.dds", "b.dds", "c.dds", "d.dds", "e.dds"});
    // The single scripted answer to the stop question.
    batch.prompts.answers = {answer};
    // Hold the batch after the second file, as if the user pressed the close box then.
    std::atomic<int> done{0};
    // The observer is called with each finished file's outcome. done is also read by the dialog
    // callback, hence atomic.
    batch.window->SetConversionObserver([&](const FileOutcome&) {
      // Pausing at the second outcome holds the batch there until the close, so exactly two files
      // are written before the question.
      if (++done == 2) batch.session.counters.Pause();
    });
    const EndState end = batch.Convert([&](QWidget* dialog) {
      // Waits until both outcomes are in and the title shows (2/5), so the close happens at a
      // known point.
      if (done < 2 || !dialog->windowTitle().endsWith("(2/5)")) return false;
      // Closing the dialog, as with the close box, is what asks the question; the batch is not
      // stopped directly.
      dialog->close();
      return true;
    });

    QCOMPARE(batch.prompts.questions.size(), size_t{1});
    QCOMPARE(batch.prompts.questions[0].text, QString("Do you want to break the conversion?"));
    // Yes stops after the file in hand, leaving two pictures. No lets the batch go on to all five.
    if (answer) {
      QCOMPARE(end.title, QString("Conversion stopped (2/5)"));
      QCOMPARE(end.label, QString("Conversion stopped"));
      QCOMPARE(batch.window->StatusText(), QString("Conversion stopped"));
      QCOMPARE(batch.WrittenFiles(), 2);
    } else {
      QCOMPARE(end.title, QString("Conversion complete (5/5)"));
      QCOMPARE(end.label, QString("Files converted: 5 of 5"));
      QCOMPARE(batch.WrittenFiles(), 5);
    }
  }

  // The folder box takes a typed or pasted path; Convert checks it, takes a relative one from
  // the folder the program was started in, and keeps it in the history absolute.
  void aTypedOrPastedFolderIsCheckedWhenConvertStarts() {
    Batch batch({"a.dds"});
    auto* box = batch.window->findChild<QComboBox*>("OutputFolderBox");
    QLineEdit* field = box->lineEdit();
    QVERIFY(field != nullptr);
    // Clears the whole field before typing, so each path replaces the last rather than adding to
    // it.
    const auto type = [&](const QString& text) {
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, text);
    };

    // A folder that does not exist is refused before any file is converted. The warning shows it
    // with a separator added.
    const std::string missing = batch.dir.Folder() + "nowhere";
    type(QString::fromStdString(missing));
    batch.window->RunCommand(kCommandConvert);
    QCOMPARE(batch.prompts.warnings.size(), size_t{1});
    QVERIFY2(batch.prompts.warnings[0].text.contains(QString::fromStdString(missing + "/")),
             qPrintable(batch.prompts.warnings[0].text));
    QCOMPARE(batch.WrittenFiles(), 0);

    batch.dir.Write("typed/keep", "");
    // The current folder is restored right after Convert and before any check. A failing QCOMPARE
    // returns at once and would otherwise leave it changed for later tests.
    const QString start = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(batch.dir.Folder()));
    type("typed");
    const EndState typed = batch.Convert();
    QDir::setCurrent(start);
    QCOMPARE(typed.label, QString("Files converted: 1 of 1"));
    QVERIFY(QFile::exists(QString::fromStdString(batch.dir.Folder() + "typed/a.jpg")));
    // The relative "typed" is stored in the history made absolute, with its trailing separator.
    QCOMPARE(box->itemText(0), QString::fromStdString(batch.dir.Folder() + "typed/"));

    batch.dir.Write("pasted/keep", "");
    // Ctrl+V over the selected text replaces it with the clipboard's folder.
    QApplication::clipboard()->setText(QString::fromStdString(batch.dir.Folder() + "pasted"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    batch.Convert();
    QVERIFY(QFile::exists(QString::fromStdString(batch.dir.Folder() + "pasted/a.jpg")));
    QCOMPARE(box->itemText(0), QString::fromStdString(batch.dir.Folder() + "pasted/"));
  }

  void resizingWithoutAWidthIsRefusedOnlyWhenOn() {
    Batch batch({"a.dds"});
    // Width 0 with a non-zero height makes the width the value that fails.
    batch.session.settings.width = 0;
    batch.session.settings.height = 10;
    batch.session.settings.do_resize = 1;
    batch.window->RunCommand(kCommandConvert);
    QCOMPARE(batch.prompts.warnings.size(), size_t{1});
    QCOMPARE(batch.prompts.warnings[0].text, QString("Invalid resize width value!"));

    // With resizing off, the same zero width is no longer checked and the run goes through.
    batch.session.settings.do_resize = 0;
    const EndState end = batch.Convert();
    QCOMPARE(end.label, QString("Files converted: 1 of 1"));
  }

  void aMissingFontNamesItAndKeepsPreparing() {
    Batch batch({"a.dds"});
    batch.session.settings.do_watermark = watermark_type::kText;
    batch.session.settings.wm_font = "No Such Font Family 12345";
    // The font check runs when Convert starts, so the warning comes before any progress dialog.
    batch.window->RunCommand(kCommandConvert);
    QCOMPARE(batch.prompts.warnings.size(), size_t{1});
    QCOMPARE(batch.prompts.warnings[0].text,
             QString("Unable to load selected font for a watermark: No Such Font Family 12345"));
    // Unlike the empty list, which ends as "Conversion stopped", a missing font leaves the status
    // at "Preparing...".
    QCOMPARE(batch.window->StatusText(), QString("Preparing..."));
  }
};

}  // namespace tavrosine

// Creates the application and runs each private slot as a test; each _data slot supplies rows to
// the slot of the same name.
QTEST_MAIN(tavrosine::ConversionRunTest)
#include "conversion_run_qtest.moc"
