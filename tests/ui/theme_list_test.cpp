/*
 * Tests the theme list. ThemeArchive reads ZIP entries by exact name, enforces a per-entry size
 * limit and refuses anything that is not a whole archive in a regular file. ThemeDisplayName reads
 * a theme's name from the start of its theme.cfg. ScanThemes gathers archives from several
 * folders, with later folders winning. The chooser sorts and filters the result. ThemeFolders
 * orders the XDG data folders. Archives are built in memory with the fixture helpers and written
 * into temporary folders.
 */
#include "ui/themes/theme_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "support/temp_dir.h"
#include "support/theme_fixtures.h"
#include "ui/themes/theme_archive.h"

namespace tavrosine {
namespace {

using testing::ConfigText;
using testing::TempDir;
using testing::ZipBytes;

// A one-entry archive whose theme.cfg gives the theme its [Theme] Name.
std::string NamedTheme(const std::string& name) {
  return ZipBytes({{"theme.cfg", ConfigText({"[Theme]", "Name=" + name})}});
}

TEST(ThemeArchiveTest, ListsAndReadsEntriesByExactName) {
  TempDir dir;
  const std::string path =
      dir.Write("t.zip", ZipBytes({{"theme.cfg", "0123456789"}, {"empty.png", ""}}));
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(path);
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(archive->Entries().size(), 2u);
  // Entries maps each exact entry name to its uncompressed size in bytes.
  EXPECT_EQ(archive->Entries().at("theme.cfg"), 10);
  EXPECT_EQ(archive->Entries().at("empty.png"), 0);
  EXPECT_EQ(archive->Read("theme.cfg"), "0123456789");
  // ReadStart returns at most the first n bytes, here 4 of the 10.
  EXPECT_EQ(archive->ReadStart("theme.cfg", 4), "0123");
  // Entry names match case-sensitively.
  EXPECT_EQ(archive->Read("THEME.CFG"), std::nullopt);
}

// An entry that inflates past the limit (a ZIP bomb's way) is refused, never inflated whole;
// the entries beside it stay readable.
TEST(ThemeArchiveTest, AnEntryLargerThanTheLimitIsRefusedUninflated) {
  TempDir dir;
  // The bomb is one byte past the limit. The second entry is exactly kMaxEntryBytes long, which
  // shows that the limit itself is allowed.
  const std::string bomb(ThemeArchive::kMaxEntryBytes + 1, ';');
  const std::string path =
      dir.Write("t.zip", ZipBytes({{"theme.cfg", bomb},
                                   {"fits.cfg", std::string(ThemeArchive::kMaxEntryBytes, ';')}}));
  const std::optional<ThemeArchive> archive = ThemeArchive::Open(path);
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(archive->Read("theme.cfg"), std::nullopt);
  // ReadStart still reads the start of an entry that Read refuses.
  EXPECT_EQ(archive->ReadStart("theme.cfg", 3), ";;;");
  EXPECT_EQ(archive->Read("fits.cfg").value_or("").size(), ThemeArchive::kMaxEntryBytes);
}

TEST(ThemeArchiveTest, RefusesWhatIsNoWholeZipArchive) {
  TempDir dir;
  // Cutting this archive in half drops the central directory stored at its end.
  const std::string whole = ZipBytes({{"theme.cfg", std::string(4000, 'x')}, {"a.png", "png"}});
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "[Theme]\r\nName=Not a zip\r\n"},
      {"first half of a zip", whole.substr(0, whole.size() / 2)},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_FALSE(ThemeArchive::Open(dir.Write(std::string(what) + ".zip", bytes)).has_value())
        << what;
  }
  EXPECT_FALSE(ThemeArchive::Open(dir.Folder() + "missing.zip").has_value());
  // A folder path is refused too.
  EXPECT_FALSE(ThemeArchive::Open(dir.Folder()).has_value());
  // Not files to read whole: a device never ends, a FIFO never answers.
  EXPECT_FALSE(ThemeArchive::Open("/dev/zero").has_value());
  const std::string fifo = dir.Folder() + "fifo.zip";
  // mkfifo must succeed for this case to mean anything. If Open blocked waiting for a writer, the
  // test would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ThemeArchive::Open(fifo).has_value());
}

TEST(ThemeDisplayNameTest, ComesFromTheFirst255BytesOfThemeCfg) {
  TempDir dir;
  // Padding puts "Name=Blue Sky" across byte 255: only "Name=Blue" lies within it.
  const std::string head = "[Theme]\r\n";
  // head is 9 bytes and "\r\nName=Blue" is 11, so the padding is 255 − 9 − 11 = 235 bytes.
  // "Name=Blue" then ends exactly at byte 255.
  const std::string padding(255 - head.size() - std::string("\r\nName=Blue").size(), ';');
  struct Case {
    const char* what;
    std::string bytes;
    const char* name;
  };
  // An archive with no usable name gives "". A file that is not an archive at all falls back to
  // the key passed in.
  const Case cases[] = {
      {"named", NamedTheme("Blue Sky"), "Blue Sky"},
      {"name cut at byte 255", ZipBytes({{"theme.cfg", head + padding + "\r\nName=Blue Sky\r\n"}}),
       "Blue"},
      {"name beyond byte 255",
       ZipBytes({{"theme.cfg", head + std::string(300, ';') + "\r\nName=Far\r\n"}}), ""},
      {"no [Theme] section", ZipBytes({{"theme.cfg", ConfigText({"[Icons]", "New=new"})}}), ""},
      {"no theme.cfg", ZipBytes({{"new_16.png", "png"}}), ""},
      {"not an archive", "Name=Blue", "key"},
      {"empty file", "", "key"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThemeDisplayName(dir.Write(std::string(c.what) + ".zip", c.bytes), "key"), c.name)
        << c.what;
  }
  // A missing file falls back to the key as well.
  EXPECT_EQ(ThemeDisplayName(dir.Folder() + "missing.zip", "missing"), "missing");
}

