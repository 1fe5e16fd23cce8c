/*
 * Keeps one static table that ties each ConversionSettings member to its settings-file group and
 * key, its value kind, the long option that sets it, a side-effect flag, a range and a listing
 * label. Callers usually find a row first, by option name (FindOption), by member pointer
 * (FindSetting) or by output extension (DepthRow), then pass it to ApplyOptionValue to store
 * option text, to SettingText to render a value, or to InRange and RangeText to check or describe
 * bounds. Every function reads the same function-local vector in Rows(), built on its first use,
 * so row pointers stay valid for the rest of the run.
 */
#include "settings/settings_table.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "base/keywords.h"
#include "base/text.h"

namespace tavrosine {
namespace {

using S = ConversionSettings;
using K = ValueKind;

// Side effects for options that need a master switch: storing such an option's value also sets the
// named do_* member. The two watermark effects write different values into the same member, so the
// last watermark option applied decides between text and image.
constexpr SideEffect kRotationOn{&S::do_rotation, 1};
constexpr SideEffect kResizeOn{&S::do_resize, 1};
constexpr SideEffect kColorOn{&S::do_color_correction, 1};
constexpr SideEffect kThresholdOn{&S::do_threshold, 1};
constexpr SideEffect kFrameOn{&S::do_frame, 1};
constexpr SideEffect kTextMark{&S::do_watermark, watermark_type::kText};
constexpr SideEffect kImageMark{&S::do_watermark, watermark_type::kImage};

// Builds a bit-depth row in the Output group with no keyword category, range, label or storage
// traits. DepthRow finds these rows only by rebuilding the option text, so the option passed here
// must read "--" + upper-case extension + "-BPP".
SettingRow Depth(std::string_view key, int S::*field, std::string_view option) {
  return {"Output", key, field, K::kInt, -1, option};
}

// The one list of settings, in settings-file order within each group.
const std::vector<SettingRow>& Rows() {
  // clang-format off
  static const std::vector<SettingRow> rows = {
    {"General", "Language", &S::language, K::kText},
    {"General", "Update Range", &S::update_range, K::kInt},
    {"General", "Update Date", &S::update_date, K::kDate},
    {"General", "Save Window Position", &S::save_window_position, K::kFlag},
    {"Window", "IsMaximized", &S::is_maximized, K::kFlag},
    {"Window", "Width", &S::window_width, K::kInt},
    {"Window", "Height", &S::window_height, K::kInt},
    {"Window", "X", &S::window_x, K::kInt},
    {"Window", "Y", &S::window_y, K::kInt},
    {"Window", "Preview", &S::show_preview, K::kFlag},
    {"Interface", "UI Theme", &S::ui_theme, K::kText},
    {"Interface", "UI Size", &S::ui_size, K::kInt},

    {"Input", "Format", &S::input_format, K::kText},
    SettingRow{"Input", "DDS Load As", &S::dds_load_as, K::kKeyword, kCatDdsLoadAs, "--DDS-LOAD-AS"}
        .Listed("DDS Load As"),
    SettingRow{"Input", "DDS Alpha", &S::dds_alpha, K::kKeyword, kCatDdsAlpha, "--DDS-ALPHA"}
        .Listed("DDS Alpha"),
    SettingRow{"Input", "DDS Alpha Color", &S::dds_alpha_color, K::kText, -1, "--DDS-ALPHA-COLOR"}
        .Listed("DDS Alpha Color").Stored(kTrimmed),
    SettingRow{"Input", "DDS Mip", &S::dds_mip, K::kInt, -1, "--DDS-MIP"}
        .Within(0, 15).Checked().Listed("DDS Mip"),
    SettingRow{"Input", "DDS Layer", &S::dds_layer, K::kInt, -1, "--DDS-LAYER"}
        .Within(0, 2047).Checked().Listed("DDS Layer"),
    SettingRow{"Input", "DDS Layers", &S::dds_layers, K::kKeyword, kCatDdsLayers, "--DDS-LAYERS"}
        .Listed("DDS Layers"),
    SettingRow{"Input", "DDS HDR", &S::dds_hdr, K::kKeyword, kCatDdsHdr, "--DDS-HDR"}
        .Listed("DDS HDR"),
    SettingRow{"Input", "DDS Exposure", &S::dds_exposure, K::kReal, -1, "--DDS-EXPOSURE"}
        .Within(-16, 16).Checked().Listed("DDS Exposure"),
    SettingRow{"Input", "DDS Normal Z", &S::dds_normal_z, K::kKeyword, kCatDdsNormalZ,
        "--DDS-NORMAL-Z"}
        .Listed("DDS Normal Z"),
    {"Input", "GIF Frame Loading", &S::gif_frame_loading, K::kKeyword, kCatFrameLoading,
        "--GIF-FRAME-LOADING"},
    {"Input", "ICO Frame Loading", &S::ico_frame_loading, K::kKeyword, kCatFrameLoading,
        "--ICO-FRAME-LOADING"},
    {"Input", "TIFF Frame Loading", &S::tiff_frame_loading, K::kKeyword, kCatFrameLoading,
        "--TIFF-FRAME-LOADING"},
    {"Input", "RAW Load As", &S::raw_load_as, K::kKeyword, kCatRawLoadAs, "--RAW-LOAD-AS"},
    {"Input", "RAW Header Size", &S::raw_header_size, K::kInt, -1, "--RAW-HEADER-SIZE"},
    {"Input", "RAW Image Width", &S::raw_width, K::kInt, -1, "--RAW-WIDTH"},
    {"Input", "RAW Image Height", &S::raw_height, K::kInt, -1, "--RAW-HEIGHT"},
    {"Input", "RAW Tone Mapping", &S::raw_tone_mapping, K::kKeyword, kCatToneMapping,
        "--RAW-TONE-MAPPING"},

    {"Output", "Format", &S::output_format, K::kText},
    Depth("BMP BPP", &S::bmp_bpp, "--BMP-BPP"),
    SettingRow{"Output", "BMP Compression", &S::bmp_compression, K::kKeyword, kCatCompression,
        "--BMP-COMPRESSION"}
        .Listed("BMP Compression"),
    SettingRow{"Output", "BMP Color Table", &S::bmp_color_table, K::kKeyword, kCatBmpColorTable,
        "--BMP-COLOR-TABLE"}
        .Listed("BMP Color Table"),
    Depth("DDS BPP", &S::dds_bpp, "--DDS-BPP"),
    Depth("EXR BPP", &S::exr_bpp, "--EXR-BPP"),
    SettingRow{"Output", "EXR Compression", &S::exr_compression, K::kKeyword, kCatCompression,
        "--EXR-COMPRESSION"}
        .Listed("EXR Compression"),
    Depth("GIF BPP", &S::gif_bpp, "--GIF-BPP"),
    Depth("HDR BPP", &S::hdr_bpp, "--HDR-BPP"),
    Depth("ICO BPP", &S::ico_bpp, "--ICO-BPP"),
    Depth("J2K BPP", &S::j2k_bpp, "--J2K-BPP"),
    Depth("JNG BPP", &S::jng_bpp, "--JNG-BPP"),
    Depth("JP2 BPP", &S::jp2_bpp, "--JP2-BPP"),
    Depth("JPG BPP", &S::jpg_bpp, "--JPG-BPP"),
    SettingRow{"Output", "JPG Quality", &S::jpg_quality, K::kInt, -1, "--JPG-QUALITY"}
        .Within(1, 100).Checked().Listed("JPG Quality"),
    SettingRow{"Output", "JPG Chroma", &S::jpg_chroma, K::kKeyword, kCatJpgChroma, "--JPG-CHROMA"}
        .Listed("JPG Chroma Subsampling"),
    SettingRow{"Output", "JPG Save As", &S::jpg_save_as, K::kKeyword, kCatJpgSaveAs,
        "--JPG-SAVE-AS"}
        .Listed("JPG Save As"),
    Depth("JXR BPP", &S::jxr_bpp, "--JXR-BPP"),
    Depth("PBM BPP", &S::pbm_bpp, "--PBM-BPP"),
    Depth("PCX BPP", &S::pcx_bpp, "--PCX-BPP"),
    Depth("PFM BPP", &S::pfm_bpp, "--PFM-BPP"),
    Depth("PGM BPP", &S::pgm_bpp, "--PGM-BPP"),
    Depth("PNG BPP", &S::png_bpp, "--PNG-BPP"),
    SettingRow{"Output", "PNG Compression", &S::png_compression, K::kKeyword, kCatCompression,
        "--PNG-COMPRESSION"}
        .Listed("PNG Compression"),
    SettingRow{"Output", "PNG Interlaced", &S::png_interlaced, K::kFlag, -1, "--PNG-INTERLACED"}
        .Listed("PNG Interlaced"),
    Depth("PPM BPP", &S::ppm_bpp, "--PPM-BPP"),
    Depth("PSD BPP", &S::psd_bpp, "--PSD-BPP"),
    Depth("TGA BPP", &S::tga_bpp, "--TGA-BPP"),
    SettingRow{"Output", "TGA Compression", &S::tga_compression, K::kKeyword, kCatCompression,
        "--TGA-COMPRESSION"}
        .Listed("TGA Compression"),
    Depth("TIFF BPP", &S::tiff_bpp, "--TIFF-BPP"),
    SettingRow{"Output", "TIFF Compression", &S::tiff_compression, K::kKeyword, kCatCompression,
        "--TIFF-COMPRESSION"}
        .Listed("TIFF Compression"),
    SettingRow{"Output", "TIFF Color Model", &S::tiff_color_model, K::kKeyword, kCatTiffColorModel,
        "--TIFF-COLOR-MODEL"}
        .Listed("TIFF Color Model"),
    Depth("WBMP BPP", &S::wbmp_bpp, "--WBMP-BPP"),
    Depth("WEBP BPP", &S::webp_bpp, "--WEBP-BPP"),
    Depth("XPM BPP", &S::xpm_bpp, "--XPM-BPP"),

    {"Transform", "Do Image Rotation", &S::do_rotation, K::kFlag},
    SettingRow{"Transform", "Image Rotation Type", &S::rotation_type, K::kKeyword,
        kCatRotationType, "--ROTATION-TYPE"}
        .Listed("Image Rotation Type").Stored(kByteWide),
    SettingRow{"Transform", "Image Rotation", &S::rotation, K::kInt, -1, "--ROTATION", kRotationOn}
        .Within(0, 360).Listed("Image Rotation"),
    SettingRow{"Transform", "Image Rotation Back Color", &S::rotation_back_color, K::kText, -1,
        "--ROTATION-BACK-COLOR"}
        .Listed("Image Rotation Back Color").Stored(kTrimmed),
    {"Transform", "Do Image Resize", &S::do_resize, K::kFlag},
    {"Transform", "Image Width", &S::width, K::kInt, -1, "--WIDTH", kResizeOn},
    SettingRow{"Transform", "Image Width Unit", &S::width_unit, K::kKeyword, kCatSizeUnit,
        "--WIDTH-UNIT"}
        .Stored(kByteWide),
    {"Transform", "Image Height", &S::height, K::kInt, -1, "--HEIGHT", kResizeOn},
    SettingRow{"Transform", "Image Height Unit", &S::height_unit, K::kKeyword, kCatSizeUnit,
        "--HEIGHT-UNIT"}
        .Stored(kByteWide),
    SettingRow{"Transform", "Keep Aspect Ratio", &S::keep_aspect_ratio, K::kFlag, -1,
        "--KEEP-ASPECT-RATIO"}
        .Listed("Keep Aspect Ratio"),
    SettingRow{"Transform", "Image Resize Type", &S::resize_type, K::kKeyword, kCatResizeType,
        "--RESIZE-TYPE"}
        .Listed("Image Resize Type").Stored(kByteWide),
    SettingRow{"Transform", "Image Resize Algorithm", &S::resize_algorithm, K::kKeyword,
        kCatResizeAlgorithm, "--RESIZE-ALGORITHM"}
        .Listed("Image Resize Algorithm").Stored(kByteWide),
    SettingRow{"Transform", "Do Image Flip Horizontal", &S::flip_horizontal, K::kFlag, -1,
        "--FLIP-HORIZONTAL"}
        .Listed("Flip Horizontal"),
    SettingRow{"Transform", "Do Image Flip Vertical", &S::flip_vertical, K::kFlag, -1,
        "--FLIP-VERTICAL"}
        .Listed("Flip Vertical"),

    {"Adjustment", "Do Image Color Correction", &S::do_color_correction, K::kFlag},
    SettingRow{"Adjustment", "Image Brightness", &S::brightness, K::kInt, -1, "--BRIGHTNESS",
        kColorOn}
        .Within(-100, 100).Checked().Listed("Brightness"),
    SettingRow{"Adjustment", "Image Contrast", &S::contrast, K::kInt, -1, "--CONTRAST", kColorOn}
        .Within(-100, 100).Checked().Listed("Contrast"),
    SettingRow{"Adjustment", "Image Gamma", &S::gamma, K::kReal, -1, "--GAMMA", kColorOn}
        .Within(0.01, 9.99).Checked().Listed("Gamma"),
    SettingRow{"Adjustment", "Image Invert", &S::invert, K::kFlag, -1, "--INVERT", kColorOn}
        .Listed("Invert"),
    SettingRow{"Adjustment", "Do Image Greyscale", &S::greyscale, K::kFlag, -1, "--GREYSCALE"}
        .Listed("Greyscale"),
    {"Adjustment", "Do Image Threshold", &S::do_threshold, K::kFlag},
    SettingRow{"Adjustment", "Image Threshold", &S::threshold, K::kInt, -1, "--THRESHOLD",
        kThresholdOn}
        .Within(0, 255).Listed("Image Threshold"),

    {"Frame", "Do Frame", &S::do_frame, K::kFlag},
    SettingRow{"Frame", "Solid Left", &S::fr_solid_left, K::kInt, -1, "--FR-SOLID-LEFT", kFrameOn}
        .Listed("Frame left"),
    SettingRow{"Frame", "Solid Right", &S::fr_solid_right, K::kInt, -1, "--FR-SOLID-RIGHT",
        kFrameOn}
        .Listed("Frame right"),
    SettingRow{"Frame", "Solid Top", &S::fr_solid_top, K::kInt, -1, "--FR-SOLID-TOP", kFrameOn}
        .Listed("Frame top"),
    SettingRow{"Frame", "Solid Bottom", &S::fr_solid_bottom, K::kInt, -1, "--FR-SOLID-BOTTOM",
        kFrameOn}
        .Listed("Frame bottom"),
    SettingRow{"Frame", "Solid Left Color", &S::fr_solid_left_color, K::kText, -1,
        "--FR-SOLID-LEFT-COLOR"}
        .Listed("Frame left color").Stored(kTrimmed),
    SettingRow{"Frame", "Solid Right Color", &S::fr_solid_right_color, K::kText, -1,
        "--FR-SOLID-RIGHT-COLOR"}
        .Listed("Frame right color").Stored(kTrimmed),
    SettingRow{"Frame", "Solid Top Color", &S::fr_solid_top_color, K::kText, -1,
        "--FR-SOLID-TOP-COLOR"}
        .Listed("Frame top color").Stored(kTrimmed),
    SettingRow{"Frame", "Solid Bottom Color", &S::fr_solid_bottom_color, K::kText, -1,
        "--FR-SOLID-BOTTOM-COLOR"}
        .Listed("Frame bottom color").Stored(kTrimmed),
    SettingRow{"Frame", "Solid Opacity", &S::fr_solid_opacity, K::kInt, -1, "--FR-SOLID-OPACITY",
        {}, 1, "--WM-SOLID-OPACITY"}
        .Within(1, 255).Listed("Frame opacity"),

    SettingRow{"Watermark", "Do Watermark", &S::do_watermark, K::kInt}.Stored(kByteWide),
    SettingRow{"Watermark", "Text", &S::wm_text, K::kText, -1, "--WM-TEXT", kTextMark}
        .Listed("Watermark text").Stored(kTrimmed),
    SettingRow{"Watermark", "Fonts", &S::fonts, K::kText}.Stored(kTrimmed),
    SettingRow{"Watermark", "Font", &S::wm_font, K::kText, -1, "--WM-FONT"}.Listed("Watermark font")
        .Stored(kTrimmed),
    SettingRow{"Watermark", "Font Size", &S::wm_font_size, K::kInt, -1, "--WM-FONT-SIZE"}
        .Listed("Watermark font size"),
    SettingRow{"Watermark", "Font Leading", &S::wm_font_leading, K::kInt, -1, "--WM-FONT-LEADING"}
        .Listed("Watermark font leading"),
    SettingRow{"Watermark", "Font Colors", &S::font_colors, K::kText}.Stored(kTrimmed),
    SettingRow{"Watermark", "Font Color", &S::wm_font_color, K::kText, -1, "--WM-FONT-COLOR"}
        .Listed("Watermark font color").Stored(kTrimmed),
    SettingRow{"Watermark", "Font Style", &S::wm_font_style, K::kKeyword, kCatFontStyle,
        "--WM-FONT-STYLE"}
        .Listed("Watermark font style").Stored(kByteWide),
    SettingRow{"Watermark", "Font Effect", &S::wm_font_effect, K::kKeyword, kCatFontEffect,
        "--WM-FONT-EFFECT"}
        .Listed("Watermark font effect").Stored(kByteWide),
    SettingRow{"Watermark", "Text Antialiasing", &S::wm_text_antialiasing, K::kFlag, -1,
        "--WM-TEXT-ANTIALIASING"}
        .Listed("Watermark text antialiasing"),
    SettingRow{"Watermark", "Text Alignment", &S::wm_text_alignment, K::kKeyword,
        kCatTextAlignment, "--WM-TEXT-ALIGNMENT"}
        .Listed("Watermark text alignment").Stored(kByteWide),
    SettingRow{"Watermark", "Text Padding", &S::wm_text_padding, K::kInt, -1, "--WM-TEXT-PADDING"}
        .Listed("Watermark text padding"),
    SettingRow{"Watermark", "Text Opacity", &S::wm_text_opacity, K::kInt, -1, "--WM-TEXT-OPACITY"}
        .Within(1, 255).Listed("Watermark text opacity"),
    SettingRow{"Watermark", "Back Colors", &S::back_colors, K::kText}.Stored(kTrimmed),
    SettingRow{"Watermark", "Back Color", &S::wm_back_color, K::kText, -1, "--WM-BACK-COLOR"}
        .Listed("Watermark background color").Stored(kTrimmed),
    SettingRow{"Watermark", "Back Opacity", &S::wm_back_opacity, K::kInt, -1, "--WM-BACK-OPACITY"}
        .Within(1, 255).Listed("Watermark background opacity"),
    SettingRow{"Watermark", "Text Boundary", &S::wm_text_boundary, K::kKeyword, kCatBoundary,
        "--WM-TEXT-BOUNDARY"}
        .Listed("Watermark boundary").Stored(kByteWide),
    SettingRow{"Watermark", "Text Position", &S::wm_text_position, K::kKeyword, kCatPosition,
        "--WM-TEXT-POSITION"}
        .Listed("Watermark position").Stored(kByteWide),
    {"Watermark", "Text X Offset", &S::wm_text_x_offset, K::kInt, -1, "--WM-TEXT-X-OFFSET"},
    {"Watermark", "Text Y Offset", &S::wm_text_y_offset, K::kInt, -1, "--WM-TEXT-Y-OFFSET"},
    SettingRow{"Watermark", "Text Rotation", &S::wm_text_rotation, K::kInt, -1,
        "--WM-TEXT-ROTATION"}
        .Within(0, 360).Listed("Watermark rotation"),
    SettingRow{"Watermark", "Text Size", &S::wm_text_size, K::kKeyword, kCatSizeMode,
        "--WM-TEXT-SIZE"}
        .Listed("Watermark size/mode").Stored(kByteWide),
    SettingRow{"Watermark", "Text Scale", &S::text_scale, K::kInt}.Within(1, 200),
    SettingRow{"Watermark", "Image", &S::wm_image, K::kText, -1, "--WM-IMAGE", kImageMark}
        .Listed("Watermark image").Stored(kTrimmed),
    SettingRow{"Watermark", "Image Greyscale", &S::wm_image_greyscale, K::kFlag, -1,
        "--WM-IMAGE-GREYSCALE"}
        .Listed("Watermark greyscale"),
    SettingRow{"Watermark", "Image Opacity", &S::wm_image_opacity, K::kInt, -1,
        "--WM-IMAGE-OPACITY"}
        .Within(1, 255).Listed("Watermark opacity"),
    SettingRow{"Watermark", "Image Boundary", &S::wm_image_boundary, K::kKeyword, kCatBoundary,
        "--WM-IMAGE-BOUNDARY"}
        .Listed("Watermark boundary").Stored(kByteWide),
    SettingRow{"Watermark", "Image Position", &S::wm_image_position, K::kKeyword, kCatPosition,
        "--WM-IMAGE-POSITION"}
        .Listed("Watermark position").Stored(kByteWide),
    {"Watermark", "Image X Offset", &S::wm_image_x_offset, K::kInt, -1, "--WM-IMAGE-X-OFFSET"},
    {"Watermark", "Image Y Offset", &S::wm_image_y_offset, K::kInt, -1, "--WM-IMAGE-Y-OFFSET"},
    SettingRow{"Watermark", "Image Rotation", &S::wm_image_rotation, K::kInt, -1,
        "--WM-IMAGE-ROTATION"}
        .Within(0, 360).Listed("Watermark rotation"),
    SettingRow{"Watermark", "Image Size", &S::wm_image_size, K::kKeyword, kCatSizeMode,
        "--WM-IMAGE-SIZE"}
        .Listed("Watermark size/mode").Stored(kByteWide),
    SettingRow{"Watermark", "Image Scale", &S::image_scale, K::kInt}.Within(1, 200),

    SettingRow{"Advanced", "Filename Mask", &S::filename_mask, K::kMask, -1, "--FILENAME-MASK"}
        .Listed("Filename Mask").Stored(kTrimmed),
    SettingRow{"Advanced", "File Timestamp", &S::file_timestamp, K::kKeyword, kCatFileTimestamp,
        "--FILE-TIMESTAMP"}
        .Listed("File Timestamp").Stored(kByteWide),
    SettingRow{"Advanced", "Custom Timestamp", &S::file_timestamp_custom, K::kDate, -1,
        "--FILE-TIMESTAMP-CUSTOM"}
        .Listed("Custom Timestamp"),
    {"Advanced", "Out Folders History", &S::out_folders_history, K::kFlag},
    SettingRow{"Advanced", "Out Folders Number", &S::out_folders_number, K::kInt}.Within(1, 50)
        .Stored(kByteWide),
    SettingRow{"Advanced", "Keep Subfolders", &S::keep_subfolders, K::kFlag, -1, "--NO-SUBFOLDERS",
        {}, 0}
        .Listed("Keep Subfolders"),
    SettingRow{"Advanced", "Threads", &S::threads, K::kInt, -1, "--THREADS"}.Stored(kNotStored),
    SettingRow{"Advanced", "Skip Existing", &S::skip_existing, K::kFlag, -1, "--SKIP-EXISTING"}
        .Stored(kNotStored),
    SettingRow{"Advanced", "Dry Run", &S::dry_run, K::kFlag, -1, "--DRY-RUN"}.Stored(kNotStored),
    SettingRow{"Advanced", "Report File", &S::report_file, K::kText, -1, "--REPORT"}
        .Stored(kNotStored),
    SettingRow{"Advanced", "Shard", &S::shard, K::kText, -1, "--SHARD"}.Stored(kNotStored),
    {"File", "Recent Out Folders", &S::recent_out_folders, K::kText},
    {"File", "Recent Files", &S::recent_files, K::kText},
    {"Privacy", "Clean Recent Files", &S::clean_recent_files, K::kFlag},
  };
  // clang-format on
  return rows;
}

}  // namespace

// The span views the function-local static vector, so it stays valid after the call returns and
// keeps the table's settings-file order.
std::span<const SettingRow> SettingsTable() { return Rows(); }

// Linear scan in table order, so if two rows share a name the first one wins. The comparison is
// exact and case-sensitive, so callers must upper-case the name and keep both dashes. Rows without
// an option, such as "Language" or "Do Image Resize", are never found.
const SettingRow* FindOption(std::string_view upper_name, OptionSource source) {
  for (const SettingRow& row : Rows()) {
    if (row.option.empty()) continue;
    // A profile looks a row up by profile_option when the row has one. For example, "Solid
    // Opacity" is found as "--WM-SOLID-OPACITY" from a profile but as "--FR-SOLID-OPACITY" from
    // the command line. Neither source matches the other's name for that row.
    const std::string_view name = (source == OptionSource::kProfile && !row.profile_option.empty())
                                      ? row.profile_option
                                      : row.option;
    if (name == upper_name) return &row;
  }
  return nullptr;
}

// The row's kind must agree with the type of its field: kFlag, kInt and kKeyword need int, kDate
// needs int64_t, kReal needs float, and kText and kMask need std::string. Otherwise std::get
// throws std::bad_variant_access. No range is checked here; InRange does that separately.
void ApplyOptionValue(ConversionSettings& settings, const SettingRow& row, std::string_view value,
                      OptionSource source) {
  const bool profile = source == OptionSource::kProfile;
  switch (row.kind) {
    case K::kFlag:
      // The option text is ignored and switch_value is stored instead. "--NO-SUBFOLDERS" has a
      // switch_value of 0, so giving that option sets keep_subfolders to 0.
      settings.*std::get<int S::*>(row.field) = row.switch_value;
      break;
    case K::kInt:
      // Parsing is left to ParseLenientInt32. Whatever it returns is stored as is, even when the
      // row has a range.
      settings.*std::get<int S::*>(row.field) = ParseLenientInt32(value);
      break;
    case K::kDate:
      // Dates use the 64-bit parse because their member is int64_t, not int.
      settings.*std::get<int64_t S::*>(row.field) = ParseLenientInteger(value);
      break;
    case K::kReal:
      // The parsed double is narrowed to the float member. InRange later compares bounds in float
      // for the same reason.
      settings.*std::get<float S::*>(row.field) = static_cast<float>(ParseLenientReal(value));
      break;
    case K::kKeyword:
      // The row's category picks the keyword set the text is matched against; the stored value is
      // the numeric code, not the word.
      settings.*std::get<int S::*>(row.field) = KeywordToCode(row.category, value);
      break;
    case K::kText:
      // Only profile values are trimmed; command-line text is stored exactly as given, spaces
      // included.
      settings.*std::get<std::string S::*>(row.field) =
          std::string(profile ? TrimSpaces(value) : value);
      break;
    case K::kMask: {
      std::string_view mask = value;
      // Each check for an empty view comes before front() or back(), so a value made only of
      // quotes ends up empty instead of reading past the view. For example, `""%n_small""` from a
      // profile becomes `%n_small`; inner quotes stay.
      if (profile) {
        while (!mask.empty() && mask.front() == '"') mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == '"') mask.remove_suffix(1);
      }
      settings.*std::get<std::string S::*>(row.field) = std::string(mask);
      break;
    }
  }
  // The side effect runs after the value is stored and for any kind. For example, "--WIDTH 800"
  // sets width to 800 and do_resize to 1. Rows whose `also` is left empty have a null flag and
  // skip this.
  if (row.also.flag != nullptr) settings.*row.also.flag = row.also.value;
}

