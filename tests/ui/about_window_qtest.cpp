// The About window opened from the main window: what it shows, its links, and every way
// of closing it.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/shown_main_window.h"
#include "ui/about_window.h"
#include "ui/commands.h"
#include "ui/main_window.h"

namespace tavrosine {
namespace {

using testing::WhenModal;
using Desk = testing::ShownMainWindow;

// Returns the first child of type T whose controlId property equals id, or nullptr; a child
// without the property reads as 0.
template <typename T>
T* Control(QWidget* window, int id) {
  for (T* control : window->findChildren<T*>()) {
    if (control->property("controlId").toInt() == id) return control;
  }
  return nullptr;
}

// A click at the start of a link label's text, where its link is.
void ClickLink(QLabel* link) {
  // An x of 4 lands on the first characters of the text, at half the label's height.
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
}

}  // namespace

class AboutWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The callback runs once the About window is modal and records its title, heading, banner size
  // and the documents opened by clicking both links, then closes it through the OK button, so the
  // checks after RunCommand can compare what it saw.
  void showsTheProductAndItsLinksAndOpensThem() {
    Desk desk;
    QVERIFY(desk.active);
    QString title, title_line;
    QSize banner;
    QStringList opened_while_open;
    bool still_open = false;
    WhenModal(desk.window.get(), [&](QWidget* modal) {
      title = modal->windowTitle();
      title_line = Control<QLabel>(modal, 360)->text();
      // The banner is measured in device-independent pixels, so the expected 360 by 40 holds at
      // any screen scale.
      banner = Control<QLabel>(modal, 358)->pixmap().deviceIndependentSize().toSize();
      ClickLink(Control<QLabel>(modal, 365));
      ClickLink(Control<QLabel>(modal, 366));
      // Links open through the scripted prompts, which record each target; the window must stay
      // open meanwhile.
      opened_while_open = desk.prompts.opened_documents;
      still_open = modal->isVisible();
      QTest::mouseClick(Control<QPushButton>(modal, 370), Qt::LeftButton);
      return true;
    });

    desk.window->RunCommand(kCommandAbout);

    QCOMPARE(title, QString("About..."));
    QCOMPARE(title_line, QString("Zelmorith 2.7"));
    QCOMPARE(banner, QSize(360, 40));
    QCOMPARE(opened_while_open, (QStringList{"https://www.quorvane.example/tavro/",
                                             "mailto:support@quorvane.example"}));
    QVERIFY(still_open);
    // No modal window may remain, and the main window must get activation back, which QTRY_VERIFY
    // waits for.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(desk.window->isActiveWindow());
  }

  // The links are shown whole however large the desktop's font, and the libraries the
  // program is built on are named with their licences.
  void showsItsLinksWholeAndTheLibrariesWithTheirLicences_data() {
    // 0 points leaves the desktop's font unchanged.
    QTest::addColumn<int>("points");
    QTest::newRow("default font") << 0;
    QTest::newRow("large font") << 16;
  }
  void showsItsLinksWholeAndTheLibrariesWithTheirLicences() {
    QFETCH(int, points);
    const QFont before = QApplication::font();
    if (points > 0) {
      QFont large = before;
      large.setPointSize(points);
      // The font is changed before the window is built and restored right after, so only its
      // construction sees the larger size.
      QApplication::setFont(large);
    }
    ScriptedPrompts prompts;
    AboutWindow about(nullptr, prompts);
    QApplication::setFont(before);
    about.show();
    for (const int id : {365, 366}) {
      QLabel* link = Control<QLabel>(&about, id);
      // Each link must be at least as wide as its text needs and lie fully inside the window.
      QVERIFY(link->width() >= link->sizeHint().width());
      QVERIFY(about.rect().contains(link->geometry()));
    }
    auto* libraries = about.findChild<QTreeWidget*>("LibraryList");
    QVERIFY(libraries != nullptr);
    QStringList names, licences;
    for (int i = 0; i < libraries->topLevelItemCount(); ++i) {
      // Only the first word of the name column is compared, since the Qt row carries a version
      // after it.
      names << libraries->topLevelItem(i)->text(0).section(' ', 0, 0);
      licences << libraries->topLevelItem(i)->text(1);
    }
    QCOMPARE(names, (QStringList{"Qt", "FreeImage", "libarchive", "libjpeg-turbo", "libpng", "zlib",
                                 "astcenc"}));
    QCOMPARE(licences[0], QString("LGPL-3.0-only"));
    QCOMPARE(licences[6], QString("Apache-2.0"));
    // The Qt version shown must be the one running.
    QVERIFY(libraries->topLevelItem(0)->text(0).startsWith(QString("Qt ") + qVersion()));
    QVERIFY(about.rect().contains(libraries->geometry()));
    QVERIFY(about.rect().contains(Control<QPushButton>(&about, 370)->geometry()));
  }

  void closesWithReturnEscapeOkAndTheCloseBox_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
  }
  void closesWithReturnEscapeOkAndTheCloseBox() {
    QFETCH(QString, way);
    Desk desk;
    QVERIFY(desk.active);
    bool main_window_blocked = false;
    WhenModal(desk.window.get(), [&](QWidget* modal) {
      // Window number 8 with the main window as parent marks the About window as the main window's
      // modal child.
      main_window_blocked = QApplication::activeModalWidget() == modal &&
                            modal->property("windowNumber").toInt() == 8 &&
                            modal->parentWidget() == desk.window.get();
      if (way == "Return") QTest::keyClick(modal, Qt::Key_Return);
      if (way == "Escape") QTest::keyClick(modal, Qt::Key_Escape);
      if (way == "close box") modal->close();
      return true;
    });

    desk.window->RunCommand(kCommandAbout);

    QVERIFY(main_window_blocked);
    // No way of closing may open a document.
    QVERIFY(desk.prompts.opened_documents.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(desk.window->isActiveWindow());
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::AboutWindowTest)
#include "about_window_qtest.moc"
