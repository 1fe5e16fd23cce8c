/*
 * Checks a console job before anything converts and fills in what the run needs. PrepareConsoleJob
 * resolves each -i argument to a file, list file or folder, settles the output folders and
 * formats, then runs the format, transform, adjustment and watermark checks in that order. With
 * the debug option, each check prints its options' listing lines as it goes. Listing carries the
 * settings, debug flag and console for every check, and each failing check returns Fail's false,
 * so the first failure ends the run. The drawing module and watermark font are loaded only when a
 * frame or watermark needs them, and ParseShard reads --shard.
 */
#include "engine/console_checks.h"

#include <charconv>
#include <initializer_list>
#include <utility>

#include "base/keywords.h"
#include "base/messages.h"
#include "base/text.h"
#include "engine/conversion_worker.h"
#include "engine/output_naming.h"
#include "engine/qt_module.h"
#include "engine/steps/drawing_backend.h"
#include "engine/steps/frame.h"
#include "inputs/input_list.h"
#include "platform/bounded_file.h"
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
// Formats not listed here show only their depth line.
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
  // Holds references only, so it must not outlive the settings or the console.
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
    // An option with no table row passes unchecked.
    const SettingRow* row = FindOption(option, OptionSource::kCommandLine);
    if (row == nullptr || tavrosine::InRange(settings_, *row)) return true;
    // "1–100", but "-100 to 100": a dash beside a minus sign reads badly.
    const std::string range =
        ReplaceAll(RangeText(*row), "..", row->range->minimum < 0 ? " to " : "\u2013");
    // An out-of-range --BRIGHTNESS gives "Invalid brightness value", with the written option and
    // its allowed range on the next line.
    return Fail("Invalid " + ToLowerAscii(option.substr(2)) + " value",
                Written(option) + ": allowed " + range);
  }
  // The option as a user writes it, with the value in effect: "--jpg-quality=0".
  std::string Written(std::string_view option) const {
    return ToLowerAscii(option) + "=" + FormatOption(settings_, option);
  }
  // The offset, rotation and size lines that close both watermark listings.
  void WatermarkPlacement(std::string_view kind) {
    // For "TEXT" the offsets come from --WM-TEXT-X-OFFSET and --WM-TEXT-Y-OFFSET.
    const std::string prefix = "--WM-" + std::string(kind) + "-";
    Debug("Watermark offset (x/y): " + FormatOption(settings_, prefix + "X-OFFSET") + "/" +
          FormatOption(settings_, prefix + "Y-OFFSET"));
    Option(prefix + "ROTATION");
    Option(prefix + "SIZE");
  }
  // The run-ending "Error: …" line, then on standard error what exactly was wrong.
  bool Fail(std::string_view message, std::string_view detail = {}) {
    // Returning false lets every check end with return listing.Fail(...).
    console_.Line("Error: " + std::string(message));
    if (!detail.empty()) console_.ErrorLine(detail);
    return false;
  }
  // A run-ending error of the console's own options: both lines on standard error, as
  // standard output keeps the product's lines alone.
  bool FailOnErrorStream(std::string_view message, std::string_view detail) {
    console_.ErrorLine("Error: " + std::string(message));
    console_.ErrorLine(detail);
    return false;
  }
  // Frames and watermarks are drawn by the Qt module, loaded here, before anything converts.
  bool NeedDrawing(std::string_view what) {
    // An empty string means the module is in place; otherwise that text becomes the error line.
    // Runs with neither a frame nor a watermark never call this, so they work without the module.
    const std::string error = MakeDrawingAvailable();
    return error.empty() ||
           Fail(error, std::string(what) + " is drawn by the drawing module, which this run lacks");
  }

 private:
  const ConversionSettings& settings_;
  bool debug_;
  ConsoleOutput& console_;
};

// Why a file of this size (FileSize's answer) cannot be read.
std::string SizeProblem(int64_t size) {
  // Called only for sizes of 0 or less, so anything that is neither missing nor a folder counts as
  // empty.
  return size == kMissingFile ? "does not exist" : size == kFolderSize ? "is a folder" : "is empty";
}

bool IsListFile(std::string_view path) {
  const std::string extension = ExtensionPart(path);
  // Either extension, in any case, marks a list file.
  return EqualsIgnoringCase(extension, "txt") || EqualsIgnoringCase(extension, "lst");
}

