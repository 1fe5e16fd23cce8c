// The worker converts several files at once while everything observable stays exactly as
// a one-at-a-time run gives it.
#include "engine/conversion_worker.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "support/textures.h"

namespace tavrosine {
namespace {

using testing::TempDir;
using testing::WriteTexture;
namespace fs = std::filesystem;

// Debug lines and failures go into a single list, so their relative order can be compared between
// runs. The on_line hook lets a test act on a line as soon as it is reported.
class RecordingListener : public WorkerListener {
 public:
  void OnDebugLine(const std::string& line) override {
    lines.push_back(line);
    if (on_line) on_line(line);
  }
  void OnFileFailed(const std::string& message) override { lines.push_back("failed: " + message); }
  void OnFileRecord(const FileRecord& record) override { records.push_back(record); }
  std::vector<std::string> lines;
  std::vector<FileRecord> records;
  std::function<void(const std::string&)> on_line;
};

// This holds everything a batch leaves behind that must be identical for every thread count.
struct BatchResult {
  std::vector<std::string> lines;
  std::vector<FileRecord> records;
  std::map<std::string, std::string> outputs;  // name → bytes
  int converted = 0;
  int counter_after = 0;
};

class WorkerTest : public ::testing::Test {
 protected:
  // Twelve textures of mixed formats with damaged files at positions 3, 4 and 9.
  void SetUp() override {
    using dds_writer::DdsFormat;
    // Sizes grow by 4 per file (f10 is 32x16, f12 is 40x24, f15 is 52x36), so the %width% field
    // tells outputs apart. The formats cycle through the four kinds. Files f13, f14 and f19 hold
    // text rather than a texture.
    const DdsFormat formats[] = {DdsFormat::kBgra8, DdsFormat::kDxt1, DdsFormat::kDxt5,
                                 DdsFormat::kBgr8};
    for (int i = 0; i < 12; ++i) {
      const std::string name = "in/f" + std::to_string(10 + i) + ".dds";
      if (i == 3 || i == 4 || i == 9) {
        inputs_.Write(name, "DDS damaged");
      } else {
        WriteTexture(inputs_, name, 32 + 4 * i, 16 + 4 * i, formats[i % 4],
                     static_cast<unsigned>(i));
      }
    }
  }

  BatchResult Run(int threads,
                  const std::function<void(BatchCounters&, RecordingListener&)>& setup = nullptr,
                  const WorkerOptions& options = {},
                  const std::string& mask = "img_%n%_%filename%_%width%.%ext%",
                  const TempDir* kept_folder = nullptr) {
    TempDir fresh;
    // A fresh folder is used unless one is passed in, which lets a later run find what an earlier
    // run wrote there.
    const TempDir& out = kept_folder != nullptr ? *kept_folder : fresh;
    ConversionSettings settings;
    ResetSettingsToDefaults(settings, true);
    settings.threads = threads;
    settings.filename_mask = mask;
    JobState job;
    job.console_run = true;
    job.debug = "DEBUG";
    job.output_folder = out.Folder();
    job.output_extension = "jpg";
    job.output_freeimage_format = FIF_JPEG;
    job.save_flags = 90;
    job.automatic_depth = true;
    // The counter starts at 7, so the first converted file is numbered 00007. It advances once per
    // converted file: 9 converts take it to 16. The failed f13 and f14 take no number, so f15 gets
    // 00010.
    job.counter = 7;
    InputList list;
    // The expected names show the files taken in name order (f10, f11 and f12 numbered 7, 8 and
    // 9), whatever order the directory iterator yields.
    for (const auto& entry : fs::directory_iterator(inputs_.path() / "in")) {
      list.emplace(entry.path().string(), InputEntry{});
    }
    BatchCounters counters;
    RecordingListener listener;
    if (setup) setup(counters, listener);
    RunConversionWorker(settings, job, list, nullptr, counters, listener, options);

    BatchResult result;
    for (std::string line : listener.lines) {
      // Each run writes to a different folder, so the folder is replaced by <out>/ to let lines
      // from different runs compare equal.
      result.lines.push_back(ReplaceAll(line, out.Folder(), "<out>/"));
    }
    result.records = listener.records;
    for (const auto& entry : fs::directory_iterator(out.path())) {
      result.outputs[entry.path().filename().string()] = testing::ReadFileBytes(entry.path());
    }
    result.converted = counters.Result();
    result.counter_after = job.counter;
    return result;
  }

