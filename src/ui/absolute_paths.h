#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "settings/conversion_settings.h"

namespace tavrosine {

// A path typed in a terminal means something only in the folder it was typed in. The
// desktop keeps and hands on absolute paths alone, so that the window already open, or the
// next start from another folder, finds the same files.
QStringList AbsolutePaths(const std::vector<std::string>& paths, const std::string& start_folder);

// Older settings files may hold output folders as they were typed: each relative entry of
// "Recent Out Folders" is taken from `start_folder` once, and stored absolute from then on.
void MakeOutputFoldersAbsolute(ConversionSettings& settings, const std::string& start_folder);

}  // namespace tavrosine
