// Themes in the main window: what start-up loads, and what a theme or icon-size change
// shows after the preferences were saved.
#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "support/modal_driver.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"
#include "support/theme_fixtures.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "ui/themes/theme_config.h"
#include "ui/themes/theme_loader.h"

namespace tavrosine {
namespace {

using testing::CentreColor;
using testing::ConfigText;
using testing::SolidPng;
using testing::TempDir;
using testing::WhenModal;
using testing::ZipBytes;
using testing::ZipEntries;

constexpr int kButtonSide = 128;

enum Hue { kRed, kBlue };

// Every picture of a theme is one solid colour: the theme's hue, told apart by size.
QColor Shade(Hue hue, int size) {
  return hue == kRed ? QColor(255, size, 0) : QColor(0, size, 255);
}

// The theme has no 16-pixel "Help" picture, so that menu icon stays built-in while the
// toolbar's, from the same theme at the toolbar size, is themed.
std::string SolidTheme(Hue hue) {
  std::string config = ConfigText({"[Theme]", "Name=Solid", "", "[Buttons]"});
  ZipEntries entries;
  for (const QString& name : PictureMaps::Names(PictureMap::kButtons)) {
    const std::string file = name.toLower().toStdString() + "_button.png";
    config += ConfigText({name.toStdString() + "=" + file});
    entries.emplace_back(file, SolidPng(Shade(hue, kButtonSide), kButtonSide));
  }
  config += ConfigText({"", "[Icons]"});
  for (const QString& name : PictureMaps::Names(PictureMap::kMenuIcons)) {
    const std::string stem = name.toLower().toStdString();
    config += ConfigText({name.toStdString() + "=" + stem});
    for (const int size : {16, 24, 32, 48, 64}) {
      if (name == "Help" && size == 16) continue;
      entries.emplace_back(ThemePictureEntry(stem, size), SolidPng(Shade(hue, size), size));
    }
  }
  entries.emplace(entries.begin(), "theme.cfg", config);
  return ZipBytes(entries);
}

QColor CentreOf(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A main window started as the desktop starts it, with two themes installed.
struct ThemedDesk {
  TempDir gfx;
  ScriptedPrompts prompts;
  DesktopSession session;
  std::unique_ptr<MainWindow> window;

  ThemedDesk() {
    gfx.Write("blue.zip", SolidTheme(kBlue));
    gfx.Write("red.zip", SolidTheme(kRed));
    session.prompts = &prompts;
    ResetSettingsToDefaults(session.settings, false);
    session.settings.ui_theme = "red";
    session.themes = ScanThemes({gfx.Folder()});
    LoadTheme(session.themes, session.settings, session.pictures,
              {.buttons = true, .menu_icons = true, .toolbar_icons = true});
    window = std::make_unique<MainWindow>(session);
    window->Start();
    window->ShowSampleContent({"/images/a.dds"}, "/converted/");
  }

  template <typename T>
  T* Find(const char* name) const {
    return window->findChild<T*>(name);
  }
  QToolButton* ToolbarButton(const char* command) const {
    auto* toolbar = Find<QToolBar>("MainToolbar");
    for (QAction* action : toolbar->actions()) {
      if (action->objectName() == command) {
        return qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
      }
    }
    return nullptr;
  }
  QColor MenuIconColor(int command) const {
    return CentreColor(window->Action(command)->icon(), 16);
  }
  // The icon of the box's last entry (the output folder box starts with an empty one).
  QColor BoxIconColor(const char* box) const {
    const QComboBox* combo = Find<QComboBox>(box);
    return CentreColor(combo->itemIcon(combo->count() - 1), 16);
  }
  // The picture on the input chooser's first button, read while the chooser is open.
  QColor InputChooserColor() {
    QColor shown;
    WhenModal(window.get(), [&shown](QWidget* modal) {
      auto* button = modal->findChild<QToolButton*>("InFilesButton");
      if (button == nullptr || !button->isVisible()) return false;
      shown = CentreOf(button);
      modal->close();
      return true;
    });
    window->RunCommand(kCommandAdd);
    return shown;
  }

  // Every themed picture of the window shows `hue`; the toolbar at `toolbar_size` pixels.
  void ExpectTheme(Hue hue, int toolbar_size) {
    for (const CommandRow& row : Commands()) {
      // A check mark, not a picture, shows whether the preview is on.
      if (row.id == kCommandPreview) continue;
      if (row.id != kCommandHelp) QCOMPARE(MenuIconColor(row.id), Shade(hue, 16));
    }
    QVERIFY(MenuIconColor(kCommandHelp) != Shade(hue, 16));
    for (const char* command : {"New", "Add", "OutFolder", "Preferences", "Convert", "Help"}) {
      QToolButton* button = ToolbarButton(command);
      QVERIFY2(button != nullptr, command);
      QCOMPARE(button->iconSize(), QSize(toolbar_size, toolbar_size));
      QCOMPARE(CentreOf(button), Shade(hue, toolbar_size));
    }
    QCOMPARE(CentreOf(Find<QToolButton>("ConvertButton")), Shade(hue, kButtonSide));
    QCOMPARE(CentreOf(Find<QToolButton>("OutputFolderButton")), Shade(hue, 16));
    QCOMPARE(BoxIconColor("OutputFolderBox"), Shade(hue, 16));
    QCOMPARE(BoxIconColor("OutputFormatBox"), Shade(hue, 16));
    QCOMPARE(InputChooserColor(), Shade(hue, kButtonSide));
  }
};

}  // namespace

class ThemeReloadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithTheThemeInUse() {
    ThemedDesk desk;
    desk.ExpectTheme(kRed, 32);
  }

  void aNewThemeReplacesEveryPicture() {
    ThemedDesk desk;
    desk.session.settings.ui_theme = "blue";
    desk.window->ReapplyInterface(InterfaceReload::kAllPictures);
    desk.ExpectTheme(kBlue, 32);
  }

  void aNewIconSizeLoadsTheToolbarPicturesOfThatSize() {
    ThemedDesk desk;
    desk.session.settings.ui_size = 3;
    desk.window->ReapplyInterface(InterfaceReload::kToolbarIcons);
    QToolButton* button = desk.ToolbarButton("New");
    QVERIFY(button != nullptr);
    QCOMPARE(button->iconSize(), QSize(48, 48));
    QCOMPARE(CentreOf(button), Shade(kRed, 48));
    QCOMPARE(desk.MenuIconColor(kCommandNew), Shade(kRed, 16));
  }

  void aToolbarButtonRunsItsCommand() {
    ThemedDesk desk;
    desk.ToolbarButton("New")->click();  // New empties the list the sample filled
    QCOMPARE(desk.window->FileListRows(), QStringList{});
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::ThemeReloadTest)
#include "theme_reload_qtest.moc"
