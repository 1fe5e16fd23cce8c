#include "ui/picture_maps.h"

#include "ui/builtin_pictures.h"

namespace tavrosine {

QIcon PictureMaps::ButtonImage(const QString& name) const {
  QIcon icon;
  for (const int size : {48, 64}) {
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(BuiltInButton(name, size, ratio));
  }
  return icon;
}

QIcon PictureMaps::MenuIcon(const QString& name) const { return BuiltInIcon(name); }

QIcon PictureMaps::ToolbarIcon(const QString& name) const { return BuiltInIcon(name); }

}  // namespace tavrosine
