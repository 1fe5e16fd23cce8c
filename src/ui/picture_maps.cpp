/*
 * Holds three name-to-icon tables, one per PictureMap, in an array indexed by the enum's value.
 * The constructor fills the button table from the built-in button names, and fills the menu and
 * toolbar tables from the same built-in icon names, so those two start out identical. Replace then
 * overwrites a picture in place. Find, which backs the three getters, returns a null icon for any
 * name that was never filled.
 */
#include "ui/picture_maps.h"

#include "ui/builtin_pictures.h"

namespace tavrosine {
namespace {

// kButtons, kMenuIcons and kToolbarIcons become 0, 1 and 2, which are the three slots of tables_.
size_t Index(PictureMap map) { return static_cast<size_t>(map); }

}  // namespace

PictureMaps::PictureMaps() {
  // The built-in pictures stay vector icons, drawn afresh for whatever size a widget asks;
  // only theme pictures are bitmaps.
  for (const QString& name : Names(PictureMap::kButtons)) {
    tables_[Index(PictureMap::kButtons)][name] = BuiltInButtonIcon(name);
  }
  for (const QString& name : Names(PictureMap::kMenuIcons)) {
    tables_[Index(PictureMap::kMenuIcons)][name] = BuiltInIcon(name);
    tables_[Index(PictureMap::kToolbarIcons)][name] = BuiltInIcon(name);
  }
}

const QStringList& PictureMaps::Names(PictureMap map) {
  return map == PictureMap::kButtons ? BuiltInButtonNames() : BuiltInIconNames();
}

QIcon PictureMaps::Find(PictureMap map, const QString& name) const {
  const Table& table = tables_[Index(map)];
  const auto found = table.find(name);
  return found == table.end() ? QIcon() : found->second;
}

QIcon PictureMaps::ButtonImage(const QString& name) const {
  return Find(PictureMap::kButtons, name);
}

QIcon PictureMaps::MenuIcon(const QString& name) const {
  return Find(PictureMap::kMenuIcons, name);
}

QIcon PictureMaps::ToolbarIcon(const QString& name) const {
  return Find(PictureMap::kToolbarIcons, name);
}

void PictureMaps::Replace(PictureMap map, const QString& name, const QIcon& picture) {
  Table& table = tables_[Index(map)];
  const auto found = table.find(name);
  if (found != table.end()) found->second = picture;
}

}  // namespace tavrosine
