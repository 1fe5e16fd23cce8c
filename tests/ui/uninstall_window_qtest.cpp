// The uninstall page as -U runs it: the uninstall window alone, and what Next and the close
// box open.
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "ui/uninstall_window.h"

namespace tavrosine {

class UninstallWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row says whether the box is unticked first, and whether Next is clicked or the window is
  // closed. The last column lists the documents the prompts are expected to have opened.
  void nextOpensTheUninstallPageOnlyWhenChecked_data() {
    QTest::addColumn<bool>("uncheck");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("checked, Next")
        << false << true << QStringList{"https://www.quorvane.example/tavro/pro/uninstall.html"};
    QTest::newRow("unchecked, Next") << true << true << QStringList{};
    QTest::newRow("checked, closed") << false << false << QStringList{};
  }
  void nextOpensTheUninstallPageOnlyWhenChecked() {
    QFETCH(bool, uncheck);
    QFETCH(bool, next);
    QFETCH(QStringList, opened);
    ScriptedPrompts prompts;
    QObject driver;
    bool checked_at_start = false;
    bool alone_and_centred = false;
    QString title;
    // The handler reads the title, the box's starting state and the placement before it acts,
    // because clicking Next or closing ends the window.
    testing::WhenModal(&driver, [&](QWidget* modal) {
      auto* box = modal->findChild<QCheckBox*>("VisitUninstallPage");
      title = modal->windowTitle();
      checked_at_start = box->isChecked();
      const QPoint offset =
          modal->frameGeometry().center() - modal->screen()->availableGeometry().center();
      // Centred allows up to 2 pixels of Manhattan distance between the frame's centre and the
      // available area's centre, which absorbs rounding on odd sizes.
      alone_and_centred = modal->parentWidget() == nullptr && offset.manhattanLength() <= 2;
      if (uncheck) QTest::mouseClick(box, Qt::LeftButton);
      if (next) {
        QTest::mouseClick(modal->findChild<QPushButton*>("NextButton"), Qt::LeftButton);
      } else {
        modal->close();
      }
      return true;
    });

    // The page returns 0 however it ends, so only the opened documents tell the rows apart.
    QCOMPARE(RunUninstallPage(prompts), 0);

    QCOMPARE(title, QString("Uninstall"));
    QVERIFY(checked_at_start);
    QVERIFY(alone_and_centred);
    QCOMPARE(prompts.opened_documents, opened);
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::UninstallWindowTest)
#include "uninstall_window_qtest.moc"
