/*
 * Builds the whole list in memory, waiting while paused and stopping between paths when asked,
 * then writes it in one atomic replacement and reports how many paths it held.
 */
#include "inputs/list_file_export.h"

#include "platform/atomic_file.h"

namespace tavrosine {

void ExportListFile(const std::string& path, const std::vector<std::string>& paths,
                    BatchCounters& counters) {
  std::string text = "\xEF\xBB\xBF";
  int written = 0;
  for (const std::string& entry : paths) {
    counters.WaitWhilePaused();
    if (!counters.running) break;
    {
      std::lock_guard lock(counters.mutex);
      // processed shows the 1-based position of the path being added.
      counters.processed = written + 1;
    }
    text += entry;
    text += "\r\n";
    ++written;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const bool saved = WriteFileAtomically(path, {bytes, text.size()}).empty();
  counters.AddResult(saved ? written : 0);
}

}  // namespace tavrosine
