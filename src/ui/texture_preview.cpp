#include "ui/texture_preview.h"

#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/bitmap.h"

namespace tavrosine {
namespace {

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

TexturePreview DecodeTexturePreview(const std::string& path, QSize fit, const DdsChoices& choices) {
  TexturePreview preview;
  preview.path = path;
  preview.facts = ReadTextureFacts(path);
  if (!preview.facts.Readable()) {
    preview.error = preview.facts.error;
    return preview;
  }

  // The smallest level whose picture still covers the pane, never a larger one than the
  // conversion takes; the other choices (alpha, layer, cross, HDR, normal Z) as it makes them.
  const QSize full(preview.facts.width, preview.facts.height);
  const QSize covered = fit.isEmpty() ? full : full.scaled(fit, Qt::KeepAspectRatio);
  uint32_t level = choices.mip;
  while (level + 1 < static_cast<uint32_t>(preview.facts.mip_levels) && level < 31 &&
         (full.width() >> (level + 1)) >= covered.width() &&
         (full.height() >> (level + 1)) >= covered.height()) {
    ++level;
  }
  // Alpha that the conversion ignores is still shown (over checks): it tells what the
  // texture holds. The other alpha choices show as the JPEG will.
  DdsChoices shown = choices;
  shown.color_only = false;
  LoadedImage loaded;
  // A level the header declares may be missing from the file: then the next larger one.
  for (;;) {
    shown.mip = level;
    loaded = LoadDds(path, shown);
    if (loaded.image || level <= choices.mip) break;
    --level;
  }
  if (!loaded.image) {
    preview.error = loaded.error;
    return preview;
  }
  preview.mip_level = static_cast<int>(level);
  const QImage image = ToQImage(loaded.image);
  const QSize target = fit.isEmpty()
                           ? image.size()
                           : image.size().boundedTo(image.size().scaled(fit, Qt::KeepAspectRatio));
  preview.image = image.size() == target
                      ? image
                      : image.scaled(target.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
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

void PreviewLoader::Request(const std::string& path, QSize fit, const DdsChoices& choices) {
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{path, fit, choices, ++generation_};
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
    TexturePreview preview = DecodeTexturePreview(job.path, job.fit, job.choices);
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
