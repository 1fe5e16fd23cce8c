// Feeds arbitrary bytes to the DDS reader. Besides the sanitizers' checks, a decode must
// give either a complete bitmap or one non-empty error, never both or neither. Each input
// is decoded as the default conversion reads it and, when its last byte asks for them, with
// the texture choices too: another level and layer, an HDR curve, raw normal-map Z.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/dds/dds_decoder.h"

namespace {

int CheckDecode(std::span<const uint8_t> file, const tavrosine::dds::DecodeOptions& options) {
  const tavrosine::dds::DecodedDds decoded = tavrosine::dds::DecodeDds(file, options);
  if (decoded.image.get() == nullptr) {
    if (!decoded.error || decoded.error.message.empty()) std::abort();
    return 0;
  }
  if (decoded.error) std::abort();
  // Reading every byte lets AddressSanitizer see a bitmap smaller than its rows claim.
  FIBITMAP* bitmap = decoded.image.get();
  const unsigned height = FreeImage_GetHeight(bitmap);
  const unsigned line = FreeImage_GetLine(bitmap);
  unsigned sum = 0;
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* row = FreeImage_GetScanLine(bitmap, static_cast<int>(y));
    for (unsigned x = 0; x < line; ++x) sum += row[x];
  }
  return sum == 0xFFFFFFFFu ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  int result = CheckDecode(file, {});
  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  if (choice != 0) {
    tavrosine::dds::DecodeOptions options;
    options.color_only = choice & 1;
    options.mip = choice >> 1 & 3;
    options.layer = choice >> 3 & 7;
    if (choice & 0x40) options.tone = tavrosine::dds::ToneCurve(1.5f, (choice & 0x80) != 0);
    options.raw_normal_z = (choice & 0x80) != 0;
    result |= CheckDecode(file, options);
  }
  return result;
}
