#include "engine/convert_file.h"

#include <cctype>
#include <chrono>
#include <filesystem>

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

std::string OutputPathOf(const BatchSetup& batch, const PreparedFile& prepared) {
  return BuildOutputPath(OutputFolderOf(batch, prepared), batch.settings.keep_subfolders != 0,
                         batch.settings.filename_mask, prepared.file, batch.job.output_extension);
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

void ClaimName(const BatchSetup& batch, const PreparedFile& prepared) {
  if (batch.named_outputs != nullptr) {
    batch.named_outputs->emplace(OutputKey(prepared.file.output_file), prepared.file.input_file);
  }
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

// Runs one step on the file's image; false, with the step's reason as the file's failure,
// when the step could not make its image.
bool RunStep(PreparedFile& prepared, Bitmap& image, StepResult result) {
  if (!result.ok()) {
    prepared.failure = std::move(result.failure);
    return false;
  }
  image = std::move(result.image);
  return true;
}

// The steps after the frame: watermark, output depth, encoding.
void FinishAndEncode(const BatchSetup& batch, PreparedFile& prepared, Bitmap image) {
  const JobState& job = batch.job;
  const WatermarkContext context{prepared.file, batch.font, job.output_extension, batch.drawing};
  if (!RunStep(prepared, image, ApplyWatermark(std::move(image), batch.settings, context))) return;
  // The JPEG writer reads 32-bit rows as they are and leaves alpha out: no 24-bit copy.
  const bool jpeg_reads_rows = job.output_freeimage_format == FIF_JPEG &&
                               prepared.file.target_depth == 24 && Bpp(image) == 32 &&
                               JpegWriterTakes(image, job.save_flags);
  if (!jpeg_reads_rows) {
    image = ConvertOutputDepth(std::move(image), job.output_extension, prepared.file.target_depth);
  }
  const std::string error =
      EncodeImage(image, job.output_freeimage_format, job.save_flags, prepared.encoded);
  // The file is named later; the message gets its path then.
  if (!error.empty()) prepared.failure = error;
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
  const JobState& job = batch.job;
  FileContext& file = prepared.file;
  file.local_time = batch.clock();
  if (batch.read_texture_facts || batch.dry_run) prepared.facts = ReadTextureFacts(file.input_file);

  // When the name does not wait for the pixels, an output already there spares the loading.
  if (batch.skip_existing && NameKnownBeforeLoading(settings)) {
    file.output_file = OutputPathOf(batch, prepared);
    if (IsExistingFile(file.output_file)) {
      prepared.status = FileStatus::kSkipped;
      return;
    }
    file.output_file.clear();
  }
  if (batch.dry_run) {
    PrepareFromHeader(batch, prepared);
    return;
  }

  // A JPEG cannot hold alpha and every step keeps colour apart from alpha, so textures
  // with alpha may load straight as 24-bit colour: the same pixels, one conversion fewer.
  LoadedImage loaded = LoadDds(file.input_file, batch.dds_choices);
  StepResult ordered = ApplyDdsChannelOrder(std::move(loaded.image), settings);
  Bitmap image = std::move(ordered.image);
  file.loaded_depth = image ? loaded.loaded_depth : 0;
  if (Width(image) == 0 || Height(image) == 0) {
    std::string reason = !loaded.error.empty()      ? loaded.error
                         : !ordered.failure.empty() ? ordered.failure
                                                    : "the image is empty";
    prepared.failure = FailureText("Unable to open file", file.input_file, reason);
    return;
  }
  prepared.loaded = true;
  file.target_depth = job.automatic_depth
                          ? PickAutomaticDepth(job.output_extension, file.loaded_depth)
                          : job.target_depth;

  // A failed step fails the file with its own reason; the file is still named, so the error
  // line can say which output it was to be.
  if (!RunStep(prepared, image, ApplyRotation(std::move(image), settings)) ||
      !RunStep(prepared, image, ApplyResize(std::move(image), settings))) {
    return;
  }
  file.output_width = static_cast<int>(Width(image));
  file.output_height = static_cast<int>(Height(image));
  if (!RunStep(prepared, image, ApplyFlip(std::move(image), settings)) ||
      !RunStep(prepared, image, ApplyColorAdjustment(std::move(image), settings)) ||
      !RunStep(prepared, image, ApplyGreyscale(std::move(image), settings)) ||
      !RunStep(prepared, image, ApplyThreshold(std::move(image), settings)) ||
      !RunStep(prepared, image, ApplyFrame(std::move(image), settings, batch.drawing))) {
    return;
  }
  if (WatermarkDependsOnPosition(settings)) {
    prepared.image = std::move(image);
  } else {
    FinishAndEncode(batch, prepared, std::move(image));
  }
}

bool CommitFile(const BatchSetup& batch, PreparedFile& prepared, int counter, int random_number) {
  const FileTimer timer(prepared);
  FileContext& file = prepared.file;
  const bool skipped_early = prepared.status == FileStatus::kSkipped;
  prepared.status = FileStatus::kFailed;
  if (!prepared.loaded && !skipped_early) return false;
  file.counter = counter;
  file.random_number = random_number;
  if (prepared.image) FinishAndEncode(batch, prepared, std::move(prepared.image));

  if (!skipped_early) file.output_file = OutputPathOf(batch, prepared);
  std::string reason = prepared.failure;
  if (const std::string* owner = EarlierOwner(batch, file.output_file); owner && reason.empty()) {
    reason = "the output of " + *owner + " has this name";
  }
  const std::optional<FileIdentity> existing = IdentityOf(file.output_file);
  if (reason.empty() && existing && batch.protected_inputs != nullptr &&
      batch.protected_inputs->contains(*existing)) {
    reason = "it would overwrite an input file of this batch";
  }
  if (reason.empty() &&
      (skipped_early || (batch.skip_existing && IsExistingFile(file.output_file)))) {
    ClaimName(batch, prepared);
    prepared.status = FileStatus::kSkipped;
    prepared.encoded = {};
    return false;
  }
  if (reason.empty() && !batch.dry_run)
    reason = WriteFileAtomically(file.output_file, prepared.encoded);
  prepared.encoded = {};
  if (reason.empty()) {
    ClaimName(batch, prepared);
    prepared.status = FileStatus::kConverted;
    return true;
  }
  prepared.failure = FailureText("Unable to save file", file.output_file, reason);
  return false;
}

}  // namespace tavrosine
