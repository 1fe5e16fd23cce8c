#pragma once

#include <fstream>
#include <string>

#include "engine/conversion_worker.h"

namespace tavrosine {

// The file --report names: one JSON object per input and line (JSON Lines), written and
// flushed as each file's outcome is final, so a reader can follow a run while it goes and
// keeps every line written before an interruption.
//   {"input": …, "outputs": […], "status": "converted"|"failed"|"skipped", "reason": …,
//    "format": …, "width": …, "height": …, "seconds": …}
// Unknown values (the format of a file that could not be read) are null.
class ConsoleReport {
 public:
  // Creates or empties the file; "" on success, else why it cannot be written.
  std::string Open(const std::string& path);
  bool IsOpen() const { return out_.is_open(); }
  void Add(const FileRecord& record);

 private:
  std::ofstream out_;
};

// One line of the report, without its line end.
std::string ReportLine(const FileRecord& record);

}  // namespace tavrosine
