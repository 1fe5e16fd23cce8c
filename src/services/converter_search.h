#pragma once

#include <string>
#include <string_view>

namespace tavrosine {

// The ASCII letters and digits of text, in order: ".dds" → "dds", "*.png" → "png". UTF-8
// sequences are dropped whole, since none of their bytes is ASCII.
std::string KeepAlphanumerics(std::string_view text);

// The vendor's page of converters from one extension to another, the case kept as typed:
// https://<kVendorHost>/find/DDS-Png/.
std::string ConverterSearchUrl(std::string_view from, std::string_view to);

}  // namespace tavrosine
