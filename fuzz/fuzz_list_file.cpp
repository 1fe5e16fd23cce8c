// Feeds arbitrary bytes to the list file import (-i list.txt, the desktop's Import Files):
// any line, however long or strange, is a path looked up or skipped. A listed folder is read
// whole, so every '/' becomes '_' and the paths are looked up from an empty folder: a line
// of "/" would otherwise read the whole system (kept as regressions/list_file/root).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "inputs/batch_counters.h"
#include "inputs/input_list.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavrosine::fuzz::EnterEmptyFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> local(data, data + size);
  std::replace(local.begin(), local.end(), uint8_t{'/'}, uint8_t{'_'});
  const tavrosine::fuzz::MemoryFile file(local.data(), local.size());
  tavrosine::InputList list;
  tavrosine::BatchCounters counters;
  tavrosine::InputCollector collector(list, {"dds"}, "");
  collector.ImportListFile(file.Path(), counters);
  if (tavrosine::CountListFileLines(file.Path()) < 0) std::abort();
  return 0;
}
