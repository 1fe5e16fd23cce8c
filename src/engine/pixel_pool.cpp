#include "engine/pixel_pool.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TAVROSINE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TAVROSINE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define TAVROSINE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TAVROSINE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif
#endif
#ifndef TAVROSINE_POISON
#define TAVROSINE_POISON(address, size) ((void)(address), (void)(size))
#define TAVROSINE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace tavrosine {
namespace {

// Idle memory kept for the next texture. Enough for a few 4096² textures per thread; a batch
// of larger ones simply allocates per file, as without the pool.
constexpr size_t kMostIdleBytes = size_t{512} << 20;

struct Block {
  std::unique_ptr<uint8_t[]> bytes;
  size_t capacity = 0;
};

// Blocks in use are found again by their address when FreeImage lets go of the bitmap.
// AddressSanitizer is told which bytes belong to no bitmap, so the pool hides no overrun.
class PixelPool {
 public:
  uint8_t* Lease(size_t size) {
    std::lock_guard lock(mutex_);
    Block block = TakeIdle(size);
    if (!block.bytes) {
      block.bytes.reset(new (std::nothrow) uint8_t[size]);
      if (!block.bytes) return nullptr;
      block.capacity = size;
    }
    TAVROSINE_UNPOISON(block.bytes.get(), size);
    uint8_t* address = block.bytes.get();
    leased_.push_back(std::move(block));
    leased_count_.fetch_add(1);
    return address;
  }

  // Takes back the block at `address`, if it is one of the pool's.
  void Return(const uint8_t* address) {
    if (address == nullptr || leased_count_.load() == 0) return;
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(leased_.begin(), leased_.end(), [&](const Block& block) {
      return block.bytes.get() == address;
    });
    if (found == leased_.end()) return;
    Block block = std::move(*found);
    leased_.erase(found);
    leased_count_.fetch_sub(1);
    if (idle_bytes_ + block.capacity > kMostIdleBytes) return;
    TAVROSINE_POISON(block.bytes.get(), block.capacity);
    idle_bytes_ += block.capacity;
    idle_.push_back(std::move(block));
  }

 private:
  // The smallest idle block that fits. When none does, the largest idle one is freed first,
  // so the pool never keeps more blocks than the batch uses at once.
  Block TakeIdle(size_t size) {
    if (idle_.empty()) return {};
    auto best = idle_.end();
    for (auto it = idle_.begin(); it != idle_.end(); ++it) {
      if (it->capacity >= size && (best == idle_.end() || it->capacity < best->capacity)) best = it;
    }
    if (best == idle_.end()) {
      best = std::max_element(idle_.begin(), idle_.end(), [](const Block& a, const Block& b) {
        return a.capacity < b.capacity;
      });
      idle_bytes_ -= best->capacity;
      idle_.erase(best);
      return {};
    }
    Block block = std::move(*best);
    idle_.erase(best);
    idle_bytes_ -= block.capacity;
    return block;
  }

  std::mutex mutex_;
  std::vector<Block> leased_;
  std::vector<Block> idle_;
  size_t idle_bytes_ = 0;
  std::atomic<size_t> leased_count_{0};
};

PixelPool& Pool() {
  static PixelPool pool;
  return pool;
}

}  // namespace

Bitmap AllocatePooledBitmap(int width, int height, int bpp, unsigned red_mask, unsigned green_mask,
                            unsigned blue_mask) {
  if (width <= 0 || height <= 0 || bpp <= 0) return nullptr;
  const uint64_t pitch =
      ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bpp) + 31) / 32) * 4;
  const uint64_t size = pitch * static_cast<uint64_t>(height);
  if (size < kPooledPixelBytes || pitch > INT32_MAX || size > SIZE_MAX) {
    return AdoptBitmap(FreeImage_Allocate(width, height, bpp, red_mask, green_mask, blue_mask));
  }
  uint8_t* pixels = Pool().Lease(static_cast<size_t>(size));
  if (pixels == nullptr) return nullptr;
  Bitmap bitmap = AdoptBitmap(FreeImage_ConvertFromRawBitsEx(
      FALSE, pixels, FIT_BITMAP, width, height, static_cast<int>(pitch), static_cast<unsigned>(bpp),
      red_mask, green_mask, blue_mask, FALSE));
  if (!bitmap) {
    Pool().Return(pixels);
    return bitmap;
  }
  // Row padding is cleared as in FreeImage's own bitmaps, so whole rows compare and encode
  // alike whatever texture the memory held before.
  const size_t used = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 7) / 8;
  if (used < pitch) {
    for (int y = 0; y < height; ++y) std::memset(pixels + y * pitch + used, 0, pitch - used);
  }
  return bitmap;
}

void ReleaseBitmap(FIBITMAP* bitmap) noexcept {
  if (bitmap == nullptr) return;
  const uint8_t* pixels = FreeImage_GetBits(bitmap);
  FreeImage_Unload(bitmap);
  try {
    Pool().Return(pixels);
  } catch (...) {
    // Only the lock can throw; the block then stays leased, which merely wastes it.
  }
}

}  // namespace tavrosine
