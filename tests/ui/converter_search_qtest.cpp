// The converter search window opened from the main window: the page each pair of fields
// leads to, the warning on a missing extension, and the ways of closing it.
#include <QLineEdit>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/shown_main_window.h"
#include "ui/commands.h"
#include "ui/main_window.h"

namespace tavrosine {
namespace {

using testing::WhenModal;
using Desk = testing::ShownMainWindow;

// Types text as a keyboard would, also letters QTest has no key code for.
void Type(QWidget* field, const QString& text) {
  // Key_unknown with the character as text lets letters such as é reach the field, where QTest has
  // no key code for them.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
}

// What the window looked like while it was open, and whether it outlived its Search.
struct Seen {
  QString title;
  bool focus_in_from = false;
  // True when the dialog's "windowNumber" property is 6.
  bool window_six = false;
  // Return is pressed in the To field. A dialog still open afterwards means the search was
  // refused.
  bool open_after_search = false;
};

}  // namespace

class ConverterSearchTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void searchOpensThePageForTheTypedPair_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Rows show the rules: dots and stars stripped, case kept, non-ASCII letters and spaces
    // dropped, digits kept. A field left with nothing after stripping gives the warning.
    QTest::addColumn<QString>("page");  // "" when the warning comes instead
    QTest::newRow("dots and stars") << ".dds"
                                    << "*.png"
                                    << "https://www.quorvane.example/find/dds-png/";
    QTest::newRow("case as typed") << "DDS"
                                   << "Png"
                                   << "https://www.quorvane.example/find/DDS-Png/";
    QTest::newRow("non-ASCII dropped")
        << QString::fromUtf8("d\u00e9s") << QString::fromUtf8("\u00fcp ng")
        << "https://www.quorvane.example/find/ds-png/";
    QTest::newRow("digits kept") << "j2k"
                                 << "mp4"
                                 << "https://www.quorvane.example/find/j2k-mp4/";
    QTest::newRow("empty To") << "dds"
                              << ""
                              << "";
    QTest::newRow("punctuation To") << "dds"
                                    << "*.-!"
                                    << "";
    QTest::newRow("empty From") << ""
                                << "png"
                                << "";
  }
  void searchOpensThePageForTheTypedPair() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, page);
    Desk desk;
    // The main window must really be active first, or the final check that it is active again
    // would prove nothing.
    QVERIFY(desk.active);
    Seen seen;
    WhenModal(desk.window.get(), [&](QWidget* modal) {
      auto* from_field = modal->findChild<QLineEdit*>("FromField");
      auto* to_field = modal->findChild<QLineEdit*>("ToField");
      seen.title = modal->windowTitle();
      seen.window_six = modal->property("windowNumber").toInt() == 6;
      // The From field must hold the focus as soon as the dialog opens, before anything is typed.
      seen.focus_in_from = from_field->hasFocus();
      Type(from_field, from);
      Type(to_field, to);
      QTest::keyClick(to_field, Qt::Key_Return);
      seen.open_after_search = modal->isVisible();
      // A refused search leaves the dialog open, so Escape closes it and lets RunCommand return.
      if (seen.open_after_search) QTest::keyClick(modal, Qt::Key_Escape);
      return true;
    });

    desk.window->RunCommand(kCommandCustomConverter);

    QCOMPARE(seen.title, QString("Find a File Converter"));
    QVERIFY(seen.window_six);
    QVERIFY(seen.focus_in_from);
    // An empty page column means the warning must come and no page may open. Otherwise exactly
    // that one page opens, with no warning.
    if (page.isEmpty()) {
      QVERIFY(seen.open_after_search);
      QCOMPARE(desk.prompts.warnings.size(), size_t{1});
      QCOMPARE(desk.prompts.warnings[0].title, QString("Warning"));
      QCOMPARE(desk.prompts.warnings[0].text,
               QString("Please, fill all required fields and try again!"));
      QVERIFY(desk.prompts.opened_documents.isEmpty());
    } else {
      QVERIFY(!seen.open_after_search);
      QVERIFY(desk.prompts.warnings.empty());
      QCOMPARE(desk.prompts.opened_documents, QStringList{page});
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // QTRY_ retries, because the main window becomes active again only after further events are
    // processed.
    QTRY_VERIFY(desk.window->isActiveWindow());
  }

  void everyWayOfClosingGivesTheMainWindowBack_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close box") << false;
  }
  void everyWayOfClosingGivesTheMainWindowBack() {
    QFETCH(bool, escape);
    Desk desk;
    QVERIFY(desk.active);
    bool main_window_blocked = false;
    WhenModal(desk.window.get(), [&](QWidget* modal) {
      // The dialog must be the application's active modal widget and a child of the main window,
      // so it blocks that window.
      main_window_blocked =
          QApplication::activeModalWidget() == modal && modal->parentWidget() == desk.window.get();
      Type(modal->findChild<QLineEdit*>("FromField"), "dds");
      Type(modal->findChild<QLineEdit*>("ToField"), "png");
      // Both ways close the dialog with both fields filled, and neither may search or warn.
      if (escape) {
        QTest::keyClick(modal, Qt::Key_Escape);
      } else {
        modal->close();
      }
      return true;
    });

    desk.window->RunCommand(kCommandCustomConverter);

    QVERIFY(main_window_blocked);
    QVERIFY(desk.prompts.opened_documents.isEmpty());
    QVERIFY(desk.prompts.warnings.empty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(desk.window->isActiveWindow());
  }
};

}  // namespace tavrosine

// Creates the application and runs each private slot as a test; each _data slot supplies rows to
// the slot of the same name.
QTEST_MAIN(tavrosine::ConverterSearchTest)
#include "converter_search_qtest.moc"
