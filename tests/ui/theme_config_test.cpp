/*
 * Table-driven checks of ThemeConfigValue, which finds a key's value within a section of theme.cfg
 * text, and of ThemePictureEntry, which turns an icon value and a size into an archive entry name.
 */
#include "ui/themes/theme_config.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

TEST(ThemeConfigTest, FindsValuesAsThemeFilesAreRead) {
  struct Case {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* value;
  };
  // An empty expected value means nothing is found. Together the cases fix the lookup rules: only
  // CR LF ends a line; section and key match in any case; blanks around the value are trimmed; the
  // value stops at a second equals sign; and the key matches as a prefix, so New finds NewFolder
  // when that line comes first.
  const Case cases[] = {
      {"plain", "[Icons]\r\nNew=new\r\n", "Icons", "New", "new"},
      {"section and key in any case, blanks trimmed", "[THEME]\r\nNAME = \tBlue Sky \t\r\n",
       "Theme", "name", "Blue Sky"},
      {"a longer key that comes first matches", "[Icons]\r\nNewFolder=folder\r\nNew=new\r\n",
       "Icons", "New", "folder"},
      {"only up to a second equals sign", "[Theme]\r\nName=Blue=Sky\r\n", "Theme", "Name", "Blue"},
      {"the last line needs no line end", "[Theme]\r\nName=End", "Theme", "Name", "End"},
      {"the other section's key", "[Icons]\r\nNew=new\r\n[Buttons]\r\nConvert=c\r\n", "Buttons",
       "New", ""},
      {"missing section", "[Icons]\r\nName=x\r\n", "Theme", "Name", ""},
      {"missing key", "[Theme]\r\nTitle=x\r\n", "Theme", "Name", ""},
      {"the section ends at the next bracket", "[Theme]\r\n[Icons]\r\nName=x\r\n", "Theme", "Name",
       ""},
      {"a key must start a line", "[Theme] Name=x\r\n", "Theme", "Name", ""},
      {"a line without equals sign", "[Theme]\r\nName\r\nName=x\r\n", "Theme", "Name", ""},
      {"bare line feeds are no line ends", "[Theme]\nName=x\n", "Theme", "Name", ""},
  };
  for (const Case& c : cases) {
    // c.what names the failing case in the test output.
    EXPECT_EQ(ThemeConfigValue(c.text, c.section, c.key), c.value) << c.what;
  }
}

TEST(ThemeConfigTest, PictureEntriesFollowTheValue) {
  struct Case {
    const char* value;
    int size;
    const char* entry;
  };
  // A value without ".png" gets "_<size>.png" appended, so "new" at 16 becomes "new_16.png". A
  // value containing ".png" in any case is used as it stands, even "new.pngx". A bare "png" has no
  // dot and is treated as a stem.
  const Case cases[] = {
      {"new", 16, "new_16.png"},
      {"convert", 32, "convert_32.png"},
      {"new.PNG", 16, "new.PNG"},
      {"pics/big.Png", 48, "pics/big.Png"},
      {"png", 24, "png_24.png"},
      {"new.pngx", 16, "new.pngx"},  // ".png" anywhere in it names the file itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThemePictureEntry(c.value, c.size), c.entry) << c.value << " at " << c.size;
  }
}

}  // namespace
}  // namespace tavrosine
