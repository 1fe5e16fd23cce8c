// What a keyboard user and an assistive technology meet: names for every control in every
// window, menu mnemonics, the quit keys, and the window's identity on the desktop.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "support/accessibility_walk.h"
#include "support/shown_main_window.h"
#include "ui/about_window.h"
#include "ui/application_identity.h"
#include "ui/commands.h"
#include "ui/conversion_dialog.h"
#include "ui/converter_search_window.h"
#include "ui/input_chooser.h"
#include "ui/list_job_dialog.h"
#include "ui/preferences/preferences_window.h"
#include "ui/uninstall_window.h"

namespace tavrosine {

// Names the controls a failure is about.
#define VERIFY_ALL_NAMED(window)                                  \
  do {                                                            \
    const QStringList unnamed = testing::UnnamedControls(window); \
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join("; ")));  \
  } while (false)

class AccessibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The identity is set once, before any window exists, so the desktop name and icon checked in
  // the last test are in place.
  void initTestCase() { SetApplicationIdentity(); }

  void everyControlOfEveryWindowHasAName() {
    // With the preview shown, the preview's controls are walked too.
    testing::ShownMainWindow desk(
        [](DesktopSession& session) { session.settings.show_preview = 1; });
    QWidget* owner = desk.window.get();
    VERIFY_ALL_NAMED(owner);

    // Each window is built without being shown and walked for controls lacking an accessible name;
    // a failure lists them.
    PreferencesWindow preferences(owner, desk.session, desk.session.pictures, {});
    VERIFY_ALL_NAMED(&preferences);
    AboutWindow about(owner, desk.prompts);
    VERIFY_ALL_NAMED(&about);
    ConversionDialog conversion(owner, desk.session, nullptr);
    VERIFY_ALL_NAMED(&conversion);
    ListJobDialog list_job(owner, desk.session.counters, desk.prompts,
                           ListJob{"Import Progress",
                                   1,
                                   "Ask break import",
                                   "Import complete",
                                   "Import is not complete",
                                   {}},
                           {});
    VERIFY_ALL_NAMED(&list_job);
    InputChooser chooser(owner, desk.session.pictures);
    VERIFY_ALL_NAMED(&chooser);
    ConverterSearchWindow search(owner, desk.prompts);
    VERIFY_ALL_NAMED(&search);
    UninstallWindow uninstall(desk.prompts);
    VERIFY_ALL_NAMED(&uninstall);
  }

  void theMainWindowsLabelsNameTheirBoxes() {
    testing::ShownMainWindow desk;
    // Each label's buddy must be its box, so the label's mnemonic moves focus to the box.
    for (const auto& [label, box] : {std::pair{"OutputFolderLabel", "OutputFolderBox"},
                                     std::pair{"OutputFormatLabel", "OutputFormatBox"}}) {
      QCOMPARE(desk.window->findChild<QLabel*>(label)->buddy(),
               desk.window->findChild<QComboBox*>(box));
    }
    QCOMPARE(desk.window->findChild<QWidget*>("ConvertButton")->accessibleName(),
             QString("Convert"));
  }

  // Each row pairs a menu title, with & before its mnemonic letter, with the key pressed together
  // with Alt.
  void altAndALetterOpensEachMenu_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("key");
    QTest::newRow("File") << "&File" << int(Qt::Key_F);
    QTest::newRow("Edit") << "&Edit" << int(Qt::Key_E);
    QTest::newRow("View") << "&View" << int(Qt::Key_V);
    QTest::newRow("Converter") << "&Converter" << int(Qt::Key_C);
    QTest::newRow("Help") << "&Help" << int(Qt::Key_H);
  }
  void altAndALetterOpensEachMenu() {
    QFETCH(QString, title);
    QFETCH(int, key);
    testing::ShownMainWindow desk;
    QVERIFY(desk.active);
    QMenu* menu = nullptr;
    for (QAction* action : desk.window->menuBar()->actions()) {
      // Menus are matched by their exact title, ampersand included.
      if (action->text() == title) menu = action->menu();
    }
    QVERIFY2(menu != nullptr, qPrintable(title));

    QTest::keyClick(desk.window.get(), Qt::Key(key), Qt::AltModifier);
    // QTRY_COMPARE keeps polling until this menu is the active popup.
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    // Closed so the popup does not outlive the row.
    menu->close();
  }

  void ctrlQAndAltXBothQuit() {
    for (const QKeyCombination keys :
         {Qt::ControlModifier | Qt::Key_Q, Qt::AltModifier | Qt::Key_X}) {
      // A fresh main window for each combination, since each one closes the window it is pressed
      // in.
      testing::ShownMainWindow desk;
      QVERIFY(desk.active);
      QTest::keyClick(desk.window.get(), keys.key(), keys.keyboardModifiers());
      // Quitting shows as the main window no longer visible.
      QTRY_VERIFY(!desk.window->isVisible());
    }
  }

  void theApplicationIsNamedAfterItsDesktopEntryAndEveryWindowHasItsIcon() {
    // The desktop file name must match the desktop entry, the name the desktop uses to tie the
    // program's windows to that entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("example.quorvane.tavrosine"));
    const QImage icon = QApplication::windowIcon().pixmap(48, 48).toImage();
    QVERIFY(!icon.isNull());
    // An opaque centre pixel shows the icon holds a picture rather than an empty square.
    QCOMPARE(icon.pixelColor(24, 24).alpha(), 255);  // the picture, not an empty square

    testing::ShownMainWindow desk;
    AboutWindow about(desk.window.get(), desk.prompts);
    PreferencesWindow preferences(desk.window.get(), desk.session, desk.session.pictures, {});
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{desk.window.get(), &about, &preferences}) {
      // Equal cache keys show every window carries the application's icon.
      QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::AccessibilityTest)
#include "accessibility_qtest.moc"
