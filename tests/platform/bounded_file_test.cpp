/*
 * Checks ReadBoundedFile, which returns either a file's bytes or a problem text, and
 * ByteLimitText, which formats a byte limit for people to read.
 */
#include "platform/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "support/temp_dir.h"

namespace tavrosine {
namespace {

TEST(BoundedFile, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElseAtOnce) {
  testing::TempDir dir;
  const std::string fifo = dir.Folder() + "fifo";
  // A FIFO with no writer would block a plain open. Including it shows that the reader refuses it
  // without waiting.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {dir.Write("fits", std::string(16, 'x')), std::string(16, 'x'), ""},
      {dir.Write("empty", ""), "", ""},
      {dir.Write("large", std::string(17, 'x')), "", "is larger than 16 bytes"},
      {dir.Folder() + "missing", "", "does not exist"},
      {dir.Folder(), "", "is not a regular file"},
      {fifo, "", "is not a regular file"},
      {"/dev/zero", "", "is not a regular file"},
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    const BoundedRead read = ReadBoundedFile(c.path, 16);
    EXPECT_EQ(read.problem, c.problem) << c.path;
    EXPECT_EQ(read.bytes, c.bytes) << c.path;
  }
  // The two-second bound catches a read that waited on the FIFO or kept streaming /dev/zero.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(BoundedFile, LimitsReadAsPeopleWriteThem) {
  // 64 << 20 is 67108864, a whole number of MiB. 1000 is not a multiple of 1024, so it stays in
  // bytes.
  EXPECT_EQ(ByteLimitText(size_t{64} << 20), "64 MiB");
  EXPECT_EQ(ByteLimitText(size_t{512} << 10), "512 KiB");
  EXPECT_EQ(ByteLimitText(1000), "1000 bytes");
}

}  // namespace
}  // namespace tavrosine
