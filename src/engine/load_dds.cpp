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

// This thread's buffer.
FileBytes& ThreadFileBytes() {
  thread_local FileBytes bytes;
  return bytes;
}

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

// The alpha of a 32-bit picture as 8-bit grey; white for a picture without alpha.
Bitmap AlphaAsGrey(const Bitmap& image) {
  const int width = static_cast<int>(Width(image));
  const int height = static_cast<int>(Height(image));
  const bool has_alpha = Bpp(image) == 32;
  Bitmap alpha = AllocatePooledBitmap(width, height, 8);
  if (!alpha) return alpha;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = FreeImage_GetScanLine(image.get(), y);
    BYTE* out = FreeImage_GetScanLine(alpha.get(), y);
    for (int x = 0; x < width; ++x) out[x] = has_alpha ? in[4 * x + FI_RGBA_ALPHA] : 255;
  }
  return alpha;
}

bool FullyOpaque(const Bitmap& image) {
  if (Bpp(image) != 32) return true;
  const int width = static_cast<int>(Width(image));
  for (int y = 0; y < static_cast<int>(Height(image)); ++y) {
    const BYTE* in = FreeImage_GetScanLine(image.get(), y);
    for (int x = 0; x < width; ++x) {
      if (in[4 * x + FI_RGBA_ALPHA] != 255) return false;
    }
  }
  return true;
}

// Colour laid over the background by its alpha, on the stored (sRGB) values, as image
// editors flatten layers.
Bitmap Flatten(const Bitmap& image, const RgbColor& back) {
  const int width = static_cast<int>(Width(image));
  const int height = static_cast<int>(Height(image));
  Bitmap flat = AllocatePooledBitmap(width, height, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                     FI_RGBA_BLUE_MASK);
  if (!flat) return flat;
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

// FLATTEN lays the colour over the background by its alpha; ONLY keeps the alpha as a grey
// picture (white where the texture has none); SEPARATE keeps the colour as IGNORE does and
// the alpha beside it, unless it is fully opaque. Alpha-only textures arrive as that grey
// picture already and stay as they are. False when memory ran out.
bool ApplyAlphaChoice(LoadedImage& picture, bool alpha_is_picture, const DdsChoices& choices) {
  Bitmap& image = picture.image;
  if (alpha_is_picture || choices.alpha == dds_alpha::kIgnore) return true;
  const bool has_alpha = Bpp(image) == 32;
  switch (choices.alpha) {
    case dds_alpha::kOnly:
      image = AlphaAsGrey(image);
      return image != nullptr;
    case dds_alpha::kFlatten:
      if (has_alpha) image = Flatten(image, choices.alpha_background);
      return image != nullptr;
    case dds_alpha::kSeparate:
      if (!has_alpha) return true;
      if (!FullyOpaque(image)) {
        picture.alpha = AlphaAsGrey(image);
        if (!picture.alpha) return false;
      }
      // The colour as an ignored alpha gives it, which was read only to be kept apart.
      if (choices.color_only) image = AdoptBitmap(FreeImage_ConvertTo24Bits(image.get()));
      return image != nullptr;
    default:
      return true;
  }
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
  choices.all_layers = settings.dds_layers == dds_layers::kAll;
  if (settings.dds_exposure != 0.0f || settings.dds_hdr == dds_hdr::kTonemap) {
    choices.tone = dds::ToneCurve(settings.dds_exposure, settings.dds_hdr == dds_hdr::kTonemap);
  }
  choices.raw_normal_z = settings.dds_normal_z == dds_normal_z::kZero;
  return choices;
}

namespace {

// One picture of the texture: the layer, or under `cross` the six faces laid out, with the
// alpha choice applied.
LoadedImage DecodePicture(std::span<const uint8_t> file, const DdsChoices& choices,
                          uint32_t layer) {
  LoadedImage result;
  dds::DecodeOptions options;
  // Only an ignored alpha may be dropped while decoding; the other choices read it.
  options.color_only = choices.color_only && choices.alpha == dds_alpha::kIgnore;
  options.mip = choices.mip;
  options.tone = choices.tone;
  options.raw_normal_z = choices.raw_normal_z;

  std::vector<uint32_t> faces = {layer};
  if (choices.cross && dds::DescribeLayers(file, choices.mip).cube) faces = {0, 1, 2, 3, 4, 5};
  std::vector<Bitmap> colours;
  std::vector<Bitmap> alphas;
  for (const uint32_t face : faces) {
    options.layer = face;
    dds::DecodedDds decoded = dds::DecodeDds(file, options);
    if (!decoded.image) {
      result.error = std::move(decoded.error.message);
      return result;
    }
    result.loaded_depth = decoded.dropped_alpha ? 32 : static_cast<int>(Bpp(decoded.image));
    LoadedImage picture;
    picture.image = std::move(decoded.image);
    if (!ApplyAlphaChoice(picture, decoded.alpha_is_picture, choices)) {
      result.error = "There is not enough memory for the texture's alpha choice.";
      return result;
    }
    colours.push_back(std::move(picture.image));
    alphas.push_back(std::move(picture.alpha));
  }
  if (colours.size() == 1) {
    result.image = std::move(colours.front());
    result.alpha = std::move(alphas.front());
    return result;
  }
  result.image = LayOutCross(colours);
  // The cross's alpha when any face has one; the faces without it are opaque.
  if (std::any_of(alphas.begin(), alphas.end(), [](const Bitmap& a) { return a != nullptr; })) {
    for (size_t face = 0; face < alphas.size(); ++face) {
      if (!alphas[face]) alphas[face] = AlphaAsGrey(colours[face]);
    }
    result.alpha = LayOutCross(alphas);
    if (!result.alpha) result.image.reset();
  }
  if (!result.image) result.error = "There is not enough memory to lay out the cubemap's cross.";
  return result;
}

}  // namespace

LoadedImage LoadDds(const std::string& path, const DdsChoices& choices) {
  FileBytes& bytes = ThreadFileBytes();
  if (dds::DdsError error = ReadWholeFile(path, bytes)) return {nullptr, nullptr, error.message};
  return DecodePicture({bytes.data.get(), bytes.size}, choices, choices.layer);
}

std::string ForEachDdsPicture(
    const std::string& path, const DdsChoices& choices,
    const std::function<void(LoadedImage picture, uint32_t layer, uint32_t layers)>& use) {
  FileBytes& bytes = ThreadFileBytes();
  if (dds::DdsError error = ReadWholeFile(path, bytes)) return error.message;
  const std::span<const uint8_t> file(bytes.data.get(), bytes.size);
  if (!choices.all_layers) {
    LoadedImage picture = DecodePicture(file, choices, choices.layer);
    if (!picture.image) return picture.error;
    use(std::move(picture), choices.layer, 1);
    return {};
  }
  // A header that cannot be read counts one layer, whose decoding then says why.
  const uint32_t layers = std::max<uint32_t>(dds::DescribeLayers(file, choices.mip).count, 1);
  for (uint32_t layer = 0; layer < layers; ++layer) {
    LoadedImage picture = DecodePicture(file, choices, layer);
    if (!picture.image) return picture.error;
    use(std::move(picture), layer, layers);
  }
  return {};
}

}  // namespace tavrosine
