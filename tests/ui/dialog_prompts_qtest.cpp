// The real choosers behind the preferences' pickers.
#include <QCheckBox>
#include <QFontDialog>
#include <QtTest>

#include "support/modal_driver.h"
#include "ui/user_prompts.h"

namespace tavrosine {

using testing::WhenModal;

// Runs the real font chooser of DialogPrompts, once accepted and once cancelled, with a modal
// driver playing the user.
class DialogPromptsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theFontChooserOffersNoUnderlineOrStrikeOut_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }
  void theFontChooserOffersNoUnderlineOrStrikeOut() {
    QFETCH(bool, accept);
    QWidget owner;
    // Minus one marks a chooser that never showed, so the comparison with zero below fails if the
    // dialog never opened.
    int effects_shown = -1;
    // Acts only on a visible QFontDialog: it counts the check boxes the dialog would show, then
    // closes it with the row's answer.
    WhenModal(&owner, [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFontDialog*>(modal);
      if (dialog == nullptr || !dialog->isVisible()) return false;
      effects_shown = 0;
      for (const QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        effects_shown += box->isVisibleTo(dialog) ? 1 : 0;
      }
      accept ? dialog->accept() : dialog->reject();
      return true;
    });
    QFont initial("DejaVu Sans");
    initial.setPointSize(17);
    DialogPrompts prompts;
    const std::optional<QFont> chosen = prompts.ChooseFont(&owner, initial);
    QCOMPARE(effects_shown, 0);
    QCOMPARE(chosen.has_value(), accept);
    // Accepting without a change keeps the 17-point size of the initial font.
    if (chosen) QCOMPARE(chosen->pointSize(), 17);
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::DialogPromptsTest)
#include "dialog_prompts_qtest.moc"
