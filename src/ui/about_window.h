#pragma once

#include <QDialog>

namespace tavrosine {

class UserPrompts;

// Window 8: the banner, the title and notice lines, links to the vendor's web site and
// support mail, and OK. Return and Escape stand for OK.
class AboutWindow : public QDialog {
 public:
  AboutWindow(QWidget* owner, UserPrompts& prompts);
};

// Shows the window over `owner`, which takes no input until the window closes and then has
// the focus again.
void ShowAbout(QWidget* owner, UserPrompts& prompts);

}  // namespace tavrosine
