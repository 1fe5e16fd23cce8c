/*
 * Tests LoadTheme, which fills the picture maps (buttons, menu icons and toolbar icons) from the
 * theme named in the settings. Each test installs archives in a temporary folder, scans it, loads
 * the theme, and then checks either the colour at the centre of the pictures or, through
 * Fingerprint, which pictures changed. The test themes draw each size in its own solid colour, so
 * the colour found shows which size of a picture was used. The parameterized test opens the themes
 * the build makes and checks that they are complete.
 */
#include "ui/themes/theme_loader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "support/temp_dir.h"
#include "support/theme_fixtures.h"
#include "ui/themes/theme_archive.h"
#include "ui/themes/theme_config.h"

// Colours in test output as #aarrggbb rather than bytes.
static void PrintTo(const QColor& colour, std::ostream* out) {
  *out << colour.name(QColor::HexArgb).toStdString();
}

namespace tavrosine {
namespace {

using testing::CentreColor;
using testing::ConfigText;
using testing::SolidPng;
using testing::TempDir;
using testing::ZipBytes;
using testing::ZipEntries;

const QColor kButtonColor(0, 0, 200);
// Each size has its own colour, so the colour at an icon's centre identifies the size that was
// drawn.
const std::map<int, QColor> kSizeColors = {{16, QColor(200, 0, 0)},
                                           {24, QColor(200, 100, 0)},
                                           {32, QColor(200, 200, 0)},
                                           {48, QColor(0, 200, 0)},
                                           {64, QColor(0, 200, 200)}};

// A theme drawing every icon in one colour per size and every button in kButtonColor, as
// theme files do: icons by stem, buttons by file name. `leave_out` names icons it lacks.
std::string SolidTheme(const QStringList& leave_out = {}) {
  std::string config =
      ConfigText({"[Theme]", "Name=Solid", "", "[Buttons]", "Convert=convert_button.png",
                  "InFiles=infiles_button.png", "InFolder=infolder_button.png", "", "[Icons]"});
  ZipEntries entries;
  for (const char* button : {"convert", "infiles", "infolder"}) {
    entries.emplace_back(std::string(button) + "_button.png", SolidPng(kButtonColor, 64));
  }
  // Every menu icon gets a key in [Icons]. Those in leave_out keep their key but have no picture
  // files.
  for (const QString& name : PictureMaps::Names(PictureMap::kMenuIcons)) {
    const std::string stem = name.toLower().toStdString();
    config += ConfigText({name.toStdString() + "=" + stem});
    if (leave_out.contains(name)) continue;
    for (const auto& [size, colour] : kSizeColors) {
      entries.emplace_back(ThemePictureEntry(stem, size), SolidPng(colour, size));
    }
  }
  // The config text is complete only after the loop, so theme.cfg is inserted at the front
  // afterwards.
  entries.emplace(entries.begin(), "theme.cfg", config);
  return ZipBytes(entries);
}

// A fingerprint of every picture of the maps: which picture each name holds now.
std::vector<qint64> Fingerprint(const PictureMaps& pictures) {
  std::vector<qint64> keys;
  for (const QString& name : PictureMaps::Names(PictureMap::kButtons)) {
    // The cache key changes when an icon holds a different picture, so comparing keys shows which
    // entries a load replaced.
    keys.push_back(pictures.ButtonImage(name).cacheKey());
  }
  // The layout is all buttons first, then a menu icon and a toolbar icon for each menu name in
  // turn. Tests index into this layout.
  for (const QString& name : PictureMaps::Names(PictureMap::kMenuIcons)) {
    keys.push_back(pictures.MenuIcon(name).cacheKey());
    keys.push_back(pictures.ToolbarIcon(name).cacheKey());
  }
  return keys;
}

struct Installed {
  TempDir dir;
  ThemeList list;
  ConversionSettings settings;
  PictureMaps pictures;

