#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tavrosine {

// Colours as the settings write them: six hexadecimal digits, red first.
QColor ColorFromText(std::string_view text);
std::string ColorText(const QColor& colour);

// What a colour list shows for a colour: its name among the twenty named colours
// ("Lime" for 00FF00), else "Color #123456".
QString ColorEntryName(const QColor& colour);

// A solid swatch of the colour, width × height pixels.
QIcon ColorSwatch(const QColor& colour, int width, int height);

// The elements of a comma-separated list setting, each without surrounding spaces.
std::vector<std::string> ListElements(std::string_view list);

}  // namespace tavrosine
