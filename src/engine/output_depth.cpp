/*
 * Picks and applies the bit depth a saved picture gets. PickAutomaticDepth takes the format's list
 * of depths and finds one that holds the loaded depth. ConvertOutputDepth then converts the bitmap
 * to that depth with FreeImage's converters. It returns the input as it is when the depth already
 * matches, and null when a conversion fails or the depth is not one it handles.
 */
#include "engine/output_depth.h"

#include "settings/formats.h"

namespace tavrosine {
namespace {

bool IsOneOf(std::string_view extension, std::initializer_list<std::string_view> list) {
  for (const std::string_view item : list) {
    if (item == extension) return true;
  }
  return false;
}

}  // namespace

// Walks the list in its own order and takes the first depth at least `loaded_depth`. When none is
// that deep it takes the last one, and 0 when the format lists none. For example, the list {1, 8,
// 24} with a loaded depth of 32 reaches 32 nowhere and gives 24.
int PickAutomaticDepth(std::string_view extension, int loaded_depth) {
  const std::vector<int> depths = DepthList(extension);
  for (const int depth : depths) {
    if (depth >= loaded_depth) return depth;
  }
  return depths.empty() ? 0 : depths.back();
}

Bitmap ConvertOutputDepth(Bitmap image, std::string_view extension, int target_depth) {
  if (!image) return image;
  const int current = static_cast<int>(Bpp(image));
  if (current == target_depth) return image;
  FIBITMAP* source = image.get();
  switch (target_depth) {
    case 96:
      return AdoptBitmap(FreeImage_ConvertToRGBF(source));
    case 48:
      return AdoptBitmap(FreeImage_ConvertToRGB16(source));
    case 32:
      return AdoptBitmap(FreeImage_ConvertTo32Bits(source));
    case 24:
      return AdoptBitmap(FreeImage_ConvertTo24Bits(source));
    case 16: {
      // Pictures deeper than 32 bits are first brought down to 24, and the 16-bit converter reads
      // that copy; if that step fails, the result is null.
      Bitmap rgb = current > 32 ? AdoptBitmap(FreeImage_ConvertTo24Bits(source)) : nullptr;
      FIBITMAP* from = rgb ? rgb.get() : source;
      if (current > 32 && !rgb) return nullptr;
      // ico and tga get 5-5-5 pixels; every other format gets 5-6-5.
      return AdoptBitmap(IsOneOf(extension, {"ico", "tga"}) ? FreeImage_ConvertTo16Bits555(from)
                                                            : FreeImage_ConvertTo16Bits565(from));
    }
    case 8: {
      // JPEG-family formats store 8 bits as grey; the others get a 256-colour palette.
      if (IsOneOf(extension, {"j2k", "jp2", "jpg", "jxr"})) {
        return AdoptBitmap(FreeImage_ConvertTo8Bits(source));
      }
      // The Wu quantizer is always handed a 24-bit picture, so any other depth is converted first.
      Bitmap rgb = current != 24 ? AdoptBitmap(FreeImage_ConvertTo24Bits(source)) : nullptr;
      if (current != 24 && !rgb) return nullptr;
      return AdoptBitmap(
          FreeImage_ColorQuantizeEx(rgb ? rgb.get() : source, FIQ_WUQUANT, 256, 0, nullptr));
    }
    case 4:
      return AdoptBitmap(FreeImage_ConvertTo4Bits(source));
    case 1:
      // One bit comes from Floyd–Steinberg dithering rather than a plain threshold.
      return AdoptBitmap(FreeImage_Dither(source, FID_FS));
    default:
      return nullptr;
  }
}

}  // namespace tavrosine
