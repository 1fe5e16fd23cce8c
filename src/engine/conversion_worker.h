#pragma once

#include <string>
#include <vector>

#include "engine/convert_file_outcome.h"
#include "engine/steps/watermark_font.h"
#include "inputs/batch_counters.h"
#include "inputs/input_list.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// An output a file wrote or left in place (in a dry run: would write).
struct OutputRecord {
  std::string path;
  // A dry run's alpha picture: the header cannot tell whether the alpha is fully opaque, in
  // which case none is written.
  bool unless_opaque = false;
};

// One file once its outcome is final.
struct FileRecord {
  std::string input_file;
  std::string output_file;  // its first output; "" when it failed before that was named
  FileStatus status = FileStatus::kFailed;
  std::string failure;  // the error line's text of a failed file
  TextureFacts facts;   // when the batch read them (WorkerOptions::read_texture_facts)
  double seconds = 0;   // spent on this file, waiting for other files excluded
  std::vector<OutputRecord> outputs;
};

// Where the worker reports what a front end may show.
class WorkerListener {
 public:
  virtual ~WorkerListener() = default;
  // The console's debug lines ("Processing: …", "Saving As: …", "OK"/"Not OK").
  virtual void OnDebugLine(const std::string& /*line*/) {}
  // One line per file that failed, naming the file and the reason.
  virtual void OnFileFailed(const std::string& /*message*/) {}
  // Every file, once its outcome is final, in list order; `reason` is empty on success.
  virtual void OnFileDone(const std::string& /*input_file*/, bool /*ok*/,
                          const std::string& /*reason*/) {}
  // The same moment, with everything known of the file.
  virtual void OnFileRecord(const FileRecord& /*record*/) {}
};

// What a front end asks of a batch beyond its settings.
struct WorkerOptions {
  // A file whose output name an earlier file of the batch already took fails, instead of
  // replacing that output.
  bool refuse_repeated_names = false;
  // An output that exists already is left alone; its file counts as skipped.
  bool skip_existing = false;
  // Headers are read and outputs named, and nothing is decoded, written or created.
  bool dry_run = false;
  // Each file's record carries its texture's format and size.
  bool read_texture_facts = false;
};

// How many files a batch converts at once: the setting when given, else one per processor
// this process may use.
int ConversionThreads(const ConversionSettings& settings);

// Converts every file of the list in order until it ends or `counters.running` is cleared;
// the file in hand is finished first. Each output written advances the job's counter and
// random number (an alpha picture shares its colour picture's). Writes the number of
// converted input files to the result count.
void RunConversionWorker(const ConversionSettings& settings, JobState& job, const InputList& inputs,
                         const WatermarkFont* font, BatchCounters& counters,
                         WorkerListener& listener, const WorkerOptions& options = {});

// Creates output folder + sub-path, one component at a time. "" when it is there afterwards,
// otherwise which folder could not be created and the system's reason.
std::string EnsureOutputSubfolder(const std::string& output_folder, const std::string& sub_path);

}  // namespace tavrosine
