#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tavrosine {

// Colours as the settings write them: six hexadecimal digits, red first.
QColor ColourFromText(std::string_view text);
std::string ColourText(const QColor& colour);

// What a colour list shows for a colour: its name among the twenty named colours
// ("Lime" for 00FF00), else "Color #123456".
QString ColourEntryName(const QColor& colour);

// A solid swatch of the colour, width × height pixels.
QIcon ColourSwatch(const QColor& colour, int width, int height);

// The elements of a comma-separated list setting, each without surrounding spaces.
std::vector<std::string> ListElements(std::string_view list);

}  // namespace tavrosine
