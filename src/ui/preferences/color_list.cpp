/*
 * Converts colours between QColor and the six-digit hex text that the settings store, names
 * colours for the colour lists, and splits comma-separated list settings. ColorEntryName goes
 * through ColorText, so its match against kNamedColors compares uppercase hex strings.
 * ListElements is what the pickers use to read the colour and font lists they append to.
 */
#include "ui/preferences/color_list.h"

#include <QPixmap>
#include <cstdio>

#include "base/text.h"
#include "engine/steps/hex_color.h"
#include "ui/ui_text.h"

namespace tavrosine {
namespace {

struct NamedColor {
  std::string_view key;  // group "Preferences"
  std::string_view hex;
};

constexpr NamedColor kNamedColors[] = {
    {"Black", "000000"},  {"Silver", "C0C0C0"}, {"Gray", "808080"},   {"White", "FFFFFF"},
    {"Maroon", "800000"}, {"Red", "FF0000"},    {"Purple", "800080"}, {"Fuchsia", "FF00FF"},
    {"Green", "008000"},  {"Lime", "00FF00"},   {"Olive", "808000"},  {"Yellow", "FFFF00"},
    {"Navy", "000080"},   {"Blue", "0000FF"},   {"Teal", "008080"},   {"Aqua", "00FFFF"},
    {"Orange", "FF8000"}, {"Brown", "804000"},  {"Violet", "8000FF"},
};

}  // namespace

QColor ColorFromText(std::string_view text) {
  const RgbColor rgb = ParseHexColor(text);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

std::string ColorText(const QColor& colour) {
  // Six digits plus the terminating null. Masking each channel to 0..255 keeps every field at two
  // digits, so (255, 128, 0) gives FF8000.
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red() & 0xFF, colour.green() & 0xFF,
                colour.blue() & 0xFF);
  return text;
}

QString ColorEntryName(const QColor& colour) {
  const std::string hex = ColorText(colour);
  // The match is on the exact hex text, so FF8000 shows as Orange, while FF8001 falls through to
  // "Color #FF8001".
  for (const NamedColor& named : kNamedColors) {
    if (named.hex == hex) return UiText("Preferences", named.key);
  }
  return UiText("Preferences", "Color") + " #" + ToQt(hex);
}

QIcon ColorSwatch(const QColor& colour, int width, int height) {
  QPixmap swatch(width, height);
  swatch.fill(colour);
  return QIcon(swatch);
}

// Empty input gives no elements, but every comma splits, so "Red,,Lime," yields Red, an empty
// element, Lime and a trailing empty element.
std::vector<std::string> ListElements(std::string_view list) {
  std::vector<std::string> elements;
  if (list.empty()) return elements;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    elements.emplace_back(TrimSpaces(
        list.substr(start, comma == std::string_view::npos ? list.npos : comma - start)));
    if (comma == std::string_view::npos) return elements;
    start = comma + 1;
  }
}

}  // namespace tavrosine
