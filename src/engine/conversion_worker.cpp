#include "engine/conversion_worker.h"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <vector>

#include "engine/convert_file.h"
#include "platform/clock.h"
#include "platform/cpu_count.h"
#include "platform/paths.h"

namespace tavrosine {
namespace {

std::set<FileIdentity> InputIdentities(const InputList& inputs) {
  std::set<FileIdentity> identities;
  for (const auto& [path, entry] : inputs) {
    if (const std::optional<FileIdentity> identity = IdentityOf(path)) identities.insert(*identity);
  }
  return identities;
}

// Never more threads than files.
int ThreadCount(const ConversionSettings& settings, size_t files) {
  return static_cast<int>(
      std::clamp<size_t>(files, 1, static_cast<size_t>(ConversionThreads(settings))));
}

// Prepares files side by side and commits them one at a time in list order, so names,
// numbers, messages and counts come out exactly as a one-at-a-time run gives them.
//
//   list:     0   1   2   3   4   5 ...
//   state:   [committed][prepared/preparing ...][not started]
//                      ^next_commit_            ^next_start_
//
// At most `window_` files are between the two marks, which bounds the memory in flight.
class OrderedBatch {
 public:
  OrderedBatch(const BatchSetup& batch, JobState& job, const InputList& inputs,
               BatchCounters& counters, WorkerListener& listener, int threads)
      : batch_(batch), job_(job), counters_(counters), listener_(listener), threads_(threads) {
    for (const auto& [path, entry] : inputs) {
      PreparedFile& prepared = files_.emplace_back();
      prepared.file.input_file = path;
      prepared.file.sub_path = entry.sub_path;
      prepared.output_folder = entry.output_folder;
    }
    ready_.assign(files_.size(), false);
    // Files whose pixels wait for their position keep a whole image until committed.
    window_ = WatermarkDependsOnPosition(batch.settings) ? threads + 1 : 2 * threads;
    debug_ = job.console_run && job.debug == "DEBUG";
  }

  int Run() {
    std::vector<std::jthread> workers;
    for (int i = 1; i < threads_; ++i) workers.emplace_back([this] { Work(); });
    Work();
    workers.clear();  // joins
    return converted_;
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // A front end asking whether to stop holds back new files, not the ones in hand.
      lock.unlock();
      counters_.WaitWhilePaused();
      lock.lock();
      changed_.wait(lock, [this] {
        return !counters_.running || next_start_ >= files_.size() ||
               next_start_ < next_commit_ + window_;
      });
      if (!counters_.running || next_start_ >= files_.size()) return;
      const size_t index = next_start_++;
      counters_.SetProgress(static_cast<int>(index + 1), files_[index].file.input_file);
      lock.unlock();
      PrepareFile(batch_, files_[index]);
      lock.lock();
      ready_[index] = true;
      CommitReadyFiles(lock);
    }
  }

  // Whoever finds the next file in list order ready commits it, and every ready one after
  // it; the others go back to preparing.
  void CommitReadyFiles(std::unique_lock<std::mutex>& lock) {
    if (committing_) return;
    committing_ = true;
    while (next_commit_ < next_start_ && ready_[next_commit_]) {
      const size_t index = next_commit_;
      lock.unlock();
      Commit(files_[index]);
      lock.lock();
      ++next_commit_;
      changed_.notify_all();
    }
    committing_ = false;
  }

  void Commit(PreparedFile& prepared) {
    if (batch_.settings.keep_subfolders && !batch_.dry_run) {
      prepared.folder_failure = EnsureOutputSubfolder(
          prepared.output_folder.empty() ? job_.output_folder : prepared.output_folder,
          prepared.file.sub_path);
    }
    OutputNumbers numbers{job_.counter, job_.random_number};
    const bool ok = CommitFile(batch_, prepared, numbers);
    job_.counter = numbers.counter;
    job_.random_number = numbers.random_number;
    if (ok) ++converted_;
    Report(prepared, ok);
    prepared = PreparedFile{};  // release its pixels and bytes now
  }

