#pragma once

#include <cstdint>

namespace tavrosine::dds {

// How the bytes of a surface turn into pixels.
enum class Codec : uint8_t {
  // 4x4 blocks
  kBc1,
  kBc2,
  kBc3,
  kBc4,
  kBc4Snorm,
  kBc5,
  kBc5Snorm,
  kBc6hUnsigned,
  kBc6hSigned,
  kBc7,
  kAtc,                   // ATC (Adreno): BC1-sized colour blocks with their own palette
  kAtcExplicitAlpha,      // ATCA: BC2-style 4-bit alpha, then an ATC colour block
  kAtcInterpolatedAlpha,  // ATCI: BC3-style interpolated alpha, then an ATC colour block
  // 16-byte blocks of 4x4 to 12x12 pixels, decoded by the ASTC reference codec
  kAstc,
  // one pixel after another
  kMasks,       // up to 32 bits per pixel, channels selected by bit masks
  kComponents,  // 16- or 32-bit components in R, G, B, A order
  kR11G11B10Float,
  kR9G9B9E5,
  kPalette8,  // 8-bit indices into the 256-entry RGBA palette after the header
  kPalette4,  // 4-bit indices into a 16-entry RGBA palette after the header (P4, A4P4)
  // pairs of pixels in 32 bits, each pixel with its own green or luma and the pair sharing
  // the other two channels
  kRgbg,  // R8G8_B8G8: R G0 B G1
  kGrgb,  // G8R8_G8B8: G0 R G1 B
  kYuy2,  // Y0 U Y1 V
  kUyvy,  // U Y0 V Y1
  // a plane of luma, then a half-height plane of U,V pairs for each 2x2 pixels
  kNv12,
};

// What the pipeline receives.
enum class OutputKind : uint8_t { kGrey8, kRgb24, kRgba32 };

// A change made to every decoded pixel before it is stored.
enum class Fixup : uint8_t {
  kNone,
  kRebuildBlue,       // two-channel normal map: blue becomes the normal's Z
  kUnpremultiply,     // DXT2, DXT4 and DX10 premultiplied alpha
  kAlphaIsRed,        // RXGB: red was stored in alpha
  kAlphaGreenNormal,  // DXT5 normal map: X in alpha, Y in green
  kYCoCg,             // DXT5 holding Co, Cg and Y in red, green and alpha
  // The two normal-map fix-ups above with blue left at 0: the stored channels as they are.
  kZeroBlue,
  kAlphaGreenNormalZeroBlue,
};

// The fix-up that keeps a two-channel normal map's raw data (blue 0) in place of the one
// that rebuilds its Z; other fix-ups stay.
Fixup WithoutRebuiltZ(Fixup fixup);

enum class ComponentType : uint8_t { kUnorm16, kSnorm16, kFloat16, kFloat32 };

struct PixelFormat {
  Codec codec = Codec::kMasks;
  OutputKind output = OutputKind::kRgba32;
  Fixup fixup = Fixup::kNone;
  uint8_t bits_per_pixel = 0;   // formats that are not block compressed
  uint8_t signed_channels = 0;  // kMasks: two's complement channels (1 r, 2 g, 4 b, 8 a)
  uint32_t masks[4] = {};       // kMasks: red, green, blue, alpha; grey has r = g = b
  ComponentType component = ComponentType::kUnorm16;  // kComponents
  uint8_t components = 0;                             // kComponents: 1 to 4
  uint8_t block_width = 4, block_height = 4;          // block-compressed formats
  bool srgb = false;  // kAstc: the blocks are decoded in the codec's sRGB profile
  // kPalette4 with 4-bit alpha beside each index (A4P4): the nibble that holds the index,
  // 0x0F or 0xF0. 0 for P4, two indices per byte, the left pixel's in the high nibble.
  uint8_t a4p4_index_nibble = 0;
  // The texture's only channel is alpha (A8): decoded as the grey picture it is.
  bool alpha_is_picture = false;

  bool BlockCompressed() const { return codec <= Codec::kAstc; }
  int BlockBytes() const {
    return codec == Codec::kBc1 || codec == Codec::kBc4 || codec == Codec::kBc4Snorm ||
                   codec == Codec::kAtc
               ? 8
               : 16;
  }
  bool PixelPairs() const { return codec >= Codec::kRgbg && codec <= Codec::kUyvy; }
  int PaletteBytes() const {
    return codec == Codec::kPalette8 ? 256 * 4 : codec == Codec::kPalette4 ? 16 * 4 : 0;
  }
};

// Builders for the rows of the format tables.
constexpr PixelFormat Block(Codec codec, OutputKind output, Fixup fixup = Fixup::kNone) {
  return {.codec = codec, .output = output, .fixup = fixup};
}
// `stride_bits` covers pixels that carry more than their components (D32_FLOAT_S8X24).
constexpr PixelFormat Components(ComponentType type, uint8_t count, OutputKind output,
                                 Fixup fixup = Fixup::kNone, int stride_bits = 0) {
  const int size = type == ComponentType::kFloat32 ? 32 : 16;
  return {.codec = Codec::kComponents,
          .output = output,
          .fixup = fixup,
          .bits_per_pixel = static_cast<uint8_t>(stride_bits != 0 ? stride_bits : size * count),
          .component = type,
          .components = count};
}
constexpr PixelFormat Astc(int width, int height, bool srgb) {
  return {.codec = Codec::kAstc,
          .output = OutputKind::kRgba32,
          .block_width = static_cast<uint8_t>(width),
          .block_height = static_cast<uint8_t>(height),
          .srgb = srgb};
}

}  // namespace tavrosine::dds