  // Writes each (file name, bytes) pair into the folder and scans it, so list holds what LoadTheme
  // will see. settings and pictures start at their defaults.
  explicit Installed(const std::vector<std::pair<std::string, std::string>>& archives) {
    for (const auto& [name, bytes] : archives) dir.Write(name, bytes);
    list = ScanThemes({dir.Folder()});
  }
  void Load(ThemeMaps maps) { LoadTheme(list, settings, pictures, maps); }
};

constexpr ThemeMaps kAll{.buttons = true, .menu_icons = true, .toolbar_icons = true};

TEST(LoadThemeTest, FillsEachMapFromItsSectionAtItsSize) {
  for (const int ui_size : {0, 3}) {
    // IconSize must give one of the sizes in kSizeColors for both UI sizes, or at() below throws.
    const int toolbar = IconSize(ui_size);
    Installed theme({{"handdrawn.zip", SolidTheme()}});
    theme.settings.ui_size = ui_size;
    theme.Load(kAll);
    for (const QString& name : PictureMaps::Names(PictureMap::kMenuIcons)) {
      // Menu icons are checked at 16 pixels. Toolbar icons are checked at the size that belongs to
      // the UI size.
      EXPECT_EQ(CentreColor(theme.pictures.MenuIcon(name), 16), kSizeColors.at(16))
          << name.toStdString();
      EXPECT_EQ(CentreColor(theme.pictures.ToolbarIcon(name), toolbar), kSizeColors.at(toolbar))
          << name.toStdString() << " at UI size " << ui_size;
    }
    for (const QString& name : PictureMaps::Names(PictureMap::kButtons)) {
      EXPECT_EQ(CentreColor(theme.pictures.ButtonImage(name), 64), kButtonColor)
          << name.toStdString();
    }
  }
}

TEST(LoadThemeTest, OtherSizesOfAPictureServeScaledDisplays) {
  Installed theme({{"handdrawn.zip", SolidTheme()}});
  theme.Load(kAll);
  // A 16-pixel menu icon on a 200 % display is drawn from the theme's 32-pixel picture.
  const QImage sharp = theme.pictures.MenuIcon("New").pixmap(QSize(16, 16), 2.0).toImage();
  EXPECT_EQ(sharp.size(), QSize(32, 32));
  EXPECT_EQ(sharp.pixelColor(16, 16), kSizeColors.at(32));
}

TEST(LoadThemeTest, OnlyTheChosenMapsChange) {
  Installed theme({{"handdrawn.zip", SolidTheme()}});
  const QIcon menu_before = theme.pictures.MenuIcon("New");
  const QIcon button_before = theme.pictures.ButtonImage("Convert");
  theme.settings.ui_size = 3;
  // Only the toolbar map is chosen. At UI size 3 the toolbar icon is read at 48 pixels, while the
  // menu and button pictures must keep their cache keys.
  theme.Load({.toolbar_icons = true});
  EXPECT_EQ(CentreColor(theme.pictures.ToolbarIcon("New"), 48), kSizeColors.at(48));
  EXPECT_EQ(theme.pictures.MenuIcon("New").cacheKey(), menu_before.cacheKey());
  EXPECT_EQ(theme.pictures.ButtonImage("Convert").cacheKey(), button_before.cacheKey());
}

TEST(LoadThemeTest, MissingEmptyOrBrokenPicturesKeepWhatWasThere) {
  // "Web" has no file, "Add" an empty one, "Copy" one that is no PNG, the rest no key at all.
  const std::string config = ConfigText({"[Icons]", "New=new", "Add=add", "Copy=copy", "Web=web"});
  Installed theme({{"handdrawn.zip", ZipBytes({{"theme.cfg", config},
                                               {"new_16.png", SolidPng(Qt::red, 16)},
                                               {"add_16.png", ""},
                                               {"copy_16.png", "not a PNG"}})}});
  const std::vector<qint64> before = Fingerprint(theme.pictures);
  theme.Load(kAll);
  EXPECT_EQ(CentreColor(theme.pictures.MenuIcon("New"), 16), QColor(Qt::red));
  // Only the 16-pixel menu icon "New" changed.
  const std::vector<qint64> after = Fingerprint(theme.pictures);
  ASSERT_EQ(after.size(), before.size());
  std::vector<size_t> changed;
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) changed.push_back(i);
  }
  // Buttons fill the first entries, so index buttons.size() is the menu icon of the first menu
  // name. The expectation holds when that name is New. Every other entry, including New's toolbar
  // icon, must stay as it was.
  const size_t new_menu_icon = PictureMaps::Names(PictureMap::kButtons).size();
  EXPECT_EQ(changed, std::vector<size_t>{new_menu_icon});
}

