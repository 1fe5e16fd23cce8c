#pragma once

#include <string>
#include <string_view>

#include "settings/conversion_settings.h"

namespace tavrosine {

// The recent output folders ("Recent Out Folders"): paths separated by one TAB, newest first.

// Entry i (from 0) without surrounding spaces; "" past the end.
std::string HistoryEntry(std::string_view history, int index);

// Puts a folder at the front, dropping an earlier spelling of it that differs only in
// letter case, and keeps at most "Out Folders Number" entries. False only for "".
bool AddOutputFolderToHistory(ConversionSettings& settings, std::string_view folder);

}  // namespace tavrosine
