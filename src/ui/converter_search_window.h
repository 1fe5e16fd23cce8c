#pragma once

#include <QDialog>

class QLineEdit;

namespace tavrosine {

class UserPrompts;

// Window 6: two extensions, and the vendor's page of converters between them opened in the
// browser. Enter searches, Escape closes.
class ConverterSearchWindow : public QDialog {
 public:
  ConverterSearchWindow(QWidget* owner, UserPrompts& prompts);

 private:
  void Search();

  UserPrompts& prompts_;
  QLineEdit* from_field_;
  QLineEdit* to_field_;
};

// Shows the window over `owner`, which takes no input until the window closes and then has
// the focus again.
void ShowConverterSearch(QWidget* owner, UserPrompts& prompts);

}  // namespace tavrosine
