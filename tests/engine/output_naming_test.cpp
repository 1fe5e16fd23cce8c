/*
 * Checks how output file names and paths are built from a mask, a per-file context and the target
 * extension. It also checks how a path's extension is found and stripped. The File helper fills a
 * context with fixed values, so placeholders give known results. Each case table compares
 * BuildOutputFileName, BuildOutputPath, ExtensionPart or StripExtension against an expected
 * string.
 */
#include "engine/output_naming.h"

#include <gtest/gtest.h>

#include <cctype>

namespace tavrosine {
namespace {

// Fixes depth 24 and size 800×600, so the %bpp%, %width% and %height% cases expect 24, 800 and
// 600. Counter and random default to 1 and 42.
FileContext File(const std::string& input, int counter = 1, int random = 42) {
  FileContext file;
  file.input_file = input;
  file.counter = counter;
  file.random_number = random;
  file.target_depth = 24;
  file.output_width = 800;
  file.output_height = 600;
  return file;
}

// An empty mask is expected to give the same name as %filename%.%ext%. An unknown modifier such as
// [l] on %ext% stays as literal text. %n% and %rnd% are padded to five digits, so counter 1 gives
// 00001 and random 42 gives 00042.
TEST(OutputNaming, MaskExamples) {
  struct Case {
    const char* mask;
    const char* input;
    const char* name;
  } cases[] = {
      {"%filename%.%ext%", "/in/Photo.DDS", "Photo.jpg"},
      {"", "/in/Photo.DDS", "Photo.jpg"},
      {"%FILENAME%-%N%.%EXT[U]%", "/in/a.dds", "a-00001.JPG"},
      {"%filename[t]%.%ext%", "/in/hELLO wORLD.dds", "Hello world.jpg"},
      {"%filename[u]%_%filename[l]%.%ext[t]%", "/in/MiXed.dds", "MIXED_mixed.Jpg"},
      {"%width%x%height%_%bpp%.%ext%", "/in/a.dds", "800x600_24.jpg"},
      {"%filename%", "/in/a.dds", "a"},
      {"IMG_%n%.%ext%", "/in/a.dds", "img_00001.jpg"},
      {"%filename%.%ext[l]%", "/in/a.dds", "a.%ext[l]%"},
      {"%filename%.%ext%", "/in/photo.final.dds", "photo.final.jpg"},
      {"%filename%.%ext%", "/in/a%n%.dds", "a00001.jpg"},  // later placeholders see earlier values
      {"%rnd%", "/in/a.dds", "00042"},
      {"%filename[u]%.%ext%", "/in/straße.dds", "STRASSE.jpg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildOutputFileName(c.mask, File(c.input), "jpg"), c.name) << c.mask;
  }
}

// Counter 123456 has six digits and must come back whole. The last pair checks that 100000 and
// 10000 stay distinct rather than both being cut to five digits.
TEST(OutputNaming, NumbersArePaddedButNeverCut) {
  EXPECT_EQ(BuildOutputFileName("%n%", File("/a.dds", 123456), "jpg"), "123456");
  EXPECT_EQ(BuildOutputFileName("%n%", File("/a.dds", 100000), "jpg"),
            BuildOutputFileName("%n%", File("/a.dds", 100000), "jpg"));
  EXPECT_NE(BuildOutputFileName("%n%", File("/a.dds", 100000), "jpg"),
            BuildOutputFileName("%n%", File("/a.dds", 10000), "jpg"));
}

// tm_year counts from 1900 and tm_mon from 0, so these fields mean 2031-01-02 03:04:59. Each
// placeholder is expected zero-padded to two or four digits.
TEST(OutputNaming, DatePlaceholdersShowTheFilesOwnMoment) {
  FileContext file = File("/a.dds");
  file.local_time.tm_year = 2031 - 1900;
  file.local_time.tm_mon = 0;  // January
  file.local_time.tm_mday = 2;
  file.local_time.tm_hour = 3;
  file.local_time.tm_min = 4;
  file.local_time.tm_sec = 59;
  EXPECT_EQ(BuildOutputFileName("%yyyy%-%mm%-%dd% %hh%.%ii%.%ss%", file, "jpg"),
            "2031-01-02 03.04.59");
}

// sub_path is added after the output folder only when the flag is true. With false the file lands
// directly in /out/.
TEST(OutputNaming, SubFoldersOnlyWhenKept) {
  FileContext file = File("/in/2019/summer/a.dds");
  file.sub_path = "2019/summer/";
  EXPECT_EQ(BuildOutputPath("/out/", true, "", file, "jpg"), "/out/2019/summer/a.jpg");
  EXPECT_EQ(BuildOutputPath("/out/", false, "", file, "jpg"), "/out/a.jpg");
}

// The cases expect no extension when the last dot sits in a folder name, starts the file name or
// is followed by a space. In those cases StripExtension must return the path unchanged.
TEST(OutputNaming, ExtensionPartRules) {
  struct Case {
    const char* path;
    const char* extension;
    const char* stripped;
  } cases[] = {
      {"/a/b.dds", "dds", "/a/b"},         {"/a.b/c", "", "/a.b/c"},
      {"/a/.dds", "", "/a/.dds"},          {"/a/b.d s", "", "/a/b.d s"},
      {"/a/my.folder", "folder", "/a/my"}, {"x", "", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(StripExtension(c.path), c.stripped) << c.path;
  }
}

}  // namespace
}  // namespace tavrosine
