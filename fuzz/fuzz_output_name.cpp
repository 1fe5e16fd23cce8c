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
  // The moment as the system's calendar gives it: months 0 to 11, days 1 to 31, a year that
  // fits a 16-bit number.
  file.local_time.tm_year = static_cast<int16_t>(NumberFrom(numbers, 24));
  file.local_time.tm_mon = static_cast<int>(static_cast<unsigned>(NumberFrom(numbers, 28)) % 12);
  file.local_time.tm_mday =
      1 + static_cast<int>(static_cast<unsigned>(NumberFrom(numbers, 32)) % 31);
  const bool keep_subfolders = !numbers.empty() && (numbers.back() & 1) != 0;
  const std::string path = BuildOutputPath("/out/", keep_subfolders, mask, file, "jpg");
  if (path.rfind("/out/", 0) != 0) std::abort();
  const std::string text = ExpandPlaceholders(words[2], file, "jpg");
  return text.size() > (1u << 30) ? 1 : 0;
}