  // The debug lines, error lines and record of a committed file.
  void Report(const PreparedFile& prepared, bool ok) {
    const std::string& path = prepared.file.input_file;
    FileRecord record{path, "", prepared.status, "", prepared.facts, prepared.seconds, {}};
    if (prepared.status == FileStatus::kFailed) record.failure = prepared.failure;
    for (const PreparedOutput& output : prepared.outputs) {
      // A skipped output was neither tried nor failed: the debug listing has no lines for it.
      if (debug_ && output.status != FileStatus::kSkipped && !output.output_file.empty()) {
        DebugLines(path, output.output_file, output.status == FileStatus::kConverted);
      }
      if (record.output_file.empty()) record.output_file = output.output_file;
      if (output.status != FileStatus::kFailed && !output.output_file.empty()) {
        record.outputs.push_back({output.output_file, batch_.dry_run && !output.decorated});
      }
    }
    // A file that failed before any output was named.
    if (prepared.outputs.empty() && prepared.status == FileStatus::kFailed) {
      if (debug_) DebugLines(path, "", false);
    }
    if (prepared.status == FileStatus::kFailed) listener_.OnFileFailed(prepared.failure);
    listener_.OnFileDone(path, ok, ok ? std::string() : prepared.failure);
    listener_.OnFileRecord(record);
  }

  void DebugLines(const std::string& input, const std::string& output, bool ok) {
    listener_.OnDebugLine("Processing: " + input);
    listener_.OnDebugLine("Saving As: " + output);
    listener_.OnDebugLine(ok ? "OK" : "Not OK");
  }

  const BatchSetup& batch_;
  JobState& job_;  // counter and random number; changed only by the committing thread
  BatchCounters& counters_;
  WorkerListener& listener_;
  const int threads_;
  size_t window_ = 2;
  bool debug_ = false;

  std::vector<PreparedFile> files_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> ready_;
  size_t next_start_ = 0;
  size_t next_commit_ = 0;
  bool committing_ = false;
  int converted_ = 0;
};

}  // namespace

std::string EnsureOutputSubfolder(const std::string& output_folder, const std::string& sub_path) {
  if (IsExistingFolder(output_folder + sub_path)) return {};
  std::string folder = output_folder;
  size_t start = 0;
  for (size_t slash = sub_path.find(kPathSeparator); slash != std::string::npos;
       slash = sub_path.find(kPathSeparator, start)) {
    folder += sub_path.substr(start, slash - start + 1);
    start = slash + 1;
    if (IsExistingFolder(folder)) continue;
    if (const std::string why = CreateFolder(folder); !why.empty()) {
      return "the folder " + folder + " cannot be created: " + why;
    }
  }
  return {};
}

int ConversionThreads(const ConversionSettings& settings) {
  // Each thread holds a whole image: more than this no machine runs sensibly.
  constexpr int kMostThreads = 256;
  return settings.threads > 0 ? std::min(settings.threads, kMostThreads) : UsableCpuCount();
}

void RunConversionWorker(const ConversionSettings& settings, JobState& job, const InputList& inputs,
                         const WatermarkFont* font, BatchCounters& counters,
                         WorkerListener& listener, const WorkerOptions& options) {
  const std::set<FileIdentity> protected_inputs = InputIdentities(inputs);
  std::map<std::string, std::string> named_outputs;
  BatchSetup batch{settings,
                   job,
                   font,
                   &protected_inputs,
                   InstalledDrawingBackend(),
                   DdsChoicesFor(settings, job.output_extension)};
  if (options.refuse_repeated_names) batch.named_outputs = &named_outputs;
  batch.skip_existing = options.skip_existing;
  batch.dry_run = options.dry_run;
  batch.read_texture_facts = options.read_texture_facts;
  OrderedBatch ordered(batch, job, inputs, counters, listener,
                       ThreadCount(settings, inputs.size()));
  const int converted = ordered.Run();
  std::lock_guard lock(counters.mutex);
  counters.result = converted;
}

}  // namespace tavrosine
