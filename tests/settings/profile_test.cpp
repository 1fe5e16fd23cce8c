/*
 * Checks IniFile parsing and ApplyProfile. ApplyProfile reads a profile and applies only its [cli]
 * group, whose lines are command-line options applied in file order.
 */
#include "settings/profile.h"

#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::TempDir;

TEST(IniFile, ReadsHandWrittenAndOldFiles) {
  // The input mixes a UTF-8 byte order mark with CRLF, bare LF and bare CR line ends. It also has
  // an unclosed group header, a key without "=", and tabs around "=". Group and key lookups ignore
  // case.
  const IniFile ini = IniFile::Parse(
      "\xEF\xBB\xBF\r\n  [Output]\r\n; comment\r\nJPG Quality = 80  \r\njpg quality=70\r\n"
      "Flag\n[Other\nKey\t=\t value\rEmpty=");
  EXPECT_EQ(ini.Value("output", "JPG QUALITY"), "80  ");  // first one counts, trailing kept
  EXPECT_EQ(ini.Value("Output", "Flag"), "");
  EXPECT_EQ(ini.Value("Other", "Key"), "value");
  EXPECT_EQ(ini.Value("Other", "Empty"), "");
  EXPECT_FALSE(ini.Value("Other", "Missing").has_value());
  // The group keeps all three entries: both quality lines and the bare Flag.
  EXPECT_EQ(ini.FindGroup("Output")->entries.size(), 3u);
}

TEST(IniFile, WithoutAByteOrderMarkBytesAreLatin1) {
  const IniFile ini = IniFile::Parse("[CLI]\n--WM-TEXT=caf\xE9\n");
  // Without the mark, byte E9 is read as Latin-1 é and stored as UTF-8 C3 A9.
  EXPECT_EQ(ini.Value("CLI", "--WM-TEXT"), "caf\xC3\xA9");
}

TEST(Profile, AppliesGroupCliInFileOrder) {
  TempDir dir;
  ConversionSettings settings;
  ResetSettingsToDefaults(settings, true);
  const std::string path = dir.Write(
      "p.ini",
      "[other]\n--jpg-quality=10\n[cli]\n--jpg-quality=70\n--jpg-quality=80\n--WM-TEXT=  Hi \n"
      "--FR-SOLID-OPACITY=5\n--WM-SOLID-OPACITY=128\n--INPUT=x.dds\n--invert=0\n");
  ASSERT_TRUE(ApplyProfile(path, settings));
  // The later of the two [cli] lines wins, and the [other] group has no effect.
  EXPECT_EQ(settings.jpg_quality, 80);
  EXPECT_EQ(settings.wm_text, "Hi");
  EXPECT_EQ(settings.do_watermark, watermark_type::kText);
  // fr_solid_opacity ends at 128, taken from the --WM-SOLID-OPACITY line rather than the 5 given
  // to its own key.
  EXPECT_EQ(settings.fr_solid_opacity, 128);
  EXPECT_EQ(settings.invert, 1);
}

TEST(Profile, MissingFileFailsAndAFileWithoutCliChangesNothing) {
  TempDir dir;
  ConversionSettings settings;
  // An empty path, a missing file and a folder all fail.
  EXPECT_FALSE(ApplyProfile("", settings));
  EXPECT_FALSE(ApplyProfile(dir.Folder() + "missing.ini", settings));
  EXPECT_FALSE(ApplyProfile(dir.Folder(), settings));
  EXPECT_TRUE(ApplyProfile(dir.Write("empty.ini", "[General]\nx=1\n"), settings));
  // A profile without [cli] still succeeds, and jpg_quality stays at 95.
  EXPECT_EQ(settings.jpg_quality, 95);
}

}  // namespace
}  // namespace tavrosine
