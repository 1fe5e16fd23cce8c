/*
 * Reads a DDS header into TextureFacts by mapping the file and handing the bytes to the DDS header
 * parser. It copies whatever description the parser produced and its error message. When the file
 * cannot be opened or mapped, Qt's error string becomes the problem and readable stays false.
 */
#include "ui/texture_facts.h"

#include <QFile>
#include <span>

#include "engine/dds/dds_header.h"

namespace tavrosine {

TextureFacts ReadTextureFacts(const std::string& path) {
  TextureFacts facts;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    facts.problem = file.errorString().toStdString();
    return facts;
  }
  const qint64 size = file.size();
  // An empty file is not mapped; the parser gets an empty span and reports the problem itself.
  const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
  if (size > 0 && bytes == nullptr) {
    facts.problem = file.errorString().toStdString();
    return facts;
  }
  const dds::ParsedHeader parsed =
      dds::ParseDdsHeader(std::span<const uint8_t>(bytes, static_cast<size_t>(size)));
  const dds::DdsDescription& d = parsed.description;
  // The reader fills the description as far as it got before it found a problem.
  facts.readable = d.width > 0 && d.height > 0 && !d.format_name.empty();
  facts.format = d.format_name;
  facts.width = d.width;
  facts.height = d.height;
  facts.mip_levels = d.mip_count;
  // A 64-bit product, so a large array of cube faces cannot overflow 32 bits.
  facts.layers = uint64_t{d.faces} * d.array_size * d.depth;
  facts.alpha = d.format.output == dds::OutputKind::kRgba32;
  facts.problem = parsed.error.message;
  return facts;
}

}  // namespace tavrosine