// Visits the field variant so each member type gets its own formatting. Strings come back
// unchanged in both styles, so any trimming or quote stripping has already happened when the value
// was stored.
std::string SettingText(const ConversionSettings& settings, const SettingRow& row,
                        SettingTextStyle style) {
  const bool listing = style == SettingTextStyle::kListing;
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = settings.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, float>) {
          // Only the file style turns infinities into words. In the listing, std::to_chars writes
          // them as "inf" or "-inf".
          if (!listing && std::isinf(value)) {
            return std::string(value > 0 ? kPlusInfinityText : kMinusInfinityText);
          }
          // 64 bytes holds any float in fixed notation. The largest float, about 3.4e38, needs 39
          // integer digits, plus a sign, a point and 6 decimals, which is 47 characters. For
          // example, a gamma of 1.5 renders as "1.50" in the listing and "1.500000" in the file.
          char text[64];
          const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                         std::chars_format::fixed, listing ? 2 : 6);
          return std::string(text, end.ptr);
        } else if constexpr (std::is_same_v<T, int>) {
          // Only keyword rows in the listing are named; flags and plain ints, and every int in the
          // file style, are written as decimal numbers.
          return listing && row.kind == K::kKeyword ? CodeToKeyword(row.category, value)
                                                    : std::to_string(value);
        } else {
          // The one remaining alternative is int64_t, so dates are written as plain decimal
          // seconds in both styles.
          return std::to_string(value);
        }
      },
      row.field);
}