TEST(LoadThemeTest, AnUnreadableArchiveChangesNothing) {
  const std::string whole = SolidTheme();
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a zip", "[Theme]\r\nName=x\r\n"},
      {"cut short", whole.substr(0, whole.size() - 200)},
  };
  for (const auto& [what, bytes] : cases) {
    Installed theme({{"handdrawn.zip", bytes}});
    const std::vector<qint64> before = Fingerprint(theme.pictures);
    theme.Load(kAll);
    EXPECT_EQ(Fingerprint(theme.pictures), before) << what;
    // The chosen theme stays in the settings even though nothing could be loaded from it.
    EXPECT_EQ(theme.settings.ui_theme, "handdrawn") << what;
  }
}

TEST(LoadThemeTest, AThemeNotInstalledGivesWayToTheLastOneScanned) {
  auto one_color = [](QColor colour) {
    return ZipBytes(
        {{"theme.cfg", ConfigText({"[Icons]", "New=new"})}, {"new_16.png", SolidPng(colour, 16)}});
  };
  Installed theme({{"aqua.zip", one_color(Qt::cyan)}, {"berry.zip", one_color(Qt::magenta)}});
  // No key "gone" is installed. The load switches the setting to last_entered, which is berry
  // because berry comes after aqua by name, and loads berry's picture.
  theme.settings.ui_theme = "gone";
  theme.Load(kAll);
  EXPECT_EQ(theme.settings.ui_theme, "berry");
  EXPECT_EQ(CentreColor(theme.pictures.MenuIcon("New"), 16), QColor(Qt::magenta));

  Installed none({});
  none.settings.ui_theme = "gone";
  none.Load(kAll);
  // With no themes scanned, the setting stays as it was.
  EXPECT_EQ(none.settings.ui_theme, "gone");  // nothing to give way to
}

// The themes the build makes, as the program finds them beside itself.
class ShippedThemeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedThemeTest, HoldsEveryPictureAtEverySize) {
  const std::string path =
      std::string(TAVROSINE_BUILD_DIR "/share/tavrosine/gfx/") + GetParam() + ".zip";
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(path);
  ASSERT_TRUE(archive.has_value()) << path;
  EXPECT_NE(ThemeDisplayName(path, GetParam()), "");
  const std::string config = archive->Read("theme.cfg").value_or("");

  // An ASSERT inside the lambda returns only from the lambda, so a missing entry still lets the
  // loop go on to check the other pictures.
  auto expect_picture = [&](const std::string& entry, int side, const QString& name) {
    const std::optional<std::string> bytes = archive->Read(entry);
    ASSERT_TRUE(bytes.has_value()) << name.toStdString() << ": no " << entry;
    const QImage image = QImage::fromData(QByteArray::fromStdString(*bytes), "PNG");
    EXPECT_EQ(image.width(), side) << entry;
    EXPECT_EQ(image.height(), side) << entry;
  };
  for (const QString& name : PictureMaps::Names(PictureMap::kMenuIcons)) {
    const std::string value = ThemeConfigValue(config, "Icons", name.toStdString());
    ASSERT_NE(value, "") << name.toStdString();
    for (const int size : {16, 24, 32, 48, 64}) {
      // Each menu icon must exist at all five sizes, and each image must be exactly that many
      // pixels square.
      expect_picture(ThemePictureEntry(value, size), size, name);
    }
  }
  for (const QString& name : PictureMaps::Names(PictureMap::kButtons)) {
    const std::string value = ThemeConfigValue(config, "Buttons", name.toStdString());
    ASSERT_NE(value, "") << name.toStdString();
    // A button value that names a .png file is used as it stands, so the 16 passed here does not
    // decide the size. Each button image must be 128 × 128 pixels.
    expect_picture(ThemePictureEntry(value, 16), 128, name);
  }

  // Loaded, it replaces every built-in picture.
  ThemeList list = ScanThemes({TAVROSINE_BUILD_DIR "/share/tavrosine/gfx/"});
  ConversionSettings settings;
  settings.ui_theme = GetParam();
  PictureMaps pictures;
  const std::vector<qint64> built_in = Fingerprint(pictures);
  LoadTheme(list, settings, pictures, kAll);
  const std::vector<qint64> themed = Fingerprint(pictures);
  // Every entry must differ from the built-in one, so the theme leaves no default picture in
  // place.
  for (size_t i = 0; i < themed.size(); ++i) EXPECT_NE(themed[i], built_in[i]) << i;
}

// One run for each theme the build makes.
INSTANTIATE_TEST_SUITE_P(Build, ShippedThemeTest, ::testing::Values("handdrawn", "mono"));

}  // namespace
}  // namespace tavrosine
