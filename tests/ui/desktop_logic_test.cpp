// Rules of the desktop front end that need no window.
#include <gtest/gtest.h>

#include <QApplication>

#include "settings/output_folder_history.h"
#include "support/temp_dir.h"
#include "ui/absolute_paths.h"
#include "ui/commands.h"
#include "ui/conversion_dialog.h"
#include "ui/gui_conversion_checks.h"
#include "ui/main_layout.h"
#include "ui/path_elision.h"
#include "ui/themes/theme_config.h"
#include "ui/user_prompts.h"
#include "ui/window_geometry.h"

namespace tavrosine {
namespace {

TEST(MainLayoutTest, PlacesControlsByTheWindowSize) {
  // The file list is 670 wide because 10 + 670 + 10 + 100 + 10 = 800: gaps on three sides plus the
  // 100-pixel Convert button at x 690.
  const MainLayout large = LayoutMainWindow({800, 600, 20, 40, 22});  // H = 518
  EXPECT_EQ(large.content_panel, QRect(0, 40, 800, 508));
  EXPECT_EQ(large.file_list, QRect(10, 10, 670, 409));
  EXPECT_EQ(large.file_list_column_width, 640);
  EXPECT_EQ(large.output_folder_label, QRect(10, 424, 380, 20));
  EXPECT_EQ(large.output_folder_box.topLeft(), QPoint(10, 439));
  EXPECT_EQ(large.output_folder_box.width(), 670);
  EXPECT_EQ(large.output_folder_button, QRect(686, 438, 24, 24));
  EXPECT_EQ(large.output_format_box.topLeft(), QPoint(10, 479));
  EXPECT_EQ(large.format_options_button, QRect(686, 478, 24, 24));
  EXPECT_EQ(large.convert_button, QRect(690, 10, 100, 100));

  // At 510 wide the list shrinks to 380 (510 − 130) and Convert moves to 400 (510 − 110). No
  // preview is laid out.
  const MainLayout smallest = LayoutMainWindow({510, 330, 20, 40, 22});
  EXPECT_EQ(smallest.file_list.width(), 380);
  EXPECT_EQ(smallest.convert_button.x(), 400);
  EXPECT_TRUE(smallest.preview.isEmpty());

  // A 300-pixel preview at the right leaves the rest as it is in a window 300 pixels narrower.
  const MainLayout with_preview = LayoutMainWindow({1100, 600, 20, 40, 22, 300});
  EXPECT_EQ(with_preview.content_panel, QRect(0, 40, 1100, 508));
  EXPECT_EQ(with_preview.file_list, large.file_list);
  EXPECT_EQ(with_preview.convert_button, large.convert_button);
  EXPECT_EQ(with_preview.format_options_button, large.format_options_button);
  // The preview takes the window's last 300 pixels from x 800, 290 wide after its 10-pixel gap.
  EXPECT_EQ(with_preview.preview, QRect(800, 10, 290, 488));
}

TEST(MainLayoutTest, TheFileNameKeepsMostOfTheListWidth) {
  const std::array<int, 3> natural = {110, 90, 80};  // format, size, status
  // Wide enough: every column as wide as it wants, the file name the rest.
  EXPECT_EQ(ListColumnWidths(640, natural), (std::array<int, 4>{360, 110, 90, 80}));
  // At the smallest window the three give up width in proportion; the name keeps 40 %.
  EXPECT_EQ(ListColumnWidths(350, natural), (std::array<int, 4>{141, 82, 67, 60}));
  EXPECT_EQ(ListColumnWidths(0, natural), (std::array<int, 4>{0, 0, 0, 0}));
  // Whatever the total, the four widths add up to it exactly.
  for (const int total : {200, 350, 509, 640, 1500}) {
    const std::array<int, 4> widths = ListColumnWidths(total, natural);
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3], total) << total;
  }
}

