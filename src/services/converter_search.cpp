#include "services/converter_search.h"

#include "base/vendor.h"

namespace tavrosine {
namespace {

// Not std::isalnum: its answer for bytes above 127 depends on the locale.
bool IsAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string KeepAlphanumerics(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (IsAsciiAlphanumeric(c)) kept += c;
  }
  return kept;
}

std::string ConverterSearchUrl(std::string_view from, std::string_view to) {
  return "https://" + std::string(kVendorHost) + "/find/" + std::string(from) + "-" +
         std::string(to) + "/";
}

}  // namespace tavrosine
