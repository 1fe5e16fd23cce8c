#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavrosine {

// Keyword categories of the option vocabulary; the number is the category's code.
enum KeywordCategory {
  kCatDdsLoadAs = 0,
  kCatRawLoadAs = 1,
  kCatFrameLoading = 2,
  kCatToneMapping = 3,
  kCatCompression = 4,
  kCatBmpColorTable = 5,
  kCatTiffColorModel = 6,
  kCatJpgChroma = 7,
  kCatJpgSaveAs = 8,
  kCatRotationType = 9,
  kCatSizeUnit = 10,
  kCatResizeType = 11,
  kCatResizeAlgorithm = 12,
  kCatFrameType = 13,
  kCatWatermarkType = 14,
  kCatFontStyle = 15,
  kCatFontEffect = 16,
  kCatTextAlignment = 17,
  kCatBoundary = 18,
  kCatPosition = 19,
  kCatSizeMode = 20,
  kCatFileTimestamp = 21,
  kCatDdsAlpha = 22,
  kCatDdsLayers = 23,
  kCatDdsHdr = 24,
  kCatDdsNormalZ = 25,
  kKeywordCategoryCount = 26,
};

// The codes settings store, one namespace per category; keywords.cpp pairs each with its
// words. Several words may share a code (compression words are per output format).
// clang-format off
namespace dds_load_as { inline constexpr int kAuto = 0, kBgra = 1, kRgba = 2; }
namespace raw_load_as {
inline constexpr int kAuto = 0, k8 = 1, k16 = 2, k24 = 3, k48Hs = 4, k48 = 5;
}
namespace frame_loading {
inline constexpr int kAll = 0, kFirst = 1, kMiddle = 2, kLast = 3, kRandom = 4;
}
namespace tone_mapping {
inline constexpr int kNone = 0, kLinear = 1, kAdaptiveLog = 2, kRangeReduction = 3,
                     kGradientDomain = 4;
}
namespace compression {
inline constexpr int kNone = 0;
inline constexpr int kRle = 1;                                               // BMP, TGA
inline constexpr int kZip = 1, kPiz = 2, kPxr24 = 3, kB44 = 4;               // EXR
inline constexpr int kZlib1 = 1, kZlib6 = 2, kZlib9 = 3;                     // PNG
inline constexpr int kCcittFax3 = 1, kCcittFax4 = 2, kPackBits = 3, kDeflate = 4,
                     kAdobeDeflate = 5, kLzw = 6, kJpeg = 7, kLogLuv = 8;    // TIFF
}
namespace bmp_color_table { inline constexpr int kAuto = 0, kExact = 1; }
namespace tiff_color_model { inline constexpr int kRgb = 0, kCmyk = 1, kLab = 2; }
namespace jpg_chroma { inline constexpr int kNone = 0, kLow = 1, kMedium = 2, kHigh = 3; }
namespace jpg_save_as {
inline constexpr int kStandard = 0, kSimple = 1, kOptimized = 2, kProgressive = 3;
}
namespace rotation_type { inline constexpr int kSimple = 0, kAdvanced = 1; }
namespace size_unit { inline constexpr int kPixels = 0, kPercent = 1; }
namespace resize_type { inline constexpr int kAllImages = 0, kLargeImages = 1; }
namespace resize_algorithm {
inline constexpr int kBox = 0, kBilinear = 1, kBspline = 2, kBicubic = 3, kCatmullRom = 4,
                     kLanczos = 5;
}
namespace frame_type { inline constexpr int kNone = 0, kSolid = 1; }
namespace watermark_type { inline constexpr int kNone = 0, kText = 1, kImage = 2; }
namespace font_style { inline constexpr int kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3; }
namespace font_effect { inline constexpr int kNone = 0, kUnderline = 1, kStrikeOut = 2; }
namespace text_alignment { inline constexpr int kLeft = 0, kCenter = 1, kRight = 2; }
namespace boundary { inline constexpr int kImage = 0, kFrame = 1; }
namespace position {
inline constexpr int kTopLeft = 0, kTopCenter = 1, kTopRight = 2, kMiddleLeft = 3,
                     kMiddleCenter = 4, kMiddleRight = 5, kBottomLeft = 6, kBottomCenter = 7,
                     kBottomRight = 8;
}
namespace size_mode { inline constexpr int kFixed = 0; }
namespace file_timestamp { inline constexpr int kCurrent = 0, kOriginal = 1, kCustom = 2; }
namespace dds_alpha {
inline constexpr int kIgnore = 0, kFlatten = 1, kSeparate = 2, kOnly = 3;
}
namespace dds_layers { inline constexpr int kFirst = 0, kAll = 1, kCross = 2; }
namespace dds_hdr { inline constexpr int kClamp = 0, kTonemap = 1; }
namespace dds_normal_z { inline constexpr int kRebuild = 0, kZero = 1; }
// clang-format on

struct Keyword {
  std::string_view word;  // upper case, as options take it
  int code;
};

// The keywords of a category in table order; empty for an unknown category.
std::span<const Keyword> KeywordsOf(int category);

// Trims and upper-cases text, then returns the code of the first equal keyword of the
// category; 0 (the category's first code) when nothing matches.
int KeywordToCode(int category, std::string_view text);

// The first keyword of the category with this code, in lower case; "" when there is none.
std::string CodeToKeyword(int category, int code);

}  // namespace tavrosine
