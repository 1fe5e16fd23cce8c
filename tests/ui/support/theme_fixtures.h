#pragma once

#include <QColor>
#include <QIcon>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrosine::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// The bytes of a ZIP archive holding `entries` (name, bytes) in the order given.
std::string ZipBytes(const ZipEntries& entries);

// A PNG file of side × side pixels, all of them `colour`.
std::string SolidPng(QColor colour, int side);

// A theme.cfg text: the lines joined and ended with CR LF.
std::string ConfigText(std::initializer_list<std::string_view> lines);

// The colour at the centre of what an icon shows at side × side pixels.
QColor CentreColor(const QIcon& icon, int side);

}  // namespace tavrosine::testing
