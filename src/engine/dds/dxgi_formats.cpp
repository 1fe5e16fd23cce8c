// The DXGI formats a DX10 header can name, and what this reader makes of each.

#include <array>

#include "engine/dds/dds_formats.h"

namespace tavrosine::dds {
namespace {

// How a table entry is treated. Only kDecoded yields a usable format. Each other value selects its
// own refusal message in LookUpDxgiFormat, and those entries carry kNone as their format.
enum class Support : uint8_t { kDecoded, kInteger, kStencil, kVideo, kPaletteless, kNotATexture };

// One row of kDxgiFormats, matched on `code` by a linear scan. `name` becomes the reported format
// name, and `format` matters only when `support` is kDecoded.
struct DxgiEntry {
  uint32_t code;
  const char* name;
  Support support;
  PixelFormat format;
};

// Short aliases for the output kinds, so each table row fits on one line.
constexpr OutputKind kGrey = OutputKind::kGrey8;
constexpr OutputKind kRgb = OutputKind::kRgb24;
constexpr OutputKind kRgba = OutputKind::kRgba32;

// Builds a bit-mask layout. `signed_channels` holds one bit per mask, so `is_signed` sets 0xF and
// marks all four channels signed. The legacy table uses narrower sets such as 0x3 for two signed
// channels.
constexpr PixelFormat Masks(uint8_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                            OutputKind output, Fixup fixup = Fixup::kNone, bool is_signed = false) {
  return {.codec = Codec::kMasks,
          .output = output,
          .fixup = fixup,
          .bits_per_pixel = bits,
          .signed_channels = static_cast<uint8_t>(is_signed ? 0xF : 0),
          .masks = {r, g, b, a}};
}
// The only channel is alpha: it is the picture, shown as grey.
constexpr PixelFormat AlphaAsGrey() {
  // The single byte is placed in the red, green and blue masks with no alpha mask. The result is
  // one grey value per pixel instead of a fully transparent image. The flag records that this grey
  // came from alpha.
  PixelFormat format = Masks(8, 0xFF, 0xFF, 0xFF, 0, OutputKind::kGrey8);
  format.alpha_is_picture = true;
  return format;
}
// A 32-bit pixel whose channels the codec unpacks itself. No masks are set and the output has no
// alpha. It is used only for R11G11B10_FLOAT and R9G9B9E5_SHAREDEXP.
constexpr PixelFormat Packed(Codec codec) {
  return {.codec = codec, .output = kRgb, .bits_per_pixel = 32};
}
// Depth as grey: the depth bits are one mask shared by red, green and blue; stencil bits
// and padding are left out.
constexpr PixelFormat Depth(uint8_t bits, uint32_t depth_mask) {
  // For the DXGI 24:8 layouts the mask is 0xFFFFFF. Depth sits in the low 24 bits and the top 8
  // bits of each 32-bit pixel are dropped.
  return Masks(bits, depth_mask, depth_mask, depth_mask, 0, kGrey);
}
// One 32-bit float component shown as grey, used for D32_FLOAT.
constexpr PixelFormat kDepth32Float = Components(ComponentType::kFloat32, 1, kGrey);
// A 32-bit float of depth, then 8 bits of stencil and 24 unused.
constexpr PixelFormat kDepth32FloatStencil =
    Components(ComponentType::kFloat32, 1, kGrey, Fixup::kNone, 64);
// The 4:2:2 and 4:2:0 layouts; bits_per_pixel is unused, rows are laid out per codec.
constexpr PixelFormat Shared(Codec codec) { return {.codec = codec, .output = kRgb}; }

// Shorthands for the table below. kNone is the empty format given to every refused entry. kBlue
// goes on the two-channel formats (RG and BC5), which hold no blue of their own.
constexpr Support kOk = Support::kDecoded;
constexpr PixelFormat kNone{};
constexpr auto kF32 = ComponentType::kFloat32;
constexpr auto kF16 = ComponentType::kFloat16;
constexpr auto kU16 = ComponentType::kUnorm16;
constexpr auto kS16 = ComponentType::kSnorm16;
constexpr Fixup kBlue = Fixup::kRebuildBlue;

// TYPELESS formats decode as their UNORM sibling, or FLOAT for 32-bit channels; SRGB data is
// already display-encoded, so it decodes like UNORM.
constexpr DxgiEntry kDxgiFormats[] = {
    {1, "R32G32B32A32_TYPELESS", kOk, Components(kF32, 4, kRgba)},
    {2, "R32G32B32A32_FLOAT", kOk, Components(kF32, 4, kRgba)},
    {3, "R32G32B32A32_UINT", Support::kInteger, kNone},
    {4, "R32G32B32A32_SINT", Support::kInteger, kNone},
    {5, "R32G32B32_TYPELESS", kOk, Components(kF32, 3, kRgb)},
    {6, "R32G32B32_FLOAT", kOk, Components(kF32, 3, kRgb)},
    {7, "R32G32B32_UINT", Support::kInteger, kNone},
    {8, "R32G32B32_SINT", Support::kInteger, kNone},
    {9, "R16G16B16A16_TYPELESS", kOk, Components(kU16, 4, kRgba)},
    {10, "R16G16B16A16_FLOAT", kOk, Components(kF16, 4, kRgba)},
    {11, "R16G16B16A16_UNORM", kOk, Components(kU16, 4, kRgba)},
    {12, "R16G16B16A16_UINT", Support::kInteger, kNone},
    {13, "R16G16B16A16_SNORM", kOk, Components(kS16, 4, kRgba)},
    {14, "R16G16B16A16_SINT", Support::kInteger, kNone},
    {15, "R32G32_TYPELESS", kOk, Components(kF32, 2, kRgb, kBlue)},
    {16, "R32G32_FLOAT", kOk, Components(kF32, 2, kRgb, kBlue)},
    {17, "R32G32_UINT", Support::kInteger, kNone},
    {18, "R32G32_SINT", Support::kInteger, kNone},
    {19, "R32G8X24_TYPELESS", kOk, kDepth32FloatStencil},
    {20, "D32_FLOAT_S8X24_UINT", kOk, kDepth32FloatStencil},
    {21, "R32_FLOAT_X8X24_TYPELESS", kOk, kDepth32FloatStencil},
    {22, "X32_TYPELESS_G8X24_UINT", Support::kStencil, kNone},
    {23, "R10G10B10A2_TYPELESS", kOk, Masks(32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, kRgba)},
    {24, "R10G10B10A2_UNORM", kOk, Masks(32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, kRgba)},
    {25, "R10G10B10A2_UINT", Support::kInteger, kNone},
    {26, "R11G11B10_FLOAT", kOk, Packed(Codec::kR11G11B10Float)},
    {27, "R8G8B8A8_TYPELESS", kOk, Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kRgba)},
    {28, "R8G8B8A8_UNORM", kOk, Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kRgba)},
    {29, "R8G8B8A8_UNORM_SRGB", kOk, Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kRgba)},
    {30, "R8G8B8A8_UINT", Support::kInteger, kNone},
    {31, "R8G8B8A8_SNORM", kOk,
     Masks(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kRgba, Fixup::kNone, true)},
    {32, "R8G8B8A8_SINT", Support::kInteger, kNone},
    {33, "R16G16_TYPELESS", kOk, Components(kU16, 2, kRgb, kBlue)},
    {34, "R16G16_FLOAT", kOk, Components(kF16, 2, kRgb, kBlue)},
    {35, "R16G16_UNORM", kOk, Components(kU16, 2, kRgb, kBlue)},
    {36, "R16G16_UINT", Support::kInteger, kNone},
    {37, "R16G16_SNORM", kOk, Components(kS16, 2, kRgb, kBlue)},
    {38, "R16G16_SINT", Support::kInteger, kNone},
    {39, "R32_TYPELESS", kOk, Components(kF32, 1, kGrey)},
    {40, "D32_FLOAT", kOk, kDepth32Float},
    {41, "R32_FLOAT", kOk, Components(kF32, 1, kGrey)},
    {42, "R32_UINT", Support::kInteger, kNone},
    {43, "R32_SINT", Support::kInteger, kNone},
    {44, "R24G8_TYPELESS", kOk, Depth(32, 0xFFFFFF)},
    {45, "D24_UNORM_S8_UINT", kOk, Depth(32, 0xFFFFFF)},
    {46, "R24_UNORM_X8_TYPELESS", kOk, Depth(32, 0xFFFFFF)},
    {47, "X24_TYPELESS_G8_UINT", Support::kStencil, kNone},
    {48, "R8G8_TYPELESS", kOk, Masks(16, 0xFF, 0xFF00, 0, 0, kRgb, kBlue)},
    {49, "R8G8_UNORM", kOk, Masks(16, 0xFF, 0xFF00, 0, 0, kRgb, kBlue)},
    {50, "R8G8_UINT", Support::kInteger, kNone},
    {51, "R8G8_SNORM", kOk, Masks(16, 0xFF, 0xFF00, 0, 0, kRgb, kBlue, true)},
    {52, "R8G8_SINT", Support::kInteger, kNone},
    {53, "R16_TYPELESS", kOk, Components(kU16, 1, kGrey)},
    {54, "R16_FLOAT", kOk, Components(kF16, 1, kGrey)},
    {55, "D16_UNORM", kOk, Depth(16, 0xFFFF)},
    {56, "R16_UNORM", kOk, Components(kU16, 1, kGrey)},
    {57, "R16_UINT", Support::kInteger, kNone},
    {58, "R16_SNORM", kOk, Components(kS16, 1, kGrey)},
    {59, "R16_SINT", Support::kInteger, kNone},
    {60, "R8_TYPELESS", kOk, Masks(8, 0xFF, 0xFF, 0xFF, 0, kGrey)},
    {61, "R8_UNORM", kOk, Masks(8, 0xFF, 0xFF, 0xFF, 0, kGrey)},
    {62, "R8_UINT", Support::kInteger, kNone},
    {63, "R8_SNORM", kOk, Masks(8, 0xFF, 0xFF, 0xFF, 0, kGrey, Fixup::kNone, true)},
    {64, "R8_SINT", Support::kInteger, kNone},
    {65, "A8_UNORM", kOk, AlphaAsGrey()},
    {66, "R1_UNORM", Support::kNotATexture, kNone},
    {67, "R9G9B9E5_SHAREDEXP", kOk, Packed(Codec::kR9G9B9E5)},
    {68, "R8G8_B8G8_UNORM", kOk, Shared(Codec::kRgbg)},
    {69, "G8R8_G8B8_UNORM", kOk, Shared(Codec::kGrgb)},
    {70, "BC1_TYPELESS", kOk, Block(Codec::kBc1, kRgba)},
    {71, "BC1_UNORM", kOk, Block(Codec::kBc1, kRgba)},
    {72, "BC1_UNORM_SRGB", kOk, Block(Codec::kBc1, kRgba)},
    {73, "BC2_TYPELESS", kOk, Block(Codec::kBc2, kRgba)},
    {74, "BC2_UNORM", kOk, Block(Codec::kBc2, kRgba)},
    {75, "BC2_UNORM_SRGB", kOk, Block(Codec::kBc2, kRgba)},
    {76, "BC3_TYPELESS", kOk, Block(Codec::kBc3, kRgba)},
    {77, "BC3_UNORM", kOk, Block(Codec::kBc3, kRgba)},
    {78, "BC3_UNORM_SRGB", kOk, Block(Codec::kBc3, kRgba)},
    {79, "BC4_TYPELESS", kOk, Block(Codec::kBc4, kGrey)},
    {80, "BC4_UNORM", kOk, Block(Codec::kBc4, kGrey)},
    {81, "BC4_SNORM", kOk, Block(Codec::kBc4Snorm, kGrey)},
    {82, "BC5_TYPELESS", kOk, Block(Codec::kBc5, kRgb, kBlue)},
    {83, "BC5_UNORM", kOk, Block(Codec::kBc5, kRgb, kBlue)},
    {84, "BC5_SNORM", kOk, Block(Codec::kBc5Snorm, kRgb, kBlue)},
    {85, "B5G6R5_UNORM", kOk, Masks(16, 0xF800, 0x7E0, 0x1F, 0, kRgb)},
    {86, "B5G5R5A1_UNORM", kOk, Masks(16, 0x7C00, 0x3E0, 0x1F, 0x8000, kRgba)},
    {87, "B8G8R8A8_UNORM", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kRgba)},
    {88, "B8G8R8X8_UNORM", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0, kRgb)},
    {89, "R10G10B10_XR_BIAS_A2_UNORM", Support::kNotATexture, kNone},
    {90, "B8G8R8A8_TYPELESS", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kRgba)},
    {91, "B8G8R8A8_UNORM_SRGB", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kRgba)},
    {92, "B8G8R8X8_TYPELESS", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0, kRgb)},
    {93, "B8G8R8X8_UNORM_SRGB", kOk, Masks(32, 0xFF0000, 0xFF00, 0xFF, 0, kRgb)},
    {94, "BC6H_TYPELESS", kOk, Block(Codec::kBc6hUnsigned, kRgb)},
    {95, "BC6H_UF16", kOk, Block(Codec::kBc6hUnsigned, kRgb)},
    {96, "BC6H_SF16", kOk, Block(Codec::kBc6hSigned, kRgb)},
    {97, "BC7_TYPELESS", kOk, Block(Codec::kBc7, kRgba)},
    {98, "BC7_UNORM", kOk, Block(Codec::kBc7, kRgba)},
    {99, "BC7_UNORM_SRGB", kOk, Block(Codec::kBc7, kRgba)},
    {100, "AYUV", Support::kVideo, kNone},
    {101, "Y410", Support::kVideo, kNone},
    {102, "Y416", Support::kVideo, kNone},
    {103, "NV12", kOk, Shared(Codec::kNv12)},
    {104, "P010", Support::kVideo, kNone},
    {105, "P016", Support::kVideo, kNone},
    {106, "420_OPAQUE", Support::kVideo, kNone},
    {107, "YUY2", kOk, Shared(Codec::kYuy2)},
    {108, "Y210", Support::kVideo, kNone},
    {109, "Y216", Support::kVideo, kNone},
    {110, "NV11", Support::kVideo, kNone},
    {111, "AI44", Support::kPaletteless, kNone},
    {112, "IA44", Support::kPaletteless, kNone},
    {113, "P8", Support::kPaletteless, kNone},
    {114, "A8P8", Support::kPaletteless, kNone},
    {115, "B4G4R4A4_UNORM", kOk, Masks(16, 0xF00, 0xF0, 0xF, 0xF000, kRgba)},
    {130, "P208", Support::kVideo, kNone},
    {131, "V208", Support::kVideo, kNone},
    {132, "V408", Support::kVideo, kNone},
    {189, "SAMPLER_FEEDBACK_MIN_MIP_OPAQUE", Support::kNotATexture, kNone},
    {190, "SAMPLER_FEEDBACK_MIP_REGION_USED_OPAQUE", Support::kNotATexture, kNone},
    {191, "A4B4G4R4_UNORM", kOk, Masks(16, 0xF000, 0xF00, 0xF0, 0xF, kRgba)},
};