  TempDir inputs_;
  // out_ lives as long as the test, so several runs inside one test can share it.
  TempDir out_;  // for runs that find what an earlier run wrote
};

TEST_F(WorkerTest, SeveralThreadsGiveWhatOneThreadGives) {
  const BatchResult serial = Run(1);
  // 12 inputs minus the 3 damaged ones leaves 9 conversions, and 7 + 9 gives a counter of 16.
  EXPECT_EQ(serial.converted, 9);
  EXPECT_EQ(serial.counter_after, 16);
  ASSERT_EQ(serial.outputs.size(), 9u);
  EXPECT_TRUE(serial.outputs.contains("img_00007_f10_32.jpg"));
  EXPECT_TRUE(serial.outputs.contains("img_00009_f12_40.jpg"));
  EXPECT_TRUE(serial.outputs.contains("img_00010_f15_52.jpg"));  // 13 and 14 failed
  for (const int threads : {2, 3, 8}) {
    const BatchResult parallel = Run(threads);
    // The lines must match in content and in order, so parallel work has to be reported in list
    // order.
    EXPECT_EQ(parallel.lines, serial.lines) << threads << " threads";
    EXPECT_EQ(parallel.outputs, serial.outputs) << threads << " threads";
    EXPECT_EQ(parallel.converted, serial.converted);
    EXPECT_EQ(parallel.counter_after, serial.counter_after);
  }
}

TEST_F(WorkerTest, AStopFinishesTheFilesInHandAndStartsNoNewOne) {
  for (const int threads : {1, 3}) {
    // The stop is requested from the listener as soon as f11 is announced, while the batch is
    // running.
    const BatchResult stopped = Run(threads, [](BatchCounters& counters, RecordingListener& l) {
      l.on_line = [&counters](const std::string& line) {
        if (line.starts_with("Processing: ") && line.ends_with("f11.dds")) counters.Stop();
      };
    });
    // Whatever was in hand when the stop came is finished; the rest never starts.
    EXPECT_GE(stopped.converted, 2) << threads;
    // f10 and f11 are always finished, and the bound grows with the thread count. With 3 threads,
    // at most 8 of the 9 good files may finish.
    EXPECT_LE(stopped.converted, 2 + 2 * threads) << threads;
    EXPECT_EQ(static_cast<int>(stopped.outputs.size()), stopped.converted);
    // Each conversion wrote exactly one file and took exactly one number, and files that never
    // started took none.
    EXPECT_EQ(stopped.counter_after, 7 + stopped.converted);
  }
}

std::vector<FileStatus> Statuses(const BatchResult& result) {
  std::vector<FileStatus> statuses;
  for (const FileRecord& record : result.records) statuses.push_back(record.status);
  return statuses;
}

// Names are claimed in list order whatever the threads: the first file keeps the name, every
// later one fails, and nothing is written twice.
TEST_F(WorkerTest, ARepeatedNameFailsTheLaterFilesWhateverTheThreads) {
  WorkerOptions options;
  options.refuse_repeated_names = true;
  for (const int threads : {1, 3}) {
    // With the mask same.%ext%, every file is named same.jpg, so only the first in list order,
    // f10, may claim it.
    const BatchResult result = Run(threads, nullptr, options, "same.%ext%");
    EXPECT_EQ(result.converted, 1) << threads;
    ASSERT_EQ(result.records.size(), 12u);
    EXPECT_EQ(result.records[0].status, FileStatus::kConverted);
    EXPECT_EQ(result.outputs.size(), 1u);
    for (size_t i = 1; i < result.records.size(); ++i) {
      EXPECT_EQ(result.records[i].status, FileStatus::kFailed) << i;
      if (i == 3 || i == 4 || i == 9) continue;  // damaged: failed before being named
      EXPECT_NE(result.records[i].failure.find("(the output of " + result.records[0].input_file +
                                               " has this name)"),
                std::string::npos)
          << result.records[i].failure;
    }
  }
}

TEST_F(WorkerTest, ExistingOutputsAreSkippedAndADryRunWritesNothing) {
  constexpr const char* kMask = "img_%n%_%filename%_%width%.%ext%";
  const BatchResult first = Run(3, nullptr, {}, kMask, &out_);
  ASSERT_EQ(first.converted, 9);
  WorkerOptions skip;
  skip.skip_existing = true;
  WorkerOptions dry;
  dry.dry_run = true;
  dry.read_texture_facts = true;
  for (const int threads : {1, 3}) {
    // The counter starts where the first run's did, so every name comes out the same.
    const BatchResult again = Run(threads, nullptr, skip, kMask, &out_);
    EXPECT_EQ(again.converted, 0) << threads;
    const std::vector<FileStatus> statuses = Statuses(again);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), FileStatus::kSkipped), 9) << threads;
    // The counter ends where the first run's ended, so skipped files still take their numbers.
    EXPECT_EQ(again.counter_after, first.counter_after) << threads;
    EXPECT_EQ(again.outputs, first.outputs) << threads;
  }
  // The dry run goes into a fresh folder. It writes nothing but still counts 9 conversions and
  // advances the counter to 16.
  const BatchResult planned = Run(3, nullptr, dry, kMask);
  EXPECT_TRUE(planned.outputs.empty());
  EXPECT_EQ(planned.converted, 9);
  EXPECT_EQ(planned.counter_after, first.counter_after);
  std::set<std::string> named;
  for (const FileRecord& record : planned.records) {
    if (record.status == FileStatus::kConverted) {
      named.insert(fs::path(record.output_file).filename().string());
      EXPECT_FALSE(record.facts.format.empty()) << record.input_file;
    }
  }
  std::set<std::string> written;
  for (const auto& [name, bytes] : first.outputs) written.insert(name);
  // The names the dry run plans must be exactly the names the first run wrote.
  EXPECT_EQ(named, written);
}

}  // namespace
}  // namespace tavrosine
