// Feeds arbitrary bytes as the update server's whole HTTP answer to the reader that finds the
// version text in it, and that text to the version number reader.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/version_fetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      tavrosine::VersionTextOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (text.size() > 3) std::abort();
  return tavrosine::VersionNumberOf(text) == -12345 ? 1 : 0;
}
