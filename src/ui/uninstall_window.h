#pragma once

#include <QDialog>

class QCheckBox;

namespace tavrosine {

class UserPrompts;

// Window 10, the only window of an uninstall run: a check box offering the vendor's
// uninstall page, and Next.
class UninstallWindow : public QDialog {
 public:
  explicit UninstallWindow(UserPrompts& prompts);

 private:
  void Next();

  UserPrompts& prompts_;
  QCheckBox* visit_box_;
};

// Shows the uninstall window centred on the screen until Next or a close request ends it;
// Next with the box checked opens the uninstall page first. Returns the exit code, 0.
int RunUninstallPage(UserPrompts& prompts);

}  // namespace tavrosine