// ASTC codes come in groups of four (TYPELESS, UNORM, UNORM_SRGB, unused) from 133.
constexpr uint32_t kFirstAstc = 133;

// The ASTC format of `code`, or an empty name when the code is no ASTC format.
FormatLookup LookUpAstc(uint32_t code) {
  // The caller passes only codes from kFirstAstc on, so the subtraction below does not wrap. An
  // empty name in the result means the code is not ASTC.
  FormatLookup result;
  // For example, code 138 gives group (138 - 133) / 4 = 1 and variant 5 % 4 = 1. That is the
  // second entry of kAstcBlockSizes, in its UNORM variant.
  const uint32_t group = (code - kFirstAstc) / 4, variant = (code - kFirstAstc) % 4;
  // Variant 3 is the unused slot of each group. Groups past the end of kAstcBlockSizes are other
  // formats, so both cases return the empty result and the caller falls through to the table scan.
  if (group >= kAstcBlockSizes.size() || variant == 3) return result;
  static constexpr const char* kVariants[] = {"TYPELESS", "UNORM", "UNORM_SRGB"};
  const AstcBlockSize& size = kAstcBlockSizes[group];
  // The name is built from the block size, such as "ASTC_6X6_UNORM", so no ASTC rows are needed in
  // kDxgiFormats.
  result.name = "ASTC_" + std::to_string(size.width) + "X" + std::to_string(size.height) + "_" +
                kVariants[variant];
  // Only the UNORM_SRGB variant (2) is flagged sRGB. TYPELESS and UNORM both decode as plain
  // UNORM.
  result.format = Astc(size.width, size.height, /*srgb=*/variant == 2);
  return result;
}

}  // namespace

