/*
 * Maps the file, parses its DDS header and copies what the header declares into TextureFacts,
 * together with the reader's error text.
 */
#include "engine/texture_facts.h"

#include "engine/dds/dds_header.h"
#include "platform/mapped_file.h"

namespace tavrosine {

TextureFacts ReadTextureFacts(const std::string& path) {
  TextureFacts facts;
  const MappedFile mapped(path);
  if (!mapped.error().empty()) {
    facts.error = mapped.error();
    return facts;
  }
  const dds::ParsedHeader parsed = dds::ParseDdsHeader(mapped.bytes());
  // The reader fills the description as far as it got before it found a problem.
  const dds::DdsDescription& d = parsed.description;
  facts.error = parsed.error.message;
  facts.format = d.format_name;
  facts.width = static_cast<int>(d.width);
  facts.height = static_cast<int>(d.height);
  // The decoded output kind gives the depth: grey is 8 bits, RGB is 24, and every other kind
  // counts as 32.
  facts.loaded_depth = d.format.output == dds::OutputKind::kGrey8   ? 8
                       : d.format.output == dds::OutputKind::kRgb24 ? 24
                                                                    : 32;
  facts.mip_levels = d.mip_count;
  // Widened to 64 bits before multiplying, so the product of the three declared counts cannot
  // wrap.
  facts.layers = uint64_t{d.faces} * d.array_size * d.depth;
  facts.alpha = d.format.output == dds::OutputKind::kRgba32;
  return facts;
}

}  // namespace tavrosine
