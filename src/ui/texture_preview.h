#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/load_dds.h"
#include "engine/texture_facts.h"

namespace tavrosine {

// A texture as the preview shows it.
struct TexturePreview {
  std::string path;
  TextureFacts facts;
  QImage image;       // fits the size asked for, never enlarged; null when it cannot be shown
  int mip_level = 0;  // the level the image was decoded from
  std::string error;  // why there is no image, as the DDS reader says; "" when there is one
};

// Decodes the smallest mip level of the texture at `path` that is still at least as large as
// the texture shown in `fit` (device pixels), and scales it to that size. The texture choices
// apply as a conversion applies them (a level no larger than theirs, their layer, alpha, cross
// and HDR curve). Levels the file declares but does not hold are skipped.
TexturePreview DecodeTexturePreview(const std::string& path, QSize fit,
                                    const DdsChoices& choices = {});

// Decodes previews on a thread of its own, the latest request only: a request made while
// another waits replaces it, and a result that arrives after a newer request is dropped, so
// scrolling through thousands of rows costs one decode at a time and never the window's time.
class PreviewLoader : public QObject {
 public:
  // `shown` gets each result that is still wanted, on the thread that owns the loader.
  explicit PreviewLoader(std::function<void(const TexturePreview&)> shown);
  ~PreviewLoader() override;

  void Request(const std::string& path, QSize fit, const DdsChoices& choices = {});
  // Forgets what was asked: nothing more is shown until the next request.
  void Cancel();

  // Previews decoded so far, wanted or not (tests see stale requests dropped).
  int DecodedCount() const { return decoded_; }

 private:
  struct Job {
    std::string path;
    QSize fit;
    DdsChoices choices;
    uint64_t generation = 0;
  };
  void Work();

  std::function<void(const TexturePreview&)> shown_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> pending_;
  bool stopping_ = false;
  std::atomic<uint64_t> generation_{0};
  std::atomic<int> decoded_{0};
  std::thread worker_;
};

}  // namespace tavrosine
