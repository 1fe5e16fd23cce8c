#include "inputs/input_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::TempDir;

TEST(SubPath, IsTheFolderBelowTheBase) {
  EXPECT_EQ(SubPathOf("/in/a/b/x.dds", "/in/"), "a/b/");
  EXPECT_EQ(SubPathOf("/in/x.dds", "/in/"), "");
  EXPECT_EQ(SubPathOf("/other/x.dds", "/in/"), "");
  EXPECT_EQ(SubPathOf("/in/x.dds", ""), "");
}

TEST(InputCollector, AdmitsNonEmptyAcceptedFilesOnce) {
  TempDir dir;
  InputList list;
  InputCollector collector(list, {"dds"}, "");
  struct Case {
    const char* name;
    const char* bytes;
    bool added;
  } cases[] = {
      {"zero.dds", "", false},   {"one.dds", "x", true}, {"CAPS.DDS", "x", true},
      {"x.dds.bak", "x", false}, {"x", "x", false},      {"a b.dds", "x", true},
      {"x.d ds", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collector.AddFile(dir.Write(c.name, c.bytes)), c.added) << c.name;
  }
  EXPECT_FALSE(collector.AddFile(dir.Folder() + "one.dds"));  // already queued
  EXPECT_FALSE(collector.AddFile(dir.Folder() + "missing.dds"));
  dir.Write("folder.dds/inner.txt", "x");
  EXPECT_FALSE(collector.AddFile(dir.Folder() + "folder.dds"));
  EXPECT_EQ(list.size(), 3u);
}

TEST(InputCollector, ScansAFolderTreeWithSubPaths) {
  TempDir dir;
  dir.Write("a.dds", "x");
  dir.Write("sub/b.dds", "x");
  dir.Write("sub/deeper/c.DDS", "x");
  dir.Write("sub/notes.txt", "x");
  dir.Write("named.dds/d.dds", "x");
  InputList list;
  BatchCounters counters;
  InputCollector(list, {"dds"}, dir.Folder()).ScanBaseFolder(counters);
  EXPECT_EQ(counters.result, 4);
  EXPECT_EQ(counters.processed, 3);  // top-level entries: a.dds, named.dds/, sub/
  EXPECT_EQ(list.at(dir.Folder() + "a.dds").sub_path, "");
  EXPECT_EQ(list.at(dir.Folder() + "sub/deeper/c.DDS").sub_path, "sub/deeper/");
  EXPECT_EQ(list.at(dir.Folder() + "named.dds/d.dds").sub_path, "named.dds/");
}

TEST(InputCollector, ScanStopsBetweenTopLevelEntries) {
  TempDir dir;
  dir.Write("a.dds", "x");
  dir.Write("b.dds", "x");
  InputList list;
  BatchCounters counters;
  counters.running = false;
  InputCollector(list, {"dds"}, dir.Folder()).ScanBaseFolder(counters);
  EXPECT_TRUE(list.empty());
}

TEST(InputCollector, ScanStopsBetweenEntriesAtAnyDepth) {
  TempDir dir;
  dir.Write("deep/er/a.dds", "x");
  dir.Write("deep/er/b.dds", "x");
  dir.Write("deep/est/c.dds", "x");
  InputList list;
  BatchCounters counters;
  InputCollector collector(list, {"dds"}, dir.Folder());
  collector.OnAdded([&counters](const std::string&) { counters.running = false; });
  collector.ScanBaseFolder(counters);
  EXPECT_EQ(list.size(), 1u);
}

// A link is followed into a folder not read yet and inside the tree: never back up the tree,
// round a loop, or out to the rest of the system.
TEST(InputCollector, LinksLeadOnlyToFoldersOfTheTreeNotReadYet) {
  TempDir dir;
  dir.Write("in/a.dds", "x");
  dir.Write("in/sub/b.dds", "x");
  dir.Write("outside/c.dds", "x");
  namespace fs = std::filesystem;
  fs::create_directory_symlink(dir.path() / "in", dir.path() / "in/sub/up");
  fs::create_directory_symlink(dir.path() / "in/sub", dir.path() / "in/sub/loop");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "in/out");
  fs::create_directory_symlink("/", dir.path() / "in/root");
  fs::create_directory_symlink(dir.path() / "in/sub", dir.path() / "in/also");
  InputList list;
  BatchCounters counters;
  const auto start = std::chrono::steady_clock::now();
  InputCollector(list, {"dds"}, dir.Folder() + "in/").ScanBaseFolder(counters);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  std::vector<std::string> found;
  for (const auto& [path, entry] : list) found.push_back(path.substr(dir.Folder().size()));
  // "also" comes before "sub" in name order: b.dds is reached through the link, once.
  EXPECT_EQ(found, (std::vector<std::string>{"in/a.dds", "in/also/b.dds"}));
}

