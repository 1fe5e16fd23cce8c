#include "engine/load_dds.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/dds/dds_decoder.h"
#include "engine/pixel_pool.h"
#include "platform/input_file.h"

namespace tavrosine {
namespace {

dds::DdsError IoError(std::string message) { return {dds::DdsErrorKind::kIo, std::move(message)}; }

// The bytes of a file, read into a buffer that is not cleared first. Each conversion
// thread keeps its buffer from file to file (it only grows, to the largest file the thread
// has read), so a batch does not map and fault in fresh memory for every texture.
struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t capacity = 0;
  size_t size = 0;
};

// Reads the whole file into one buffer.
dds::DdsError ReadWholeFile(const std::string& path, FileBytes& bytes) {
  const InputFile file(path);
  if (!file.error().empty()) return IoError(file.error());
  try {
    bytes.size = file.size();
    if (bytes.size > bytes.capacity) {
      bytes.data.reset();
      bytes.data = std::make_unique_for_overwrite<uint8_t[]>(bytes.size);
      bytes.capacity = bytes.size;
    }
  } catch (const std::bad_alloc&) {
    bytes.capacity = 0;
    return IoError("The file is too large to read into memory.");
  }
  if (!file.Read(bytes.data.get(), bytes.size)) {
    return IoError("The file cannot be read completely.");
  }
  return {};
}

// FLATTEN lays the colour over the background by its alpha; ONLY keeps the alpha as a grey
// picture (white where the texture has none). Alpha-only textures arrive as that grey
// picture already and stay as they are.
Bitmap ApplyAlphaChoice(Bitmap image, bool alpha_is_picture, const DdsChoices& choices) {
  if (alpha_is_picture || choices.alpha == dds_alpha::kIgnore) return image;
  const int width = static_cast<int>(Width(image));
  const int height = static_cast<int>(Height(image));
  const bool has_alpha = Bpp(image) == 32;
  if (choices.alpha == dds_alpha::kOnly) {
    Bitmap alpha = AllocatePooledBitmap(width, height, 8);
    if (!alpha) return alpha;
    for (int y = 0; y < height; ++y) {
      const BYTE* in = FreeImage_GetScanLine(image.get(), y);
      BYTE* out = FreeImage_GetScanLine(alpha.get(), y);
      for (int x = 0; x < width; ++x) out[x] = has_alpha ? in[4 * x + FI_RGBA_ALPHA] : 255;
    }
    return alpha;
  }
  if (choices.alpha != dds_alpha::kFlatten || !has_alpha) return image;
  // Blended on the stored (sRGB) values, as image editors flatten layers.
  Bitmap flat = AllocatePooledBitmap(width, height, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                     FI_RGBA_BLUE_MASK);
  if (!flat) return flat;
  const RgbColor& back = choices.alpha_background;
  const int background[3] = {back.blue, back.green, back.red};  // FreeImage's byte order
  for (int y = 0; y < height; ++y) {
    const BYTE* in = FreeImage_GetScanLine(image.get(), y);
    BYTE* out = FreeImage_GetScanLine(flat.get(), y);
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
      const int a = in[FI_RGBA_ALPHA];
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<BYTE>((in[c] * a + background[c] * (255 - a) + 127) / 255);
      }
    }
  }
  return flat;
}

// A cubemap's faces (+X, -X, +Y, -Y, +Z, -Z) as a horizontal cross, 4 faces wide and 3 high:
//
//          +Y
//     -X   +Z   +X   -Z
//          -Y
//
// The six empty cells stay black.
Bitmap LayOutCross(const std::vector<Bitmap>& faces) {
  const int width = static_cast<int>(Width(faces[0]));
  const int height = static_cast<int>(Height(faces[0]));
  const int bpp = static_cast<int>(Bpp(faces[0]));
  Bitmap cross = bpp == 8 ? AllocatePooledBitmap(4 * width, 3 * height, 8)
                          : AllocatePooledBitmap(4 * width, 3 * height, bpp, FI_RGBA_RED_MASK,
                                                 FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (!cross) return cross;
  for (unsigned y = 0; y < FreeImage_GetHeight(cross.get()); ++y) {
    std::memset(FreeImage_GetScanLine(cross.get(), static_cast<int>(y)), 0,
                FreeImage_GetLine(cross.get()));
  }
  constexpr int kCell[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};  // column, row
  for (size_t face = 0; face < 6; ++face) {
    const Bitmap& picture = faces[face];
    if (Width(picture) != Width(faces[0]) || Height(picture) != Height(faces[0]) ||
        Bpp(picture) != Bpp(faces[0]) ||
        !FreeImage_Paste(cross.get(), picture.get(), kCell[face][0] * width,
                         kCell[face][1] * height, 256)) {
      return nullptr;
    }
  }
  return cross;
}

}  // namespace

DdsChoices DdsChoicesFor(const ConversionSettings& settings, std::string_view output_extension) {
  DdsChoices choices;
  choices.color_only = output_extension == "jpg";
  choices.alpha = settings.dds_alpha;
  choices.alpha_background = ParseHexColor(settings.dds_alpha_color);
  choices.mip = static_cast<uint32_t>(std::max(settings.dds_mip, 0));
  choices.layer = static_cast<uint32_t>(std::max(settings.dds_layer, 0));
  choices.cross = settings.dds_layers == dds_layers::kCross;
  if (settings.dds_exposure != 0.0f || settings.dds_hdr == dds_hdr::kTonemap) {
    choices.tone = dds::ToneCurve(settings.dds_exposure, settings.dds_hdr == dds_hdr::kTonemap);
  }
  choices.raw_normal_z = settings.dds_normal_z == dds_normal_z::kZero;
  return choices;
}

LoadedImage LoadDds(const std::string& path, const DdsChoices& choices) {
  LoadedImage result;
  thread_local FileBytes bytes;
  if (dds::DdsError error = ReadWholeFile(path, bytes)) {
    result.error = std::move(error.message);
    return result;
  }
  const std::span<const uint8_t> file(bytes.data.get(), bytes.size);
  dds::DecodeOptions options;
  // Only an ignored alpha may be dropped while decoding; the other choices read it.
  options.color_only = choices.color_only && choices.alpha == dds_alpha::kIgnore;
  options.mip = choices.mip;
  options.layer = choices.layer;
  options.tone = choices.tone;
  options.raw_normal_z = choices.raw_normal_z;

  std::vector<uint32_t> faces = {choices.layer};
  const dds::LayerInfo layers =
      choices.cross ? dds::DescribeLayers(file, choices.mip) : dds::LayerInfo{};
  if (choices.cross && layers.cube) faces = {0, 1, 2, 3, 4, 5};

  std::vector<Bitmap> pictures;
  for (const uint32_t face : faces) {
    options.layer = face;
    dds::DecodedDds decoded = dds::DecodeDds(file, options);
    if (!decoded.image) {
      result.error = std::move(decoded.error.message);
      return result;
    }
    result.loaded_depth = decoded.dropped_alpha ? 32 : static_cast<int>(Bpp(decoded.image));
    Bitmap picture = ApplyAlphaChoice(std::move(decoded.image), decoded.alpha_is_picture, choices);
    if (!picture) {
      result.error = "There is not enough memory for the texture's alpha choice.";
      return result;
    }
    pictures.push_back(std::move(picture));
  }
  result.image = pictures.size() == 6 ? LayOutCross(pictures) : std::move(pictures.front());
  if (!result.image) result.error = "There is not enough memory to lay out the cubemap's cross.";
  return result;
}

}  // namespace tavrosine
