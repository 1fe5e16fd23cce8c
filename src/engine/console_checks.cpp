#include "engine/console_checks.h"

#include <initializer_list>
#include <utility>

#include "base/keywords.h"
#include "base/messages.h"
#include "base/text.h"
#include "engine/output_naming.h"
#include "engine/qt_module.h"
#include "engine/steps/frame.h"
#include "platform/paths.h"
#include "settings/formats.h"
#include "settings/output_options.h"
#include "settings/settings_table.h"

namespace tavrosine {
namespace {

using Options = std::initializer_list<std::string_view>;

// The options each output format lists after its depth.
struct FormatListing {
  std::string_view extension;
  Options options;
};
const FormatListing kFormatListings[] = {
    {"bmp", {"--BMP-COMPRESSION", "--BMP-COLOR-TABLE"}},
    {"exr", {"--EXR-COMPRESSION"}},
    {"jpg", {"--JPG-QUALITY", "--JPG-CHROMA", "--JPG-SAVE-AS"}},
    {"png", {"--PNG-COMPRESSION", "--PNG-INTERLACED"}},
    {"tga", {"--TGA-COMPRESSION"}},
    {"tiff", {"--TIFF-COMPRESSION", "--TIFF-COLOR-MODEL"}},
};

const Options kTextWatermarkOptions = {
    "--WM-TEXT",           "--WM-FONT",          "--WM-FONT-SIZE",    "--WM-FONT-LEADING",
    "--WM-FONT-COLOR",     "--WM-FONT-STYLE",    "--WM-FONT-EFFECT",  "--WM-TEXT-ANTIALIASING",
    "--WM-TEXT-ALIGNMENT", "--WM-TEXT-PADDING",  "--WM-TEXT-OPACITY", "--WM-BACK-COLOR",
    "--WM-BACK-OPACITY",   "--WM-TEXT-BOUNDARY", "--WM-TEXT-POSITION"};

const Options kImageWatermarkOptions = {"--WM-IMAGE", "--WM-IMAGE-GREYSCALE", "--WM-IMAGE-OPACITY",
                                        "--WM-IMAGE-BOUNDARY", "--WM-IMAGE-POSITION"};

// Prints debug lines and reports check failures, so each check reads as one line below.
class Listing {
 public:
  Listing(const ConversionSettings& settings, bool debug, ConsoleOutput& console)
      : settings_(settings), debug_(debug), console_(console) {}

  void Debug(std::string_view text) {
    if (debug_) console_.Line(text);
  }
  void Option(std::string_view option) {
    if (debug_) console_.Line(ListingLine(settings_, option));
  }
  void List(Options options) {
    for (const std::string_view option : options) Option(option);
  }
  // Fails with "Invalid brightness value" when the option's setting is out of its range.
  bool InRange(std::string_view option) {
    const SettingRow* row = FindOption(option, OptionSource::kCommandLine);
    return row == nullptr || tavrosine::InRange(settings_, *row) ||
           Fail("Invalid " + ToLowerAscii(option.substr(2)) + " value");
  }
  // The offset, rotation and size lines that close both watermark listings.
  void WatermarkPlacement(std::string_view kind) {
    const std::string prefix = "--WM-" + std::string(kind) + "-";
    Debug("Watermark offset (x/y): " + FormatOption(settings_, prefix + "X-OFFSET") + "/" +
          FormatOption(settings_, prefix + "Y-OFFSET"));
    Option(prefix + "ROTATION");
    Option(prefix + "SIZE");
  }
  bool Fail(std::string_view message) {
    console_.Line("Error: " + std::string(message));
    return false;
  }
  // Frames and watermarks are drawn by the Qt module, loaded here, before anything converts.
  bool NeedDrawing() {
    const std::string error = MakeDrawingAvailable();
    return error.empty() || Fail(error);
  }