// Removes a chain of `levels` folders called `name` below the open folder `parent`, deepest
// first, by descriptors: their paths are too long for the temporary folder's own removal.
void RemoveChain(int parent, const std::string& name, int levels) {
  if (levels == 0) return;
  const int inner = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
  if (inner >= 0) {
    RemoveChain(inner, name, levels - 1);
    close(inner);
  }
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Each folder that cannot be read and each path that cannot be taken is named with its
// reason; the scan goes on with the rest and never waits on a FIFO.
TEST(InputCollector, NamesWhatItCannotReadAndGoesOn) {
  TempDir dir;
  dir.Write("a.dds", "x");
  ASSERT_EQ(mkfifo((dir.Folder() + "pipe.dds").c_str(), 0600), 0);
  // A chain of folders whose path is longer than the system takes (4096 bytes).
  const std::string long_name(250, 'n');
  int folder = open(dir.Folder().c_str(), O_RDONLY | O_DIRECTORY);
  std::string deep = dir.Folder();
  for (int depth = 0; depth < 20 && folder >= 0; ++depth) {
    ASSERT_EQ(mkdirat(folder, long_name.c_str(), 0700), 0);
    const int inner = openat(folder, long_name.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = inner;
    deep += long_name + "/";
  }
  if (folder >= 0) close(folder);
  dir.Write("locked/c.dds", "x");
  chmod((dir.Folder() + "locked").c_str(), 0);
  const bool locks_hold = access((dir.Folder() + "locked").c_str(), R_OK) != 0;

  InputList list;
  BatchCounters counters;
  InputCollector collector(list, {"dds"}, dir.Folder());
  std::vector<std::pair<std::string, std::string>> problems;
  collector.OnProblem([&problems](const std::string& path, const std::string& reason) {
    problems.emplace_back(path, reason);
  });
  collector.ScanBaseFolder(counters);
  chmod((dir.Folder() + "locked").c_str(), 0700);
  const int top = open(dir.Folder().c_str(), O_RDONLY | O_DIRECTORY);
  RemoveChain(top, long_name, 20);
  close(top);

  EXPECT_EQ(list.size(), locks_hold ? 1u : 2u);
  // The first folder of the chain whose path the system refuses is named with that reason.
  const auto too_long = std::ranges::find(problems, std::string("File name too long"),
                                          &std::pair<std::string, std::string>::second);
  ASSERT_NE(too_long, problems.end());
  EXPECT_TRUE(deep.starts_with(too_long->first)) << too_long->first;
  EXPECT_GT(too_long->first.size(), 4000u);
  problems.erase(too_long);
  std::vector<std::pair<std::string, std::string>> expected;
  if (locks_hold) {
    expected.emplace_back(dir.Folder() + "locked/", "Permission denied");
  } else {
    std::cout << "[ SKIPPED  ] an unreadable folder: these rights read every folder\n";
  }
  expected.emplace_back(dir.Folder() + "pipe.dds", "it is not a regular file");
  EXPECT_EQ(problems, expected);
}

TEST(InputCollector, ImportsListFiles) {
  TempDir dir;
  const std::string a = dir.Write("in/a.dds", "x");
  dir.Write("tree/sub/b.dds", "x");
  const std::string list_file =
      dir.Write("list.txt", "\xEF\xBB\xBF  " + a + "  \r\n\r\n" + dir.Folder() + "missing.dds\n" +
                                dir.Folder() + "tree\r" + dir.Folder() + "in/a.dds");
  InputList list;
  BatchCounters counters;
  InputCollector(list, {"dds"}, "").ImportListFile(list_file, counters);
  EXPECT_EQ(counters.result, 2);
  EXPECT_EQ(counters.processed, 3);  // blank and missing lines are not counted
  EXPECT_EQ(list.at(dir.Folder() + "tree/sub/b.dds").sub_path, "");
  EXPECT_EQ(CountListFileLines(list_file), 3);
  EXPECT_EQ(CountListFileLines(dir.Folder() + "missing.txt"), 0);

  // A list that is a FIFO or a device is not read, and never waited on.
  const std::string fifo = dir.Folder() + "fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    InputCollector(list, {"dds"}, "").ImportListFile(path, counters);
    EXPECT_EQ(CountListFileLines(path), 0) << path;
  }
  EXPECT_EQ(counters.result, 2);
}

}  // namespace
}  // namespace tavrosine
