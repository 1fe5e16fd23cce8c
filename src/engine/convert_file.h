#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/convert_file_outcome.h"
#include "engine/file_context.h"
#include "engine/load_dds.h"
#include "engine/steps/drawing_backend.h"
#include "engine/steps/watermark_font.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"

namespace tavrosine {

// What a batch shares among its files, fixed before the first one starts.
struct BatchSetup {
  const ConversionSettings& settings;
  const JobState& job;
  const WatermarkFont* font = nullptr;
  // Every input of the batch: an output never replaces one of them.
  const std::set<FileIdentity>* protected_inputs = nullptr;
  // What draws frames and watermarks; without one, a file that needs drawing fails.
  const DrawingBackend* drawing = nullptr;
  // Which picture each texture gives (alpha, level, layer, HDR curve…), made once.
  DdsChoices dds_choices;
  // The local time a file's name and watermark show; tests pin it.
  std::tm (*clock)() = LocalCalendarNow;
  // Every output this batch has named so far (its normalised path) and the input it belongs
  // to; with it, a later file that gets the same name fails instead of replacing the first.
  // Only the committing thread uses it.
  std::map<std::string, std::string>* named_outputs = nullptr;
  // An output file that already exists is left alone and the file counts as skipped.
  bool skip_existing = false;
  // Nothing is decoded or written: each file's header is read and its output named.
  bool dry_run = false;
  // Each file's texture format and size are read from its header, for a report.
  bool read_texture_facts = false;
};

// One output file of an input: the texture's picture, one of its layers, or an alpha
// picture beside one of those.
struct PreparedOutput {
  std::string suffix;  // put before the name's extension: "", "_3", "_alpha", "_3_alpha"
  // An alpha picture is named with the number of the picture it belongs to; the others each
  // take the next running number.
  bool takes_number = true;
  bool decorated = true;         // the colour steps, frame and watermark apply
  Bitmap image;                  // kept only while the pixels still wait for the position
  std::vector<uint8_t> encoded;  // the file's bytes, once encoded
  std::string failure;           // why it could not be made or written; "" if it was
  std::string output_file;       // its path, once named
  FileStatus status = FileStatus::kFailed;
};

// One file between its two phases. The first phase does everything that does not depend
// on the files before it (so files can be prepared side by side); the second, run in list
// order, gives each output its running number, names it and writes it.
struct PreparedFile {
  FileContext file;
  std::string output_folder;  // where its output goes; "" for the job's output folder
  bool loaded = false;
  bool decode_at_commit = false;  // its layers wait for their numbers: decoded when committed
  FileStatus status = FileStatus::kFailed;
  std::string failure;  // the error line's text once the file has failed
  // Why its outputs cannot be written: their sub-folder could not be made. They fail with
  // this reason instead of the save's "no such file".
  std::string folder_failure;
  TextureFacts facts;                   // read when the batch asks for them
  double seconds = 0;                   // time spent on this file so far, waiting excluded
  std::vector<PreparedOutput> outputs;  // in the order they are written
};

// The running and random number the next output takes.
struct OutputNumbers {
  int counter = 1;
  int random_number = 1;
};

// True when the text watermark shows the running or random number, so a file's pixels
// depend on how many files before it were written.
bool WatermarkDependsOnPosition(const ConversionSettings& settings);

// First phase: load and every step; encodes the result unless the pixels wait for the
// position. `file.input_file` and `file.sub_path` must be set.
void PrepareFile(const BatchSetup& batch, PreparedFile& prepared);

// Second phase, with the numbers its first output takes: finishes the pixels that waited,
// names each output and writes it, advancing `numbers` for each output written or left in
// place. True when every output was written (in a dry run: would be); `prepared.status`
// tells a skipped file from a failed one, and each output's status its own end.
bool CommitFile(const BatchSetup& batch, PreparedFile& prepared, OutputNumbers& numbers);

}  // namespace tavrosine