TEST(PathElisionTest, TheFoldersGiveWayBeforeTheFileName) {
  const QFontMetrics metrics(QApplication::font());
  const QString path = "/home/ann/Game Mods/Skyrim/Data/textures/landscape/rock_diffuse.dds";
  const int name_width = metrics.horizontalAdvance("…/rock_diffuse.dds");
  struct Case {
    int width;
    QString shown;
  };
  const QString whole = path;
  // At the full width the path is shown whole. Narrower, the inner folders give way to "…" first,
  // then all folders, leaving "…/" and the name.
  for (const Case& c : {Case{metrics.horizontalAdvance(path), whole},
                        Case{metrics.horizontalAdvance("/home/ann/…/rock_diffuse.dds"),
                             "/home/ann/…/rock_diffuse.dds"},
                        Case{name_width, "…/rock_diffuse.dds"}}) {
    EXPECT_EQ(ElideFolders(path, metrics, c.width), c.shown) << c.width;
  }
  // Narrower than the name: the name itself loses its middle, and never exceeds the room.
  const QString squeezed = ElideFolders(path, metrics, name_width / 2);
  EXPECT_TRUE(squeezed.contains(QChar(0x2026))) << squeezed.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(squeezed), name_width / 2);
  // A name with no folder is returned whole when it fits.
  EXPECT_EQ(ElideFolders("no-folder-at-all.dds", metrics, 1000), "no-folder-at-all.dds");
}

TEST(ShortenMiddleTest, KeepsBothEndsOfALongPath) {
  const QString path = QString(60, 'a') + QString(60, 'b');
  // 120 characters become 18 + "..." + 18 = 39, keeping both ends within the limit of 40.
  EXPECT_EQ(ShortenMiddle(path, 40), QString(18, 'a') + "..." + QString(18, 'b'));
  EXPECT_EQ(ShortenMiddle("short", 40), "short");
  // Short or empty input is returned unchanged.
  EXPECT_EQ(ShortenMiddle("", 2), "");
}

TEST(QtFileFilterTest, TranslatesBarSeparatedFilters) {
  // Bars alternate description and patterns: semicolons become spaces, "*.*" becomes "*", and a
  // trailing empty bar adds no filter.
  EXPECT_EQ(QtFileFilter("Text Files|*.txt;*.lst|All Files (*.*)|*.*"),
            "Text Files (*.txt *.lst);;All Files (*)");
  EXPECT_EQ(QtFileFilter("All Supported Files|*.dds|DirectDraw Surface File|*.dds|"),
            "All Supported Files (*.dds);;DirectDraw Surface File (*.dds)");
}

TEST(WindowPlacementTest, MaximisedKeepsTheNormalSizeAndMinimisedChangesNothing) {
  ConversionSettings before;
  before.window_x = 1;
  before.window_y = 2;
  before.window_width = 600;
  before.window_height = 400;

  ConversionSettings maximised = before;
  // Maximised sets only the flag; the saved normal position and size stay as they were.
  RecordWindowPlacement(maximised, {WindowShow::kMaximized, 0, 0, 1920, 1080});
  EXPECT_EQ(maximised.is_maximized, 1);
  EXPECT_EQ(maximised.window_width, 600);
  EXPECT_EQ(maximised.window_x, 1);

  ConversionSettings minimised = before;
  minimised.is_maximized = 1;
  // Minimised changes nothing, not even the maximised flag.
  RecordWindowPlacement(minimised, {WindowShow::kMinimized, 5, 5, 10, 10});
  EXPECT_EQ(minimised.is_maximized, 1);
  EXPECT_EQ(minimised.window_height, 400);
  EXPECT_EQ(minimised.window_y, 2);

  ConversionSettings normal = before;
  normal.is_maximized = 1;
  // A normal window stores all four values and clears the flag.
  RecordWindowPlacement(normal, {WindowShow::kNormal, 30, 40, 700, 500});
  EXPECT_EQ(normal.is_maximized, 0);
  EXPECT_EQ(std::tie(normal.window_x, normal.window_y, normal.window_width, normal.window_height),
            std::make_tuple(30, 40, 700, 500));
}

