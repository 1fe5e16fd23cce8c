/*
 * Checks how LoadWatermarkFont turns the watermark font settings into a resolved font, and how
 * MakeQFont carries that font into a QFont. The tests drive everything through ConversionSettings
 * built by Face, then check the resolved family, the pixel size and the style flags. A face that
 * resolves through the font configuration must end as a family the Qt font database lists, while
 * blank or unknown faces and out-of-range sizes give a null font.
 */
#include "engine/steps/watermark_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

#include "drawing/font_lookup.h"

namespace tavrosine {
namespace {

// Builds settings that differ only in face and point size, so each case changes one thing.
ConversionSettings Face(const std::string& face, int size = 14) {
  ConversionSettings settings;
  settings.wm_font = face;
  settings.wm_font_size = size;
  return settings;
}

TEST(WatermarkFont, InstalledFamiliesAndConfiguredAliasesLoad) {
  // Arial is not installed here; the font configuration maps it to a metric-compatible family.
  for (const char* face : {"Arial", "arial", "DejaVu Sans", "dejavu serif"}) {
    // The resolved family is compared ignoring case, because "arial" and "dejavu serif" are asked
    // for in lower case.
    const auto font = LoadWatermarkFont(Face(face));
    ASSERT_NE(font, nullptr) << face;
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromStdString(font->family),
                                                   Qt::CaseInsensitive))
        << face << " resolved to " << font->family;
  }
}

TEST(WatermarkFont, UnknownFacesFail) {
  // Empty and all-blank names are refused like unknown faces rather than falling back to a default
  // family.
  for (const char* face : {"", "   ", "Zqxw Nonexistent Sans", "Arial Wobbly Extended 7"}) {
    EXPECT_EQ(LoadWatermarkFont(Face(face)), nullptr) << "'" << face << "'";
  }
}

// The expected pixels follow points × 4/3 rounded to nearest: 14 → 18.67 → 19, and 1 point still
// gives 1 pixel; zero, negative and anything above kMaxFontPoints are refused.
TEST(WatermarkFont, SizesOutsideTheSaneRangeFail) {
  struct Case {
    int points;
    int pixels;  // 0: refused
  } cases[] = {{14, 19},    {1, 1},   {kMaxFontPoints, 1333},
               {0, 0},      {-12, 0}, {kMaxFontPoints + 1, 0},
               {1000000, 0}};
  for (const Case& c : cases) {
    const auto font = LoadWatermarkFont(Face("DejaVu Sans", c.points));
    if (c.pixels == 0) {
      EXPECT_EQ(font, nullptr) << c.points;
    } else {
      ASSERT_NE(font, nullptr) << c.points;
      EXPECT_EQ(font->pixel_size, c.pixels) << c.points;
    }
  }
}

// Style 1 is bold, 2 italic, 3 both; effect 1 is underline, 2 strike-out; values outside these (7,
// 9) set no flag at all.
TEST(WatermarkFont, StyleAndEffectFlags) {
  struct Case {
    int style, effect;
    bool bold, italic, underline, strike_out;
  } cases[] = {{0, 0, false, false, false, false},
               {1, 0, true, false, false, false},
               {2, 1, false, true, true, false},
               {3, 2, true, true, false, true},
               {7, 9, false, false, false, false}};
  for (const Case& c : cases) {
    ConversionSettings settings = Face("Arial");
    settings.wm_font_style = c.style;
    settings.wm_font_effect = c.effect;
    const auto font = LoadWatermarkFont(settings);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->bold, c.bold) << c.style;
    EXPECT_EQ(font->italic, c.italic) << c.style;
    EXPECT_EQ(font->underline, c.underline) << c.effect;
    EXPECT_EQ(font->strike_out, c.strike_out) << c.effect;
    // With its second argument false, the QFont asks for no antialiasing.
    const QFont qfont = MakeQFont(*font, false);
    EXPECT_EQ(qfont.bold(), c.bold);
    EXPECT_EQ(qfont.strikeOut(), c.strike_out);
    EXPECT_EQ(qfont.styleStrategy(), QFont::NoAntialias);
  }
}

}  // namespace
}  // namespace tavrosine
