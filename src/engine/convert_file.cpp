#include "engine/convert_file.h"

#include <cctype>

#include "base/messages.h"
#include "base/text.h"
#include "engine/image_encoder.h"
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
  image = ConvertOutputDepth(std::move(image), job.output_extension, prepared.file.target_depth);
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
  const ConversionSettings& settings = batch.settings;
  const JobState& job = batch.job;
  FileContext& file = prepared.file;
  file.local_time = batch.clock();

  // A JPEG cannot hold alpha and every step keeps colour apart from alpha, so textures
  // with alpha may load straight as 24-bit colour: the same pixels, one conversion fewer.
  LoadedImage loaded = LoadDds(file.input_file, DdsChoicesFor(settings, job.output_extension));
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
  if (!prepared.loaded) return false;
  const JobState& job = batch.job;
  FileContext& file = prepared.file;
  file.counter = counter;
  file.random_number = random_number;
  if (prepared.image) FinishAndEncode(batch, prepared, std::move(prepared.image));

  file.output_file = BuildOutputPath(job.output_folder, batch.settings.keep_subfolders != 0,
                                     batch.settings.filename_mask, file, job.output_extension);
  std::string reason = prepared.failure;
  const std::optional<FileIdentity> existing = IdentityOf(file.output_file);
  if (reason.empty() && existing && batch.protected_inputs != nullptr &&
      batch.protected_inputs->contains(*existing)) {
    reason = "it would overwrite an input file of this batch";
  }
  if (reason.empty()) reason = WriteFileAtomically(file.output_file, prepared.encoded);
  prepared.encoded = {};
  if (reason.empty()) return true;
  prepared.failure = FailureText("Unable to save file", file.output_file, reason);
  return false;
}

}  // namespace tavrosine
