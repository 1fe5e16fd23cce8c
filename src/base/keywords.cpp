/*
 * Holds each keyword category's accepted words in upper case, each paired with a named code
 * constant. The tables are collected in category order, so a category number indexes its table.
 * KeywordsOf hands out a table, or an empty one for a number outside the range. KeywordToCode and
 * CodeToKeyword search that table in order: the first after trimming and upper-casing its text,
 * the second returning the word in lower case. An unknown word or category yields code 0, and an
 * unknown code yields an empty string.
 */
#include "base/keywords.h"

#include <array>

#include "base/text.h"

namespace tavrosine {
namespace {

// clang-format off
constexpr Keyword kDdsLoadAs[] = {
    {"AUTO", dds_load_as::kAuto}, {"BGRA", dds_load_as::kBgra}, {"RGBA", dds_load_as::kRgba}};
// "48" and "48HS" are separate entries. Matching is on the whole word, so neither is taken for the
// other.
constexpr Keyword kRawLoadAs[] = {
    {"AUTO", raw_load_as::kAuto}, {"8", raw_load_as::k8}, {"16", raw_load_as::k16},
    {"24", raw_load_as::k24}, {"48HS", raw_load_as::k48Hs}, {"48", raw_load_as::k48}};
constexpr Keyword kFrameLoading[] = {
    {"ALL", frame_loading::kAll}, {"FIRST", frame_loading::kFirst},
    {"MIDDLE", frame_loading::kMiddle}, {"LAST", frame_loading::kLast},
    {"RANDOM", frame_loading::kRandom}};
constexpr Keyword kToneMapping[] = {
    {"NONE", tone_mapping::kNone}, {"LINEAR", tone_mapping::kLinear},
    {"AL", tone_mapping::kAdaptiveLog}, {"DRR", tone_mapping::kRangeReduction},
    {"GD", tone_mapping::kGradientDomain}};
// The compression words of several formats share this one table; which of them a given format
// accepts is not decided here.
constexpr Keyword kCompression[] = {
    {"NONE", compression::kNone},
    {"RLE", compression::kRle},
    {"ZIP", compression::kZip},           {"PIZ", compression::kPiz},
    {"PXR24", compression::kPxr24},       {"B44", compression::kB44},
    {"ZLIB1", compression::kZlib1},       {"ZLIB6", compression::kZlib6},
    {"ZLIB9", compression::kZlib9},
    {"CCITTFAX3", compression::kCcittFax3}, {"CCITTFAX4", compression::kCcittFax4},
    {"PACKBITS", compression::kPackBits},   {"DEFLATE", compression::kDeflate},
    {"ADOBEDEFLATE", compression::kAdobeDeflate}, {"LZW", compression::kLzw},
    {"JPEG", compression::kJpeg},           {"LOGLUV", compression::kLogLuv}};
// Within a table, word order decides which word CodeToKeyword returns when codes repeat, and the
// order in which value warnings list the words.
constexpr Keyword kBmpColorTable[] = {
    {"AUTO", bmp_color_table::kAuto}, {"EXACT", bmp_color_table::kExact}};
constexpr Keyword kTiffColorModel[] = {
    {"RGB", tiff_color_model::kRgb}, {"CMYK", tiff_color_model::kCmyk},
    {"LAB", tiff_color_model::kLab}};
constexpr Keyword kJpgChroma[] = {
    {"NONE", jpg_chroma::kNone}, {"LOW", jpg_chroma::kLow}, {"MEDIUM", jpg_chroma::kMedium},
    {"HIGH", jpg_chroma::kHigh}};
constexpr Keyword kJpgSaveAs[] = {
    {"STANDARD", jpg_save_as::kStandard}, {"SIMPLE", jpg_save_as::kSimple},
    {"OPTIMIZED", jpg_save_as::kOptimized}, {"PROGRESSIVE", jpg_save_as::kProgressive}};
constexpr Keyword kRotationType[] = {
    {"SIMPLE", rotation_type::kSimple}, {"ADVANCED", rotation_type::kAdvanced}};
constexpr Keyword kSizeUnit[] = {
    {"PIXELS", size_unit::kPixels}, {"PERCENT", size_unit::kPercent}};
constexpr Keyword kResizeType[] = {
    {"ALLIMAGES", resize_type::kAllImages}, {"LARGEIMAGES", resize_type::kLargeImages}};
constexpr Keyword kResizeAlgorithm[] = {
    {"BOX", resize_algorithm::kBox}, {"BILINEAR", resize_algorithm::kBilinear},
    {"BSPLINE", resize_algorithm::kBspline}, {"BICUBIC", resize_algorithm::kBicubic},
    {"CATMULLROM", resize_algorithm::kCatmullRom}, {"LANCZOS", resize_algorithm::kLanczos}};
constexpr Keyword kFrameType[] = {{"NONE", frame_type::kNone}, {"SOLID", frame_type::kSolid}};
constexpr Keyword kWatermarkType[] = {
    {"NONE", watermark_type::kNone}, {"TEXT", watermark_type::kText},
    {"IMAGE", watermark_type::kImage}};
constexpr Keyword kFontStyle[] = {
    {"REGULAR", font_style::kRegular}, {"BOLD", font_style::kBold},
    {"ITALIC", font_style::kItalic}, {"BOLDITALIC", font_style::kBoldItalic}};
constexpr Keyword kFontEffect[] = {
    {"NONE", font_effect::kNone}, {"UNDERLINE", font_effect::kUnderline},
    {"STRIKETHROUGHT", font_effect::kStrikeOut}};
constexpr Keyword kTextAlignment[] = {
    {"LEFT", text_alignment::kLeft}, {"CENTER", text_alignment::kCenter},
    {"RIGHT", text_alignment::kRight}};
constexpr Keyword kBoundary[] = {{"IMAGE", boundary::kImage}, {"FRAME", boundary::kFrame}};
constexpr Keyword kPosition[] = {
    {"TOPLEFT", position::kTopLeft},       {"TOPCENTER", position::kTopCenter},
    {"TOPRIGHT", position::kTopRight},     {"MIDDLELEFT", position::kMiddleLeft},
    {"MIDDLECENTER", position::kMiddleCenter}, {"MIDDLERIGHT", position::kMiddleRight},
    {"BOTTOMLEFT", position::kBottomLeft}, {"BOTTOMCENTER", position::kBottomCenter},
    {"BOTTOMRIGHT", position::kBottomRight}};
// A single-word category: any other text gives 0 from KeywordToCode.
constexpr Keyword kSizeMode[] = {{"FIXED", size_mode::kFixed}};
constexpr Keyword kFileTimestamp[] = {
    {"CURRENT", file_timestamp::kCurrent}, {"ORIGINAL", file_timestamp::kOriginal},
    {"CUSTOM", file_timestamp::kCustom}};
// These four tables sit last in kCategories, so their categories take the highest numbers. Adding
// a category means placing its table at the matching position there.
constexpr Keyword kDdsAlpha[] = {
    {"IGNORE", dds_alpha::kIgnore}, {"FLATTEN", dds_alpha::kFlatten},
    {"SEPARATE", dds_alpha::kSeparate}, {"ONLY", dds_alpha::kOnly}};
constexpr Keyword kDdsLayers[] = {
    {"FIRST", dds_layers::kFirst}, {"ALL", dds_layers::kAll}, {"CROSS", dds_layers::kCross}};
constexpr Keyword kDdsHdr[] = {{"CLAMP", dds_hdr::kClamp}, {"TONEMAP", dds_hdr::kTonemap}};
constexpr Keyword kDdsNormalZ[] = {
    {"REBUILD", dds_normal_z::kRebuild}, {"ZERO", dds_normal_z::kZero}};

// One entry per category, in category order.
constexpr std::array<std::span<const Keyword>, kKeywordCategoryCount> kCategories = {
    kDdsLoadAs,    kRawLoadAs,     kFrameLoading,   kToneMapping,   kCompression,
    kBmpColorTable, kTiffColorModel, kJpgChroma,    kJpgSaveAs,     kRotationType,
    kSizeUnit,     kResizeType,    kResizeAlgorithm, kFrameType,    kWatermarkType,
    kFontStyle,    kFontEffect,    kTextAlignment,  kBoundary,      kPosition,
    kSizeMode,     kFileTimestamp, kDdsAlpha,       kDdsLayers,     kDdsHdr,
    kDdsNormalZ};
// clang-format on

}  // namespace

std::span<const Keyword> KeywordsOf(int category) {
  // This also guards both lookups below: an out-of-range category becomes an empty span, so their
  // loops do nothing.
  if (category < 0 || category >= kKeywordCategoryCount) return {};
  return kCategories[category];
}

int KeywordToCode(int category, std::string_view text) {
  // " Bicubic " becomes "BICUBIC" before the exact comparison.
  const std::string wanted = ToUpperAscii(TrimSpaces(text));
  for (const Keyword& keyword : KeywordsOf(category)) {
    if (keyword.word == wanted) return keyword.code;
  }
  // No match, an empty text or an out-of-range category all end here with 0.
  return 0;
}

std::string CodeToKeyword(int category, int code) {
  for (const Keyword& keyword : KeywordsOf(category)) {
    // The code is compared as given, and the returned word is lower case, such as "bicubic" for
    // the bicubic code.
    if (keyword.code == code) return ToLowerAscii(keyword.word);
  }
  // Empty when no entry carries the code or the category is out of range.
  return "";
}

}  // namespace tavrosine
