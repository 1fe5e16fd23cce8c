#pragma once

#include <cstdint>
#include <span>

#include "engine/bitmap.h"
#include "engine/dds/dds_error.h"
#include "engine/dds/tone_curve.h"

namespace tavrosine::dds {

struct DecodedDds {
  Bitmap image;  // null exactly when `error` is set
  DdsError error;
  bool dropped_alpha = false;     // a format with alpha decoded to 24-bit (DecodeOptions)
  bool alpha_is_picture = false;  // the texture's only channel was alpha, decoded as grey
};

struct DecodeOptions {
  // The caller keeps colour only (its output cannot hold alpha): formats with alpha then
  // decode to 24-bit BGR, sparing a 32-bit image and its conversion.
  bool color_only = false;
  uint32_t mip = 0;           // the level, clamped to the smallest the texture declares
  uint32_t layer = 0;         // the cube face, array layer or volume slice
  ToneCurve tone = {};        // how HDR values become bytes
  bool raw_normal_z = false;  // two-channel normal maps keep blue at 0 instead of a rebuilt Z
};

// Decodes one face or slice (the first unless `options` pick another) at one level (the
// largest unless they pick another) of the DDS file held in `file`.
// The bitmap is 32-bit BGRA for formats with alpha (and for DXT1 to DXT5), 24-bit BGR for
// opaque colour and 8-bit grey for one-channel formats. Never prints; never reads outside
// `file`.
DecodedDds DecodeDds(std::span<const uint8_t> file, DecodeOptions options = {});

// The layers the texture holds at the level `options` pick (faces of a cubemap, array
// layers, volume slices), and whether they are a cubemap's six faces; read from the header
// alone. Zero layers when the header is refused.
struct LayerInfo {
  uint32_t count = 0;
  bool cube = false;
};
LayerInfo DescribeLayers(std::span<const uint8_t> file, uint32_t mip);

}  // namespace tavrosine::dds