// Maps a DX10 header's DXGI code to a name, a pixel format and an error. `premultiplied` asks for
// alpha to be divided back out where the format has alpha.
FormatLookup LookUpDxgiFormat(uint32_t code, bool premultiplied) {
  FormatLookup result;
  // Zero is reported as invalid data, not as an unsupported format, because the header names no
  // format at all.
  if (code == 0) {
    result.error = InvalidData("The DX10 header gives no pixel format (DXGI format 0).");
    return result;
  }
  // The ASTC range is checked before the table scan. Codes that LookUpAstc does not claim, such as
  // the sampler-feedback and A4B4G4R4 codes listed in the table, continue to the scan below.
  if (code >= kFirstAstc) {
    result = LookUpAstc(code);
    if (!result.name.empty()) {
      // Every ASTC format gets the unpremultiply fixup here, without the output-kind check that
      // table entries go through.
      if (premultiplied) result.format.fixup = Fixup::kUnpremultiply;
      return result;
    }
  }
  // A linear scan in table order. The first row with a matching code wins, so each code must
  // appear only once.
  for (const DxgiEntry& entry : kDxgiFormats) {
    if (entry.code != code) continue;
    result.name = entry.name;
    result.format = entry.format;
    // The shared prefix of every refusal message below.
    const std::string named = "DXGI format " + result.name;
    switch (entry.support) {
      case Support::kDecoded:
        // Only RGBA outputs are switched to kUnpremultiply, replacing whatever fixup the entry
        // set. Grey and RGB entries keep theirs, so for example kRebuildBlue on the two-channel
        // formats is never lost.
        if (premultiplied && result.format.output == OutputKind::kRgba32) {
          result.format.fixup = Fixup::kUnpremultiply;
        }
        break;
      // Integer formats hold raw numbers with no defined colour scale, so they are refused instead
      // of guessed at.
      case Support::kInteger:
        result.error = Unsupported(named + " holds raw integers, not colours; there is no " +
                                   "picture to convert.");
        break;
      case Support::kStencil:
        result.error = Unsupported(named + " holds only stencil values, raw integers with no " +
                                   "picture to convert.");
        break;
      // DXGI palette formats such as P8 are refused. This differs from the legacy path, which
      // decodes palettes stored in the file.
      case Support::kPaletteless:
        result.error = Unsupported(named + " holds indices into a palette that DDS files do " +
                                   "not carry; without it there are no colours to convert.");
        break;
      case Support::kVideo:
        result.error =
            Unsupported(named + " is a video (YUV) format, not a texture this program converts.");
        break;
      case Support::kNotATexture:
        result.error = Unsupported(named + " is not a colour texture this program converts.");
        break;
    }
    // Name and format are filled in even when an error is set. Callers must check `error` before
    // using the format.
    return result;
  }
  // The code is neither a table row nor an ASTC code, so it is reported by number, since there is
  // no name to give.
  result.error = Unsupported("The DX10 header names DXGI format " + std::to_string(code) +
                             ", which is not a known format.");
  return result;
}

}  // namespace tavrosine::dds