// An input as -i takes it: a path with an extension names a file (or list file), anything
// else a folder. `default_output` is where its outputs go when no output folder was given.
bool ResolveInput(const std::string& argument, Listing& listing, ConsoleInput& input,
                  std::string& default_output) {
  listing.Debug("Input: " + argument);
  const std::string quoted = "'" + argument + "'";
  if (!ExtensionPart(argument).empty()) {
    const int64_t size = FileSize(argument);
    // Zero or less covers a missing file, a folder and an empty file alike.
    if (size <= 0) {
      return listing.Fail(
          "Invalid input file",
          "input file " + quoted + " " + SizeProblem(size) +
              (size == kFolderSize ? " (end its name with / to take it as one)" : ""));
    }
    input.kind = IsListFile(argument) ? ConsoleInput::Kind::kListFile : ConsoleInput::Kind::kFile;
    // Only list files have a size cap; an image file of any size passes here.
    if (input.kind == ConsoleInput::Kind::kListFile &&
        static_cast<uint64_t>(size) > kMaxListFileBytes) {
      return listing.Fail("Invalid input file", "list file " + quoted + " is larger than " +
                                                    ByteLimitText(kMaxListFileBytes));
    }
    input.path = argument;
    // A file's outputs default to its own folder.
    default_output = std::string(FolderPart(argument));
    return true;
  }
  // Any argument starting with two dots is refused, whatever follows.
  if (StartsWith(argument, "..")) {
    return listing.Fail("Incorrect input folder", "input folder " + quoted +
                                                      " begins with '..', which is refused "
                                                      "(name it by its absolute path)");
  }
  input.kind = ConsoleInput::Kind::kFolder;
  input.path = ResolveConsoleFolder(argument);
  if (!IsExistingFolder(input.path)) {
    return listing.Fail("Invalid input folder",
                        "input folder " + quoted +
                            (IsExistingFile(argument)
                                 ? " is a file; a name without an extension is taken as a folder"
                                 : " does not exist (looked for " + input.path + ")"));
  }
  default_output = input.path;
  return true;
}

// The output folder by the rules of the input folder; it must exist, as it is never created.
bool ResolveOutputFolder(std::string& folder, Listing& listing) {
  const std::string quoted = "'" + folder + "'";
  if (StartsWith(folder, "..")) {
    return listing.Fail("Incorrect output folder", "output folder " + quoted +
                                                       " begins with '..', which is refused "
                                                       "(name it by its absolute path)");
  }
  // Kept because folder is overwritten by its resolved form, while the file test is made on what
  // was typed.
  const std::string written = folder;
  folder = ResolveConsoleFolder(folder);
  if (!IsExistingFolder(folder)) {
    return listing.Fail(
        "Invalid output folder",
        "output folder " + quoted +
            (IsExistingFile(written) ? " is a file" : " does not exist (it is never created)"));
  }
  return true;
}

bool CheckOutputFormat(const ConversionSettings& settings, const std::string& extension,
                       Listing& listing) {
  const std::string upper = ToUpperAscii(extension);
  // Formats without a depth setting skip the depth line and check.
  const std::optional<int> depth = DepthSetting(settings, extension);
  if (depth) listing.Debug(upper + " BPP: " + std::to_string(*depth));
  for (const FormatListing& format : kFormatListings) {
    if (format.extension == extension) listing.List(format.options);
  }
  if (depth && !IsAllowedDepth(extension, *depth)) {
    // The message lists 0 (automatic), then every depth DepthList gives, separated by commas.
    std::string allowed = "0 (automatic)";
    for (const int each : DepthList(extension)) allowed += ", " + std::to_string(each);
    return listing.Fail(
        "Invalid " + ToLowerAscii(extension) + "-bpp value",
        "--" + ToLowerAscii(extension) + "-bpp=" + std::to_string(*depth) + ": allowed " + allowed);
  }
  // Of the formats, only jpg has a value range checked here.
  return extension != "jpg" || listing.InRange("--JPG-QUALITY");
}

