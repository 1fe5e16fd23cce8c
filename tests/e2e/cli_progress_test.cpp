// A console batch as it runs: the progress line on a terminal, stopping by signal, the
// threads it sizes itself to, and the shards that split one batch over many runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/text.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

// `count` textures big enough that a batch of them, one at a time, takes a while.
void WriteBatch(const TempDir& dir, int count, int side) {
  // Names run t100, t101, and so on. Sorting by name therefore follows creation order, and every
  // input path starts with "in/t1", which the progress test relies on for up to 100 files.
  for (int i = 0; i < count; ++i) {
    WriteTexture(dir, "in/t" + std::to_string(100 + i) + ".dds", side, side,
                 dds_writer::DdsFormat::kBgra8, static_cast<unsigned>(i));
  }
  // The output folder is created here because a run never creates it.
  fs::create_directory(dir.path() / "out");
}

TEST(Progress, ALineRedrawnOnATerminalAndErasedBeforeTheEnd) {
  TempDir dir;
  WriteBatch(dir, 24, 768);
  RunOptions options;
  options.error_terminal_columns = 200;
  const ProgramResult result =
      RunTavrosine({"-i", "in", "-o", "out", "--threads=1"}, dir.Folder(), options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 24 of 24");

  // Each drawing returns to the line's start and clears it; the last clearing is the end.
  const std::string clear = "\r\033[K";
  std::vector<std::string> drawn;
  // Splits stderr at each clear sequence. Each piece runs up to the next sequence, or to the end
  // of stderr for the last one. For example, "\r\033[K0/24 0%\r\033[K" yields {"0/24 0%", ""}.
  for (size_t at = result.err.find(clear); at != std::string::npos;) {
    const size_t next = result.err.find(clear, at + clear.size());
    drawn.push_back(result.err.substr(at + clear.size(), next == std::string::npos
                                                             ? std::string::npos
                                                             : next - at - clear.size()));
    at = next;
  }
  // At least three drawings are needed: the first one, one carrying a rate, and the final erase.
  ASSERT_GE(drawn.size(), 3u) << result.err;
  EXPECT_TRUE(drawn.front().starts_with("0/24 0%")) << drawn.front();  // shown at once
  EXPECT_EQ(drawn.back(), "");  // erased: nothing left on the line
  bool with_rate = false;
  for (const std::string& line : drawn) {
    if (line.empty()) continue;
    EXPECT_TRUE(line.find("/24 ") != std::string::npos) << line;
    EXPECT_LE(line.size(), 199u) << line;
    // Once a rate is shown, the line also gives time left and the absolute path of an input. Every
    // input begins with in/t1, so any of them matches.
    if (line.find(" files/s ") != std::string::npos) {
      with_rate = true;
      EXPECT_NE(line.find(" left " + dir.Folder() + "in/t1"), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(with_rate) << result.err;

  // Quiet runs draw nothing.
  const ProgramResult quiet =
      RunTavrosine({"-q", "-i", "in", "-o", "out", "--threads=1"}, dir.Folder(), options);
  EXPECT_EQ(quiet.err, "");
}

// "$0" in the sh script is the executable path passed after it. 2>&1 | cat sends both streams into
// a pipe, where no carriage return may appear. The second run, without error_terminal_columns,
// must leave stderr empty.
TEST(Progress, NeverInAPipeOrAFile) {
  TempDir dir;
  WriteBatch(dir, 4, 64);
  const ProgramResult piped = RunProgram(
      "/bin/sh", {"-c", "\"$0\" -i in -o out 2>&1 | cat", TavrosinePath()}, dir.Folder());
  EXPECT_EQ(Lines(piped.out).back(), "Files converted: 4 of 4");
  EXPECT_EQ(piped.out.find('\r'), std::string::npos) << piped.out;
  const ProgramResult filed = RunTavrosine({"-i", "in", "-o", "out"}, dir.Folder());
  EXPECT_EQ(filed.err, "");
}

// Each expected exit code is 128 plus the signal's number: SIGINT 2 gives 130, SIGTERM 15 gives
// 143, SIGHUP 1 gives 129.
TEST(Stopping, ASignalEndsTheBatchAfterTheFilesInHandAndSaysSo) {
  struct Case {
    int signal_number;
    int exit_code;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const Case& c : cases) {
    TempDir dir;
    constexpr int kFiles = 80;
    WriteBatch(dir, kFiles, 512);
    RunOptions options;
    // Stop once the first output is there: the conversion is under way, far from its end.
    options.while_running = [&dir, &c](pid_t pid) {
      // The 60-second cap makes sure the signal is still sent and the test still ends if no output
      // ever appears.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (fs::is_empty(dir.path() / "out") && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      kill(pid, c.signal_number);
    };
    const ProgramResult result =
        RunTavrosine({"-i", "in", "-o", "out", "--threads=2"}, dir.Folder(), options);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;

    // The file the waiter saw means at least one output exists. Fewer than 80 shows the stop came
    // before the end.
    const int written = static_cast<int>(FilesBelow(dir.path() / "out").size());
    EXPECT_GE(written, 1);
    EXPECT_LT(written, kFiles);
    // The product's own lines are as ever; the stop is told on standard error.
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 2u);
    // Even a stopped run ends stdout with "Conversion complete" and a count equal to the files
    // actually on disk.
    EXPECT_EQ(lines[lines.size() - 2], "Conversion complete");
    EXPECT_EQ(lines.back(), "Files converted: " + std::to_string(written) + " of 80");
    EXPECT_EQ(result.err, "Stopped after " + std::to_string(written) + " of 80 files\n");
  }
}

// taskset -c 0 restricts the run to one processor, so the default thread count is 1, while an
// explicit --threads=5 is kept as given.
TEST(Threads, TheDefaultCountsTheProcessorsTheRunMayUse) {
  struct Case {
    std::vector<std::string> options;
    std::string listed;
  } cases[] = {
      {{}, "Threads: 1"}, {{"--threads=5"}, "Threads: 5"},  // asked for: as asked
  };
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  for (const Case& c : cases) {
    // "-c" and "0" belong to taskset; everything after the executable path belongs to the program.
    // With -d the run lists "Threads: N" among its stdout lines.
    std::vector<std::string> args = {"-c", "0", TavrosinePath(), "-q", "-d", "-i", "in"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult result = RunProgram("/usr/bin/taskset", args, dir.Folder());
    const std::vector<std::string> lines = Lines(result.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.listed), lines.end()) << result.out;
    EXPECT_EQ(result.exit_code, 0);
  }
}

// Seven textures; shards of three runs take sorted positions 1, 4, 7 / 2, 5 / 3, 6.
class Shards : public ::testing::Test {
 protected:
  // Sorted by path, a, b, c, d, sub/e, sub/f and sub/g hold positions 1 to 7. Shard k of 3 takes
  // positions k, k+3 and k+6.
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d", "sub/e", "sub/f", "sub/g"}) {
      WriteTexture(dir_, std::string("in/") + name + ".dds", 8, 8);
    }
  }
  // Creates the output folder before each run, since a run refuses a folder that does not exist.
  ProgramResult Run(const std::string& folder, const std::vector<std::string>& options) {
    fs::create_directories(dir_.path() / folder);
    std::vector<std::string> args = {"-i", "in", "-o", folder};
    args.insert(args.end(), options.begin(), options.end());
    return RunTavrosine(args, dir_.Folder());
  }
  TempDir dir_;
};

// The unsharded run is the reference. Each shard's outputs must match its files byte for byte, and
// all three shards together must equal it with no file twice. stderr reports the shard's share of
// the 7 files found.
TEST_F(Shards, TogetherTheyConvertEveryInputOnce) {
  Run("single", {"-q"});
  const std::vector<std::string> expected[] = {
      {"a.jpg", "d.jpg", "sub/g.jpg"}, {"b.jpg", "sub/e.jpg"}, {"c.jpg", "sub/f.jpg"}};
  std::vector<std::string> all;
  for (int k = 1; k <= 3; ++k) {
    const std::string folder = "shard" + std::to_string(k);
    const ProgramResult result = Run(folder, {"--shard=" + std::to_string(k) + "/3"});
    const std::vector<std::string> files = FilesBelow(dir_.path() / folder);
    EXPECT_EQ(files, expected[k - 1]) << k;
    const size_t count = expected[k - 1].size();
    EXPECT_EQ(Lines(result.out).back(),
              "Files converted: " + std::to_string(count) + " of " + std::to_string(count));
    EXPECT_EQ(result.err, "Shard " + std::to_string(k) + "/3: " + std::to_string(count) +
                              " of the 7 files found\n");
    for (const std::string& file : files) {
      EXPECT_EQ(ReadFileBytes(dir_.path() / folder / file),
                ReadFileBytes(dir_.path() / "single" / file));
      all.push_back(file);
    }
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, FilesBelow(dir_.path() / "single"));
}

// %n% counts only the shard's own files. Shard 2 gets b and sub/e, numbered 00001 and 00002 rather
// than by their positions 2 and 5.
TEST_F(Shards, RunningNumbersCountWithinTheShard) {
  Run("numbered", {"-q", "--shard=2/3", "--filename-mask=%n%_%filename%.%ext%"});
  EXPECT_EQ(FilesBelow(dir_.path() / "numbered"),
            (std::vector<std::string>{"00001_b.jpg", "sub/00002_e.jpg"}));
}

TEST_F(Shards, AnInvalidShardEndsTheRunOnStandardError) {
  struct Case {
    std::string value;
    std::string why;
  } cases[] = {
      {"0/3", "K must be from 1 to N"},
      {"4/3", "K must be from 1 to N"},
      {"2", "write K/N, two whole numbers: run K of N runs (--shard=2/3)"},
      {"a/b", "write K/N, two whole numbers: run K of N runs (--shard=2/3)"},
  };
  // With -q, both the error title and its reason go to stderr, stdout stays empty, the exit code
  // is 1, and no file is written.
  for (const Case& c : cases) {
    const ProgramResult result = Run("out", {"-q", "--shard=" + c.value});
    EXPECT_EQ(result.out, "") << c.value;
    EXPECT_EQ(Lines(result.err), (std::vector<std::string>{"Error: Invalid shard value",
                                                           "--shard=" + c.value + ": " + c.why}));
    EXPECT_EQ(result.exit_code, 1) << c.value;
    EXPECT_TRUE(FilesBelow(dir_.path() / "out").empty()) << c.value;
  }
}

}  // namespace
}  // namespace tavrosine::testing
