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
  button->setGeometry(x, 30, 80, 80);
  return button;
}

void Caption(QWidget* parent, const QString& text, int x) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(x, 120, 120, 30);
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
  Caption(this, UiText("Menu", "Select Input File"), 10);
  Caption(this, UiText("Menu", "Select Input Folder"), 140);
  connect(files, &QToolButton::clicked, this, [this] {
    choice_ = kFiles;
    accept();
  });
  connect(folder, &QToolButton::clicked, this, [this] {
    choice_ = kFolder;
    accept();
  });
  files->setFocus();
}

InputChooser::Choice InputChooser::Ask() {
  exec();
  return choice_;
}

}  // namespace tavrosine