bool CheckTransforms(const ConversionSettings& s, Listing& listing) {
  // Rotation settings are only listed; nothing here checks them.
  if (s.do_rotation) {
    listing.List({"--ROTATION-TYPE", "--ROTATION", "--ROTATION-BACK-COLOR"});
  }
  if (s.do_resize) {
    constexpr std::string_view kBoth = ": resizing needs both --width and --height, neither 0";
    listing.Debug("Width: " + std::to_string(s.width) + " " +
                  CodeToKeyword(kCatSizeUnit, s.width_unit));
    // Each side is listed before it is checked, so a debug run shows the width before its error.
    if (s.width == 0) return listing.Fail("Invalid width value", "--width=0" + std::string(kBoth));
    listing.Debug("Height: " + std::to_string(s.height) + " " +
                  CodeToKeyword(kCatSizeUnit, s.height_unit));
    if (s.height == 0) {
      return listing.Fail("Invalid height value", "--height=0" + std::string(kBoth));
    }
    listing.List({"--KEEP-ASPECT-RATIO", "--RESIZE-TYPE", "--RESIZE-ALGORITHM"});
  }
  listing.List({"--FLIP-HORIZONTAL", "--FLIP-VERTICAL"});
  return true;
}

bool CheckAdjustments(const ConversionSettings& s, Listing& listing) {
  if (s.do_color_correction) {
    // Each option is listed, then range-checked, one by one: the first out-of-range value stops
    // the run and later ones are not listed.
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
    // Only the solid frame needs the drawing module.
    if (!listing.NeedDrawing("the frame (--fr-solid-*)")) return false;
  }
  return true;
}

bool CheckWatermark(const ConversionSettings& s, Listing& listing,
                    std::shared_ptr<const WatermarkFont>& font) {
  listing.Debug("Watermark: " + CodeToKeyword(kCatWatermarkType, s.do_watermark));
  if (s.do_watermark == watermark_type::kText) {
    listing.List(kTextWatermarkOptions);
    listing.WatermarkPlacement("TEXT");
    // The module is made available before the font is loaded.
    if (!listing.NeedDrawing("the text watermark (--wm-text)")) return false;
    // A null font fails the run with the font's name and size as written.
    font = LoadWatermarkFont(s);
    if (!font) {
      return listing.Fail("Invalid watermark font",
                          listing.Written("--WM-FONT") +
                              ": no font of this name could be loaded at " +
                              listing.Written("--WM-FONT-SIZE"));
    }
  } else if (s.do_watermark == watermark_type::kImage) {
    listing.List(kImageWatermarkOptions);
    listing.WatermarkPlacement("IMAGE");
    // The file is checked before the module is loaded, so a missing picture is named even in a run
    // without the module.
    if (const int64_t size = FileSize(s.wm_image); size <= 0) {
      return listing.Fail("Invalid watermark image",
                          listing.Written("--WM-IMAGE") + ": the file " + SizeProblem(size));
    }
    if (!listing.NeedDrawing("the picture watermark (--wm-image)")) return false;
    // An empty answer means the picture can be used; any other text ends the run before any file
    // converts.
    if (const std::string problem = PictureWatermarkProblem(s); !problem.empty()) {
      return listing.Fail("Invalid watermark image",
                          listing.Written("--WM-IMAGE") + ": " + problem);
    }
  }
  return true;
}

}  // namespace

// A relative folder is joined to CurrentFolder(): "." becomes the current folder itself and
// "./out" becomes it plus "out". Absolute paths are kept as they are; either way a trailing
// separator is ensured.
std::string ResolveConsoleFolder(std::string folder) {
  if (!IsAbsolutePath(folder)) {
    if (folder == ".") folder.clear();
    if (StartsWith(folder, "./")) folder.erase(0, 2);
    folder = CurrentFolder() + folder;
  }
  return WithTrailingSeparator(std::move(folder));
}

// "2/3" gives run 2 of 3; "3", "a/3" or "2/3x" fail the format test, and "0/3" or "4/3" fail the
// range test. Only the outer spaces are trimmed, so "2 /3" fails.
std::optional<Shard> ParseShard(std::string_view text, std::string& why) {
  text = TrimSpaces(text);
  const size_t slash = text.find('/');
  const auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    // The whole part must parse: from_chars rejects a leading + and a value beyond int, and ptr !=
    // end rejects anything left over.
    if (digits.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
  };
  const std::optional<int> index =
      slash == std::string_view::npos ? std::nullopt : number(text.substr(0, slash));
  const std::optional<int> count =
      slash == std::string_view::npos ? std::nullopt : number(text.substr(slash + 1));
  if (!index || !count) {
    why = "write K/N, two whole numbers: run K of N runs (--shard=2/3)";
    return std::nullopt;
  }
  // A count of at least 1 also keeps KeepShard's position % count defined.
  if (*count < 1 || *index < 1 || *index > *count) {
    why = "K must be from 1 to N";
    return std::nullopt;
  }
  return Shard{*index, *count};
}

