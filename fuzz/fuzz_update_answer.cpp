// Feeds arbitrary bytes as the update server's whole answer (status line, header, body).
// The version text is at most three characters.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/version_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const std::string text = tavrosine::VersionTextOf(answer);
  if (text.size() > 3) std::abort();
  return tavrosine::VersionNumberOf(text) == 1000 ? 1 : 0;
}
