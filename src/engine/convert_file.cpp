#include "engine/convert_file.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>

#include "base/messages.h"
#include "base/text.h"
#include "engine/dds/dds_header.h"
#include "engine/image_encoder.h"
#include "engine/jpeg_writer.h"
#include "engine/load_dds.h"
#include "engine/output_depth.h"
#include "engine/output_naming.h"
#include "engine/steps/color_adjustment.h"
#include "engine/steps/dds_channel_order.h"
#include "engine/steps/flip.h"
#include "engine/steps/frame.h"
#include "engine/steps/greyscale.h"
#include "engine/steps/resize.h"
#include "engine/steps/rotation.h"
#include "engine/steps/threshold.h"
#include "engine/steps/watermark.h"
#include "platform/atomic_file.h"
#include "platform/mapped_file.h"

namespace tavrosine {
namespace {

// "Unable to open the file: x.dds! (truncated: …)": the reason reads as a clause of the line.
std::string FailureText(std::string_view message_key, const std::string& path, std::string reason) {
  std::string text = FillPlaceholders(LookUpText("Msg", message_key), path);
  while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n')) reason.pop_back();
  if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
      std::islower(static_cast<unsigned char>(reason[1]))) {
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  }
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}

// Adds the time from its making to its end to the file's time.
class FileTimer {
 public:
  explicit FileTimer(PreparedFile& prepared) : prepared_(prepared) {}
  ~FileTimer() {
    prepared_.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  FileTimer(const FileTimer&) = delete;
  FileTimer& operator=(const FileTimer&) = delete;

 private:
  PreparedFile& prepared_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

const std::string& OutputFolderOf(const BatchSetup& batch, const PreparedFile& prepared) {
  return prepared.output_folder.empty() ? batch.job.output_folder : prepared.output_folder;
}

// The output's path as the mask names it for the file's current number, with `suffix` put
// before the name's extension ("sky.jpg" and "_3" give "sky_3.jpg").
std::string OutputPathOf(const BatchSetup& batch, const PreparedFile& prepared,
                         std::string_view suffix = {}) {
  std::string path =
      BuildOutputPath(OutputFolderOf(batch, prepared), batch.settings.keep_subfolders != 0,
                      batch.settings.filename_mask, prepared.file, batch.job.output_extension);
  if (suffix.empty()) return path;
  const size_t name = path.rfind(kPathSeparator);
  const size_t dot = path.rfind('.');
  const bool has_extension = dot != std::string::npos && (name == std::string::npos || dot > name);
  return path.insert(has_extension ? dot : path.size(), suffix);
}

bool MaskHasAny(const ConversionSettings& settings, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    if (ContainsIgnoringCase(settings.filename_mask, part)) return true;
  }
  return false;
}

// Whether the output's name is known before the texture is loaded: it shows neither the
// image's size and depth nor the file's place in the batch.
bool NameKnownBeforeLoading(const ConversionSettings& settings) {
  return !MaskHasAny(settings, {"%width%", "%height%", "%bpp%", "%n%", "%rnd%"});
}

// Two spellings of one output path (a linked folder, "./") give the same key.
std::string OutputKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
  return error ? path : normal.string();
}

// The input whose output already took this name in this batch; null when none did.
const std::string* EarlierOwner(const BatchSetup& batch, const std::string& output_file) {
  if (batch.named_outputs == nullptr) return nullptr;
  const auto found = batch.named_outputs->find(OutputKey(output_file));
  return found == batch.named_outputs->end() ? nullptr : &found->second;
}

void ClaimName(const BatchSetup& batch, const PreparedFile& prepared,
               const PreparedOutput& output) {
  if (batch.named_outputs != nullptr) {
    batch.named_outputs->emplace(OutputKey(output.output_file), prepared.file.input_file);
  }
}

void ApplyOutputFileTime(const ConversionSettings& settings, const FileContext& file,
                         const std::string& output_file) {
  if (settings.file_timestamp == file_timestamp::kOriginal) {
    if (const auto time = ModificationTime(file.input_file)) {
      SetModificationTime(output_file, *time);
    }
  } else if (settings.file_timestamp == file_timestamp::kCustom) {
    SetModificationTime(output_file, LocalSecondsToTime(settings.file_timestamp_custom));
  }
}

// The outputs a texture of `layers` layers gives: one per layer under ALL (numbered when
// there is more than one), each followed by its alpha picture when it has one.
std::string LayerSuffix(const BatchSetup& batch, uint32_t layer, uint64_t layers) {
  return batch.dds_choices.all_layers && layers > 1 ? "_" + std::to_string(layer) : "";
}

PreparedOutput PictureOutput(std::string suffix) {
  PreparedOutput output;
  output.suffix = std::move(suffix);
  return output;
}

// The alpha picture beside the picture with `suffix`: "sky_3.jpg" gets "sky_3_alpha.jpg".
PreparedOutput AlphaOutput(const std::string& suffix) {
  PreparedOutput output = PictureOutput(suffix + "_alpha");
  output.takes_number = false;
  output.decorated = false;
  return output;
}

// A dry run's first phase: the header gives everything the name needs.
void PrepareFromHeader(const BatchSetup& batch, PreparedFile& prepared) {
  const ConversionSettings& settings = batch.settings;
  const JobState& job = batch.job;
  FileContext& file = prepared.file;
  const TextureFacts& facts = prepared.facts;
  if (!facts.error.empty()) {
    prepared.failure = FailureText("Unable to open file", file.input_file, facts.error);
    return;
  }
  prepared.loaded = true;
  file.loaded_depth = facts.loaded_depth;
  file.target_depth = job.automatic_depth
                          ? PickAutomaticDepth(job.output_extension, file.loaded_depth)
                          : job.target_depth;
  file.output_width = facts.width;
  file.output_height = facts.height;
  // The header cannot tell whether the alpha is fully opaque: an alpha picture is listed
  // for every texture whose format has alpha.
  const bool alpha_picture = batch.dds_choices.alpha == dds_alpha::kSeparate && facts.alpha;
  const uint64_t layers = batch.dds_choices.all_layers ? std::max<uint64_t>(facts.layers, 1) : 1;
  for (uint64_t layer = 0; layer < layers; ++layer) {
    const std::string suffix = LayerSuffix(batch, static_cast<uint32_t>(layer), layers);
    prepared.outputs.push_back(PictureOutput(suffix));
    if (alpha_picture) prepared.outputs.push_back(AlphaOutput(suffix));
  }
  // Rotation and resizing decide the final size; they run on a blank grey image of the
  // texture's size, as no pixels are decoded.
  if (MaskHasAny(settings, {"%width%", "%height%"}) &&
      (settings.do_rotation != 0 || settings.do_resize != 0)) {
    Bitmap blank = AdoptBitmap(FreeImage_Allocate(facts.width, facts.height, 8));
    StepResult rotated = ApplyRotation(std::move(blank), settings);
    StepResult resized = ApplyResize(std::move(rotated.image), settings);
    if (resized.image) {
      file.output_width = static_cast<int>(Width(resized.image));
      file.output_height = static_cast<int>(Height(resized.image));
    }
  }
}

// Runs one step on an output's image; false, with the step's reason as the output's
// failure, when the step could not make its image.
bool RunStep(PreparedOutput& output, Bitmap& image, StepResult result) {
  if (!result.ok()) {
    output.failure = std::move(result.failure);
    return false;
  }
  image = std::move(result.image);
  return true;
}

// The steps that give a picture its final shape, so that an alpha picture lines up with its
// colour picture.
bool ShapeImage(PreparedOutput& output, Bitmap& image, const ConversionSettings& settings) {
  return RunStep(output, image, ApplyRotation(std::move(image), settings)) &&
         RunStep(output, image, ApplyResize(std::move(image), settings)) &&
         RunStep(output, image, ApplyFlip(std::move(image), settings));
}

// The steps after the frame: watermark, output depth, encoding. An alpha picture stays grey
// and undecorated.
void FinishAndEncode(const BatchSetup& batch, const FileContext& file, PreparedOutput& output,
                     Bitmap image) {
  const JobState& job = batch.job;
  if (output.decorated) {
    const WatermarkContext context{file, batch.font, job.output_extension, batch.drawing};
    if (!RunStep(output, image, ApplyWatermark(std::move(image), batch.settings, context))) return;
  }
  const int depth = output.decorated ? file.target_depth : 8;
  // The JPEG writer reads 32-bit rows as they are and leaves alpha out: no 24-bit copy.
  const bool jpeg_reads_rows = job.output_freeimage_format == FIF_JPEG && depth == 24 &&
                               Bpp(image) == 32 && JpegWriterTakes(image, job.save_flags);
  if (!jpeg_reads_rows) image = ConvertOutputDepth(std::move(image), job.output_extension, depth);
  const std::string error =
      EncodeImage(image, job.output_freeimage_format, job.save_flags, output.encoded);
  // The file is named later; the message gets its path then.
  if (!error.empty()) output.failure = error;
}

// One picture of the texture through every step, as the outputs it gives. A picture that
// could not be read sets the file's failure, which fails the whole file.
void PreparePicture(const BatchSetup& batch, PreparedFile& prepared, LoadedImage picture,
                    const std::string& suffix) {
  const ConversionSettings& settings = batch.settings;
  FileContext& file = prepared.file;
  StepResult ordered = ApplyDdsChannelOrder(std::move(picture.image), settings);
  Bitmap image = std::move(ordered.image);
  if (Width(image) == 0 || Height(image) == 0) {
    const std::string reason = !ordered.failure.empty() ? ordered.failure : "the image is empty";
    prepared.failure = FailureText("Unable to open file", file.input_file, reason);
    return;
  }
  prepared.loaded = true;
  file.loaded_depth = picture.loaded_depth;
  file.target_depth = batch.job.automatic_depth
                          ? PickAutomaticDepth(batch.job.output_extension, file.loaded_depth)
                          : batch.job.target_depth;

  // A failed step fails the output with its own reason; it is still named, so the error
  // line can say which output it was to be.
  PreparedOutput& output = prepared.outputs.emplace_back(PictureOutput(suffix));
  if (!ShapeImage(output, image, settings)) return;
  file.output_width = static_cast<int>(Width(image));
  file.output_height = static_cast<int>(Height(image));
  if (!RunStep(output, image, ApplyColorAdjustment(std::move(image), settings)) ||
      !RunStep(output, image, ApplyGreyscale(std::move(image), settings)) ||
      !RunStep(output, image, ApplyThreshold(std::move(image), settings)) ||
      !RunStep(output, image, ApplyFrame(std::move(image), settings, batch.drawing))) {
    return;
  }
  if (WatermarkDependsOnPosition(settings)) {
    output.image = std::move(image);
  } else {
    FinishAndEncode(batch, file, output, std::move(image));
  }

  if (picture.alpha) {
    PreparedOutput& alpha = prepared.outputs.emplace_back(AlphaOutput(suffix));
    if (ShapeImage(alpha, picture.alpha, settings)) {
      FinishAndEncode(batch, file, alpha, std::move(picture.alpha));
    }
  }
}

bool AnyFailed(const PreparedFile& prepared) {
  return std::any_of(prepared.outputs.begin(), prepared.outputs.end(),
                     [](const PreparedOutput& output) { return !output.failure.empty(); });
}

// Finishes, names and writes one output with the file's current numbers.
void CommitOutput(const BatchSetup& batch, PreparedFile& prepared, PreparedOutput& output) {
  FileContext& file = prepared.file;
  const bool skipped_early = output.status == FileStatus::kSkipped;
  output.status = FileStatus::kFailed;
  if (output.image) FinishAndEncode(batch, file, output, std::move(output.image));

  if (!skipped_early) output.output_file = OutputPathOf(batch, prepared, output.suffix);
  file.output_file = output.output_file;
  std::string reason = std::move(output.failure);
  if (reason.empty()) reason = prepared.folder_failure;
  if (const std::string* owner = EarlierOwner(batch, output.output_file); owner && reason.empty()) {
    reason = "the output of " + *owner + " has this name";
  }
  const std::optional<FileIdentity> existing = IdentityOf(output.output_file);
  if (reason.empty() && existing && batch.protected_inputs != nullptr &&
      batch.protected_inputs->contains(*existing)) {
    reason = "it would overwrite an input file of this batch";
  }
  if (reason.empty() &&
      (skipped_early || (batch.skip_existing && IsExistingFile(output.output_file)))) {
    ClaimName(batch, prepared, output);
    output.status = FileStatus::kSkipped;
    output.encoded = {};
    return;
  }
  if (reason.empty() && !batch.dry_run)
    reason = WriteFileAtomically(output.output_file, output.encoded);
  output.encoded = {};
  if (reason.empty()) {
    ClaimName(batch, prepared, output);
    output.status = FileStatus::kConverted;
    if (!batch.dry_run) ApplyOutputFileTime(batch.settings, file, output.output_file);
    return;
  }
  output.failure = FailureText("Unable to save file", output.output_file, reason);
}

// Decodes each picture the choices ask of the texture and prepares its outputs, calling
// `after_picture` (when given) after each. Under ALL each layer goes through every step as it
// is decoded, so only one layer's pixels are in hand at a time (unless they wait for their
// position). The first output that fails stops the rest: the file fails, and its error line
// names that output.
void LoadAndPrepare(const BatchSetup& batch, PreparedFile& prepared,
                    const std::function<void()>& after_picture) {
  const std::string error = ForEachDdsPicture(
      prepared.file.input_file, batch.dds_choices,
      [&](LoadedImage picture, uint32_t layer, uint32_t layers) {
        if (!prepared.failure.empty() || AnyFailed(prepared)) return;
        PreparePicture(batch, prepared, std::move(picture), LayerSuffix(batch, layer, layers));
        if (prepared.failure.empty() && after_picture) after_picture();
      });
  if (!error.empty() && prepared.failure.empty()) {
    prepared.failure = FailureText("Unable to open file", prepared.file.input_file, error);
  }
}

// Commits the outputs from `next` on, each with its numbers; `next` ends past the last.
void CommitOutputs(const BatchSetup& batch, PreparedFile& prepared, OutputNumbers& numbers,
                   size_t& next, bool& any_written) {
  FileContext& file = prepared.file;
  for (; next < prepared.outputs.size(); ++next) {
    PreparedOutput& output = prepared.outputs[next];
    // Once an output has failed, the ones after it are not written.
    if (!prepared.failure.empty()) {
      output = PreparedOutput{};
      continue;
    }
    if (output.takes_number) {
      file.counter = numbers.counter;
      file.random_number = numbers.random_number;
    }
    CommitOutput(batch, prepared, output);
    any_written = any_written || output.status == FileStatus::kConverted;
    if (output.status == FileStatus::kFailed) prepared.failure = output.failure;
    // A skipped output keeps its number as if written, so a stopped batch run again with
    // --skip-existing names the rest exactly as the first run would have.
    if (output.takes_number && output.status != FileStatus::kFailed) {
      ++numbers.counter;
      numbers.random_number = DrawRandomNumber();
    }
  }
}

}  // namespace

