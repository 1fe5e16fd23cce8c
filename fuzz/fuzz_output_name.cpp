// Feeds the filename mask and the text watermark's placeholders: an input is a mask, a file
// name, a sub-path and a watermark text (NUL-separated), followed by the numbers and sizes
// the placeholders show. Besides the sanitizers' checks, an output path must stay inside the
// output folder: no mask may name a file elsewhere.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/output_naming.h"
#include "fuzz_input.h"

namespace {

int NumberFrom(const std::string& word, size_t at) {
  int value = 0;
  if (word.size() >= at + sizeof value) std::memcpy(&value, word.data() + at, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrosine;
  const std::vector<std::string> words = fuzz::Words(data, size, 5);
  if (words.size() < 5) return 0;
  const std::string& mask = words[0];
  const std::string& numbers = words[4];
  FileContext file;
  file.input_file = "/in/" + words[3] + words[1];
  file.sub_path = words[3];
  file.loaded_depth = NumberFrom(numbers, 0);
  file.target_depth = NumberFrom(numbers, 4);
  file.output_width = NumberFrom(numbers, 8);
  file.output_height = NumberFrom(numbers, 12);
  file.counter = NumberFrom(numbers, 16);
  file.random_number = NumberFrom(numbers, 20);
  file.local_time.tm_year = NumberFrom(numbers, 24);
  file.local_time.tm_mon = NumberFrom(numbers, 28);
  file.local_time.tm_mday = NumberFrom(numbers, 32);
  const bool keep_subfolders = !numbers.empty() && (numbers.back() & 1) != 0;
  const std::string path = BuildOutputPath("/out/", keep_subfolders, mask, file, "jpg");
  if (path.rfind("/out/", 0) != 0) std::abort();
  const std::string text = ExpandPlaceholders(words[2], file, "jpg");
  return text.size() > (1u << 30) ? 1 : 0;
}
