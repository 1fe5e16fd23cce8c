/*
 * Turns each file's record into one compact JSON object, keeping the key order as written, and
 * appends it as a line. Every line is flushed at once.
 */
#include "engine/console_report.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tavrosine {

std::string ReportLine(const FileRecord& record) {
  using json = nlohmann::ordered_json;
  json line;
  line["input"] = record.input_file;
  line["outputs"] = json::array();
  for (const OutputRecord& output : record.outputs) line["outputs"].push_back(output.path);
  switch (record.status) {
    case FileStatus::kConverted:
      line["status"] = "converted";
      line["reason"] = nullptr;
      break;
    case FileStatus::kFailed:
      line["status"] = "failed";
      line["reason"] = record.failure;
      break;
    case FileStatus::kSkipped:
      line["status"] = "skipped";
      line["reason"] = "output exists";
      break;
  }
  // An empty format means the file's facts were never read, so width and height are null along
  // with it.
  const bool known = !record.facts.format.empty();
  line["format"] = known ? json(record.facts.format) : json(nullptr);
  line["width"] = known ? json(record.facts.width) : json(nullptr);
  line["height"] = known ? json(record.facts.height) : json(nullptr);
  // Rounded to milliseconds: 1.23456 becomes 1.235.
  line["seconds"] = std::round(record.seconds * 1000) / 1000;
  // Paths are bytes: one that is not UTF-8 still gives valid JSON, its odd bytes replaced.
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ConsoleReport::Open(const std::string& path) {
  // Cleared so that a value left by an earlier call is not reported. When opening fails without
  // setting errno, a generic reason is returned.
  errno = 0;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (out_.is_open()) return {};
  return errno != 0 ? std::strerror(errno) : "it cannot be opened for writing";
}

void ConsoleReport::Add(const FileRecord& record) {
  out_ << ReportLine(record) << '\n' << std::flush;
}

}  // namespace tavrosine
