/*
 * Checks the recent-output-folder history kept as tab-separated text in
 * ConversionSettings.recent_out_folders. One part reads single entries, the other adds a folder
 * under a size limit.
 */
#include "settings/output_folder_history.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

// Sets only the history text and its size limit, leaving every other field at its default.
ConversionSettings WithHistory(const std::string& history, int most) {
  ConversionSettings settings;
  settings.recent_out_folders = history;
  settings.out_folders_number = most;
  return settings;
}

TEST(OutputFolderHistoryTest, EntriesAreTrimmedAndEmptyPastTheEnd) {
  // Entries are split on tabs and trimmed of spaces. Two tabs in a row make an empty entry at
  // index 2, so indexes count empty slots.
  const std::string history = " /a/ \t/b/\t\t/d/";
  EXPECT_EQ(HistoryEntry(history, 0), "/a/");
  EXPECT_EQ(HistoryEntry(history, 1), "/b/");
  EXPECT_EQ(HistoryEntry(history, 2), "");
  EXPECT_EQ(HistoryEntry(history, 3), "/d/");
  EXPECT_EQ(HistoryEntry(history, 4), "");
  EXPECT_EQ(HistoryEntry("", 0), "");
}

TEST(OutputFolderHistoryTest, NewestFirstWithoutCaseDuplicatesAndAtMostN) {
  struct Case {
    std::string history;
    int most;
    std::string added;
    std::string expected;
  };
  // Adding puts the folder first and removes any entry differing only in case, keeping the new
  // spelling. It also drops empty entries and cuts the list to the limit, so a limit of 1 leaves
  // only the new folder.
  const Case cases[] = {
      {"", 5, "/out/", "/out/"},
      {"/1/\t/2/\t/3/\t/4/\t/5/", 5, "/6/", "/6/\t/1/\t/2/\t/3/\t/4/"},  // oldest dropped
      {"/a/\t/OUT/\t/b/", 5, "/out/", "/out/\t/a/\t/b/"},                // moves, new spelling
      {"/a/\t/b/", 1, "/c/", "/c/"},
      {"/c/", 1, "/C/", "/C/"},
      {"/a/\t\t/b/", 5, "/c/", "/c/\t/a/\t/b/"},  // empty entries vanish
  };
  for (const Case& c : cases) {
    ConversionSettings settings = WithHistory(c.history, c.most);
    EXPECT_TRUE(AddOutputFolderToHistory(settings, c.added));
    EXPECT_EQ(settings.recent_out_folders, c.expected) << c.history << " + " << c.added;
  }
}

TEST(OutputFolderHistoryTest, AnEmptyFolderChangesNothing) {
  ConversionSettings settings = WithHistory("/a/", 5);
  // An empty folder returns false and leaves the history untouched.
  EXPECT_FALSE(AddOutputFolderToHistory(settings, ""));
  EXPECT_EQ(settings.recent_out_folders, "/a/");
}

}  // namespace
}  // namespace tavrosine
