#include "ui/texture_preview.h"

#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/bitmap.h"
#include "engine/dds/dds_decoder.h"
#include "engine/dds/dds_header.h"

namespace tavrosine {
namespace {

constexpr size_t kHeightField = 12, kWidthField = 16, kDepthField = 24, kMipCountField = 28;

void PutLe32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The header (and palette) of `file` describing one level of `width` × `height` × `depth`.
std::vector<uint8_t> LevelHeader(std::span<const uint8_t> file, size_t data_offset, uint32_t width,
                                 uint32_t height, uint32_t depth) {
  std::vector<uint8_t> header(file.begin(),
                              file.begin() + static_cast<std::ptrdiff_t>(data_offset));
  PutLe32(header.data() + kHeightField, height);
  PutLe32(header.data() + kWidthField, width);
  PutLe32(header.data() + kDepthField, depth);
  PutLe32(header.data() + kMipCountField, 1);
  return header;
}

uint64_t PaletteBytes(const dds::DdsDescription& d) {
  return d.palette_offset != 0 ? d.data_offset - d.palette_offset : 0;
}

// The bytes of one level of the first face, as the reader counts them for a texture of
// that size: the header's own arithmetic, asked of a header that describes the level.
uint64_t LevelBytes(const std::vector<uint8_t>& level_header) {
  const dds::DdsDescription level = dds::ParseDdsHeader(level_header).description;
  return level.bytes_needed - PaletteBytes(level);
}

QImage ToQImage(const Bitmap& bitmap) {
  const int width = static_cast<int>(Width(bitmap));
  const int height = static_cast<int>(Height(bitmap));
  QImage::Format format = QImage::Format_ARGB32;
  switch (Bpp(bitmap)) {
    case 8:
      format = QImage::Format_Grayscale8;
      break;
    case 24:
      format = QImage::Format_BGR888;
      break;
    case 32:
      break;
    default:
      return {};
  }
  QImage image(width, height, format);
  if (image.isNull()) return {};
  const size_t row_bytes = static_cast<size_t>(width) * (Bpp(bitmap) / 8);
  // FreeImage keeps its rows bottom-up.
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), FreeImage_GetScanLine(bitmap.get(), height - 1 - y), row_bytes);
  }
  return image;
}

}  // namespace

TexturePreview DecodeTexturePreview(const std::string& path, QSize fit) {
  TexturePreview preview;
  preview.path = path;
  preview.facts = ReadTextureFacts(path);
  QFile file(QString::fromStdString(path));
  const uchar* mapped = nullptr;
  if (file.open(QIODevice::ReadOnly) && file.size() > 0) mapped = file.map(0, file.size());
  if (mapped == nullptr) {
    preview.error =
        preview.facts.problem.empty() ? file.errorString().toStdString() : preview.facts.problem;
    return preview;
  }
  const std::span<const uint8_t> bytes(mapped, static_cast<size_t>(file.size()));
  const dds::ParsedHeader parsed = dds::ParseDdsHeader(bytes);
  if (parsed.error) {
    preview.error = parsed.error.message;
    return preview;
  }
  const dds::DdsDescription& d = parsed.description;

  // The size the texture is shown at: as large as fits, never larger than it is.
  const QSize full(static_cast<int>(d.width), static_cast<int>(d.height));
  const QSize shown = fit.isEmpty() ? full : full.boundedTo(full.scaled(fit, Qt::KeepAspectRatio));
  const QSize target = shown.expandedTo(QSize(1, 1));

  // Walk down the levels while the next one still covers the shown size and is in the file.
  int level = 0;
  std::vector<uint8_t> level_header;
  uint64_t level_offset = d.data_offset;
  uint64_t level_bytes = d.bytes_needed - PaletteBytes(d);
  for (uint32_t next = 1; next < d.mip_count && next < 32; ++next) {
    const uint32_t w = std::max(d.width >> next, 1u), h = std::max(d.height >> next, 1u);
    if (static_cast<int>(w) < target.width() || static_cast<int>(h) < target.height()) break;
    std::vector<uint8_t> header =
        LevelHeader(bytes, d.data_offset, w, h, std::max(d.depth >> next, 1u));
    const uint64_t offset = level_offset + level_bytes;
    const uint64_t size = LevelBytes(header);
    if (offset + size > bytes.size()) break;
    level = static_cast<int>(next);
    level_header = std::move(header);
    level_offset = offset;
    level_bytes = size;
  }

  // A smaller level is decoded as a file of its own: its header, then its bytes.
  std::vector<uint8_t> level_file = std::move(level_header);
  if (level > 0) {
    level_file.insert(level_file.end(), bytes.begin() + static_cast<std::ptrdiff_t>(level_offset),
                      bytes.begin() + static_cast<std::ptrdiff_t>(level_offset + level_bytes));
  }
  const dds::DecodedDds decoded =
      dds::DecodeDds(level == 0 ? bytes : std::span<const uint8_t>(level_file));
  if (decoded.error) {
    preview.error = decoded.error.message;
    return preview;
  }
  preview.mip_level = level;
  const QImage image = ToQImage(decoded.image);
  preview.image = image.size() == target
                      ? image
                      : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return preview;
}

PreviewLoader::PreviewLoader(std::function<void(const TexturePreview&)> shown)
    : shown_(std::move(shown)), worker_([this] { Work(); }) {}

PreviewLoader::~PreviewLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  wake_.notify_one();
  worker_.join();
}

void PreviewLoader::Request(const std::string& path, QSize fit) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{path, fit, ++generation_};
  }
  wake_.notify_one();
}

void PreviewLoader::Cancel() {
  std::lock_guard lock(mutex_);
  pending_.reset();
  ++generation_;
}

void PreviewLoader::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) return;
      job = std::move(*pending_);
      pending_.reset();
    }
    TexturePreview preview = DecodeTexturePreview(job.path, job.fit);
    ++decoded_;
    QMetaObject::invokeMethod(
        this,
        [this, generation = job.generation, preview = std::move(preview)] {
          if (generation == generation_) shown_(preview);
        },
        Qt::QueuedConnection);
  }
}

}  // namespace tavrosine