 private:
  const ConversionSettings& settings_;
  bool debug_;
  ConsoleOutput& console_;
};

bool CheckOutputFormat(const ConversionSettings& settings, const std::string& extension,
                       Listing& listing) {
  const std::string upper = ToUpperAscii(extension);
  const std::optional<int> depth = DepthSetting(settings, extension);
  if (depth) listing.Debug(upper + " BPP: " + std::to_string(*depth));
  for (const FormatListing& format : kFormatListings) {
    if (format.extension == extension) listing.List(format.options);
  }
  if (depth && !IsAllowedDepth(extension, *depth)) {
    return listing.Fail("Invalid " + ToLowerAscii(extension) + "-bpp value");
  }
  return extension != "jpg" || listing.InRange("--JPG-QUALITY");
}

bool CheckTransforms(const ConversionSettings& s, Listing& listing) {
  if (s.do_rotation) {
    listing.List({"--ROTATION-TYPE", "--ROTATION", "--ROTATION-BACK-COLOR"});
  }
  if (s.do_resize) {
    listing.Debug("Width: " + std::to_string(s.width) + " " +
                  CodeToKeyword(kCatSizeUnit, s.width_unit));
    if (s.width == 0) return listing.Fail("Invalid width value");
    listing.Debug("Height: " + std::to_string(s.height) + " " +
                  CodeToKeyword(kCatSizeUnit, s.height_unit));
    if (s.height == 0) return listing.Fail("Invalid height value");
    listing.List({"--KEEP-ASPECT-RATIO", "--RESIZE-TYPE", "--RESIZE-ALGORITHM"});
  }
  listing.List({"--FLIP-HORIZONTAL", "--FLIP-VERTICAL"});
  return true;
}

bool CheckAdjustments(const ConversionSettings& s, Listing& listing) {
  if (s.do_color_correction) {
    for (const std::string_view option : {"--BRIGHTNESS", "--CONTRAST", "--GAMMA"}) {
      listing.Option(option);
      if (!listing.InRange(option)) return false;
    }
    listing.Option("--INVERT");
  }
  listing.Option("--GREYSCALE");
  if (s.do_threshold) listing.Option("--THRESHOLD");
  listing.Debug("Frame: " + CodeToKeyword(kCatFrameType, s.do_frame));
  if (s.do_frame == frame_type::kSolid) {
    listing.List({"--FR-SOLID-LEFT", "--FR-SOLID-RIGHT", "--FR-SOLID-TOP", "--FR-SOLID-BOTTOM",
                  "--FR-SOLID-LEFT-COLOR", "--FR-SOLID-RIGHT-COLOR", "--FR-SOLID-TOP-COLOR",
                  "--FR-SOLID-BOTTOM-COLOR", "--FR-SOLID-OPACITY"});
    if (!listing.NeedDrawing()) return false;
  }
  return true;
}

bool CheckWatermark(const ConversionSettings& s, Listing& listing,
                    std::shared_ptr<const WatermarkFont>& font) {
  listing.Debug("Watermark: " + CodeToKeyword(kCatWatermarkType, s.do_watermark));
  if (s.do_watermark == watermark_type::kText) {
    listing.List(kTextWatermarkOptions);
    listing.WatermarkPlacement("TEXT");
    if (!listing.NeedDrawing()) return false;
    font = LoadWatermarkFont(s);
    if (!font) return listing.Fail("Invalid watermark font");
  } else if (s.do_watermark == watermark_type::kImage) {
    listing.List(kImageWatermarkOptions);
    listing.WatermarkPlacement("IMAGE");
    if (FileSize(s.wm_image) <= 0) return listing.Fail("Invalid watermark image");
    if (!listing.NeedDrawing()) return false;
  }
  return true;
}

}  // namespace

std::string ResolveConsoleFolder(std::string folder) {
  if (!IsAbsolutePath(folder)) {
    if (folder == ".") folder.clear();
    if (StartsWith(folder, "./")) folder.erase(0, 2);
    folder = CurrentFolder() + folder;
  }
  return WithTrailingSeparator(std::move(folder));
}

bool PrepareConsoleJob(ConversionSettings& settings, JobState& job, bool debug,
                       ConsoleOutput& console, std::shared_ptr<const WatermarkFont>& font) {
  Listing listing(settings, debug, console);
  listing.Debug("Input: " + job.input_argument);

  if (!ExtensionPart(job.input_argument).empty()) {
    job.input_file = std::exchange(job.input_argument, "");
    if (FileSize(job.input_file) <= 0) return listing.Fail("Invalid input file");
  } else {
    if (StartsWith(job.input_argument, "..")) return listing.Fail("Incorrect input folder");
    job.input_argument = ResolveConsoleFolder(job.input_argument);
    if (!IsExistingFolder(job.input_argument)) return listing.Fail("Invalid input folder");
  }

  if (job.output_folder.empty()) {
    job.output_folder =
        job.input_argument.empty() ? std::string(FolderPart(job.input_file)) : job.input_argument;
  }
  listing.Debug("Output: " + job.output_folder);
  if (StartsWith(job.output_folder, "..")) return listing.Fail("Incorrect output folder");
  job.output_folder = ResolveConsoleFolder(job.output_folder);
  if (!IsExistingFolder(job.output_folder)) return listing.Fail("Invalid output folder");

  if (job.input_format.empty()) job.input_format = std::string(kInputExtensions[0]);
  if (job.output_extension.empty()) job.output_extension = std::string(kOutputExtensions[0]);
  listing.Debug("Conversion: " + job.output_extension);
  if (!IsEnabledOutputFormat(job.output_extension)) {
    return listing.Fail("Invalid conversion type");
  }

  if (job.input_format == "dds") {
    for (const std::string_view option :
         {"--DDS-LOAD-AS", "--DDS-ALPHA", "--DDS-ALPHA-COLOR", "--DDS-MIP", "--DDS-LAYER",
          "--DDS-LAYERS", "--DDS-HDR", "--DDS-EXPOSURE", "--DDS-NORMAL-Z"}) {
      listing.Option(option);
      if (!listing.InRange(option)) return false;
    }
  }
  if (!CheckOutputFormat(settings, job.output_extension, listing) ||
      !CheckTransforms(settings, listing) || !CheckAdjustments(settings, listing) ||
      !CheckWatermark(settings, listing, font)) {
    return false;
  }

  listing.List({"--FILENAME-MASK", "--FILE-TIMESTAMP"});
  if (settings.file_timestamp == file_timestamp::kCustom) listing.Option("--FILE-TIMESTAMP-CUSTOM");
  listing.Option("--NO-SUBFOLDERS");
  ResolveOutputOptions(job, settings);
  return true;
}

}  // namespace tavrosine
