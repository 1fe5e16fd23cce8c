// Every page, panel and row of the preferences window, as the settings they edit.
#include "ui/preferences/preference_rows.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "settings/settings_table.h"

namespace tavrosine {
namespace {

using S = ConversionSettings;
using K = RowKind;
using Keys = std::string_view;

// These are a list row's entries, given as text keys. The rules at the end compare a list's state
// with named constants such as raw_load_as::k8, and IsOn treats state 1 as the second entry, so
// the order of each array is the order of those states.
constexpr Keys kUpdateRanges[] = {"Every day",      "Every week",     "Every month",
                                  "Every 3 months", "Every 6 months", "Never"};
constexpr Keys kUiSizes[] = {"Small", "Medium", "Large", "Extra Large", "Huge"};
constexpr Keys kDdsLoadAs[] = {"Auto", "BGRA", "RGBA"};
constexpr Keys kDdsAlphaModes[] = {"Alpha Ignore", "Alpha Flatten", "Alpha Separate", "Alpha Only"};
constexpr Keys kDdsLayerModes[] = {"Layers First", "Layers All", "Layers Cross"};
constexpr Keys kDdsHdrModes[] = {"HDR Clamp", "HDR Tone Map"};
constexpr Keys kDdsNormalModes[] = {"Normal Rebuild Z", "Normal Zero Z"};
constexpr Keys kFrameLoading[] = {"All Frames", "First Frame", "Middle Frame", "Last Frame",
                                  "Random Frame"};
constexpr Keys kRawLoadAs[] = {"Auto", "RGB8", "RGB16", "RGB24", "RGB48HS", "RGB48"};
constexpr Keys kToneMapping[] = {"None", "Linear", "Adaptive Logarithmic", "DR Reduction",
                                 "Gradient Domain"};
// One-entry unit lists: the units list of a kNumber row then shows just that unit.
constexpr Keys kBytes[] = {"Bytes"};
constexpr Keys kPixels[] = {"Pixels"};
constexpr Keys kPoints[] = {"Points"};
constexpr Keys kSizeUnits[] = {"Pixels", "Percent"};
// kRleOnly serves the pcx Compression row, which has no setting bound to it.
constexpr Keys kNoneRle[] = {"None", "RLE"};
constexpr Keys kRleOnly[] = {"RLE"};
constexpr Keys kColorTable[] = {"Auto", "Exact"};
constexpr Keys kExrCompression[] = {"None", "ZIP", "PIZ", "PXR24", "B44"};
constexpr Keys kChroma[] = {"None", "Low", "Medium", "High"};
constexpr Keys kJpegSaveAs[] = {"Baseline Standard", "Baseline Simple", "Baseline Optimized",
                                "Progressive"};
constexpr Keys kPngCompression[] = {"None", "ZLIB1", "ZLIB6", "ZLIB9"};
constexpr Keys kTiffCompression[] = {"None",     "CCITTFAX3", "CCITTFAX4",
                                     "PACKBITS", "DEFLATE",   "ADOBEDEFLATE",
                                     "LZW",      "JPEG",      "LOGLUV"};
constexpr Keys kTiffColorModel[] = {"RGB", "CMYK"};
constexpr Keys kRotationTypes[] = {"Simple Rotation", "Advanced Rotation"};
constexpr Keys kResizeTypes[] = {"All Images", "Large Images"};
constexpr Keys kResizeAlgorithms[] = {"Box",     "Bilinear",   "Bspline",
                                      "Bicubic", "Catmullrom", "Lanczos"};
constexpr Keys kFrameTypes[] = {"None", "Frame Solid"};
constexpr Keys kWatermarkTypes[] = {"None", "Watermark Text", "Watermark Image"};
constexpr Keys kFontStyles[] = {"Regular", "Bold", "Italic", "Bold Italic"};
constexpr Keys kFontEffects[] = {"None", "Underline", "Strikeout"};
constexpr Keys kAlignments[] = {"Align Left", "Align Center", "Align Right"};
constexpr Keys kBoundaries[] = {"Bound Image", "Bound Frame"};
constexpr Keys kPositions[] = {"Top-Left",    "Top-Center",    "Top-Right",
                               "Middle-Left", "Middle-Center", "Middle-Right",
                               "Bottom-Left", "Bottom-Center", "Bottom-Right"};
constexpr Keys kSizes[] = {"Fixed"};
constexpr Keys kTimestamps[] = {"Current", "Original", "Custom"};
constexpr Keys kHistory[] = {"Clean On Exit", "Keep Folders"};

// Rows are read positionally as kind, label key, id, numeric setting, text setting, list setting,
// unit setting, then entries. Real settings are given by name. Ids step by 2 for a label and a
// control, or by 3 when a second control takes id + 1. For example, 18, 20 and 22 here, versus 44,
// 47 and 50 in the raw rows.
const PreferenceRow kGeneral[] = {
    {K::kLanguage, "Language", 18},
    {K::kList, "Check For Updates", 20, &S::update_range, {}, {}, {}, kUpdateRanges},
    {K::kCheck, "Save window position", 22, &S::save_window_position},
};
const PreferenceRow kInterface[] = {
    {K::kTheme, "UI Theme", 25},
    {K::kList, "UI Size", 27, &S::ui_size, {}, {}, {}, kUiSizes},
};

const PreferenceRow kInputSelector[] = {{K::kInputFormat, "Input Format", 30}};
// The DDS rows use ids 401 to 422, above the 329 where the Advanced page ends, instead of
// continuing from the input panel ids.
const PreferenceRow kDdsInput[] = {
    {K::kList, "Load As", 33, &S::dds_load_as, {}, {}, {}, kDdsLoadAs},
    {K::kList, "DDS Alpha", 401, &S::dds_alpha, {}, {}, {}, kDdsAlphaModes},
    {K::kSwatch, "DDS Alpha Color", 404, nullptr, &S::dds_alpha_color},
    {K::kSlider, "DDS Mip", 407, &S::dds_mip},
    {K::kSlider, "DDS Layer", 410, &S::dds_layer},
    {K::kList, "DDS Layers", 413, &S::dds_layers, {}, {}, {}, kDdsLayerModes},
    {K::kList, "DDS HDR", 416, &S::dds_hdr, {}, {}, {}, kDdsHdrModes},
    {.kind = K::kReal, .label_key = "DDS Exposure", .id = 419, .real = &S::dds_exposure},
    {K::kList, "DDS Normal Z", 422, &S::dds_normal_z, {}, {}, {}, kDdsNormalModes},
};
const PreferenceRow kGifInput[] = {
    {K::kList, "Frame Loading", 36, &S::gif_frame_loading, {}, {}, {}, kFrameLoading}};
const PreferenceRow kIcoInput[] = {
    {K::kList, "Frame Loading", 39, &S::ico_frame_loading, {}, {}, {}, kFrameLoading}};
const PreferenceRow kRawInput[] = {
    {K::kList, "Load As", 42, &S::raw_load_as, {}, {}, {}, kRawLoadAs},
    {K::kNumber, "Header Size", 44, &S::raw_header_size, {}, {}, {}, kBytes},
    {K::kNumber, "Image Width", 47, &S::raw_width, {}, {}, {}, kPixels},
    {K::kNumber, "Image Height", 50, &S::raw_height, {}, {}, {}, kPixels},
    {K::kList, "Tone Mapping", 53, &S::raw_tone_mapping, {}, {}, {}, kToneMapping},
};
const PreferenceRow kTiffInput[] = {
    {K::kList, "Frame Loading", 56, &S::tiff_frame_loading, {}, {}, {}, kFrameLoading}};
// Each panel's id sits just before its first row's label. For example, gif is 34, then Frame
// Loading's label is 35 and its list 36. The format string ties a panel to its input format.
const PreferencePanel kInputPanels[] = {
    {31, "dds", 280, kDdsInput}, {34, "gif", 0, kGifInput},   {37, "ico", 0, kIcoInput},
    {40, "raw", 0, kRawInput},   {54, "tiff", 0, kTiffInput},
};

const PreferenceRow kOutputSelector[] = {{K::kOutputFormat, "Output Format", 59}};

// A depth row carries no setting pointer and no entries, only the format in its last field.
PreferenceRow DepthRow(std::string_view format, int id) {
  return {K::kDepth, "Bits Per Pixel", id, nullptr, {}, {}, {}, {}, format};
}

// Each output format's panel: its bits-per-pixel list, then its own options.
struct OutputPanelSpec {
  std::string_view format;
  // This is the panel's id. Its Bits Per Pixel list takes id + 2 and that list's label id + 1, so
  // any options start at id + 4, as with bmp's Compression at 64.
  int id;
  std::vector<PreferenceRow> options;
};

const std::vector<OutputPanelSpec>& OutputPanelSpecs() {
  // A format with no options uses three ids, for the panel, the depth label and the depth list, so
  // gif is 75 and hdr 78.
  static const std::vector<OutputPanelSpec> specs = {
      {"bmp",
       60,
       {{K::kList, "Compression", 64, &S::bmp_compression, {}, {}, {}, kNoneRle},
        {K::kList, "Color Table", 66, &S::bmp_color_table, {}, {}, {}, kColorTable}}},
      {"dds", 67, {}},
      {"exr",
       70,
       {{K::kList, "Compression", 74, &S::exr_compression, {}, {}, {}, kExrCompression}}},
      {"gif", 75, {}},
      {"hdr", 78, {}},
      {"ico", 81, {}},
      {"j2k", 84, {}},
      {"jng", 87, {}},
      {"jp2", 90, {}},
      {"jpg",
       93,
       {{K::kSlider, "Image Quality", 97, &S::jpg_quality},
        {K::kList, "Chroma Subsampling", 100, &S::jpg_chroma, {}, {}, {}, kChroma},
        {K::kList, "Save As", 102, &S::jpg_save_as, {}, {}, {}, kJpegSaveAs}}},
      {"jxr", 103, {}},
      {"pbm", 106, {}},
      {"pcx", 109, {{K::kList, "Compression", 113, nullptr, {}, {}, {}, kRleOnly}}},
      {"pfm", 114, {}},
      {"pgm", 117, {}},
      {"png",
       120,
       {{K::kList, "Compression", 124, &S::png_compression, {}, {}, {}, kPngCompression},
        {K::kCheck, "Interlaced", 126, &S::png_interlaced}}},
      {"ppm", 127, {}},
      {"psd", 130, {}},
      {"tga", 133, {{K::kList, "Compression", 137, &S::tga_compression, {}, {}, {}, kNoneRle}}},
      {"tiff",
       138,
       {{K::kList, "Compression", 142, &S::tiff_compression, {}, {}, {}, kTiffCompression},
        {K::kList, "Color Model", 144, &S::tiff_color_model, {}, {}, {}, kTiffColorModel}}},
      {"wbmp", 145, {}},
      {"webp", 148, {}},
      {"xpm", 151, {}},
  };
  return specs;
}

// The panels point into rows kept here for the life of the program.
const std::vector<PreferencePanel>& OutputPanels() {
  // The rows static is initialised before panels because it comes first in this function. Its
  // vector i is built from OutputPanelSpecs()[i], so rows and specs line up by index.
  static const std::vector<std::vector<PreferenceRow>> rows = [] {
    std::vector<std::vector<PreferenceRow>> all;
    for (const OutputPanelSpec& spec : OutputPanelSpecs()) {
      std::vector<PreferenceRow>& panel = all.emplace_back();
      panel.push_back(DepthRow(spec.format, spec.id + 2));
      panel.insert(panel.end(), spec.options.begin(), spec.options.end());
    }
    return all;
  }();
  static const std::vector<PreferencePanel> panels = [] {
    std::vector<PreferencePanel> all;
    for (size_t i = 0; i < OutputPanelSpecs().size(); ++i) {
      // The same i indexes the specs and the rows, since both were built from one spec list in one
      // order.
      all.push_back({OutputPanelSpecs()[i].id, OutputPanelSpecs()[i].format, 0, rows[i]});
    }
    return all;
  }();
  return panels;
}

// The Image Rotation check (156) governs ids 157 to 164, through the Background Color field. Image
// Resize (166) governs 167 to 178, through Resize Algorithm.
const PreferenceRow kTransform[] = {
    {K::kCheck, "Image Rotation", 156, &S::do_rotation},
    {K::kList, "Rotation Type", 158, &S::rotation_type, {}, {}, {}, kRotationTypes},
    {K::kSlider, "Rotation Angle", 160, &S::rotation},
    {K::kSwatch, "Background Color", 163, nullptr, &S::rotation_back_color},
    {K::kCheck, "Image Resize", 166, &S::do_resize},
    {K::kNumberUnits, "Image Width", 168, &S::width, {}, {}, &S::width_unit, kSizeUnits},
    {K::kNumberUnits, "Image Height", 171, &S::height, {}, {}, &S::height_unit, kSizeUnits},
    {K::kCheck, "Keep Aspect Ratio", 174, &S::keep_aspect_ratio},
    {K::kList, "Resize Type", 176, &S::resize_type, {}, {}, {}, kResizeTypes},
    {K::kList, "Resize Algorithm", 178, &S::resize_algorithm, {}, {}, {}, kResizeAlgorithms},
    {K::kCheck, "Image Flip Horizontal", 180, &S::flip_horizontal},
    {K::kCheck, "Image Flip Vertical", 182, &S::flip_vertical},
};

const PreferenceRow kAdjustment[] = {
    {K::kSlider, "Image Brightness", 185, &S::brightness},
    {K::kSlider, "Image Contrast", 188, &S::contrast},
    {.kind = K::kReal, .label_key = "Image Gamma", .id = 191, .real = &S::gamma},
    {K::kCheck, "Image Invert", 194, &S::invert},
    {K::kCheck, "Image Greyscale", 196, &S::greyscale},
    {K::kCheck, "Image Threshold", 198, &S::do_threshold},
    {K::kSlider, "Threshold Level", 200, &S::threshold},
};

const PreferenceRow kFrameSelector[] = {
    {K::kList, "Frame Type", 204, &S::do_frame, {}, {}, {}, kFrameTypes}};
const PreferenceRow kSolidFrame[] = {
    {K::kNumber, "Left", 207, &S::fr_solid_left, {}, {}, {}, kPixels},
    {K::kNumber, "Right", 210, &S::fr_solid_right, {}, {}, {}, kPixels},
    {K::kNumber, "Top", 213, &S::fr_solid_top, {}, {}, {}, kPixels},
    {K::kNumber, "Bottom", 216, &S::fr_solid_bottom, {}, {}, {}, kPixels},
    {K::kSwatch, "Left Color", 219, nullptr, &S::fr_solid_left_color},
    {K::kSwatch, "Right Color", 222, nullptr, &S::fr_solid_right_color},
    {K::kSwatch, "Top Color", 225, nullptr, &S::fr_solid_top_color},
    {K::kSwatch, "Bottom Color", 228, nullptr, &S::fr_solid_bottom_color},
    {K::kSlider, "Opacity", 231, &S::fr_solid_opacity},
};
// The frame and watermark panels have an empty format because the rules below switch them by the
// selector's state, not by a file format.
const PreferencePanel kFramePanels[] = {{205, "", 310, kSolidFrame}};

const PreferenceRow kWatermarkSelector[] = {
    {K::kList, "Watermark Type", 235, &S::do_watermark, {}, {}, {}, kWatermarkTypes}};
// PickFont looks up Font Size (243) and Font Style (252) by id, so renumbering them also means
// changing kFontSizeRow and kFontStyleRow.
const PreferenceRow kTextWatermark[] = {
    {K::kText, "Text", 238, nullptr, &S::wm_text},
    {K::kFontList, "Font", 240, nullptr, &S::wm_font, &S::fonts},
    {K::kNumber, "Font Size", 243, &S::wm_font_size, {}, {}, {}, kPoints},
    {K::kNumber, "Font Leading", 246, &S::wm_font_leading, {}, {}, {}, kPixels},
    {K::kColorList, "Font Color", 249, nullptr, &S::wm_font_color, &S::font_colors},
    {K::kList, "Font Style", 252, &S::wm_font_style, {}, {}, {}, kFontStyles},
    {K::kList, "Font Effect", 254, &S::wm_font_effect, {}, {}, {}, kFontEffects},
    {K::kCheck, "Antialiasing", 256, &S::wm_text_antialiasing},
    {K::kList, "Text Alignment", 258, &S::wm_text_alignment, {}, {}, {}, kAlignments},
    {K::kNumber, "Text Padding", 260, &S::wm_text_padding, {}, {}, {}, kPixels},
    {K::kSlider, "Text Opacity", 263, &S::wm_text_opacity},
    {K::kColorList, "Background Color", 266, nullptr, &S::wm_back_color, &S::back_colors},
    {K::kSlider, "Background Opacity", 269, &S::wm_back_opacity},
    {K::kList, "Boundary", 272, &S::wm_text_boundary, {}, {}, {}, kBoundaries},
    {K::kList, "Position", 274, &S::wm_text_position, {}, {}, {}, kPositions},
    {K::kNumber, "X-Offset", 276, &S::wm_text_x_offset, {}, {}, {}, kPixels},
    {K::kNumber, "Y-Offset", 279, &S::wm_text_y_offset, {}, {}, {}, kPixels},
    {K::kSlider, "Rotation Angle", 282, &S::wm_text_rotation},
    {K::kList, "Size", 285, &S::wm_text_size, {}, {}, {}, kSizes},
    {K::kSlider, "Scale", 287, &S::text_scale},
};
const PreferenceRow kImageWatermark[] = {
    {K::kImagePath, "Image", 291, nullptr, &S::wm_image},
    {K::kCheck, "Image Greyscale", 294, &S::wm_image_greyscale},
    {K::kSlider, "Opacity", 296, &S::wm_image_opacity},
    {K::kList, "Boundary", 299, &S::wm_image_boundary, {}, {}, {}, kBoundaries},
    {K::kList, "Position", 301, &S::wm_image_position, {}, {}, {}, kPositions},
    {K::kNumber, "X-Offset", 303, &S::wm_image_x_offset, {}, {}, {}, kPixels},
    {K::kNumber, "Y-Offset", 306, &S::wm_image_y_offset, {}, {}, {}, kPixels},
    {K::kSlider, "Rotation Angle", 309, &S::wm_image_rotation},
    {K::kList, "Size", 312, &S::wm_image_size, {}, {}, {}, kSizes},
    {K::kSlider, "Scale", 314, &S::image_scale},
};
// The rules below tie Watermark Type (235) to the text panel 236 for the text type and to the
// image panel 289 for the image type.
const PreferencePanel kWatermarkPanels[] = {{236, "", 610, kTextWatermark},
                                            {289, "", 310, kImageWatermark}};

// Custom Timestamp has no setting pointer. It is governed by File Timestamp (320) through the rule
// for id 322.
const PreferenceRow kAdvanced[] = {
    {K::kText, "Filename Mask", 318, nullptr, &S::filename_mask},
    {K::kList, "File Timestamp", 320, &S::file_timestamp, {}, {}, {}, kTimestamps},
    {K::kDate, "Custom Timestamp", 322},
    {K::kList, "Out Folders History", 324, &S::out_folders_history, {}, {}, {}, kHistory},
    {K::kSlider, "Out Folders Number", 326, &S::out_folders_number},
    {K::kCheck, "Keep Subfolders", 329, &S::keep_subfolders},
};

// A checked box, or the second entry of a list.
bool IsOn(int state) { return state == 1; }

// Each entry pairs a control id with a span of ids and a test on that control's state. In the
// first entry, 42 is Load As, and 43 to 51 runs from the Header Size label to the Image Height
// units list, tested for RGB8 or RGB16. The last field is true only for the rules whose spans are
// the frame and watermark panels and the two Scale rows (286–288 and 313–315).
constexpr DependencyRule kRules[] = {
    {42, 43, 51,
     [](int load_as) { return load_as == raw_load_as::k8 || load_as == raw_load_as::k16; }, false},
    {42, 52, 53,
     [](int load_as) { return load_as == raw_load_as::k48Hs || load_as == raw_load_as::k48; },
     false},
    {156, 157, 164, IsOn, false},
    {166, 167, 178, IsOn, false},
    {198, 199, 201, IsOn, false},
    {320, 321, 322, [](int timestamp) { return timestamp == file_timestamp::kCustom; }, false},
    {401, 403, 405, [](int alpha) { return alpha == dds_alpha::kFlatten; }, false},
    {204, 205, 205, IsOn, true},
    {235, 236, 236, [](int kind) { return kind == watermark_type::kText; }, true},
    {235, 289, 289, [](int kind) { return kind == watermark_type::kImage; }, true},
    {285, 286, 288, IsOn, true},
    {312, 313, 315, IsOn, true},
};

}  // namespace

// Returns a default-constructed range when the row's setting is not found or has no range.
// Otherwise the bounds are scaled and rounded, so a real range of 0.5 to 2 becomes 50 to 200.
SliderRange SliderRangeOf(const PreferenceRow& row) {
  // Sliders of reals move in hundredths.
  const bool real = row.kind == RowKind::kReal;
  const SettingRow* setting = real ? FindSetting(row.real) : FindSetting(row.number);
  if (setting == nullptr || !setting->range) return {};
  const double scale = real ? 100.0 : 1.0;
  // lround rather than truncation, so 0.29 × 100, which is 28.999… in double, still gives 29.
  return {static_cast<int>(std::lround(setting->range->minimum * scale)),
          static_cast<int>(std::lround(setting->range->maximum * scale))};
}

// This is built on the first call. Page ids rise in page order, each just before its rows: General
// 16, Interface 23, and so on up to Advanced 316. Output's panels come from OutputPanels(), whose
// statics last for the life of the program.
std::span<const PreferencePage> PreferencePages() {
  static const std::array<PreferencePage, 9> pages = {{
      {"General", 16, 0, kGeneral, {}},
      {"Interface", 23, 0, kInterface, {}},
      {"Input", 28, 0, kInputSelector, kInputPanels},
      {"Output", 57, 0, kOutputSelector, OutputPanels()},
      {"Transform", 154, 375, kTransform, {}},
      {"Adjustment", 183, 0, kAdjustment, {}},
      {"Frame", 202, 0, kFrameSelector, kFramePanels},
      {"Watermark", 233, 0, kWatermarkSelector, kWatermarkPanels},
      {"Advanced", 316, 0, kAdvanced, {}},
  }};
  return pages;
}

// A view over the constexpr table, which lives for the whole program.
std::span<const DependencyRule> DependencyRules() { return kRules; }

}  // namespace tavrosine