// Looks the row up by its command-line name. An unknown option returns an empty string, which a
// caller cannot tell apart from a text setting that is empty.
std::string FormatOption(const ConversionSettings& settings, std::string_view option) {
  const SettingRow* row = FindOption(option, OptionSource::kCommandLine);
  return row ? SettingText(settings, *row, SettingTextStyle::kListing) : std::string();
}

// Rows built without Listed, such as the Depth rows or "Image Width", have an empty label, so
// their line starts with ": ".
std::string ListingLine(const ConversionSettings& settings, std::string_view option) {
  const SettingRow* row = FindOption(option, OptionSource::kCommandLine);
  if (row == nullptr) return std::string();
  return std::string(row->label) + ": " + SettingText(settings, *row, SettingTextStyle::kListing);
}

// Variants compare equal only when they hold the same alternative and the same member pointer. The
// first row in table order that stores the field is returned.
const SettingRow* FindSetting(SettingField field) {
  for (const SettingRow& row : Rows()) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

// console_checked is not consulted; whether a failed check ends a run is up to the caller.
bool InRange(const ConversionSettings& settings, const SettingRow& row) {
  if (!row.range) return true;
  return std::visit(
      [&](auto member) {
        using T = std::decay_t<decltype(settings.*member)>;
        // Text rows pass even when given a range, because there is no number to compare.
        if constexpr (std::is_same_v<T, std::string>) {
          return true;
        } else {
          // Bounds are taken in the setting's own type, so a float gamma of 0.01 passes.
          const T value = settings.*member;
          // For int fields, the cast truncates a bound toward zero, so a bound of 0.5 would act as
          // 0. The table's int rows all use whole-number bounds.
          return value >= static_cast<T>(row.range->minimum) &&
                 value <= static_cast<T>(row.range->maximum);
        }
      },
      row.field);
}

// Reals get two decimals and other kinds are rounded to whole numbers. For example, "DDS
// Exposure", a kReal row limited to -16..16, reads "-16.00..16.00". A row without a range yields
// an empty string.
std::string RangeText(const SettingRow& row) {
  if (!row.range) return std::string();
  const auto text = [&](double value) {
    char digits[32];
    const auto end =
        row.kind == K::kReal
            ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2)
            : std::to_chars(digits, digits + sizeof digits, std::llround(value));
    return std::string(digits, end.ptr);
  };
  return text(row.range->minimum) + ".." + text(row.range->maximum);
}

namespace {
const SettingRow* DepthRow(std::string_view extension) {
  // The extension is upper-cased into the option name, so "jpg" and "JPG" both look up
  // "--JPG-BPP". An extension given with a leading dot, or one with no depth row, finds nothing.
  return FindOption("--" + ToUpperAscii(extension) + "-BPP", OptionSource::kCommandLine);
}
}  // namespace

int* MutableDepthSetting(ConversionSettings& settings, std::string_view extension) {
  const SettingRow* row = DepthRow(extension);
  // Returns a pointer into the caller's settings object, which stays valid only as long as that
  // object lives. Every row DepthRow can find is built by Depth with an int field, so std::get
  // does not fail here.
  return row ? &(settings.*std::get<int S::*>(row->field)) : nullptr;
}

std::optional<int> DepthSetting(const ConversionSettings& settings, std::string_view extension) {
  const SettingRow* row = DepthRow(extension);
  if (row == nullptr) return std::nullopt;
  // Returns the value by copy, so later changes to the settings are not seen. A missing row gives
  // nullopt, unlike a stored value of 0.
  return settings.*std::get<int S::*>(row->field);
}

}  // namespace tavrosine
