/*
 * Turns a text watermark into a straight-alpha image. The text is split on %eol% and each line is
 * measured with the non-anti-aliased font, which always sizes the box. With anti-aliasing on, the
 * vector metrics place each line instead. LayOutTextBlock turns the widths into a box and line
 * origins, FitsCanvasBudget refuses empty or oversized boxes, and DrawLines paints. Raster text
 * replaces the background pixels outright; anti-aliased text is drawn opaque on its own canvas,
 * faded, then blended over a second canvas filled with the background.
 */
#include "drawing/watermark_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "drawing/canvas.h"
#include "drawing/font_lookup.h"
#include "engine/steps/hex_color.h"

namespace tavrosine {
namespace {

constexpr int64_t kMinMultiLineSide = 10;

// Each side is checked against the budget before the product is taken, so the multiplication stays
// below 2^50 and cannot overflow. A zero side, as from a single empty line with no padding, fails
// too.
bool FitsCanvasBudget(const TextBlock& block) {
  return block.width > 0 && block.height > 0 && block.width <= kMaxTextBoxPixels &&
         block.height <= kMaxTextBoxPixels && block.width * block.height <= kMaxTextBoxPixels;
}

void DrawLines(QImage& canvas, const QFont& font, const QColor& color, const QStringList& lines,
               const TextBlock& block, QPainter::CompositionMode mode) {
  QPainter painter(&canvas);
  if (!painter.isActive()) return;
  const bool antialiased = font.styleStrategy() != QFont::NoAntialias;
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
  painter.setCompositionMode(mode);
  painter.setFont(font);
  painter.setPen(color);
  // Origins are top-left corners but drawText places the baseline, so each line moves down by the
  // ascent.
  const int ascent = QFontMetrics(font).ascent();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QPoint origin = block.origins[static_cast<size_t>(i)];
    painter.drawText(QPoint(origin.x(), origin.y() + ascent), lines[i]);
  }
}

}  // namespace

QStringList SplitWatermarkLines(const QString& text) {
  return text.split(QStringLiteral("%eol%"), Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

// Center ignores padding because the box width already holds it on both sides: a 100-pixel line in
// a 120-pixel box starts at 10. Right alignment with padding 5 gives 120 - 100 - 5 = 15.
int64_t AlignedLineX(const ConversionSettings& settings, int64_t line_width, int64_t box_width) {
  switch (settings.wm_text_alignment) {
    case text_alignment::kLeft:
      return settings.wm_text_padding;
    case text_alignment::kCenter:
      return std::llround((box_width - line_width) / 2.0);
    case text_alignment::kRight:
      return box_width - line_width - settings.wm_text_padding;
    default:
      return 0;
  }
}

TextBlock LayOutTextBlock(const std::vector<int64_t>& box_widths, int64_t line_height,
                          const std::vector<int64_t>& place_widths,
                          const ConversionSettings& settings) {
  const int64_t padding = settings.wm_text_padding;
  TextBlock block;
  // One line, or none, takes its measured size plus padding, without the 10-pixel minimum.
  if (box_widths.size() <= 1) {
    block.width = (box_widths.empty() ? 0 : box_widths.front()) + 2 * padding;
    block.height = line_height + 2 * padding;
    block.origins.emplace_back(static_cast<int>(padding), static_cast<int>(padding));
    return block;
  }
  const int64_t widest = *std::max_element(box_widths.begin(), box_widths.end());
  const int64_t tallest = std::max(kMinMultiLineSide, line_height);
  const int64_t step = tallest + settings.wm_font_leading;
  const auto separators = static_cast<int64_t>(box_widths.size()) - 1;
  block.width = std::max(kMinMultiLineSide, widest) + 2 * padding;
  block.height = tallest + separators * step + 2 * padding;
  for (size_t i = 0; i < place_widths.size(); ++i) {
    const int64_t x = AlignedLineX(settings, place_widths[i], block.width);
    const int64_t y = padding + static_cast<int64_t>(i) * step;
    block.origins.emplace_back(static_cast<int>(x), static_cast<int>(y));
  }
  return block;
}

QImage RenderTextWatermark(const QString& text, const WatermarkFont& font,
                           const ConversionSettings& settings) {
  const bool antialiased = settings.wm_text_antialiasing != 0;
  const QFont raster_font = MakeQFont(font, false);
  const QFont draw_font = antialiased ? MakeQFont(font, true) : raster_font;
  const QStringList lines = SplitWatermarkLines(text);

  // The box always comes from the raster metrics; anti-aliased lines are aligned by their
  // (rounded) vector widths.
  const QFontMetrics raster_metrics(raster_font);
  const QFontMetricsF vector_metrics(draw_font);
  std::vector<int64_t> box_widths;
  std::vector<int64_t> place_widths;
  for (const QString& line : lines) {
    box_widths.push_back(raster_metrics.horizontalAdvance(line));
    place_widths.push_back(antialiased ? std::llround(vector_metrics.horizontalAdvance(line))
                                       : box_widths.back());
  }
  const TextBlock block =
      LayOutTextBlock(box_widths, raster_metrics.height(), place_widths, settings);
  if (!FitsCanvasBudget(block)) return {};

  const RgbColor font_color = ParseHexColor(settings.wm_font_color);
  const RgbColor back_color = ParseHexColor(settings.wm_back_color);
  QImage canvas = NewCanvas(block.width, block.height);
  if (canvas.isNull()) return {};
  // Source composition writes the text colour with its opacity straight into the pixels, so glyphs
  // keep exactly the text alpha whatever the background is.
  if (!antialiased) {
    // Colour and alpha are written as they are, text over box, with no blending.
    canvas.fill(ToQColor(back_color, settings.wm_back_opacity));
    DrawLines(canvas, raster_font, ToQColor(font_color, settings.wm_text_opacity), lines, block,
              QPainter::CompositionMode_Source);
    return canvas;
  }
  DrawLines(canvas, draw_font, ToQColor(font_color, 255), lines, block,
            QPainter::CompositionMode_SourceOver);
  ScaleAlpha(canvas, settings.wm_text_opacity);
  // The faded text is blended over this background canvas with the painter's default source-over
  // mode.
  QImage result = NewCanvas(block.width, block.height);
  if (result.isNull()) return {};
  result.fill(ToQColor(back_color, settings.wm_back_opacity));
  QPainter painter(&result);
  if (!painter.isActive()) return {};
  painter.drawImage(0, 0, canvas);
  painter.end();
  return result;
}

}  // namespace tavrosine