TEST(ScanThemesTest, LaterFoldersWinAndTheLastArchiveIsRemembered) {
  TempDir shipped;
  TempDir user;
  shipped.Write("handdrawn.zip", NamedTheme("Shipped"));
  shipped.Write("zeta.zip", NamedTheme("Zeta"));
  shipped.Write("readme.txt", "not a theme");
  user.Write("folder.zip/theme.cfg", "a folder, not an archive");
  user.Write("handdrawn.zip", NamedTheme("Mine"));
  user.Write("Alpha.ZIP", NamedTheme("Alpha"));

  // The missing folder is skipped. folder.zip is a folder, not a file, and is not taken as a
  // theme. readme.txt lacks a .zip extension.
  const ThemeList list =
      ScanThemes({shipped.Folder(), shipped.Folder() + "missing/", user.Folder()});
  // The three keys are handdrawn, zeta and Alpha. A key is the file name without its extension,
  // and the extension matches in any case.
  ASSERT_EQ(list.themes.size(), 3u);
  // The user's folder is listed later, so its handdrawn.zip replaces the shipped one.
  EXPECT_EQ(list.themes.at("handdrawn").display_name, "Mine");
  EXPECT_EQ(list.themes.at("handdrawn").path, user.Folder() + "handdrawn.zip");
  EXPECT_EQ(list.themes.at("zeta").display_name, "Zeta");
  EXPECT_EQ(list.themes.at("Alpha").path, user.Folder() + "Alpha.ZIP");
  // Within a folder by name: "Alpha.ZIP" before "handdrawn.zip".
  EXPECT_EQ(list.last_entered, "handdrawn");

  EXPECT_TRUE(ScanThemes({shipped.Folder() + "missing/"}).themes.empty());
}

TEST(ScanThemesTest, ChooserSortsKeysIgnoringCaseAndLeavesOutUnnamedThemes) {
  TempDir dir;
  dir.Write("beta.zip", NamedTheme("Beta"));
  dir.Write("Delta.zip", NamedTheme("Delta"));
  dir.Write("alpha.zip", NamedTheme("Alpha"));
  dir.Write("gamma.zip", ZipBytes({{"theme.cfg", ConfigText({"[Icons]", "New=new"})}}));
  dir.Write("Charlie.zip", "damaged");  // shown by its key

  std::vector<std::string> shown;
  // gamma has a theme.cfg with no [Theme] name and is left out, while the damaged Charlie.zip
  // stays in under its key. Sorting ignores case, so Charlie falls between beta and Delta.
  for (const ThemeChoice& choice : ThemeChooserEntries(ScanThemes({dir.Folder()}))) {
    shown.push_back(choice.key + "=" + choice.name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"alpha=Alpha", "beta=Beta", "Charlie=Charlie",
                                             "Delta=Delta"}));
}

// Sets environment variables for one test and puts back what was there.
class ScopedEnvironment {
 public:
  // Records the old value, or that there was none, before overwriting it.
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    // Restores in reverse order, so a variable set twice ends with the value it had before the
    // first Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first, it->second->c_str(), 1);
      } else {
        unsetenv(it->first);
      }
    }
  }

 private:
  // Only the name pointers are kept, so each name must outlive this object. String literals do.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(ThemeFoldersTest, ShippedFoldersFromLeastPreferredThenTheUsersOwn) {
  ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", "/home/me/data");
  environment.Set("XDG_DATA_DIRS", "/first/share:/second/share:/home/me/data");
  environment.Set("TAVROSINE_DATA_DIR", "/override");
  // XDG_DATA_DIRS lists the most preferred folder first, so the result reverses it: /second, then
  // /first. The data home also appears in XDG_DATA_DIRS, yet it must come only once, last, after
  // the TAVROSINE_DATA_DIR override.
  const std::vector<std::string> folders = ThemeFolders();
  ASSERT_GE(folders.size(), 5u);
  EXPECT_EQ(folders[0], "/second/share/tavrosine/gfx/");
  EXPECT_EQ(folders[1], "/first/share/tavrosine/gfx/");
  EXPECT_EQ(folders[folders.size() - 2], "/override/gfx/");
  EXPECT_EQ(folders.back(), "/home/me/data/tavrosine/gfx/");
  EXPECT_EQ(std::count(folders.begin(), folders.end(), folders.back()), 1);
}

}  // namespace
}  // namespace tavrosine
