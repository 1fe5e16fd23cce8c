// Feeds arbitrary file name masks and watermark texts, with arbitrary file names, sub-paths,
// sizes and counters, to the placeholder expansion (%filename%, %n%, %width%, %yyyy% …).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file_context.h"
#include "engine/output_naming.h"
#include "engine/steps/watermark.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four integers first (counter, random number, width, height), then NUL-separated strings:
  // the mask, the input path, the sub-path, the output folder and the extension.
  int numbers[4] = {1, 1, 0, 0};
  const size_t head = std::min(size, sizeof numbers);
  std::memcpy(numbers, data, head);
  std::vector<std::string> parts = tavrosine::fuzzing::SplitAtNul(data + head, size - head);
  parts.resize(std::max<size_t>(parts.size(), 5));

  tavrosine::FileContext file;
  file.counter = numbers[0];
  file.random_number = numbers[1];
  file.output_width = numbers[2];
  file.output_height = numbers[3];
  file.input_file = parts[1];
  file.sub_path = parts[2];
  file.local_time.tm_year = numbers[0] % 20000;
  file.local_time.tm_mon = numbers[1] % 12;
  file.local_time.tm_mday = 1 + numbers[2] % 28;
  const std::string& mask = parts[0];
  (void)tavrosine::BuildOutputPath(parts[3], numbers[0] % 2 == 0, mask, file, parts[4]);
  (void)tavrosine::ExpandWatermarkText(mask, file, parts[4]);
  return 0;
}
