/*
 * Turns one surface of a DDS file into a pooled FreeImage bitmap. DecodeDds parses the header,
 * selects the surface, settles the output kind (the palette alpha check, then the colour-only
 * drop), allocates the bitmap and calls DecodeInto with that kind as a template argument.
 * DecodeInto sends ASTC to DecodeAstc, other block-compressed formats to DecodeAllBlocks and the
 * rest to DecodeRows. Each of these decodes into Rgba8 scratch pixels, applies the format's fix-up
 * and hands rows to StoreRow, which writes them through Target.
 */
#include "engine/dds/dds_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/dds/astc.h"
#include "engine/dds/block_decoders.h"
#include "engine/dds/dds_header.h"
#include "engine/dds/dds_surface.h"
#include "engine/dds/pixel_fixups.h"
#include "engine/dds/pixel_rows.h"
#include "engine/pixel_pool.h"

namespace tavrosine::dds {
namespace {

// Where decoded pixels go: FreeImage rows, bottom row first.
struct Target {
  uint8_t* bits;
  unsigned pitch;
  int width;
  int height;
  // FreeImage keeps the bottom row first, so picture row y maps to bitmap row height-1-y: with
  // height 10, y 0 lands at 9 * pitch.
  uint8_t* Row(int y) const { return bits + static_cast<size_t>(height - 1 - y) * pitch; }
};

// Any output other than grey or 24-bit is 4 bytes per pixel.
template <OutputKind kOut>
constexpr int kBytesPerPixel = kOut == OutputKind::kGrey8   ? 1
                               : kOut == OutputKind::kRgb24 ? 3
                                                            : 4;

static_assert(FI_RGBA_BLUE == 0 && FI_RGBA_GREEN == 1 && FI_RGBA_RED == 2 && FI_RGBA_ALPHA == 3,
              "Rgba8 mirrors the byte order of FreeImage bitmaps on little-endian machines");

// Converts `count` pixels to the output layout. 32-bit is a plain copy because Rgba8 already has
// the bitmap's byte order (the assertion above). Grey keeps red alone, which holds the value for
// one-channel formats.
template <OutputKind kOut>
inline void StoreRow(const Rgba8* pixels, int count, uint8_t* out) {
  if constexpr (kOut == OutputKind::kRgba32) {
    std::memcpy(out, pixels, static_cast<size_t>(count) * sizeof(Rgba8));
  } else if constexpr (kOut == OutputKind::kRgb24) {
    // Four-byte stores, each overwriting the spare byte of the one before; the last pixel
    // stores three so nothing past the row is touched.
    for (int i = 0; i + 1 < count; ++i) std::memcpy(out + 3 * i, &pixels[i], 4);
    // With count 4 the loop stores 4 bytes at offsets 0, 3 and 6, and this stores 3 at 9: 12 bytes
    // in all. The guard keeps a count of 0 from reading pixels[-1].
    if (count > 0) std::memcpy(out + 3 * (count - 1), &pixels[count - 1], 3);
  } else {
    for (int i = 0; i < count; ++i) out[i] = pixels[i].r;
  }
}

// One block in, sixteen pixels out, stored straight into the bitmap; only blocks on the
// right and bottom edges are clipped. `decode` is a function object, so each codec gets its
// own inlined loop.
template <OutputKind kOut, typename Decode>
void DecodeBlocksWith(const uint8_t* data, const PixelFormat& format, const Target& target,
                      Decode decode) {
  constexpr int kBpp = kBytesPerPixel<kOut>;
  const int block_bytes = format.BlockBytes();
  // Blocks cover 4 pixels each way, rounded up: width 10 gives 3 blocks, and the last one keeps 2
  // columns.
  const int blocks_wide = (target.width + 3) / 4;
  const bool fixup = format.fixup != Fixup::kNone;
  Rgba8 pixels[16];
  // `data` is read straight through, one row of blocks_wide blocks after another, the layout
  // LayOutRows gives 4x4 block formats.
  for (int top = 0; top < target.height; top += 4) {
    const int rows = std::min(4, target.height - top);
    // Only the first `rows` pointers are set, and only those are used below.
    uint8_t* out_rows[4] = {};
    for (int r = 0; r < rows; ++r) out_rows[r] = target.Row(top + r);
    for (int bx = 0; bx < blocks_wide; ++bx, data += block_bytes) {
      decode(data, pixels);
      // The fix-up runs on all 16 pixels, including those clipped away afterwards.
      if (fixup) ApplyFixup(format.fixup, pixels, 16);
      const int left = bx * 4;
      const int columns = std::min(4, target.width - left);
      if (rows == 4 && columns == 4) {
        for (int r = 0; r < 4; ++r) StoreRow<kOut>(pixels + r * 4, 4, out_rows[r] + left * kBpp);
      } else {
        for (int r = 0; r < rows; ++r) {
          StoreRow<kOut>(pixels + r * 4, columns, out_rows[r] + left * kBpp);
        }
      }
    }
  }
}

// Wraps the function pointer given as a template argument in a lambda, so DecodeBlocksWith is
// stamped out per codec with the call inlined.
template <OutputKind kOut, BlockDecoder kDecode>
void DecodeBlocks(const uint8_t* data, const PixelFormat& format, const Target& target) {
  DecodeBlocksWith<kOut>(data, format, target,
                         [](const uint8_t* block, Rgba8* out) { kDecode(block, out); });
}

template <OutputKind kOut>
void DecodeAllBlocks(const uint8_t* data, const PixelFormat& format, const Target& target,
                     const ToneCurve& curve) {
  // 24-bit output drops alpha: unless a fix-up reads it, BC2 and BC3 alpha is never decoded.
  const bool color_half_only = kOut == OutputKind::kRgb24 && format.fixup == Fixup::kNone;
  // When alpha is never stored and no fix-up reads it, the alpha halves are skipped altogether.
  if (color_half_only && (format.codec == Codec::kBc2 || format.codec == Codec::kBc3)) {
    return DecodeBlocks<kOut, DecodeBc2Bc3ColorBlock>(data, format, target);
  }
  if (color_half_only &&
      (format.codec == Codec::kAtcExplicitAlpha || format.codec == Codec::kAtcInterpolatedAlpha)) {
    return DecodeBlocks<kOut, DecodeAtcColorOfAlphaBlock>(data, format, target);
  }
  switch (format.codec) {
    case Codec::kBc1:
      return DecodeBlocks<kOut, DecodeBc1Block>(data, format, target);
    case Codec::kBc2:
      return DecodeBlocks<kOut, DecodeBc2Block>(data, format, target);
    case Codec::kBc3:
      return DecodeBlocks<kOut, DecodeBc3Block>(data, format, target);
    case Codec::kBc4:
      return DecodeBlocks<kOut, DecodeBc4Block>(data, format, target);
    case Codec::kBc4Snorm:
      return DecodeBlocks<kOut, DecodeBc4SnormBlock>(data, format, target);
    case Codec::kBc5:
      return DecodeBlocks<kOut, DecodeBc5Block>(data, format, target);
    case Codec::kBc5Snorm:
      return DecodeBlocks<kOut, DecodeBc5SnormBlock>(data, format, target);
    case Codec::kBc6hUnsigned:
    case Codec::kBc6hSigned:
      // The lambda holds a reference to `curve`, which outlives the call, and fixes signedness
      // once rather than per block.
      return DecodeBlocksWith<kOut>(
          data, format, target,
          [&curve, is_signed = format.codec == Codec::kBc6hSigned](
              const uint8_t* block, Rgba8* out) { DecodeBc6hBlock(block, out, is_signed, curve); });
    case Codec::kAtc:
      return DecodeBlocks<kOut, DecodeAtcBlock>(data, format, target);
    case Codec::kAtcExplicitAlpha:
      return DecodeBlocks<kOut, DecodeAtcExplicitAlphaBlock>(data, format, target);
    case Codec::kAtcInterpolatedAlpha:
      return DecodeBlocks<kOut, DecodeAtcInterpolatedAlphaBlock>(data, format, target);
    case Codec::kBc7:
      return DecodeBlocks<kOut, DecodeBc7Block>(data, format, target);
    // Not 4x4 blocks: DecodeAstc and DecodeRows take these. Listed so that a new codec is a
    // compile error here rather than a texture decoded as something else.
    case Codec::kAstc:
    case Codec::kMasks:
    case Codec::kComponents:
    case Codec::kR11G11B10Float:
    case Codec::kR9G9B9E5:
    case Codec::kPalette8:
    case Codec::kPalette4:
    case Codec::kRgbg:
    case Codec::kGrgb:
    case Codec::kYuy2:
    case Codec::kUyvy:
    case Codec::kNv12:
      // Nothing is written for these, so the bitmap stays as allocated.
      return;
  }
}

template <OutputKind kOut>
void DecodeRows(const uint8_t* data, const uint8_t* palette, const DdsDescription& d,
                const Target& target, const ToneCurve& curve) {
  const PixelFormat& format = d.format;
  // Only a mask format gets a real MaskRowDecoder; the others get one built from an empty format,
  // which is never used.
  const MaskRowDecoder masks(format.codec == Codec::kMasks ? format : PixelFormat{});
  // One row of scratch pixels, reused for every row.
  std::vector<Rgba8> pixels(static_cast<size_t>(target.width));
  // NV12's rows of chroma follow all its rows of luma, one for every two.
  const uint8_t* chroma = data + d.row_bytes * target.height;
  for (int y = 0; y < target.height; ++y, data += d.row_bytes) {
    switch (format.codec) {
      case Codec::kMasks:
        masks.Decode(data, target.width, pixels.data());
        break;
      case Codec::kComponents:
        DecodeComponentRow(format, data, target.width, pixels.data(), curve);
        break;
      case Codec::kR11G11B10Float:
        DecodeR11G11B10FloatRow(data, target.width, pixels.data(), curve);
        break;
      case Codec::kR9G9B9E5:
        DecodeR9G9B9E5Row(data, target.width, pixels.data(), curve);
        break;
      case Codec::kPalette4:
        DecodePalette4Row(format, palette, data, target.width, pixels.data());
        break;
      case Codec::kRgbg:
      case Codec::kGrgb:
      case Codec::kYuy2:
      case Codec::kUyvy:
        DecodePairRow(format.codec, data, target.width, pixels.data());
        break;
      case Codec::kNv12:
        DecodeNv12Row(data, chroma + d.row_bytes * (y / 2), target.width, pixels.data());
        break;
      case Codec::kPalette8:
        DecodePaletteRow(palette, data, target.width, pixels.data());
        break;
      // Blocks: DecodeAllBlocks and DecodeAstc take these.
      case Codec::kBc1:
      case Codec::kBc2:
      case Codec::kBc3:
      case Codec::kBc4:
      case Codec::kBc4Snorm:
      case Codec::kBc5:
      case Codec::kBc5Snorm:
      case Codec::kBc6hUnsigned:
      case Codec::kBc6hSigned:
      case Codec::kBc7:
      case Codec::kAtc:
      case Codec::kAtcExplicitAlpha:
      case Codec::kAtcInterpolatedAlpha:
      case Codec::kAstc:
        // Returns before any row is stored.
        return;
    }
    // Every row goes through ApplyFixup before it is stored, whatever the codec.
    ApplyFixup(format.fixup, pixels.data(), target.width);
    StoreRow<kOut>(pixels.data(), target.width, target.Row(y));
  }
}

// Decodes one row of ASTC blocks at a time, block_height pixel rows tall; `data` advances by one
// row of blocks each step.
template <OutputKind kOut>
DdsError DecodeAstc(const uint8_t* data, const DdsDescription& d, AstcRows& astc,
                    const Target& target, const ToneCurve& curve) {
  const PixelFormat& format = d.format;
  std::vector<Rgba8> pixels(static_cast<size_t>(target.width) * format.block_height);
  for (int top = 0; top < target.height; top += format.block_height, data += d.row_bytes) {
    // The last row of blocks is clipped: height 12 with 5-row blocks gives tops 0, 5 and 10 with
    // 5, 5 and 2 rows.
    const int rows = std::min<int>(format.block_height, target.height - top);
    if (DdsError error = astc.Decode(data, d.row_bytes, rows, pixels.data(), curve)) {
      // Stops at the first failing row of blocks; DecodeDds then returns the error without the
      // bitmap.
      return error;
    }
    ApplyFixup(format.fixup, pixels.data(), target.width * rows);
    for (int r = 0; r < rows; ++r) {
      StoreRow<kOut>(pixels.data() + static_cast<size_t>(r) * target.width, target.width,
                     target.Row(top + r));
    }
  }
  return {};
}

// Palette files carry alpha in the fourth byte of each entry, but many writers leave it 0
// (the old flags byte) or 255 for every colour: then the picture is opaque.
OutputKind PaletteOutput(const PixelFormat& format, const uint8_t* palette, const uint8_t* indices,
                         size_t count) {
  // Marks the entries the pixel data actually uses, so unused entries with stray alpha do not
  // force 32-bit output. For 4-bit palettes each byte holds two indices, one in each nibble.
  bool used[256] = {};
  if (format.codec == Codec::kPalette4) {
    for (size_t i = 0; i < count; ++i) used[indices[i] >> 4] = used[indices[i] & 0xF] = true;
  } else {
    for (size_t i = 0; i < count; ++i) used[indices[i]] = true;
  }
  bool any_zero = false, any_partial = false, any_full = false;
  for (int k = 0; k < 256; ++k) {
    if (!used[k]) continue;
    const uint8_t a = palette[4 * k + 3];
    any_zero |= a == 0;
    any_full |= a == 255;
    any_partial |= a != 0 && a != 255;
  }
  // Only a partial alpha, or a mix of 0 and 255, counts as real alpha. Used alphas {0, 0} or {255,
  // 255} give 24-bit; {0, 255} gives 32-bit.
  return any_partial || (any_zero && any_full) ? OutputKind::kRgba32 : OutputKind::kRgb24;
}

// Returns a null bitmap when allocation fails.
Bitmap Allocate(uint32_t width, uint32_t height, OutputKind output) {
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  switch (output) {
    case OutputKind::kGrey8:
      return AllocatePooledBitmap(w, h, 8);
    case OutputKind::kRgb24:
      return AllocatePooledBitmap(w, h, 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                  FI_RGBA_BLUE_MASK);
    case OutputKind::kRgba32:
      // 32-bit leaves the switch so the final call covers it and every path returns.
      break;
  }
  return AllocatePooledBitmap(w, h, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
}

template <OutputKind kOut>
DdsError DecodeInto(const uint8_t* file, const DdsDescription& d, AstcRows* astc,
                    const Target& target, const ToneCurve& curve) {
  const uint8_t* data = file + d.data_offset;
  // A non-null `astc` means the format is ASTC; block and row decoding never fail once the header
  // is accepted.
  if (astc != nullptr) return DecodeAstc<kOut>(data, d, *astc, target, curve);
  if (d.format.BlockCompressed()) {
    DecodeAllBlocks<kOut>(data, d.format, target, curve);
  } else {
    DecodeRows<kOut>(data, file + d.palette_offset, d, target, curve);
  }
  return {};
}

}  // namespace

// The order of steps matters. The palette alpha check comes before the colour-only drop, so a
// palette found to need alpha can still drop to 24-bit, and the ASTC setup is checked before a
// bitmap is allocated.
DecodedDds DecodeDds(std::span<const uint8_t> file, DecodeOptions options) {
  ParsedHeader parsed = ParseDdsHeader(file);
  if (parsed.error) return {nullptr, std::move(parsed.error)};
  DdsDescription& d = parsed.description;
  if (DdsError error = SelectSurface(d, file.size(), options.mip, options.layer)) {
    return {nullptr, std::move(error)};
  }
  // Must run before decoding, because every decode path reads d.format.fixup.
  if (options.raw_normal_z) d.format.fixup = WithoutRebuiltZ(d.format.fixup);
  const bool palette_alpha = d.format.codec == Codec::kPalette8 ||
                             (d.format.codec == Codec::kPalette4 && !d.format.a4p4_index_nibble);
  if (palette_alpha) {
    d.format.output =
        PaletteOutput(d.format, file.data() + d.palette_offset, file.data() + d.data_offset,
                      static_cast<size_t>(d.row_bytes * d.row_count));
  }
  std::unique_ptr<AstcRows> astc;
  if (d.format.codec == Codec::kAstc) {
    astc = std::make_unique<AstcRows>(d.format, static_cast<int>(d.width));
    if (astc->error()) return {nullptr, astc->error()};
  }
  const bool drop_alpha = options.color_only && d.format.output == OutputKind::kRgba32;
  // Only 32-bit output is downgraded; grey and 24-bit are left as they are.
  if (drop_alpha) d.format.output = OutputKind::kRgb24;
  Bitmap image = Allocate(d.width, d.height, d.format.output);
  if (!image) {
    return {nullptr,
            TooLarge("There is not enough memory to decode this " + std::to_string(d.width) + "x" +
                     std::to_string(d.height) + " texture.")};
  }
  // The pitch from FreeImage already includes its row padding, so Target::Row needs nothing more.
  const Target target{FreeImage_GetBits(image.get()), FreeImage_GetPitch(image.get()),
                      static_cast<int>(d.width), static_cast<int>(d.height)};
  DdsError error;
  switch (d.format.output) {
    case OutputKind::kGrey8:
      error = DecodeInto<OutputKind::kGrey8>(file.data(), d, astc.get(), target, options.tone);
      break;
    case OutputKind::kRgb24:
      error = DecodeInto<OutputKind::kRgb24>(file.data(), d, astc.get(), target, options.tone);
      break;
    case OutputKind::kRgba32:
      error = DecodeInto<OutputKind::kRgba32>(file.data(), d, astc.get(), target, options.tone);
      break;
  }
  if (error) return {nullptr, std::move(error)};
  // dropped_alpha tells the caller the alpha was discarded at its request rather than absent.
  return {std::move(image), DdsError{}, drop_alpha, d.format.alpha_is_picture};
}

// Reads the header alone; any header error gives zero layers and no cube.
LayerInfo DescribeLayers(std::span<const uint8_t> file, uint32_t mip) {
  const ParsedHeader parsed = ParseDdsHeader(file);
  if (parsed.error) return {};
  const DdsDescription& d = parsed.description;
  // mip_count is at least 1 after parsing, so mip_count - 1 cannot wrap, and a mip past the end is
  // clamped to the last level. Only six faces on a flat texture count as a cube.
  return {LayerCount(d, std::min(mip, d.mip_count - 1)), d.faces == 6 && d.depth == 1};
}

}  // namespace tavrosine::dds
