/*
 * Shows a modal dialog with two captioned picture buttons. A click stores which button was pressed
 * and accepts; Ask returns that stored choice after exec ends. Closing the dialog any other way
 * leaves kNone.
 */
#include "ui/input_chooser.h"

#include <QLabel>
#include <QToolButton>

#include "ui/ui_text.h"

namespace tavrosine {
namespace {

QToolButton* PictureButton(QWidget* parent, const QIcon& icon, int x, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(48, 48));
  // Buttons are 80 pixels square; their 120-wide captions start 20 pixels further left, so both
  // are centred on the same x (30 + 40 = 10 + 60).
  button->setGeometry(x, 30, 80, 80);
  return button;
}

// The caption under a picture button is also what the button is called, for a screen reader
// and in its tooltip.
void Caption(QToolButton* button, const QString& text, int x) {
  auto* label = new QLabel(text, button->parentWidget());
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(x, 120, 120, 30);
  label->setBuddy(button);
  button->setToolTip(text);
  button->setAccessibleName(text);
}

}  // namespace

InputChooser::InputChooser(QWidget* owner, const PictureMaps& pictures) : QDialog(owner) {
  setObjectName("InputChooser");
  setProperty("windowNumber", 7);
  setWindowTitle(UiText("Menu", "Select Input Files"));
  setFixedSize(270, 160);
  setModal(true);
  QToolButton* files = PictureButton(this, pictures.ButtonImage("InFiles"), 30, "InFilesButton");
  QToolButton* folder =
      PictureButton(this, pictures.ButtonImage("InFolder"), 160, "InFolderButton");
  Caption(files, UiText("Menu", "Select Input File"), 10);
  Caption(folder, UiText("Menu", "Select Input Folder"), 140);
  connect(files, &QToolButton::clicked, this, [this] {
    choice_ = kFiles;
    accept();
  });
  connect(folder, &QToolButton::clicked, this, [this] {
    choice_ = kFolder;
    accept();
  });
  // The files button has the focus at start, so Space alone picks files.
  files->setFocus();
}

InputChooser::Choice InputChooser::Ask() {
  exec();
  return choice_;
}

}  // namespace tavrosine
