#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

namespace tavrosine {

enum class PictureMap { kButtons, kMenuIcons, kToolbarIcons };

// The pictures of the interface by name: the large buttons ("Convert", "InFiles",
// "InFolder"), the menu icons and the toolbar icons. Each starts as the built-in picture and
// is replaced by name when a theme is loaded.
class PictureMaps {
 public:
  PictureMaps();

  // A null icon for a name the map does not hold.
  QIcon ButtonImage(const QString& name) const;
  QIcon MenuIcon(const QString& name) const;
  QIcon ToolbarIcon(const QString& name) const;

  // The names a map holds, which are also the keys of its theme.cfg section.
  static const QStringList& Names(PictureMap map);

  // A name the map does not hold is ignored.
  void Replace(PictureMap map, const QString& name, const QIcon& picture);

 private:
  using Table = std::map<QString, QIcon>;
  QIcon Find(PictureMap map, const QString& name) const;

  std::array<Table, 3> tables_;
};

}  // namespace tavrosine
