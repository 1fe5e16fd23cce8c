// The legacy header's pixel formats: FourCC codes and bit-mask layouts.

#include <bit>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/dds/dds_formats.h"

namespace tavrosine::dds {
namespace {

constexpr OutputKind kGrey = OutputKind::kGrey8;
constexpr OutputKind kRgb = OutputKind::kRgb24;
constexpr OutputKind kRgba = OutputKind::kRgba32;

struct FourCcEntry {
  uint32_t fourcc;
  const char* name;
  PixelFormat format;
  const char* refusal;  // non-null: not decoded, and why
};

// D3DFMT values some writers store in the FourCC field instead of four characters.
constexpr uint32_t kD3dA16B16G16R16 = 36;
constexpr uint32_t kD3dA8P8 = 40;
constexpr uint32_t kD3dP8 = 41;
constexpr uint32_t kD3dV8U8 = 60;
constexpr uint32_t kD3dL6V5U5 = 61;
constexpr uint32_t kD3dX8L8V8U8 = 62;
constexpr uint32_t kD3dQ8W8V8U8 = 63;
constexpr uint32_t kD3dV16U16 = 64;
constexpr uint32_t kD3dA2W10V10U10 = 67;
constexpr uint32_t kD3dD16Lockable = 70;
constexpr uint32_t kD3dD32 = 71;
constexpr uint32_t kD3dD15S1 = 73;
constexpr uint32_t kD3dD24S8 = 75;
constexpr uint32_t kD3dD24X8 = 77;
constexpr uint32_t kD3dD24X4S4 = 79;
constexpr uint32_t kD3dD16 = 80;
constexpr uint32_t kD3dD32FLockable = 82;
constexpr uint32_t kD3dD24FS8 = 83;
constexpr uint32_t kD3dD32Lockable = 84;
constexpr uint32_t kD3dS8Lockable = 85;
constexpr uint32_t kD3dQ16W16V16U16 = 110;
constexpr uint32_t kD3dR16F = 111;
constexpr uint32_t kD3dG16R16F = 112;
constexpr uint32_t kD3dA16B16G16R16F = 113;
constexpr uint32_t kD3dR32F = 114;
constexpr uint32_t kD3dG32R32F = 115;
constexpr uint32_t kD3dA32B32G32R32F = 116;
constexpr uint32_t kD3dCxV8U8 = 117;

constexpr uint8_t kSignedUv = 0x3, kSignedUvw = 0x7, kSignedAll = 0xF;

constexpr PixelFormat Masks(uint8_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                            OutputKind output, uint8_t signed_channels = 0,
                            Fixup fixup = Fixup::kNone) {
  return {.codec = Codec::kMasks,
          .output = output,
          .fixup = fixup,
          .bits_per_pixel = bits,
          .signed_channels = signed_channels,
          .masks = {r, g, b, a}};
}
// Direct3D 9 names depth layouts from the top bit down: D24S8 keeps depth in bits 8 to 31.
constexpr PixelFormat Depth(uint8_t bits, uint32_t mask) {
  return Masks(bits, mask, mask, mask, 0, kGrey);
}
constexpr PixelFormat Shared(Codec codec) { return {.codec = codec, .output = kRgb}; }

constexpr const char* kNoPalette =
    "holds indices into a palette that this file does not carry; without it there are no "
    "colours to convert";

const FourCcEntry kFourCcFormats[] = {
    {MakeFourCc("DXT1"), "DXT1", Block(Codec::kBc1, kRgba), nullptr},
    {MakeFourCc("DXT2"), "DXT2", Block(Codec::kBc2, kRgba, Fixup::kUnpremultiply), nullptr},
    {MakeFourCc("DXT3"), "DXT3", Block(Codec::kBc2, kRgba), nullptr},
    {MakeFourCc("DXT4"), "DXT4", Block(Codec::kBc3, kRgba, Fixup::kUnpremultiply), nullptr},
    {MakeFourCc("DXT5"), "DXT5", Block(Codec::kBc3, kRgba), nullptr},
    {MakeFourCc("RXGB"), "RXGB", Block(Codec::kBc3, kRgb, Fixup::kAlphaIsRed), nullptr},
    {MakeFourCc("ATI1"), "ATI1", Block(Codec::kBc4, kGrey), nullptr},
    {MakeFourCc("BC4U"), "BC4U", Block(Codec::kBc4, kGrey), nullptr},
    {MakeFourCc("BC4S"), "BC4S", Block(Codec::kBc4Snorm, kGrey), nullptr},
    {MakeFourCc("ATI2"), "ATI2", Block(Codec::kBc5, kRgb, Fixup::kRebuildBlue), nullptr},
    {MakeFourCc("BC5U"), "BC5U", Block(Codec::kBc5, kRgb, Fixup::kRebuildBlue), nullptr},
    {MakeFourCc("BC5S"), "BC5S", Block(Codec::kBc5Snorm, kRgb, Fixup::kRebuildBlue), nullptr},
    {kD3dA16B16G16R16, "A16B16G16R16", Components(ComponentType::kUnorm16, 4, kRgba), nullptr},
    {kD3dQ16W16V16U16, "Q16W16V16U16", Components(ComponentType::kSnorm16, 4, kRgba), nullptr},
    {kD3dR16F, "R16F", Components(ComponentType::kFloat16, 1, kGrey), nullptr},
    {kD3dG16R16F, "G16R16F", Components(ComponentType::kFloat16, 2, kRgb, Fixup::kRebuildBlue),
     nullptr},
    {kD3dA16B16G16R16F, "A16B16G16R16F", Components(ComponentType::kFloat16, 4, kRgba), nullptr},
    {kD3dR32F, "R32F", Components(ComponentType::kFloat32, 1, kGrey), nullptr},
    {kD3dG32R32F, "G32R32F", Components(ComponentType::kFloat32, 2, kRgb, Fixup::kRebuildBlue),
     nullptr},
    {kD3dA32B32G32R32F, "A32B32G32R32F", Components(ComponentType::kFloat32, 4, kRgba), nullptr},
    {MakeFourCc("ATC "), "ATC", Block(Codec::kAtc, kRgb), nullptr},
    {MakeFourCc("ATCA"), "ATCA", Block(Codec::kAtcExplicitAlpha, kRgba), nullptr},
    {MakeFourCc("ATCI"), "ATCI", Block(Codec::kAtcInterpolatedAlpha, kRgba), nullptr},
    {MakeFourCc("UYVY"), "UYVY", Shared(Codec::kUyvy), nullptr},
    {MakeFourCc("YUY2"), "YUY2", Shared(Codec::kYuy2), nullptr},
    {MakeFourCc("RGBG"), "R8G8_B8G8", Shared(Codec::kRgbg), nullptr},
    {MakeFourCc("GRGB"), "G8R8_G8B8", Shared(Codec::kGrgb), nullptr},
    // Signed bump maps: U and V (and W) in red, green (and blue); the bump-luminance layouts
    // keep their unsigned luminance in blue.
    {kD3dV8U8, "V8U8", Masks(16, 0xFF, 0xFF00, 0, 0, kRgb, kSignedUv, Fixup::kRebuildBlue),
     nullptr},
    // CxV8U8 is V8U8 whose Z the sampler rebuilds, as this reader does for every V8U8.
    {kD3dCxV8U8, "CxV8U8", Masks(16, 0xFF, 0xFF00, 0, 0, kRgb, kSignedUv, Fixup::kRebuildBlue),
     nullptr},
    {kD3dL6V5U5, "L6V5U5", Masks(16, 0x1F, 0x3E0, 0xFC00, 0, kRgb, kSignedUv), nullptr},
    {kD3dX8L8V8U8, "X8L8V8U8", Masks(32, 0xFF, 0xFF00, 0xFF0000, 0, kRgb, kSignedUv), nullptr},
    {kD3dQ8W8V8U8, "Q8W8V8U8", Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kRgba, kSignedAll),
     nullptr},
    {kD3dV16U16, "V16U16",
     Masks(32, 0xFFFF, 0xFFFF0000, 0, 0, kRgb, kSignedUv, Fixup::kRebuildBlue), nullptr},
    {kD3dA2W10V10U10, "A2W10V10U10",
     Masks(32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, kRgba, kSignedUvw), nullptr},
    // Depth buffers as grey; stencil is left out.
    {kD3dD16Lockable, "D16_LOCKABLE", Depth(16, 0xFFFF), nullptr},
    {kD3dD16, "D16", Depth(16, 0xFFFF), nullptr},
    {kD3dD15S1, "D15S1", Depth(16, 0xFFFE), nullptr},
    {kD3dD24S8, "D24S8", Depth(32, 0xFFFFFF00), nullptr},
    {kD3dD24X8, "D24X8", Depth(32, 0xFFFFFF00), nullptr},
    {kD3dD24X4S4, "D24X4S4", Depth(32, 0xFFFFFF00), nullptr},
    {kD3dD32, "D32", Depth(32, 0xFFFFFFFF), nullptr},
    {kD3dD32Lockable, "D32_LOCKABLE", Depth(32, 0xFFFFFFFF), nullptr},
    {kD3dD32FLockable, "D32F_LOCKABLE", Components(ComponentType::kFloat32, 1, kGrey), nullptr},
    {kD3dD24FS8,
     "D24FS8",
     {},
     "is a depth buffer in a 24-bit floating-point layout this program does not decode"},
    {kD3dS8Lockable,
     "S8_LOCKABLE",
     {},
     "holds only stencil values, raw integers with no picture to convert"},
    {kD3dP8, "P8", {}, kNoPalette},
    {kD3dA8P8, "A8P8", {}, kNoPalette},
    {MakeFourCc("XBOX"),
     "XBOX",
     {},
     "is an Xbox texture, tiled for the console's graphics chip; untile it with the Xbox "
     "tools and save it as a plain DDS"},
};

// ASTC has no FourCC of its own; tools write 'A', 'S' and the block width and height, with
// 10 and 12 either as hexadecimal digits (A, C) or as the characters after '9' (':', '<').
FormatLookup FromAstcFourCc(uint32_t fourcc) {
  FormatLookup result;
  if ((fourcc & 0xFFFF) != (MakeFourCc("AS00") & 0xFFFF)) return result;
  auto side = [](uint32_t c) {
    if (c >= '4' && c <= '9') return static_cast<int>(c - '0');
    if (c == 'A' || c == ':') return 10;
    if (c == 'C' || c == '<') return 12;
    return 0;
  };
  const int width = side(fourcc >> 16 & 0xFF), height = side(fourcc >> 24);
  for (const AstcBlockSize& size : kAstcBlockSizes) {
    if (size.width == width && size.height == height) {
      result.name = "ASTC " + std::to_string(width) + "x" + std::to_string(height);
      result.format = Astc(width, height, /*srgb=*/false);
    }
  }
  return result;
}

enum class MaskKind : uint8_t { kRgb, kLuminance, kAlpha, kBump, kBumpLuminance };

struct MaskEntry {
  MaskKind kind;
  uint8_t bits;
  uint32_t r, g, b, a;  // luminance keeps its mask in r
  const char* name;
  // Bump maps: the signed channels; all of them unless a layout names fewer.
  uint8_t signed_channels = kSignedAll;
};

// The layouts Direct3D 9 named. Anything else with valid masks is decoded as well, and
// reported by its masks.
constexpr MaskEntry kMaskFormats[] = {
    {MaskKind::kRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, "A8R8G8B8"},
    {MaskKind::kRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, "X8R8G8B8"},
    {MaskKind::kRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, "A8B8G8R8"},
    {MaskKind::kRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0, "X8B8G8R8"},
    {MaskKind::kRgb, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, "A2B10G10R10"},
    {MaskKind::kRgb, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, "A2R10G10B10"},
    {MaskKind::kRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0, "G16R16"},
    {MaskKind::kRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, "R8G8B8"},
    {MaskKind::kRgb, 24, 0xFF, 0xFF00, 0xFF0000, 0, "B8G8R8"},
    {MaskKind::kRgb, 16, 0xF800, 0x7E0, 0x1F, 0, "R5G6B5"},
    {MaskKind::kRgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, "A1R5G5B5"},
    {MaskKind::kRgb, 16, 0x7C00, 0x3E0, 0x1F, 0, "X1R5G5B5"},
    {MaskKind::kRgb, 16, 0xF00, 0xF0, 0xF, 0xF000, "A4R4G4B4"},
    {MaskKind::kRgb, 16, 0xF00, 0xF0, 0xF, 0, "X4R4G4B4"},
    {MaskKind::kRgb, 16, 0xE0, 0x1C, 0x3, 0xFF00, "A8R3G3B2"},
    {MaskKind::kRgb, 8, 0xE0, 0x1C, 0x3, 0, "R3G3B2"},
    {MaskKind::kLuminance, 8, 0xFF, 0, 0, 0, "L8"},
    {MaskKind::kLuminance, 16, 0xFFFF, 0, 0, 0, "L16"},
    {MaskKind::kLuminance, 16, 0xFF, 0, 0, 0xFF00, "A8L8"},
    {MaskKind::kLuminance, 8, 0xF, 0, 0, 0xF0, "A4L4"},
    {MaskKind::kAlpha, 8, 0, 0, 0, 0xFF, "A8"},
    {MaskKind::kBump, 16, 0xFF, 0xFF00, 0, 0, "V8U8"},
    {MaskKind::kBump, 32, 0xFFFF, 0xFFFF0000, 0, 0, "V16U16"},
    {MaskKind::kBump, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, "Q8W8V8U8"},
    {MaskKind::kBump, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, "A2W10V10U10", kSignedUvw},
    {MaskKind::kBumpLuminance, 16, 0x1F, 0x3E0, 0xFC00, 0, "L6V5U5", kSignedUv},
    {MaskKind::kBumpLuminance, 32, 0xFF, 0xFF00, 0xFF0000, 0, "X8L8V8U8", kSignedUv},
};

// Writers that leave every mask at zero mean the usual layout for the size.
constexpr MaskEntry kDefaultRgbMasks[] = {
    {MaskKind::kRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, "X8R8G8B8 (masks missing)"},
    {MaskKind::kRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, "R8G8B8 (masks missing)"},
    {MaskKind::kRgb, 16, 0xF800, 0x7E0, 0x1F, 0, "R5G6B5 (masks missing)"},
    {MaskKind::kRgb, 8, 0xE0, 0x1C, 0x3, 0, "R3G3B2 (masks missing)"},
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string FourCcText(uint32_t fourcc) {
  std::string text;
  for (int shift = 0; shift < 32; shift += 8) {
    const char c = static_cast<char>(fourcc >> shift & 0xFF);
    if (c < 0x20 || c > 0x7E) return Hex(fourcc);
    text += c;
  }
  return "'" + text + "'";
}

FormatLookup FromFourCc(const LegacyPixelFormat& pf) {
  FormatLookup result;
  for (const FourCcEntry& entry : kFourCcFormats) {
    if (entry.fourcc != pf.fourcc) continue;
    result.name = entry.name;
    if (entry.refusal != nullptr) {
      result.error = Unsupported("The pixel format " + result.name + " " + entry.refusal + ".");
      return result;
    }
    result.format = entry.format;
    if (entry.fourcc == MakeFourCc("DXT5") && (pf.flags & kPfNormal)) {
      result.format.fixup = Fixup::kAlphaGreenNormal;
      result.format.output = kRgb;
    } else if (entry.fourcc == MakeFourCc("DXT5") && pf.writer_tag == MakeFourCc("YCG1")) {
      result.format.fixup = Fixup::kYCoCg;
      result.format.output = kRgb;
    }
    return result;
  }
  result = FromAstcFourCc(pf.fourcc);
  if (!result.name.empty()) return result;
  if (pf.fourcc == 0) {
    result.error = InvalidData("The pixel format is marked as a FourCC code but gives none.");
  } else {
    result.error = Unsupported("The pixel format's FourCC code " + FourCcText(pf.fourcc) +
                               " is not a format this program knows.");
  }
  return result;
}

bool Contiguous(uint32_t mask) {
  if (mask == 0) return true;
  const uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

// The layout of a mask entry, after checking that the masks can describe pixels.
FormatLookup FromMasks(const MaskEntry& m, std::string name) {
  FormatLookup result;
  result.name = std::move(name);
  const uint32_t masks[] = {m.r, m.g, m.b, m.a};
  const uint64_t limit = (uint64_t{1} << m.bits) - 1;
  uint32_t seen = 0;
  for (uint32_t mask : masks) {
    if (mask > limit || !Contiguous(mask) || (seen & mask) != 0) {
      result.error = InvalidData("The pixel format's bit masks (" + Hex(m.r) + ", " + Hex(m.g) +
                                 ", " + Hex(m.b) + ", " + Hex(m.a) + ") do not describe " +
                                 std::to_string(m.bits) + "-bit pixels.");
      return result;
    }
    seen |= mask;
  }
  if (seen == 0) {
    result.error = InvalidData("The pixel format's bit masks are all zero.");
    return result;
  }
  PixelFormat& f = result.format;
  f.codec = Codec::kMasks;
  f.bits_per_pixel = m.bits;
  const bool bump = m.kind == MaskKind::kBump || m.kind == MaskKind::kBumpLuminance;
  f.signed_channels = bump ? m.signed_channels : 0;
  f.masks[3] = m.a;
  if (m.kind == MaskKind::kLuminance) {
    f.masks[0] = f.masks[1] = f.masks[2] = m.r;
    f.output = m.a != 0 ? kRgba : kGrey;
  } else if (m.r == 0 && m.g == 0 && m.b == 0) {
    // Alpha is the only channel, so it is the picture: grey, not black under transparency.
    f.masks[0] = f.masks[1] = f.masks[2] = m.a;
    f.masks[3] = 0;
    f.signed_channels = f.signed_channels & 8 ? 7 : 0;
    f.output = kGrey;
    f.alpha_is_picture = true;
  } else if (m.kind == MaskKind::kBumpLuminance) {
    f.masks[0] = m.r, f.masks[1] = m.g, f.masks[2] = m.b;
    f.output = kRgb;
  } else {
    f.masks[0] = m.r, f.masks[1] = m.g, f.masks[2] = m.b;
    const bool two_channel = m.r != 0 && m.g != 0 && m.b == 0 && m.a == 0;
    f.output = m.a != 0 ? kRgba : kRgb;
    if (two_channel) f.fixup = Fixup::kRebuildBlue;
  }
  return result;
}

MaskKind KindFromFlags(const LegacyPixelFormat& pf) {
  if (pf.flags & kPfRgb) return MaskKind::kRgb;
  if (pf.flags & kPfLuminance) return MaskKind::kLuminance;
  if (pf.flags & kPfBumpLuminance) return MaskKind::kBumpLuminance;
  if (pf.flags & kPfBumpDuDv) return MaskKind::kBump;
  if (pf.flags & kPfAlpha) return MaskKind::kAlpha;
  // No kind flag at all: guess from the masks, as tolerant readers do.
  const uint32_t r = pf.masks[0], g = pf.masks[1], b = pf.masks[2];
  if (r == 0 && g == 0 && b == 0 && pf.masks[3] != 0) return MaskKind::kAlpha;
  if (r != 0 && r == g && g == b) return MaskKind::kLuminance;
  return MaskKind::kRgb;
}

FormatLookup FromBitMasks(const LegacyPixelFormat& pf) {
  if (pf.bit_count != 8 && pf.bit_count != 16 && pf.bit_count != 24 && pf.bit_count != 32) {
    FormatLookup result;
    result.error = Unsupported("The pixel format declares " + std::to_string(pf.bit_count) +
                               " bits per pixel; bit-mask pixels have 8, 16, 24 or 32.");
    return result;
  }
  MaskEntry m{KindFromFlags(pf),
              static_cast<uint8_t>(pf.bit_count),
              pf.masks[0],
              pf.masks[1],
              pf.masks[2],
              pf.masks[3],
              nullptr};
  // NVIDIA's tools write L8, L16 and A8L8 with the RGB flag (alone or beside LUMINANCE), the
  // luminance in the red mask and no green or blue; others repeat one mask three times.
  const bool one_color_mask = m.r != 0 && ((m.g == 0 && m.b == 0) || (m.g == m.r && m.b == m.r));
  if (m.kind == MaskKind::kRgb && one_color_mask) m.kind = MaskKind::kLuminance;
  if (m.kind == MaskKind::kBumpLuminance) m.signed_channels = kSignedUv;
  // The 10:10:10:2 layouts follow the Direct3D SDK's loaders rather than their masks: D3DX
  // wrote the red and blue masks of both the wrong way round, so every tool of that time
  // reads red from the low ten bits when the red mask names the high ones, and the reverse.
  const bool ten_bit_rgb =
      m.kind == MaskKind::kRgb && m.bits == 32 && m.g == 0xFFC00 && (m.a == 0xC0000000 || m.a == 0);
  if (ten_bit_rgb && ((m.r == 0x3FF00000 && m.b == 0x3FF) || (m.r == 0x3FF && m.b == 0x3FF00000))) {
    std::swap(m.r, m.b);
  }
  if (m.kind == MaskKind::kLuminance) {
    m.g = m.b = 0;
    // Some writers store the luminance mask as if pixels were 32 bits wide.
    if (m.r == 0 || (m.bits < 32 && m.r >> m.bits != 0)) {
      m.r = m.bits == 8 ? 0xFF : m.bits == 16 ? (m.a != 0 ? 0xFF : 0xFFFF) : m.r;
    }
  }
  if (m.kind == MaskKind::kAlpha) m.r = m.g = m.b = 0;
  for (const MaskEntry& known : kMaskFormats) {
    if (known.kind == m.kind && known.bits == m.bits && known.r == m.r && known.g == m.g &&
        known.b == m.b && known.a == m.a) {
      return FromMasks(known, known.name);
    }
  }
  if (m.kind == MaskKind::kRgb && m.r == 0 && m.g == 0 && m.b == 0 && m.a == 0) {
    for (const MaskEntry& fallback : kDefaultRgbMasks) {
      if (fallback.bits == m.bits) return FromMasks(fallback, fallback.name);
    }
  }
  return FromMasks(m, "bit masks " + Hex(m.r) + "/" + Hex(m.g) + "/" + Hex(m.b) + "/" + Hex(m.a) +
                          " in " + std::to_string(m.bits) + " bits");
}

}  // namespace

FormatLookup LookUpLegacyFormat(const LegacyPixelFormat& pf) {
  constexpr uint32_t kKindFlags = kPfRgb | kPfLuminance | kPfBumpDuDv | kPfBumpLuminance | kPfAlpha;
  const bool has_masks = (pf.masks[0] | pf.masks[1] | pf.masks[2] | pf.masks[3]) != 0;
  const bool other_kind = (pf.flags & (kKindFlags | kPfPaletteIndexed8)) != 0;
  if ((pf.flags & kPfPaletteIndexed4) && !(pf.flags & (kPfFourCc | kKindFlags))) {
    // 16 palette entries after the header. With an alpha mask on one nibble of 8-bit pixels
    // (A4P4) the other nibble is the index; otherwise two indices share each byte.
    FormatLookup result;
    result.format = {.codec = Codec::kPalette4, .output = kRgba, .bits_per_pixel = 4};
    const uint32_t alpha = pf.masks[3];
    if (pf.bit_count == 8 && (alpha == 0xF0 || alpha == 0x0F)) {
      result.name = "A4P4";
      result.format.bits_per_pixel = 8;
      result.format.a4p4_index_nibble = static_cast<uint8_t>(~alpha & 0xFF);
    } else {
      result.name = "4-bit palette";
    }
    return result;
  }
  // Real tools write a FourCC without its flag, and the flag without a FourCC.
  if (pf.fourcc != 0 && ((pf.flags & kPfFourCc) || !other_kind)) return FromFourCc(pf);
  if ((pf.flags & kPfFourCc) && !other_kind && !has_masks) return FromFourCc(pf);
  if (pf.flags & kPfPaletteIndexed8) {
    FormatLookup result;
    result.name = "8-bit palette";
    // The flag decides: writers put 8, 24 or 0 in the bit count of palette files.
    result.format = {.codec = Codec::kPalette8, .output = kRgba, .bits_per_pixel = 8};
    return result;
  }
  if ((pf.flags & kKindFlags) || has_masks) return FromBitMasks(pf);
  FormatLookup result;
  if (pf.flags & kPfYuv) {
    result.error = Unsupported("YUV pixel formats are not supported.");
  } else {
    result.error = InvalidData("The pixel format (flags " + Hex(pf.flags) +
                               ") describes neither a FourCC code nor bit masks.");
  }
  return result;
}

}  // namespace tavrosine::dds
