#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace tavrosine {

class UserPrompts;

// Window 8: the banner, the title and notice lines, links to the vendor's web site and
// support mail, the libraries the program is built on with their licences, and OK. Return and
// Escape stand for OK.
class AboutWindow : public QDialog {
 public:
  AboutWindow(QWidget* owner, UserPrompts& prompts);
};

// A library the program is built on, as the About window and the manual name it.
struct LibraryNotice {
  QString name;     // with its version where the running program knows it
  QString licence;  // SPDX-style
};
std::vector<LibraryNotice> LibraryNotices();

// Shows the window over `owner`, which takes no input until the window closes and then has
// the focus again.
void ShowAbout(QWidget* owner, UserPrompts& prompts);

}  // namespace tavrosine
