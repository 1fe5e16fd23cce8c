#pragma once

#include <QIcon>
#include <QString>

namespace tavrosine {

// The pictures of the interface by name: the large buttons ("Convert", "InFiles",
// "InFolder"), the menu icons and the toolbar icons. Built-in pictures until a theme
// replaces them.
class PictureMaps {
 public:
  QIcon ButtonImage(const QString& name) const;
  QIcon MenuIcon(const QString& name) const;
  QIcon ToolbarIcon(const QString& name) const;
};

}  // namespace tavrosine
