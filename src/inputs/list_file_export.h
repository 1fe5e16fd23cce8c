#pragma once

#include <string>
#include <vector>

#include "inputs/batch_counters.h"

namespace tavrosine {

// Writes the paths as a list file: UTF-8 with a byte-order mark, each path ended by CR LF.
// Stops after the path in hand when the job is stopped; the paths gathered so far are still
// written. The file replaces an old one in one step, so a failed export leaves the old list
// as it was. Adds the number of paths written (0 on failure) to the result count.
void ExportListFile(const std::string& path, const std::vector<std::string>& paths,
                    BatchCounters& counters);

}  // namespace tavrosine
