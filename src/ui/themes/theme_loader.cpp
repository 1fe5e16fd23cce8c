#include "ui/themes/theme_loader.h"

#include <QPixmap>
#include <optional>

#include "platform/paths.h"
#include "ui/themes/theme_archive.h"
#include "ui/themes/theme_config.h"

namespace tavrosine {
namespace {

// The sizes a theme may draw an icon at; the ones besides the size a map asks for give a
// sharper source on scaled displays.
constexpr int kPictureSizes[] = {16, 24, 32, 48, 64};

std::string InstalledArchive(const ThemeList& list, const std::string& key) {
  const auto found = list.themes.find(key);
  if (found == list.themes.end() || !IsExistingFile(found->second.path)) return {};
  return found->second.path;
}

// The pictures of one archive, each decoded once: menu and toolbar icons share most entries.
class ThemePictures {
 public:
  explicit ThemePictures(const ThemeArchive& archive) : archive_(archive) {}

  // The picture a theme.cfg value names at `size`, with the same picture's other sizes when
  // the value follows the size naming; null when the archive lacks it.
  QIcon Picture(const std::string& value, int size) {
    const std::string primary = ThemePictureEntry(value, size);
    const std::optional<QPixmap> main = Decoded(primary);
    if (!main) return {};
    QIcon icon(*main);
    for (const int other : kPictureSizes) {
      const std::string entry = ThemePictureEntry(value, other);
      if (entry == primary) continue;
      if (const std::optional<QPixmap> extra = Decoded(entry)) icon.addPixmap(*extra);
    }
    return icon;
  }

 private:
  std::optional<QPixmap> Decoded(const std::string& entry) {
    const auto cached = decoded_.find(entry);
    if (cached != decoded_.end()) return cached->second;
    return decoded_[entry] = Decode(entry);
  }

  // Empty entries count as missing, like ones that are not there or are no PNG.
  std::optional<QPixmap> Decode(const std::string& entry) const {
    const auto listed = archive_.Entries().find(entry);
    if (listed == archive_.Entries().end() || listed->second <= 0) return std::nullopt;
    const std::optional<std::string> bytes = archive_.Read(entry);
    if (!bytes || bytes->empty()) return std::nullopt;
    QPixmap pixmap;
    if (!pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                             static_cast<uint>(bytes->size()), "PNG")) {
      return std::nullopt;
    }
    return pixmap;
  }

  const ThemeArchive& archive_;
  std::map<std::string, std::optional<QPixmap>> decoded_;
};

}  // namespace

void LoadTheme(const ThemeList& list, ConversionSettings& settings, PictureMaps& pictures,
               ThemeMaps maps) {
  std::string path = InstalledArchive(list, settings.ui_theme);
  if (path.empty() && !list.themes.empty()) {
    settings.ui_theme = list.last_entered;
    path = InstalledArchive(list, settings.ui_theme);
  }
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(path);
  if (!archive) return;
  const std::string config = archive->Read("theme.cfg").value_or("");
  ThemePictures theme(*archive);

  struct Load {
    bool wanted;
    PictureMap map;
    const char* section;
    int size;
  };
  const Load loads[] = {
      {maps.buttons, PictureMap::kButtons, "Buttons", 16},
      {maps.menu_icons, PictureMap::kMenuIcons, "Icons", 16},
      {maps.toolbar_icons, PictureMap::kToolbarIcons, "Icons", IconSize(settings.ui_size)},
  };
  for (const Load& load : loads) {
    if (!load.wanted) continue;
    for (const QString& name : PictureMaps::Names(load.map)) {
      const std::string value = ThemeConfigValue(config, load.section, name.toStdString());
      const QIcon picture = theme.Picture(value, load.size);
      if (!picture.isNull()) pictures.Replace(load.map, name, picture);
    }
  }
}

}  // namespace tavrosine
