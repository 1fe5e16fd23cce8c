/*
 * Runs one console batch from checks to exit code. PrepareConsoleJob validates the settings and
 * resolves the inputs, and the optional report is opened. ImportInputs then fills one InputList
 * with every input's files, and a shard may thin it. RunConversionWorker converts the list while
 * ConsoleWorkerListener prints lines, feeds the report and progress line, and counts converted,
 * failed and skipped files. The shared BatchCounters are reset before the import and again before
 * conversion; a stop signal, then failed files and scan problems, decide the exit code, in that
 * order.
 */
#include "engine/console_batch.h"

#include <csignal>
#include <optional>
#include <set>

#include "base/messages.h"
#include "engine/console_checks.h"
#include "engine/console_progress.h"
#include "engine/console_report.h"
#include "engine/conversion_worker.h"
#include "engine/steps/drawing_backend.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "settings/formats.h"

namespace tavrosine {
namespace {

// The console's side of a batch: error lines, the debug listing, a dry run's listing, the
// report and the progress line, and the counts the last lines give.
class ConsoleWorkerListener : public WorkerListener {
 public:
  ConsoleWorkerListener(ConsoleOutput& console, ConsoleReport& report, bool dry_run, bool debug)
      : console_(console), report_(report), dry_run_(dry_run), debug_(debug) {}

  // Set only while a ConsoleProgress lives: RunConsoleBatch clears it before the progress object
  // is destroyed.
  void SetProgress(ConsoleProgress* progress) { progress_ = progress; }

  void OnDebugLine(const std::string& line) override { console_.Line(line); }
  void OnFileFailed(const std::string& message) override {
    console_.ErrorLine("Error: " + message);
  }
  // Each record bumps exactly one counter; a dry run lists each planned output instead of writing
  // it.
  void OnFileRecord(const FileRecord& record) override {
    switch (record.status) {
      case FileStatus::kConverted:
        ++converted;
        if (dry_run_) {
          for (const OutputRecord& output : record.outputs) {
            console_.Line(record.input_file + " -> " + output.path +
                          (output.unless_opaque ? " (unless its alpha is fully opaque)" : ""));
          }
        }
        break;
      case FileStatus::kFailed:
        ++failed;
        break;
      case FileStatus::kSkipped:
        ++skipped;
        if (debug_) {
          console_.ErrorLine("Skipped: " + record.input_file + " (" + record.output_file +
                             " exists)");
        }
        break;
    }
    // The report is never opened in a dry run, so dry runs never add to it.
    if (report_.IsOpen()) report_.Add(record);
    if (progress_ != nullptr) progress_->FileFinished();
  }

  int converted = 0;
  int failed = 0;
  int skipped = 0;

 private:
  ConsoleOutput& console_;
  ConsoleReport& report_;
  const bool dry_run_;
  const bool debug_;
  ConsoleProgress* progress_ = nullptr;
};

// Names each folder the scan cannot read and each path it cannot take on standard error, and
// counts them: such a run ends as one where files failed.
class ScanProblems {
 public:
  explicit ScanProblems(ConsoleOutput& console) : console_(console) {}

  void Report(const std::string& path, const std::string& reason) {
    ++count_;
    // A path ending in the separator names a folder, anything else a file, which picks the
    // message.
    const bool folder = !path.empty() && path.back() == kPathSeparator;
    std::string line = FillPlaceholders(
        LookUpText("Msg", folder ? "Unable to read folder" : "Unable to open file"), path);
    if (!reason.empty()) line += " (" + reason + ")";
    console_.ErrorLine("Error: " + line);
  }
  int count() const { return count_; }

