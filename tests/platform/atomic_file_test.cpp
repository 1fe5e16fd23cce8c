/*
 * Checks that WriteFileAtomically creates or replaces a file with exactly the given bytes, and
 * that it leaves no other entry behind. Every test runs once per TemporaryFileKind, so both the
 * unnamed and the named temporary-file paths are covered. After each write the test lists the
 * folder, so a stray temporary entry would fail the comparison. An empty returned string means
 * success; otherwise the string holds the system's error text.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tavrosine {
namespace {

// Views the string's own bytes through a span without copying them. The span is valid only while
// text lives, and here every span is passed straight into a call in the same expression.
std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Every entry of the folder, hidden ones included.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorting makes the comparison independent of the order in which the directory is iterated.
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFile : public ::testing::TestWithParam<TemporaryFileKind> {};

TEST_P(AtomicFile, WritesAndReplacesLongNamesLeavingNothingElse) {
  testing::TempDir dir;
  // 255 bytes is the longest file name common Linux file systems allow. Writing a target of that
  // length shows that any temporary name must fit in the same limit.
  const std::string longest(255, 'n');
  for (const std::string& name : {std::string("a.jpg"), longest}) {
    const std::string path = dir.Folder() + name;
    // The streamed size tells which of the two names failed.
    ASSERT_EQ(WriteFileAtomically(path, BytesOf("first"), GetParam()), "") << name.size();
    EXPECT_EQ(testing::ReadFileBytes(path), "first");
    // A second write over an existing file must leave exactly the new bytes in place.
    ASSERT_EQ(WriteFileAtomically(path, BytesOf("second, longer"), GetParam()), "");
    EXPECT_EQ(testing::ReadFileBytes(path), "second, longer");
  }
  // Only the two targets remain, whichever temporary-file kind was used.
  EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"a.jpg", longest}));
}

TEST_P(AtomicFile, NewFilesGetWhatTheUmaskLeaves) {
  testing::TempDir dir;
  // A umask of 027 removes group write and every permission for others, so 0666 becomes the
  // expected 0640. The old mask is restored right after the call so later tests see the usual one.
  const mode_t previous = umask(027);
  const std::string error = WriteFileAtomically(dir.Folder() + "m.jpg", BytesOf("x"), GetParam());
  umask(previous);
  ASSERT_EQ(error, "");
  struct stat info {};
  ASSERT_EQ(stat((dir.Folder() + "m.jpg").c_str(), &info), 0);
  // Masking with 0777 drops the file-type bits that stat puts into st_mode.
  EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST_P(AtomicFile, AFailureGivesTheSystemsReason) {
  testing::TempDir dir;
  // A missing parent folder is reported with the strerror text for ENOENT.
  EXPECT_EQ(WriteFileAtomically(dir.Folder() + "gone/a.jpg", BytesOf("x"), GetParam()),
            "No such file or directory");
  // A name too long for the file system fails with its reason, not with a temporary name's.
  EXPECT_EQ(WriteFileAtomically(dir.Folder() + std::string(256, 'n'), BytesOf("x"), GetParam()),
            "File name too long");
  // Neither failed write leaves anything in the folder.
  EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{});
}

TEST_P(AtomicFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  testing::TempDir dir;
  const std::string kept = dir.Write("ro/a.jpg", "good");
  // A folder without write permission allows no new entries in it, so the atomic replacement
  // cannot happen there.
  chmod((dir.Folder() + "ro").c_str(), 0555);
  // Under rights that ignore mode bits the failure cannot be provoked, so permissions are put back
  // before the test is skipped.
  if (access((dir.Folder() + "ro").c_str(), W_OK) == 0) {
    chmod((dir.Folder() + "ro").c_str(), 0755);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_EQ(WriteFileAtomically(kept, BytesOf("bad"), GetParam()), "Permission denied");
  // Permissions are restored before the checks so that no unwritable folder is left after the
  // test.
  chmod((dir.Folder() + "ro").c_str(), 0755);
  EXPECT_EQ(testing::ReadFileBytes(kept), "good");
  // The failed write left no temporary file beside the kept one.
  EXPECT_EQ(EntriesOf(dir.Folder() + "ro"), std::vector<std::string>{"a.jpg"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFile,
                         ::testing::Values(TemporaryFileKind::kUnnamedWhereSupported,
                                           TemporaryFileKind::kNamed),
                         [](const ::testing::TestParamInfo<TemporaryFileKind>& info) {
                           // Gives the instantiations readable suffixes such as "/Named" instead
                           // of a numeric index.
                           return info.param == TemporaryFileKind::kNamed ? "Named" : "Unnamed";
                         });

}  // namespace
}  // namespace tavrosine
