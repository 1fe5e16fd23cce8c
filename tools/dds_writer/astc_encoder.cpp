/*
 * Compresses a whole RGBA8 image to ASTC with the reference codec. It sets up an LDR configuration
 * with the fast preset for the given 2D block size and a one-thread context that is freed on every
 * return. The output holds one 16-byte block per tile, and any codec failure gives an empty
 * vector.
 */
#include <astcenc.h>

#include <memory>

#include "dds_writer/block_encoders.h"

namespace tavrosine::dds_writer {

std::vector<uint8_t> EncodeAstc(const RgbaImage& image, int block_width, int block_height) {
  astcenc_config config;
  if (astcenc_config_init(ASTCENC_PRF_LDR, static_cast<unsigned>(block_width),
                          static_cast<unsigned>(block_height), 1, ASTCENC_PRE_FAST, 0,
                          &config) != ASTCENC_SUCCESS) {
    return {};
  }
  astcenc_context* raw = nullptr;
  if (astcenc_context_alloc(&config, 1, &raw) != ASTCENC_SUCCESS) return {};
  const std::unique_ptr<astcenc_context, void (*)(astcenc_context*)> context(raw,
                                                                             astcenc_context_free);
  // Partial tiles round up: a 10×10 image with 4×4 blocks needs 3×3 = 9 blocks, which is 144
  // bytes.
  const size_t blocks = static_cast<size_t>((image.width + block_width - 1) / block_width) *
                        static_cast<size_t>((image.height + block_height - 1) / block_height);
  std::vector<uint8_t> out(blocks * 16);
  // astcenc_image expects an array of non-const slice pointers, so the one slice goes through this
  // local pointer.
  void* slice = const_cast<uint8_t*>(image.rgba.data());
  astcenc_image source{static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), 1,
                       ASTCENC_TYPE_U8, &slice};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  if (astcenc_compress_image(context.get(), &source, &swizzle, out.data(), out.size(), 0) !=
      ASTCENC_SUCCESS) {
    return {};
  }
  return out;
}

}  // namespace tavrosine::dds_writer