TEST(WindowPlacementTest, DefaultPositionCentresTheDefaultWindowWhereItFits) {
  struct Case {
    int desktop_width, desktop_height, x, y;
  };
  // The centred values match a 510×330 window: (1920 − 510) / 2 = 705 and (1080 − 330) / 2 = 375.
  // Where the desktop leaves no room on an axis (510 leaves 0, 400 less), that axis falls back to
  // 100.
  for (const Case& c : {Case{1920, 1080, 705, 375}, Case{1021, 661, 255, 165},
                        Case{510, 330, 100, 100}, Case{400, 1000, 100, 335}}) {
    ConversionSettings settings;
    settings.window_width = 900;  // the default size counts, not the last one
    PlaceWindowAtDefault(settings, c.desktop_width, c.desktop_height);
    EXPECT_EQ(std::make_pair(settings.window_x, settings.window_y), std::make_pair(c.x, c.y))
        << c.desktop_width << "x" << c.desktop_height;
  }
}

TEST(WindowPlacementTest, RestoredGeometryIsClampedToTheScreenItFallsOn) {
  constexpr int kHuge = 2147483647;
  const QSize minimum(510, 330);
  const QMargins frame(0, 30, 0, 0);
  // A laptop panel at 2x (1920x1080 device pixels, a 28-pixel panel on top) and an external
  // screen at 1x to its right, in device-independent pixels.
  const QList<QRect> screens = {QRect(0, 28, 960, 512), QRect(960, 0, 1920, 1200)};
  struct Saved {
    int x, y, width, height;  // frame position, inner size: the settings' values
  };
  struct Case {
    const char* what;
    Saved saved;
    QPoint position;
    QSize size;
  };
  // clang-format off
  const Case cases[] = {
      {"fits as saved",                {100, 100, 600, 400},         {100, 100},  {600, 400}},
      {"saved on the larger screen",   {1500, 700, 600, 400},        {1500, 700}, {600, 400}},
      {"at 1x on the panel, now 2x",   {300, 300, 800, 600},         {160, 28},   {800, 482}},
      {"partly off the panel's right", {500, 100, 600, 400},         {360, 100},  {600, 400}},
      {"beyond every screen",          {5000, 5000, 600, 400},       {360, 110},  {600, 400}},
      {"above and left of all",        {-3000, -3000, 600, 400},     {0, 28},     {600, 400}},
      {"larger than the big screen",   {900, -50, 4000, 3000},       {960, 0},    {1920, 1170}},
      {"smaller than the minimum",     {10, 40, 100, 100},           {10, 40},    {510, 330}},
      {"damaged: X and Width",         {kHuge, 100, kHuge, 400},     {0, 100},    {960, 400}},
      {"damaged: Y and Height",        {100, kHuge, 600, kHuge},     {100, 28},   {600, 482}},
      {"damaged: most negative",       {-kHuge - 1, -kHuge - 1, 600, 400}, {0, 28}, {600, 400}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Positions on no screen, and the damaged ones, land on the panel. Sums such as kHuge plus a
    // width must not overflow into a wrong place.
    const RestoredGeometry placed = ClampToScreens(c.saved.x, c.saved.y, c.saved.width,
                                                   c.saved.height, minimum, frame, screens, 0);
    EXPECT_EQ(placed.frame_position, c.position) << c.what;
    EXPECT_EQ(placed.inner_size, c.size) << c.what;
  }

  // With no screens known there is nothing to clamp to. Huge values are capped at 1 << 20, while 7
  // and 600 pass through as they are.
  const RestoredGeometry unknown = ClampToScreens(kHuge, 7, 600, kHuge, minimum, frame, {}, 0);
  EXPECT_EQ(unknown.frame_position, QPoint(1 << 20, 7));
  EXPECT_EQ(unknown.inner_size, QSize(600, 1 << 20));
}

TEST(AbsolutePathsTest, RelativeOutputFoldersOfOlderSettingsAreTakenFromTheStartFolder) {
  ConversionSettings settings;
  settings.recent_out_folders = "converted/\t/srv/jpg/\t ../shots/ \t.";
  // Relative entries are joined to the start folder; "..", surrounding spaces and "." are
  // resolved. Absolute entries are kept, and every entry ends with a separator.
  MakeOutputFoldersAbsolute(settings, "/home/ann/mods/");
  EXPECT_EQ(settings.recent_out_folders,
            "/home/ann/mods/converted/\t/srv/jpg/\t/home/ann/shots/\t/home/ann/mods/");
  // Stored absolute, they mean the same from any other folder.
  MakeOutputFoldersAbsolute(settings, "/elsewhere/");
  EXPECT_EQ(HistoryEntry(settings.recent_out_folders, 0), "/home/ann/mods/converted/");

  ConversionSettings empty;
  MakeOutputFoldersAbsolute(empty, "/home/ann/mods/");
  EXPECT_EQ(empty.recent_out_folders, "");

  // Input files get the same treatment: a space in a name is kept, and an absolute path is left
  // alone.
  EXPECT_EQ(AbsolutePaths({"sky hdr.dds", "/abs.dds"}, "/home/ann/"),
            (QStringList{"/home/ann/sky hdr.dds", "/abs.dds"}));
}

TEST(CommandsTest, EveryMenuItemIsACommandAndIconSizesFollowTheSetting) {
  // Every item other than a separator must find its command; 15 is not a command.
  for (const MenuRow& menu : MenuBarLayout()) {
    for (const int item : menu.items) {
      if (item != kMenuSeparator) {
        EXPECT_NE(FindCommand(item), nullptr) << item;
      }
    }
  }
  EXPECT_EQ(FindCommand(kCommandDelete)->shortcut, "Ctrl+Del");
  EXPECT_EQ(FindCommand(15), nullptr);
  // Settings 0 to 4 give 16, 24, 32, 48 and 64 pixels. Values outside that range, such as 5 and
  // −1, give 16.
  const std::pair<int, int> sizes[] = {{0, 16}, {1, 24}, {2, 32}, {3, 48},
                                       {4, 64}, {5, 16}, {-1, 16}};
  for (const auto& [ui_size, pixels] : sizes) EXPECT_EQ(IconSize(ui_size), pixels);
}

TEST(GuiConversionChecksTest, ReportsTheFirstProblemInOrder) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    bool empty_list;
    std::string folder;
    void (*tweak)(ConversionSettings&);
    std::string key;
    bool marks_stopped;
  };
  const std::string good = dir.Folder();
  // Each case fixes everything checked before it, so only its own problem remains. The width case
  // sets a height, and the height case a width.
  const Case cases[] = {
      {"empty list", true, good, [](ConversionSettings&) {}, "Empty input files", true},
      {"no folder", false, "", [](ConversionSettings&) {}, "Empty output folder", true},
      {"missing folder", false, good + "nope", [](ConversionSettings&) {}, "Invalid output folder",
       true},
      {"width 0", false, good,
       [](ConversionSettings& s) {
         s.do_resize = 1;
         s.height = 5;
       },
       "Invalid width", true},
      {"height 0", false, good,
       [](ConversionSettings& s) {
         s.do_resize = 1;
         s.width = 5;
       },
       "Invalid height", true},
      {"no picture", false, good,
       [](ConversionSettings& s) { s.do_watermark = watermark_type::kImage; },
       "Empty watermark image", false},
      {"missing picture", false, good,
       [](ConversionSettings& s) {
         s.do_watermark = watermark_type::kImage;
         s.wm_image = "/no/such.png";
       },
       "Invalid watermark image", false},
  };
  for (const Case& c : cases) {
    ConversionSettings settings;
    c.tweak(settings);
    JobState job;
    job.output_folder = c.folder;
    std::shared_ptr<const WatermarkFont> font;
    const auto failure = CheckGuiConversion(settings, job, c.empty_list, font);
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->message_key, c.key) << c.name;
    EXPECT_EQ(failure->marks_stopped, c.marks_stopped) << c.name;
  }

  ConversionSettings resize_off;
  resize_off.width = 0;
  JobState job;
  // A folder without its trailing separator passes. The check appends the separator to the job's
  // folder for the run.
  job.output_folder = good.substr(0, good.size() - 1);
  std::shared_ptr<const WatermarkFont> font;
  EXPECT_FALSE(CheckGuiConversion(resize_off, job, false, font).has_value());
  EXPECT_EQ(job.output_folder, good);  // the separator is appended for the run
}

}  // namespace
}  // namespace tavrosine
