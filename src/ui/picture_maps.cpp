#include "ui/picture_maps.h"

#if __has_include("ui/builtin_pictures.h")
#include "ui/builtin_pictures.h"
#define TAVROSINE_HAS_PICTURES 1
#endif

namespace tavrosine {

QIcon PictureMaps::ButtonImage(const QString& name) const {
#ifdef TAVROSINE_HAS_PICTURES
  return QIcon(BuiltInButton(name, 64, 1.0));
#else
  (void)name;
  return {};
#endif
}

QIcon PictureMaps::MenuIcon(const QString& name) const {
#ifdef TAVROSINE_HAS_PICTURES
  return BuiltInIcon(name);
#else
  (void)name;
  return {};
#endif
}

QIcon PictureMaps::ToolbarIcon(const QString& name) const { return MenuIcon(name); }

}  // namespace tavrosine
