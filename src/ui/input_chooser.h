#pragma once

#include <QDialog>

#include "ui/picture_maps.h"

namespace tavrosine {

// Window 7: asks whether to add files or a whole folder.
class InputChooser : public QDialog {
 public:
  enum Choice { kNone, kFiles, kFolder };

  InputChooser(QWidget* owner, const PictureMaps& pictures);
  Choice Ask();

 private:
  Choice choice_ = kNone;
};

}  // namespace tavrosine
