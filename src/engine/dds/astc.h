#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/dds/block_decoders.h"
#include "engine/dds/dds_error.h"
#include "engine/dds/pixel_format.h"

struct astcenc_context;

namespace tavrosine::dds {

// ASTC through the reference codec, one row of blocks at a time: memory stays at one strip
// of pixels whatever the size of the texture. HDR blocks are clamped to 0…1 like BC6H; the
// sRGB variants decode in the codec's sRGB profile, as their writer meant.
class AstcRows {
 public:
  AstcRows(const PixelFormat& format, int width);
  ~AstcRows();
  AstcRows(const AstcRows&) = delete;
  AstcRows& operator=(const AstcRows&) = delete;

  // Set when the codec could not be set up; then nothing can be decoded.
  const DdsError& error() const { return error_; }

  // Decodes `rows` pixel rows (1 to the block height) of `width` pixels each into `out` from
  // one row of blocks.
  // Linear colour goes through `curve`; sRGB textures are bytes already.
  DdsError Decode(const uint8_t* blocks, size_t bytes, int rows, Rgba8* out,
                  const ToneCurve& curve);

 private:
  struct ContextDeleter {
    void operator()(astcenc_context* context) const;
  };

  int width_;
  bool srgb_;
  std::unique_ptr<astcenc_context, ContextDeleter> context_;
  std::vector<float> floats_;   // linear and HDR blocks
  std::vector<uint8_t> bytes_;  // sRGB blocks
  DdsError error_;
};

}  // namespace tavrosine::dds