bool WatermarkDependsOnPosition(const ConversionSettings& settings) {
  return settings.do_watermark == watermark_type::kText &&
         (ContainsIgnoringCase(settings.wm_text, "%n%") ||
          ContainsIgnoringCase(settings.wm_text, "%rnd%"));
}

void PrepareFile(const BatchSetup& batch, PreparedFile& prepared) {
  const FileTimer timer(prepared);
  const ConversionSettings& settings = batch.settings;
  FileContext& file = prepared.file;
  file.local_time = batch.clock();
  if (batch.read_texture_facts || batch.dry_run) prepared.facts = ReadTextureFacts(file.input_file);

  // When the name does not wait for the pixels, an output already there spares the loading.
  if (batch.skip_existing && NameKnownBeforeLoading(settings) && !batch.dds_choices.all_layers) {
    const std::string output_file = OutputPathOf(batch, prepared);
    if (IsExistingFile(output_file)) {
      PreparedOutput& output = prepared.outputs.emplace_back();
      output.output_file = output_file;
      output.status = FileStatus::kSkipped;
      prepared.status = FileStatus::kSkipped;
      return;
    }
  }
  if (batch.dry_run) {
    PrepareFromHeader(batch, prepared);
    return;
  }

  // A texture of many layers whose pixels wait for their numbers is decoded at its turn,
  // so that its layers are never all in memory at once.
  if (batch.dds_choices.all_layers && WatermarkDependsOnPosition(settings)) {
    prepared.decode_at_commit = true;
    return;
  }
  LoadAndPrepare(batch, prepared, nullptr);
  if (!prepared.failure.empty()) {
    prepared.loaded = false;
    prepared.outputs.clear();
  }
}

bool CommitFile(const BatchSetup& batch, PreparedFile& prepared, OutputNumbers& numbers) {
  const FileTimer timer(prepared);
  prepared.status = FileStatus::kFailed;
  size_t next = 0;
  bool any_written = false;
  if (prepared.decode_at_commit) {
    // Each layer's outputs are written as soon as it is ready; a layer that cannot be
    // decoded fails the file and leaves the ones before it written.
    LoadAndPrepare(batch, prepared,
                   [&] { CommitOutputs(batch, prepared, numbers, next, any_written); });
  } else {
    if (!prepared.loaded && prepared.outputs.empty()) return false;
    CommitOutputs(batch, prepared, numbers, next, any_written);
  }
  prepared.status = !prepared.failure.empty() ? FileStatus::kFailed
                    : any_written             ? FileStatus::kConverted
                                              : FileStatus::kSkipped;
  return prepared.status == FileStatus::kConverted;
}

}  // namespace tavrosine
