/*
 * Checks small platform helpers against the real system. These are a named instance lock,
 * conversion between time_t and local seconds, path resolution against a base folder, file-size
 * sentinels, and font aliases from the system's font configuration. The lock and font results
 * depend on the host.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/font_aliases.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  // The process id in the name keeps concurrent runs of this test from sharing one lock.
  const std::string name = "tavrosine-lock-test-" + std::to_string(::getpid());
  {
    InstanceLock first(name);
    ASSERT_TRUE(first.acquired());
    // A second holder in the same process is refused, so the lock excludes holders even within one
    // process.
    InstanceLock second(name);
    EXPECT_FALSE(second.acquired());
  }
  // Both earlier holders were destroyed at the closing brace, and that released the lock.
  InstanceLock again(name);
  EXPECT_TRUE(again.acquired());
}

TEST(Clock, LocalDateValuesRoundTrip) {
  const std::time_t now = std::time(nullptr);
  // Only the round trip is checked, because the local offset depends on the machine's time zone.
  EXPECT_EQ(LocalSecondsToTime(TimeToLocalSeconds(now)), now);
}

TEST(Paths, RelativePathsAreTakenFromTheBaseFolder) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"sky hdr.dds",         "/home/ann/textures/sky hdr.dds"},
      {"out/",                "/home/ann/textures/out/"},
      {"./a/../b.dds",        "/home/ann/textures/b.dds"},
      {"../converted/",       "/home/ann/converted/"},
      {".",                   "/home/ann/textures/"},
      {"/srv/x/../y.dds",     "/srv/y.dds"},
      {"/already/absolute/",  "/already/absolute/"},
      {"",                    ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // By these cases, relative paths are joined to the base, "." and ".." are resolved, a trailing
    // separator is kept, and an empty path stays empty rather than becoming the base.
    EXPECT_EQ(AbsolutePath(c.path, "/home/ann/textures/"), c.expected) << c.path;
  }
}

TEST(Paths, SizesTellFilesFoldersAndNothingApart) {
  testing::TempDir dir;
  EXPECT_EQ(FileSize(dir.Write("a", "abc")), 3);
  // A folder and a missing path give the named constants instead of a byte count.
  EXPECT_EQ(FileSize(dir.Folder()), kFolderSize);
  EXPECT_EQ(FileSize(dir.Folder() + "missing"), kMissingFile);
  EXPECT_EQ(WithTrailingSeparator("/x"), "/x/");
  EXPECT_EQ(WithTrailingSeparator("/x/"), "/x/");
  EXPECT_EQ(ProgramFolder().back(), '/');
}

// An alias list starts with the asked name. An unknown name yields only itself.
TEST(FontAliases, OnlyWhatTheConfigurationSaysOfThatName) {
  const std::vector<std::string> arial = ConfiguredFaceAliases("Arial");
  ASSERT_FALSE(arial.empty());
  EXPECT_EQ(arial.front(), "Arial");
  EXPECT_NE(std::find(arial.begin(), arial.end(), "Liberation Sans"), arial.end());
  EXPECT_EQ(ConfiguredFaceAliases("Zqxw Nonexistent Sans"),
            std::vector<std::string>{"Zqxw Nonexistent Sans"});
  // Serif and monospace names end in other generic lists than sans-serif ones.
  const std::vector<std::string> times = ConfiguredFaceAliases("Times New Roman");
  EXPECT_NE(std::find(times.begin(), times.end(), "Liberation Serif"), times.end());
  // The serif list includes Liberation Serif but not DejaVu Serif, while the Vera Sans list
  // includes DejaVu Sans.
  EXPECT_EQ(std::find(times.begin(), times.end(), "DejaVu Serif"), times.end());
  const std::vector<std::string> vera = ConfiguredFaceAliases("Bitstream Vera Sans");
  EXPECT_NE(std::find(vera.begin(), vera.end(), "DejaVu Sans"), vera.end());
}

}  // namespace
}  // namespace tavrosine
