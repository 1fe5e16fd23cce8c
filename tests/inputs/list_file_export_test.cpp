/*
 * Checks that ExportListFile writes paths as a list file that ImportListFile reads back, and how
 * it keeps BatchCounters. The file is a UTF-8 byte order mark followed by each path ending in
 * CRLF. A stop set before the export leaves just the mark and counts nothing, as does a file that
 * cannot be created.
 */
#include "inputs/list_file_export.h"

#include <gtest/gtest.h>

#include "inputs/input_list.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

TEST(ListFileExportTest, WritesBomAndCrLfAndReadsBackTheSameFiles) {
  TempDir dir;
  const std::vector<std::string> paths = {dir.Write("a.dds", "x"), dir.Write("sub/b.dds", "x"),
                                          dir.Write("c d.dds", "x")};
  BatchCounters counters;
  const std::string list = dir.Folder() + "list.txt";
  ExportListFile(list, paths, counters);

  EXPECT_EQ(ReadFileBytes(list),
            "\xEF\xBB\xBF" + paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n");
  // Both the result and the processed count equal the number of paths written, here 3.
  EXPECT_EQ(counters.Result(), 3);
  EXPECT_EQ(counters.processed, 3);

  InputList imported;
  BatchCounters import_counters;
  InputCollector(imported, {"dds"}, "").ImportListFile(list, import_counters);
  EXPECT_EQ(import_counters.Result(), 3);
  for (const std::string& path : paths) EXPECT_TRUE(imported.contains(path)) << path;
}

TEST(ListFileExportTest, AStoppedExportKeepsWhatWasWritten) {
  TempDir dir;
  BatchCounters counters;
  counters.Stop();
  const std::string list = dir.Folder() + "list.txt";
  ExportListFile(list, {"/a.dds", "/b.dds"}, counters);
  // Stopping before the export still creates the file with its byte order mark, but writes no
  // path.
  EXPECT_EQ(ReadFileBytes(list), "\xEF\xBB\xBF");
  EXPECT_EQ(counters.Result(), 0);
}

TEST(ListFileExportTest, AFileThatCannotBeWrittenCountsNothing) {
  TempDir dir;
  BatchCounters counters;
  // The parent folder does not exist, so the file cannot be opened and no path is counted.
  ExportListFile(dir.Folder() + "missing/list.txt", {"/a.dds"}, counters);
  EXPECT_EQ(counters.Result(), 0);
}

}  // namespace
}  // namespace tavrosine
