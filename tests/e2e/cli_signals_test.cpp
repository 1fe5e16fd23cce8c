// Signals at random moments of a batch. Whenever a run is stopped or killed, every file under
// a final name is a whole JPEG, nothing else is left in the output folder, the outputs of
// earlier runs stay as they were, and a run with --skip-existing then finishes the batch.
#include <FreeImage.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "engine/bitmap.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 30;
constexpr int kSide = 384;

// A whole JPEG: it ends with the end-of-image marker and decodes to the texture's size.
bool IsWholeJpeg(const fs::path& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 4 || bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") != 0) return false;
  const Bitmap image = AdoptBitmap(FreeImage_Load(FIF_JPEG, path.c_str(), 0));
  return image && Width(image) == kSide && Height(image) == kSide;
}

// Every entry of the folder, by name, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadFileBytes(entry.path());
  }
  return contents;
}

TEST(Signals, AtAnyMomentLeaveOnlyWholeOutputsAndTheNextRunFinishes) {
  TempDir dir;
  for (int i = 0; i < kFiles; ++i) {
    WriteTexture(dir, "in/t" + std::to_string(100 + i) + ".dds", kSide, kSide,
                 dds_writer::DdsFormat::kBgra8, static_cast<unsigned>(i));
  }
  fs::create_directory(dir.path() / "out");
  const std::vector<std::string> args = {
      "-q", "-i", "in", "-o", "out", "--threads=2", "--skip-existing"};

  // How long a whole batch takes here, so that the signals fall anywhere inside one.
  fs::create_directory(dir.path() / "timing");
  const auto start = std::chrono::steady_clock::now();
  RunTavrosine({"-q", "-i", "in", "-o", "timing"}, dir.Folder());
  const auto batch = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  std::mt19937 random(20261213);  // the same moments on every run of the test
  std::uniform_int_distribution<long> moment(0, batch.count() / 2);
  const struct {
    int number;
    int exit_code;  // when the signal came before the batch's end
  } kSignals[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGKILL, 128 + SIGKILL}};
  for (int round = 0; round < 12; ++round) {
    const auto& signal = kSignals[round % 4];
    // Every other output goes, so that each run has half a batch to write.
    int index = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "out")) {
      if (++index % 2 == round % 2) fs::remove(entry.path());
    }
    const std::map<std::string, std::string> before = Contents(dir.path() / "out");
    RunOptions options;
    const std::chrono::microseconds delay(moment(random));
    options.while_running = [&](pid_t pid) {
      std::this_thread::sleep_for(delay);
      kill(pid, signal.number);
    };
    const ProgramResult result = RunTavrosine(args, dir.Folder(), options);
    SCOPED_TRACE("signal " + std::to_string(signal.number) + " after " +
                 std::to_string(delay.count()) + " us");
    EXPECT_TRUE(result.exit_code == signal.exit_code || result.exit_code == 0) << result.err;

    const std::map<std::string, std::string> after = Contents(dir.path() / "out");
    for (const auto& [name, bytes] : after) {
      if (!name.ends_with(".jpg")) {
        ADD_FAILURE() << "left behind: " << name;
        continue;
      }
      EXPECT_TRUE(IsWholeJpeg(dir.path() / "out" / name)) << name;
    }
    for (const auto& [name, bytes] : before) {
      const auto kept = after.find(name);
      EXPECT_TRUE(kept != after.end() && kept->second == bytes) << name << " changed";
    }
  }

  const ProgramResult last = RunTavrosine(args, dir.Folder());
  EXPECT_EQ(last.exit_code, 0) << last.err;
  EXPECT_EQ(Contents(dir.path() / "out").size(), static_cast<size_t>(kFiles));
}

}  // namespace
}  // namespace tavrosine::testing
