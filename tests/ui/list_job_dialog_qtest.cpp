// The progress dialog of imports and exports: the bar, the stop question, the status text.
#include <QProgressBar>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "ui/list_job_dialog.h"

namespace tavrosine {

// Drives a ListJobDialog whose job pauses itself partway, so the stop question can be answered
// both ways.
class ListJobDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void closingAsksWhetherToStop_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("yes") << true << QString("Import stopped");
    QTest::newRow("no") << false << QString("Import complete, new files added: 5");
  }
  void closingAsksWhetherToStop() {
    QFETCH(bool, answer);
    QFETCH(QString, status);
    BatchCounters counters;
    ScriptedPrompts prompts;
    // The one scripted answer goes to the stop question: true stops the job, false lets it go on.
    prompts.answers = {answer};
    // Five items; the job holds after the second, as if the user pressed the close box then.
    ListJob job{"Import Progress",
                5,
                "Ask break import",
                "Import complete",
                "Import is not complete",
                [](BatchCounters& c) {
                  // Each step first waits while paused and leaves once running is false; pausing
                  // after item 2 holds the bar at 2 while the test closes the dialog.
                  int done = 0;
                  for (int item = 1; item <= 5; ++item) {
                    c.WaitWhilePaused();
                    if (!c.running) break;
                    c.SetProgress(item, "");
                    ++done;
                    if (item == 2) c.Pause();
                  }
                  c.AddResult(done);
                }};
    ListJobDialog dialog(nullptr, counters, prompts, std::move(job), {});
    int bar_at_question = -1;
    // Fires only once the bar reads 2, that is after the pause; closing the dialog then raises the
    // stop question.
    testing::WhenModal(&dialog, [&](QWidget* modal) {
      auto* bar = modal->findChild<QProgressBar*>("ProgressBar");
      if (bar == nullptr || bar->value() != 2) return false;
      bar_at_question = bar->value();
      modal->close();
      return true;
    });
    // Run returns only when the job has ended, either stopped or finished.
    const ListJobOutcome outcome = dialog.Run();

    QCOMPARE(bar_at_question, 2);
    QCOMPARE(dialog.windowTitle(), QString("Importing"));
    QCOMPARE(prompts.questions.size(), size_t{1});
    QCOMPARE(prompts.questions[0].text, QString("Do you want to break the import?"));
    QCOMPARE(outcome.stopped, answer);
    // With yes the job breaks after two items and reports 2; with no it resumes and reports all 5,
    // and each case has its own status text.
    QCOMPARE(outcome.result, answer ? 2 : 5);
    QCOMPARE(outcome.status_text, status);
    QCOMPARE(dialog.findChild<QProgressBar*>("ProgressBar")->value(), answer ? 2 : 5);
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::ListJobDialogTest)
#include "list_job_dialog_qtest.moc"
