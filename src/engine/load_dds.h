#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/bitmap.h"
#include "engine/dds/tone_curve.h"
#include "engine/steps/hex_color.h"
#include "settings/conversion_settings.h"

namespace tavrosine {

struct LoadedImage {
  Bitmap image;  // null when the file could not be decoded
  // With alpha as a separate picture: the alpha as 8-bit grey, when not fully opaque.
  Bitmap alpha;
  std::string error;     // why, in a sentence a user can act on; "" on success
  int loaded_depth = 0;  // bits per pixel of the texture as decoded with its alpha
};

// Which picture a texture becomes: a JPEG holds one opaque 8-bit sRGB picture, a texture
// may hold alpha, levels, faces, slices and HDR values.
struct DdsChoices {
  bool color_only = false;  // the output cannot hold alpha
  int alpha = dds_alpha::kIgnore;
  RgbColor alpha_background = {255, 255, 255};  // what FLATTEN lays the colour over
  uint32_t mip = 0;
  uint32_t layer = 0;
  bool cross = false;        // a cubemap's six faces as one horizontal cross
  bool all_layers = false;   // every face or slice as a picture of its own
  dds::ToneCurve tone = {};  // exposure and tone mapping of HDR values
  bool raw_normal_z = false;
};

// The choices the settings make for a conversion to `output_extension`. Made once for a
// batch: the tone curve's table is built here, not for every file.
DdsChoices DdsChoicesFor(const ConversionSettings& settings, std::string_view output_extension);

// The one place that turns a DDS file into a bitmap for the pipeline. With `color_only`
// and alpha ignored (the output cannot hold alpha) textures with alpha load as 24-bit;
// `loaded_depth` still tells the texture's own depth (32), so the automatic output depth
// does not change.
LoadedImage LoadDds(const std::string& path, const DdsChoices& choices = {});

// Every picture the choices ask of the texture, one at a time, in layer order: one picture,
// or with `all_layers` one for each face or slice of the chosen level. `use` gets the
// picture, its layer and the number of layers. The error of the first picture that cannot
// be decoded, after which no more come; "" when all could.
std::string ForEachDdsPicture(
    const std::string& path, const DdsChoices& choices,
    const std::function<void(LoadedImage picture, uint32_t layer, uint32_t layers)>& use);

}  // namespace tavrosine