bool PrepareConsoleJob(ConversionSettings& settings, JobState& job,
                       const std::vector<std::string>& inputs, bool debug, ConsoleOutput& console,
                       std::shared_ptr<const WatermarkFont>& font,
                       std::vector<ConsoleInput>& resolved) {
  Listing listing(settings, debug, console);
  // One resolved entry per argument, in order, so index i matches inputs[i].
  resolved.assign(inputs.size(), ConsoleInput{});
  std::vector<std::string> default_outputs(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    // The first bad input ends the check.
    if (!ResolveInput(inputs[i], listing, resolved[i], default_outputs[i])) return false;
  }
  // The first input stands for the job where the product names one.
  if (!resolved.empty() && resolved[0].kind == ConsoleInput::Kind::kFolder) {
    job.input_argument = resolved[0].path;
  } else {
    // For a file input, the argument is kept as written.
    job.input_file = inputs.empty() ? std::string() : inputs[0];
    job.input_argument.clear();
  }

  // Without an output folder each input's outputs land beside it.
  const bool output_given = !job.output_folder.empty();
  // Without an output folder, the first input's default folder stands for the job.
  if (!output_given && !default_outputs.empty()) job.output_folder = default_outputs[0];
  listing.Debug("Output: " + job.output_folder);
  // Resolved whether given or defaulted, so the job always holds a resolved folder with a trailing
  // separator.
  if (!ResolveOutputFolder(job.output_folder, listing)) return false;
  // Per-input output folders are filled only when none was given; otherwise they stay empty, as
  // default-constructed.
  for (size_t i = 0; i < resolved.size() && !output_given; ++i) {
    if (!ResolveOutputFolder(default_outputs[i], listing)) return false;
    resolved[i].output_folder = default_outputs[i];
  }

  // Empty formats fall back to the first entries of the extension lists.
  if (job.input_format.empty()) job.input_format = std::string(kInputExtensions[0]);
  if (job.output_extension.empty()) job.output_extension = std::string(kOutputExtensions[0]);
  listing.Debug("Conversion: " + job.output_extension);
  if (!IsEnabledOutputFormat(job.output_extension)) {
    std::string allowed;
    // The allowed list is joined with commas for the message.
    for (const std::string_view each : kOutputExtensions) {
      allowed += (allowed.empty() ? "" : ", ") + std::string(each);
    }
    return listing.Fail("Invalid conversion type",
                        "conversion '" + job.output_extension +
                            "' is not one this edition writes (allowed, in lower case: " + allowed +
                            ")");
  }

  // The DDS options are listed and range-checked only for DDS input.
  if (job.input_format == "dds") {
    for (const std::string_view option :
         {"--DDS-LOAD-AS", "--DDS-ALPHA", "--DDS-ALPHA-COLOR", "--DDS-MIP", "--DDS-LAYER",
          "--DDS-LAYERS", "--DDS-HDR", "--DDS-EXPOSURE", "--DDS-NORMAL-Z"}) {
      listing.Option(option);
      if (!listing.InRange(option)) return false;
    }
  }
  // Short-circuited, so the watermark font is loaded only after the format, transform and
  // adjustment checks pass.
  if (!CheckOutputFormat(settings, job.output_extension, listing) ||
      !CheckTransforms(settings, listing) || !CheckAdjustments(settings, listing) ||
      !CheckWatermark(settings, listing, font)) {
    return false;
  }

  listing.List({"--FILENAME-MASK", "--FILE-TIMESTAMP"});
  // The custom timestamp is listed only when chosen.
  if (settings.file_timestamp == file_timestamp::kCustom) listing.Option("--FILE-TIMESTAMP-CUSTOM");
  listing.Option("--NO-SUBFOLDERS");
  listing.Debug("Threads: " + std::to_string(ConversionThreads(settings)));
  // The shard is checked here so RunConsoleBatch can take ParseShard's answer without testing it
  // again; this error goes to standard error.
  if (std::string why; !settings.shard.empty() && !ParseShard(settings.shard, why)) {
    return listing.FailOnErrorStream("Invalid shard value",
                                     "--shard=" + settings.shard + ": " + why);
  }
  // Reached only when every check passed.
  ResolveOutputOptions(job, settings);
  return true;
}

}  // namespace tavrosine