 private:
  ConsoleOutput& console_;
  int count_ = 0;
};

// Fills the list from every input in the order given; a file reached twice (the same path,
// or another path to the same file) is added once. Returns the number of files added.
int ImportInputs(const std::vector<ConsoleInput>& inputs, InputList& list, BatchCounters& counters,
                 ScanProblems& problems) {
  // Reset first so Result() counts only this import.
  counters.ResetCounts();
  // One set serves all inputs, so a file reached through two different -i arguments is still kept
  // once.
  std::set<FileIdentity> seen;
  for (const ConsoleInput& input : inputs) {
    // A cleared running flag stops before the next input; the files already listed stay.
    if (!counters.running) break;
    const bool folder = input.kind == ConsoleInput::Kind::kFolder;
    InputCollector collector(list, AcceptedInputExtensions(), folder ? input.path : "");
    collector.SetOutputFolder(input.output_folder);
    collector.SkipSameFiles(&seen);
    collector.OnProblem([&problems](const std::string& path, const std::string& reason) {
      problems.Report(path, reason);
    });
    switch (input.kind) {
      case ConsoleInput::Kind::kFolder:
        collector.ScanBaseFolder(counters);
        break;
      case ConsoleInput::Kind::kListFile:
        collector.ImportListFile(input.path, counters);
        break;
      case ConsoleInput::Kind::kFile:
        // A single file counts one only when AddFile accepts it.
        counters.AddResult(collector.AddFile(input.path) ? 1 : 0);
        break;
    }
  }
  return counters.Result();
}

// Keeps the inputs at positions K, K+N, K+2N … (from 1) of the sorted list.
void KeepShard(InputList& list, const Shard& shard) {
  // Shard 2/3 over seven inputs keeps positions 1 and 4 (counted from 0), the second and fifth;
  // position counts every original entry, kept or erased.
  size_t position = 0;
  for (auto it = list.begin(); it != list.end(); ++position) {
    it = position % shard.count == static_cast<size_t>(shard.index - 1) ? std::next(it)
                                                                        : list.erase(it);
  }
}

std::string Files(int count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

// A run a signal stopped exits as the shell reports a process that signal ended: 128 + its
// number (130 for Ctrl+C, 143 for SIGTERM), so scripts tell it from a finished run.
std::optional<int> StopExitCode(const BatchCounters& counters) {
  const int stop_signal = counters.stop_signal;
  if (stop_signal == SIGINT) return kExitInterrupted;
  if (stop_signal == SIGTERM) return kExitTerminated;
  // Any other signal, say number 1, gives 129.
  if (stop_signal != 0) return 128 + stop_signal;
  return std::nullopt;
}

}  // namespace

int RunConsoleBatch(ConversionSettings& settings, JobState& job,
                    const std::vector<std::string>& inputs, bool quiet, BatchCounters& counters,
                    ConsoleOutput& console) {
  // Debug output is on only when the job's debug value is exactly DEBUG.
  const bool debug = job.debug == "DEBUG";
  const bool dry_run = settings.dry_run != 0;
  // Quiet silences only these status lines; errors and the standard-error summaries still print.
  auto status = [&](std::string_view text) {
    if (!quiet) console.Line(text);
  };

  status(LookUpText("General", "Preparing"));
  std::shared_ptr<const WatermarkFont> font;
  std::vector<ConsoleInput> resolved;
  if (!PrepareConsoleJob(settings, job, inputs, debug, console, font, resolved)) {
    return kExitNotStarted;
  }
  ConsoleReport report;
  if (!settings.report_file.empty()) {
    // The report is left closed, which also keeps texture facts from being read.
    if (dry_run) {
      console.ErrorLine("Warning: --report=" + settings.report_file +
                        ": a dry run writes nothing, no report either");
    } else if (const std::string why = report.Open(settings.report_file); !why.empty()) {
      console.ErrorLine("Error: Invalid report file");
      console.ErrorLine("--report=" + settings.report_file + ": cannot be written (" + why + ")");
      return kExitNotStarted;
    }
  }

  status(LookUpText("General", "Importing"));
  InputList list;
  ScanProblems problems(console);
  int imported = ImportInputs(resolved, list, counters, problems);
  // PrepareConsoleJob has already accepted this text with ParseShard, so the dereference holds.
  if (std::string why; !settings.shard.empty()) {
    const Shard shard = *ParseShard(settings.shard, why);
    KeepShard(list, shard);
    if (!quiet) {
      console.ErrorLine("Shard " + settings.shard + ": " + std::to_string(list.size()) +
                        " of the " + Files(imported) + " found");
    }
    // From here on the kept count stands for the import.
    imported = static_cast<int>(list.size());
  }
  status(FillPlaceholders(LookUpText("Msg", "Import complete"), std::to_string(imported)));
  if (imported == 0) {
    console.Line(LookUpText("Msg", "Conversion is not complete"));
    console.Line(LookUpText("Msg", "Empty input files"));
    if (const std::optional<int> stopped = StopExitCode(counters)) {
      console.ErrorLine("Stopped while collecting the inputs");
      return *stopped;
    }
    // The no-file hint is left out when a shard may be what emptied the list.
    if (list.empty() && settings.shard.empty()) {
      console.ErrorLine("no ." + std::string(kInputExtensions[0]) +
                        " file was found in what the inputs name");
    }
    // Unreadable folders or paths make an empty import a partial failure rather than one that
    // never started.
    return problems.count() > 0 ? kExitSomeFilesFailed : kExitNotStarted;
  }

  if (!dry_run) status(LookUpText("General", "Converting"));
  // Reset again so conversion starts from zero counts, not the import's.
  counters.ResetCounts();
  // Drawing needs Qt set up on this thread before the conversion threads use it.
  if (!dry_run && (settings.do_frame || settings.do_watermark != watermark_type::kNone)) {
    PrepareDrawing();
  }
  ConsoleWorkerListener listener(console, report, dry_run, debug);
  WorkerOptions options;
  options.refuse_repeated_names = true;
  options.skip_existing = settings.skip_existing != 0;
  options.dry_run = dry_run;
  // Texture facts are read only when a report will hold them.
  options.read_texture_facts = report.IsOpen();
  {
    std::optional<ConsoleProgress> progress;
    // The progress line appears only when the run is not quiet and standard error can redraw a
    // line.
    if (!quiet && ErrorStreamRedraws()) {
      progress.emplace(console, counters, imported);
      listener.SetProgress(&*progress);
    }
    RunConversionWorker(settings, job, list, font.get(), counters, listener, options);
    listener.SetProgress(nullptr);
  }

  const int converted = listener.converted;
  if (dry_run) {
    console.ErrorLine("Dry run: " + std::to_string(converted) + " of " + Files(imported) +
                      " would be converted; nothing was written");
  } else if (converted > 0) {
    status(LookUpText("Msg", "Conversion complete"));
    status(FillPlaceholders(LookUpText("Msg", "Files converted"), std::to_string(converted),
                            std::to_string(imported)));
  } else {
    console.Line(LookUpText("Msg", "Conversion is not complete"));
  }
  // Every finished file is one of the three counts, so this sum is how far a stopped run got.
  const int finished = listener.converted + listener.failed + listener.skipped;
  const std::optional<int> stopped = StopExitCode(counters);
  if (stopped) {
    console.ErrorLine("Stopped after " + std::to_string(finished) + " of " + Files(imported));
  }
  if (listener.skipped > 0) {
    console.ErrorLine(std::to_string(listener.skipped) + " skipped (output exists)");
  }
  // A stop decides the exit code ahead of any failures.
  if (stopped) return *stopped;
  // Scan problems count as failures even when every listed file converted.
  return listener.failed == 0 && problems.count() == 0 ? kExitSuccess : kExitSomeFilesFailed;
}

}  // namespace tavrosine
