/*
 * Decodes ASTC-compressed texture rows into 8-bit RGBA through the astcenc library. An AstcRows
 * object sets up a decompress-only codec context for the format's block size, plus a scratch
 * buffer for one row of blocks (width × block height pixels, four values each). Decode fills that
 * buffer and converts it to Rgba8. sRGB textures decode to bytes that are copied as they are.
 * Linear ones decode to floats: colour passes through the given tone curve and alpha through
 * UnitToByte. A failure during construction is kept in error_.
 */
#include "engine/dds/astc.h"

#include <astcenc.h>

#include <string>

#include "engine/dds/half_float.h"

namespace tavrosine::dds {
namespace {

DdsError CodecError(const std::string& what, astcenc_error status) {
  return Unsupported("The ASTC codec " + what + ": " + astcenc_get_error_string(status) + ".");
}

}  // namespace

// context_ frees its context through astcenc's own call.
void AstcRows::ContextDeleter::operator()(astcenc_context* context) const {
  astcenc_context_free(context);
}

AstcRows::AstcRows(const PixelFormat& format, int width) : width_(width), srgb_(format.srgb) {
  // The HDR profile also decodes LDR blocks exactly as the LDR profile does, so linear
  // textures take it and their HDR blocks decode too; sRGB has no HDR counterpart.
  const astcenc_profile profile = srgb_ ? ASTCENC_PRF_LDR_SRGB : ASTCENC_PRF_HDR;
  astcenc_config config;
  astcenc_error status =
      astcenc_config_init(profile, format.block_width, format.block_height, 1, ASTCENC_PRE_FASTEST,
                          ASTCENC_FLG_DECOMPRESS_ONLY, &config);
  if (status != ASTCENC_SUCCESS) {
    error_ = CodecError("does not take this block size", status);
    return;
  }
  astcenc_context* context = nullptr;
  status = astcenc_context_alloc(&config, 1, &context);
  // Taken into context_ before the status is checked, so whatever the allocation returned is
  // released either way.
  context_.reset(context);
  if (status != ASTCENC_SUCCESS) {
    error_ = CodecError("could not be started", status);
    return;
  }
  // One row of blocks: width 10 with 6×6 blocks gives 10 × 6 × 4 = 240 values. Decode's `rows`
  // must not exceed the block height, as the buffer holds no more.
  const size_t values = static_cast<size_t>(width) * format.block_height * 4;
  if (srgb_) {
    bytes_.resize(values);
  } else {
    floats_.resize(values);
  }
}

AstcRows::~AstcRows() = default;

DdsError AstcRows::Decode(const uint8_t* blocks, size_t bytes, int rows, Rgba8* out,
                          const ToneCurve& curve) {
  void* slice = srgb_ ? static_cast<void*>(bytes_.data()) : static_cast<void*>(floats_.data());
  astcenc_image image{static_cast<unsigned>(width_), static_cast<unsigned>(rows), 1,
                      srgb_ ? ASTCENC_TYPE_U8 : ASTCENC_TYPE_F32, &slice};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  const astcenc_error status =
      astcenc_decompress_image(context_.get(), blocks, bytes, &image, &swizzle, 0);
  // Resetting after each call lets the same context decompress the next call's blocks.
  astcenc_decompress_reset(context_.get());
  if (status != ASTCENC_SUCCESS) return CodecError("could not decode the blocks", status);
  const size_t count = static_cast<size_t>(width_) * rows;
  if (srgb_) {
    const uint8_t* v = bytes_.data();
    for (size_t i = 0; i < count; ++i, v += 4) out[i] = Rgba(v[0], v[1], v[2], v[3]);
  } else {
    const float* v = floats_.data();
    for (size_t i = 0; i < count; ++i, v += 4) {
      out[i] = Rgba(curve(v[0]), curve(v[1]), curve(v[2]), UnitToByte(v[3]));
    }
  }
  return {};
}

}  // namespace tavrosine::dds
