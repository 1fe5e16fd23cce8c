// Formats stored pixel by pixel: every layout decodes exactly to what its definition says,
// in the bitmap depth the pipeline expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <initializer_list>
#include <limits>
#include <vector>

#include "dds_writer/dds_header_writer.h"
#include "engine/dds/pixel_rows.h"
#include "support/dds_bytes.h"
#include "support/dds_fixtures.h"
#include "support/rgba_compare.h"

namespace tavrosine {
namespace {

using namespace dds_writer;
using Quad = std::array<int, 4>;

// Every case is a 2x1 picture.
struct PixelCase {
  // Used as the test name once everything but letters and digits is removed, so names must stay
  // unique after stripping.
  const char* name;
  // Header for the 2x1 picture, built by one of the helpers below.
  DdsHeaderFields header;
  // Raw pixel bytes that follow the header, exactly as a file stores them.
  std::vector<uint8_t> payload;
  // Expected bitmap depth of the result: 8 for grey, 24 for RGB, 32 when alpha is kept.
  unsigned bpp;
  Quad first, second;  // RGBA as the pipeline sees it; 255 alpha where the bitmap has none
};

// Legacy pixel-format header for a 2x1 picture, given by flag bits, a pixel width and four channel
// masks in red, green, blue, alpha order.
DdsHeaderFields Masks(uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b,
                      uint32_t a) {
  return testing::MaskHeader(2, 1, flags, bits, r, g, b, a);
}
// DX10 header for a 2x1 picture. alpha_mode goes into misc_flags2, and the premultiplied cases
// pass 2.
DdsHeaderFields Dxgi(uint32_t format, uint32_t alpha_mode = 0) {
  DdsHeaderFields h = testing::Dx10Header(2, 1, format);
  h.misc_flags2 = alpha_mode;
  return h;
}
// Legacy header whose FourCC field holds a plain number, as in the cases named after Direct3D 9
// formats.
DdsHeaderFields D3dFormat(uint32_t code) { return testing::FourCcHeader(2, 1, code); }
DdsHeaderFields ByFourCc(char a, char b, char c, char d) {
  return testing::FourCcHeader(2, 1, dds_writer::FourCc(a, b, c, d));
}
// Palette header with every colour mask zero. Only the alpha mask varies, and A4P4 uses it to find
// its alpha nibble.
DdsHeaderFields Palette4Header(uint32_t flags, uint32_t bits, uint32_t alpha_mask) {
  return testing::MaskHeader(2, 1, flags, bits, 0, 0, 0, alpha_mask);
}
// Sixteen palette entries, entry k being (16k, 255 - 16k, k, 255), then `indices`.
std::vector<uint8_t> Palette4Payload(std::initializer_list<uint8_t> indices) {
  // For k = 2 the entry is (32, 223, 2, 255) and for k = 15 it is (240, 15, 15, 255), the colours
  // the palette cases expect.
  std::vector<uint8_t> out;
  for (int k = 0; k < 16; ++k) {
    out.insert(out.end(), {static_cast<uint8_t>(16 * k), static_cast<uint8_t>(255 - 16 * k),
                           static_cast<uint8_t>(k), 255});
  }
  // The 64 palette bytes come first and the index bytes directly after them.
  out.insert(out.end(), indices);
  return out;
}

// Writes each value in `bytes`-long little-endian form, lowest byte first, so Le(2, {0x8000,
// 0x07E0}) gives 00 80 E0 07.
std::vector<uint8_t> Le(int bytes, std::initializer_list<uint64_t> values) {
  std::vector<uint8_t> out;
  for (uint64_t v : values) {
    // Only the low `bytes` bytes are written, so any higher bits of a value are dropped.
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  return out;
}
// Stores each float's IEEE bit pattern little-endian, four bytes per value, so depth and float
// channels can be written as plain numbers.
std::vector<uint8_t> Floats(std::initializer_list<float> values) {
  std::vector<uint8_t> out;
  for (float f : values) {
    const auto v = std::bit_cast<uint32_t>(f);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  return out;
}

constexpr uint32_t kRgb = kDdpfRgb, kRgba = kDdpfRgb | kDdpfAlphaPixels;
// The bump flags have no named constant here. kBump marks the signed U/V layouts and kBumpLum
// those that add luminance, as the cases below use them.
constexpr uint32_t kLum = kDdpfLuminance, kBump = 0x80000, kBumpLum = 0x40000;
// Half-float bit patterns for 1.0, 0.5, 2.0, -1.0 and 0.25.
constexpr uint16_t kHalfOne = 0x3C00, kHalfHalf = 0x3800, kHalfTwo = 0x4000, kHalfMinusOne = 0xBC00,
                   kHalfQuarter = 0x3400;

// Traces: R3G3B2 byte 0b10101001 splits into red 101, green 010 and blue 01, which replicate to
// 10110110 = 182, 01001001 = 73 and 01010101 = 85. A8R8G8B8 reads 0x40302010 as alpha 0x40, red
// 0x30, green 0x20, blue 0x10. A4R4G4B4 0x4321 gives nibbles 4, 3, 2, 1, each doubled into 0x44,
// 0x33, 0x22, 0x11. In YUY2 the bytes are Y0 U Y1 V, so both pixels share U 90 and V 240.
const PixelCase kCases[] = {
    // Legacy bit masks. Narrow channels widen by bit replication: 5-bit 16 -> 132,
    // 3-bit 5 -> 182, 2-bit 1 -> 85, 2-bit alpha 2 -> 170; 10-bit keeps its top 8 bits.
    {"A8R8G8B8",
     Masks(kRgba, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),
     Le(4, {0x40302010, 0xFF000000}),
     32,
     {0x30, 0x20, 0x10, 0x40},
     {0, 0, 0, 255}},
    {"X8R8G8B8",
     Masks(kRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0),
     Le(4, {0x40302010, 0x00FFFFFF}),
     24,
     {0x30, 0x20, 0x10, 255},
     {255, 255, 255, 255}},
    {"A8B8G8R8",
     Masks(kRgba, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000),
     Le(4, {0x40302010, 0x01020304}),
     32,
     {0x10, 0x20, 0x30, 0x40},
     {4, 3, 2, 1}},
    {"R8G8B8",
     Masks(kRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0),
     Le(3, {0x302010, 0x0000FF}),
     24,
     {0x30, 0x20, 0x10, 255},
     {0, 0, 255, 255}},
    {"B8G8R8",
     Masks(kRgb, 24, 0xFF, 0xFF00, 0xFF0000, 0),
     Le(3, {0x302010, 0x0000FF}),
     24,
     {0x10, 0x20, 0x30, 255},
     {255, 0, 0, 255}},
    {"R5G6B5",
     Masks(kRgb, 16, 0xF800, 0x7E0, 0x1F, 0),
     Le(2, {0x8000, 0x07E0}),
     24,
     {132, 0, 0, 255},
     {0, 255, 0, 255}},
    {"A1R5G5B5",
     Masks(kRgba, 16, 0x7C00, 0x3E0, 0x1F, 0x8000),
     Le(2, {0x8000 | 0x4000, 0x001F}),
     32,
     {132, 0, 0, 255},
     {0, 0, 255, 0}},
    {"A4R4G4B4",
     Masks(kRgba, 16, 0xF00, 0xF0, 0xF, 0xF000),
     Le(2, {0x4321, 0xF0A0}),
     32,
     {0x33, 0x22, 0x11, 0x44},
     {0, 0xAA, 0, 0xFF}},
    {"R3G3B2",
     Masks(kRgb, 8, 0xE0, 0x1C, 0x3, 0),
     {0b10101001, 0xFF},
     24,
     {182, 73, 85, 255},
     {255, 255, 255, 255}},
    // 10:10:10:2 masks read as the Direct3D SDK's loaders read them: opposite to the masks.
    {"red mask in the low ten bits reads red from the high ten",
     Masks(kRgba, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000),
     Le(4, {0x3FFu | 0x200u << 10 | 1u << 20 | 2u << 30, 0}),
     32,
     {0, 128, 255, 170},
     {0, 0, 0, 0}},
    {"red mask in the high ten bits reads red from the low ten",
     Masks(kRgba, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000),
     Le(4, {0x3FFu | 0x200u << 10 | 1u << 20 | 2u << 30, 0}),
     32,
     {255, 128, 0, 170},
     {0, 0, 0, 0}},
    {"ten-bit masks without alpha follow the same rule",
     Masks(kRgb, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0),
     Le(4, {0x3FFu, 0}),
     24,
     {0, 0, 255, 255},
     {0, 0, 0, 255}},
    {"L8", Masks(kLum, 8, 0xFF, 0, 0, 0), {0x80, 0x07}, 8, {128, 128, 128, 255}, {7, 7, 7, 255}},
    {"A8L8",
     Masks(kLum | kDdpfAlphaPixels, 16, 0xFF, 0, 0, 0xFF00),
     Le(2, {0x8040, 0xFF00}),
     32,
     {0x40, 0x40, 0x40, 0x80},
     {0, 0, 0, 255}},
    {"L16",
     Masks(kLum, 16, 0xFFFF, 0, 0, 0),
     Le(2, {0xABCD, 0x00FF}),
     8,
     {0xAB, 0xAB, 0xAB, 255},
     {0, 0, 0, 255}},
    {"L8 mask written for 32 bits",
     Masks(kLum, 8, 0xFF000000, 0xFF000000, 0xFF000000, 0),
     {0x80, 0x07},
     8,
     {128, 128, 128, 255},
     {7, 7, 7, 255}},
    // Luminance as NVIDIA's tools write it: the RGB flag and only a red mask.
    {"L8 under the RGB flag",
     Masks(kRgb, 8, 0xFF, 0, 0, 0),
     {0x80, 0x07},
     8,
     {128, 128, 128, 255},
     {7, 7, 7, 255}},
    {"L8 under the RGB and luminance flags",
     Masks(kRgb | kLum, 8, 0xFF, 0, 0, 0),
     {0x80, 0x07},
     8,
     {128, 128, 128, 255},
     {7, 7, 7, 255}},
    {"L16 under the RGB flag",
     Masks(kRgb, 16, 0xFFFF, 0, 0, 0),
     Le(2, {0xABCD, 0x00FF}),
     8,
     {0xAB, 0xAB, 0xAB, 255},
     {0, 0, 0, 255}},
    {"A8L8 under the RGB flag",
     Masks(kRgba, 16, 0xFF, 0, 0, 0xFF00),
     Le(2, {0x8040, 0xFF00}),
     32,
     {0x40, 0x40, 0x40, 0x80},
     {0, 0, 0, 255}},
    {"one mask repeated under the RGB flag",
     Masks(kRgb | kLum, 8, 0xFF, 0xFF, 0xFF, 0),
     {0x80, 0x07},
     8,
     {128, 128, 128, 255},
     {7, 7, 7, 255}},
    // Alpha-only layouts: the alpha is the picture, shown as grey.
    {"A8",
     Masks(kDdpfAlpha, 8, 0, 0, 0, 0xFF),
     {0x80, 0xFF},
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"alpha mask alone under the RGB flag",
     Masks(kRgba, 8, 0, 0, 0, 0xFF),
     {0x80, 0xFF},
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"four-bit alpha alone",
     Masks(kDdpfAlpha, 8, 0, 0, 0, 0xF0),
     {0x8F, 0xF0},
     8,
     {136, 136, 136, 255},
     {255, 255, 255, 255}},
    {"G16R16 normal",
     Masks(kRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0),
     Le(4, {0x80008000, 0x8000FFFF}),
     24,
     {128, 128, 255, 255},
     {255, 128, 128, 255}},
    {"V8U8 signed normal",
     Masks(kBump, 16, 0xFF, 0xFF00, 0, 0),
     Le(2, {0x0000, 0x817F}),
     24,
     {128, 128, 255, 255},
     {255, 0, 128, 255}},
    {"unnamed R4G4B4 masks",
     Masks(kRgb, 16, 0xF000, 0x0F00, 0x00F0, 0),
     Le(2, {0x1230, 0xF000}),
     24,
     {0x11, 0x22, 0x33, 255},
     {255, 0, 0, 255}},
    {"RGB with masks missing",
     Masks(kRgb, 24, 0, 0, 0, 0),
     Le(3, {0x302010, 0}),
     24,
     {0x30, 0x20, 0x10, 255},
     {0, 0, 0, 255}},
    // DX10 formats.
    {"R8G8B8A8_UNORM", Dxgi(28), {1, 2, 3, 4, 5, 6, 7, 8}, 32, {1, 2, 3, 4}, {5, 6, 7, 8}},
    // Premultiplied colour above its alpha is brought down to alpha before dividing.
    {"R8G8B8A8 premultiplied",
     Dxgi(28, 2),
     {64, 32, 0, 128, 9, 9, 9, 0},
     32,
     {128, 64, 0, 128},
     {0, 0, 0, 0}},
    {"premultiplied colour above alpha is clamped",
     Dxgi(28, 2),
     {200, 64, 0, 128, 255, 10, 10, 20},
     32,
     {255, 128, 0, 128},
     {255, 128, 128, 20}},
    {"B8G8R8X8_UNORM_SRGB", Dxgi(93), {1, 2, 3, 4, 5, 6, 7, 8}, 24, {3, 2, 1, 255}, {7, 6, 5, 255}},
    {"B8G8R8A8_TYPELESS", Dxgi(90), {1, 2, 3, 4, 5, 6, 7, 8}, 32, {3, 2, 1, 4}, {7, 6, 5, 8}},
    {"R10G10B10A2_UNORM",
     Dxgi(24),
     Le(4, {0x3FFu | 0x200u << 10 | 1u << 20 | 2u << 30, 0}),
     32,
     {255, 128, 0, 170},
     {0, 0, 0, 0}},
    {"B5G6R5_UNORM", Dxgi(85), Le(2, {0x8000, 0x001F}), 24, {132, 0, 0, 255}, {0, 0, 255, 255}},
    {"B4G4R4A4_UNORM", Dxgi(115), Le(2, {0x4321, 0}), 32, {0x33, 0x22, 0x11, 0x44}, {0, 0, 0, 0}},
    {"R8_SNORM", Dxgi(63), {0x81, 0x7F}, 8, {0, 0, 0, 255}, {255, 255, 255, 255}},
    {"R8G8_UNORM normal",
     Dxgi(49),
     {128, 128, 255, 128},
     24,
     {128, 128, 255, 255},
     {255, 128, 128, 255}},
    {"A8_UNORM", Dxgi(65), {0x80, 0}, 8, {128, 128, 128, 255}, {0, 0, 0, 255}},
    {"A8_UNORM premultiplied", Dxgi(65, 2), {0x80, 0}, 8, {128, 128, 128, 255}, {0, 0, 0, 255}},
    // Depth as grey, floats clamped, stencil left out.
    {"D16_UNORM", Dxgi(55), Le(2, {0xFFFF, 0x8000}), 8, {255, 255, 255, 255}, {128, 128, 128, 255}},
    {"D24_UNORM_S8_UINT ignores stencil",
     Dxgi(45),
     Le(4, {0xFF800000, 0x00FFFFFF}),
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"R24_UNORM_X8_TYPELESS",
     Dxgi(46),
     Le(4, {0x00400000, 0}),
     8,
     {64, 64, 64, 255},
     {0, 0, 0, 255}},
    {"D32_FLOAT clamps",
     Dxgi(40),
     Floats({0.25f, 2.0f}),
     8,
     {64, 64, 64, 255},
     {255, 255, 255, 255}},
    {"D32_FLOAT_S8X24_UINT skips stencil and padding",
     Dxgi(20),
     Floats({0.5f, std::bit_cast<float>(0xFFu), -1.0f, std::bit_cast<float>(0xFFu)}),
     8,
     {128, 128, 128, 255},
     {0, 0, 0, 255}},
    {"D3DFMT_D16",
     D3dFormat(80),
     Le(2, {0x8000, 0xFFFF}),
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"D3DFMT_D24S8 keeps depth in the top bits",
     D3dFormat(75),
     Le(4, {0x800000FF, 0xFFFFFF00}),
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"D3DFMT_D32F_LOCKABLE",
     D3dFormat(82),
     Floats({0.5f, -3.0f}),
     8,
     {128, 128, 128, 255},
     {0, 0, 0, 255}},
    // Pairs of pixels sharing two channels: the second pixel differs only in its own one.
    {"R8G8_B8G8 by FourCC",
     ByFourCc('R', 'G', 'B', 'G'),
     {200, 10, 50, 250},
     24,
     {200, 10, 50, 255},
     {200, 250, 50, 255}},
    {"G8R8_G8B8 by FourCC",
     ByFourCc('G', 'R', 'G', 'B'),
     {10, 200, 250, 50},
     24,
     {200, 10, 50, 255},
     {200, 250, 50, 255}},
    {"R8G8_B8G8_UNORM", Dxgi(68), {200, 10, 50, 250}, 24, {200, 10, 50, 255}, {200, 250, 50, 255}},
    {"G8R8_G8B8_UNORM", Dxgi(69), {10, 200, 250, 50}, 24, {200, 10, 50, 255}, {200, 250, 50, 255}},
    // BT.601 limited range: Y 81, U 90, V 240 is pure red; Y 145 with the same chroma is
    // R 1.164*129 + 1.596*112 (clamped), G 1.164*129 + 0.391*38 - 0.813*112 = 74.5,
    // B 1.164*129 - 2.018*38 = 73.5, both rounded down in steps of 1/256.
    {"YUY2 by FourCC",
     ByFourCc('Y', 'U', 'Y', '2'),
     {81, 90, 145, 240},
     24,
     {255, 0, 0, 255},
     {255, 74, 74, 255}},
    {"UYVY by FourCC",
     ByFourCc('U', 'Y', 'V', 'Y'),
     {90, 81, 240, 145},
     24,
     {255, 0, 0, 255},
     {255, 74, 74, 255}},
    {"YUY2", Dxgi(107), {81, 90, 145, 240}, 24, {255, 0, 0, 255}, {255, 74, 74, 255}},
    {"NV12 luma row then chroma row",
     Dxgi(103),
     {81, 145, 90, 240},
     24,
     {255, 0, 0, 255},
     {255, 74, 74, 255}},
    {"YUY2 limited range ends",
     ByFourCc('Y', 'U', 'Y', '2'),
     {16, 128, 235, 128},
     24,
     {0, 0, 0, 255},
     {255, 255, 255, 255}},
    // 4-bit palettes: entry k is (16k, 255 - 16k, k, 255); the left pixel's index is high.
    {"P4",
     Palette4Header(kDdpfPaletteIndexed4, 4, 0),
     Palette4Payload({0x2F}),
     24,
     {32, 223, 2, 255},
     {240, 15, 15, 255}},
    {"A4P4 index in the low nibble",
     Palette4Header(kDdpfPaletteIndexed4 | kDdpfAlphaPixels, 8, 0xF0),
     Palette4Payload({0x82, 0xFF}),
     32,
     {32, 223, 2, 136},
     {240, 15, 15, 255}},
    // Signed bump maps: U and V (and W) over 0…255 with 0 at 128.
    {"CxV8U8 rebuilds Z like V8U8",
     D3dFormat(117),
     Le(2, {0x0000, 0x817F}),
     24,
     {128, 128, 255, 255},
     {255, 0, 128, 255}},
    {"L6V5U5 keeps unsigned luminance in blue",
     Masks(kBumpLum, 16, 0x1F, 0x3E0, 0xFC00, 0),
     Le(2, {0x0Fu | 0x11u << 5 | 0x3Fu << 10, 0x20u << 10}),
     24,
     {255, 0, 255, 255},
     {128, 128, 130, 255}},
    {"D3DFMT_L6V5U5",
     D3dFormat(61),
     Le(2, {0x0Fu | 0x11u << 5 | 0x3Fu << 10, 0x20u << 10}),
     24,
     {255, 0, 255, 255},
     {128, 128, 130, 255}},
    {"X8L8V8U8",
     Masks(kBumpLum, 32, 0xFF, 0xFF00, 0xFF0000, 0),
     Le(4, {0x1280817F, 0}),
     24,
     {255, 0, 128, 255},
     {128, 128, 0, 255}},
    {"A2W10V10U10 keeps alpha unsigned",
     Masks(kBump | kDdpfAlphaPixels, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000),
     Le(4, {0x1FFu | 0x201u << 10 | 3u << 30, 1u << 30}),
     32,
     {255, 0, 128, 255},
     {128, 128, 128, 85}},
    {"D3DFMT_A2W10V10U10",
     D3dFormat(67),
     Le(4, {0x1FFu | 0x201u << 10 | 3u << 30, 1u << 30}),
     32,
     {255, 0, 128, 255},
     {128, 128, 128, 85}},
    {"D3DFMT_V16U16",
     D3dFormat(64),
     Le(4, {0x80017FFF, 0}),
     24,
     {255, 0, 128, 255},
     {128, 128, 255, 255}},
    {"D3DFMT_Q8W8V8U8",
     D3dFormat(63),
     Le(4, {0x817F0000, 0}),
     32,
     {128, 128, 255, 0},
     {128, 128, 128, 128}},
    {"R16_UNORM",
     Dxgi(56),
     Le(2, {0xFF00, 0x1234}),
     8,
     {255, 255, 255, 255},
     {0x12, 0x12, 0x12, 255}},
    {"R16_FLOAT",
     Dxgi(54),
     Le(2, {kHalfHalf, kHalfTwo}),
     8,
     {128, 128, 128, 255},
     {255, 255, 255, 255}},
    {"R16G16B16A16_FLOAT clamps",
     Dxgi(10),
     Le(2, {kHalfTwo, kHalfMinusOne, kHalfQuarter, kHalfOne, 0, 0, 0, 0}),
     32,
     {255, 0, 64, 255},
     {0, 0, 0, 0}},
    {"R16G16B16A16_UNORM",
     Dxgi(11),
     Le(2, {0x1234, 0xFFFF, 0, 0x8000, 0, 0, 0, 0}),
     32,
     {0x12, 255, 0, 128},
     {0, 0, 0, 0}},
    {"R32_FLOAT", Dxgi(41), Floats({0.5f, 7.0f}), 8, {128, 128, 128, 255}, {255, 255, 255, 255}},
    {"R32G32B32A32_FLOAT NaN is black",
     Dxgi(2),
     Floats({std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.25f, 1.0f, 0, 0, 0, 0}),
     32,
     {0, 255, 64, 255},
     {0, 0, 0, 0}},
    {"R11G11B10_FLOAT",
     Dxgi(26),
     Le(4, {0x3C0u | 0x1E0u << 22, 0}),
     24,
     {255, 0, 255, 255},
     {0, 0, 0, 255}},
    {"R9G9B9E5_SHAREDEXP",
     Dxgi(67),
     Le(4, {256u | 128u << 9 | 16u << 27, 0}),
     24,
     {255, 128, 0, 255},
     {0, 0, 0, 255}},
    // Direct3D 9 format numbers in the FourCC field.
    {"D3DFMT_A16B16G16R16F",
     D3dFormat(113),
     Le(2, {kHalfTwo, kHalfMinusOne, kHalfQuarter, kHalfOne, 0, 0, 0, 0}),
     32,
     {255, 0, 64, 255},
     {0, 0, 0, 0}},
    {"D3DFMT_R16F", D3dFormat(111), Le(2, {kHalfHalf, 0}), 8, {128, 128, 128, 255}, {0, 0, 0, 255}},
    {"D3DFMT_G32R32F normal",
     D3dFormat(115),
     Floats({0.5f, 0.5f, 1.0f, 0.5f}),
     24,
     {128, 128, 255, 255},
     {255, 128, 128, 255}},
};

// Runs DecodeExactly once for each entry of kCases.
class PixelFormats : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelFormats, DecodeExactly) {
  const PixelCase& c = GetParam();
  // Header and payload are joined into a complete file and decoded through the same path as real
  // files.
  const dds::DecodedDds decoded = testing::DecodeDdsString(testing::DdsFile(c.header, c.payload));
  ASSERT_TRUE(decoded.image) << decoded.error.message;
  // ASSERT rather than EXPECT, because the pixel comparison means nothing once the depth is wrong.
  ASSERT_EQ(Bpp(decoded.image), c.bpp);
  if (c.bpp == 8) {
    // 8-bit results must be FreeImage greyscale (FIC_MINISBLACK), which is why the 8-bit
    // expectations are written as (v, v, v, 255).
    EXPECT_EQ(FreeImage_GetColorType(decoded.image.get()), FIC_MINISBLACK);
  }
  // ToRgba brings every depth to four bytes per pixel, so one comparison serves 8, 24 and 32 bits.
  const testing::RgbaImage rgba = testing::ToRgba(decoded.image.get());
  for (int x = 0; x < 2; ++x) {
    const uint8_t* p = rgba.Pixel(x, 0);
    // Pixel 0 is compared with first and pixel 1 with second. The bytes widen to int so a mismatch
    // prints as numbers.
    EXPECT_EQ((Quad{p[0], p[1], p[2], p[3]}), x == 0 ? c.first : c.second) << "pixel " << x;
  }
}

// Test names may hold only letters, digits and underscores, so every other character is dropped:
// "L8 under the RGB flag" becomes "L8undertheRGBflag".
INSTANTIATE_TEST_SUITE_P(Layouts, PixelFormats, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* s = info.param.name; *s; ++s) {
    // The cast keeps negative char values away from std::isalnum, whose behaviour is undefined for
    // them.
    if (std::isalnum(static_cast<unsigned char>(*s))) name += *s;
  }
  return name;
});

// Palette entries are red, green, blue, alpha. Alpha that is 0 (the old flags byte) or 255
// for every used colour means an opaque picture.
TEST(PaletteFormat, AlphaOnlyWhenThePaletteHasSome) {
  // A 1024-byte palette, 256 entries of 4 bytes, placed before the indices. Entries that are not
  // set stay all zero.
  std::vector<uint8_t> palette(1024, 0);
  // Entries 0 and 1 carry alpha 0 and entry 2 carries alpha 128, so only pictures that use entry 2
  // have real alpha.
  const uint8_t entries[3][4] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 128}};
  for (int k = 0; k < 3; ++k) std::copy_n(entries[k], 4, palette.begin() + 4 * k);
  // 8-bit indexed layout with no masks. The 2x1 picture needs one index byte per pixel after the
  // palette.
  DdsHeaderFields h = Masks(kDdpfPaletteIndexed8, 8, 0, 0, 0, 0);
  struct {
    std::vector<uint8_t> indices;
    unsigned bpp;
    Quad second;
  } cases[] = {{{0, 1}, 24, {40, 50, 60, 255}}, {{0, 2}, 32, {70, 80, 90, 128}}};
  for (const auto& c : cases) {
    // Each case appends its two index bytes to a fresh copy of the palette.
    std::vector<uint8_t> payload = palette;
    payload.insert(payload.end(), c.indices.begin(), c.indices.end());
    const dds::DecodedDds decoded = testing::DecodeDdsString(testing::DdsFile(h, payload));
    ASSERT_TRUE(decoded.image) << decoded.error.message;
    EXPECT_EQ(Bpp(decoded.image), c.bpp);
    const testing::RgbaImage rgba = testing::ToRgba(decoded.image.get());
    // Only pixel 1 is checked, since it is the pixel whose entry differs between the two cases.
    const uint8_t* p = rgba.Pixel(1, 0);
    EXPECT_EQ((Quad{p[0], p[1], p[2], p[3]}), c.second);
  }
}

// Odd sizes: the last pixel of a row takes the first half of its pair, and NV12's chroma
// rows each cover two rows of luma (the last one alone).
TEST(SharedChannels, OddSizesKeepEveryPixelWithItsOwnChroma) {
  // grey is the result expected for luma 81 with neutral chroma 128, 128. red is luma 81 with U 90
  // and V 240, as in the YUY2 cases above.
  const Quad red = {255, 0, 0, 255}, grey = {76, 76, 76, 255}, black = {0, 0, 0, 255};
  // Three luma rows of four bytes, the fourth byte 0 and not part of the picture, then two chroma
  // rows of four bytes. Chroma row 0 (90 240 | 128 128) serves luma rows 0 and 1, and chroma row 1
  // (128 128 | 90 240) serves row 2. Each U, V pair covers two columns, and column 2 takes the
  // second pair alone.
  const std::vector<uint8_t> nv12 = {81, 81, 81, 0,   81,  81,  81,  0,   81, 81,
                                     81, 0,  90, 240, 128, 128, 128, 128, 90, 240};
  // YUY2 3x1 holds two macropixels. 81 90 145 240 gives red and (255, 74, 74); in 16 128 235 128,
  // the third pixel takes Y 16 with neutral chroma, which is black, and Y 235 goes unused.
  const struct {
    const char* name;
    DdsHeaderFields header;
    std::vector<uint8_t> payload;
    std::vector<std::vector<Quad>> rows;
  } cases[] = {
      {"YUY2 3x1",
       testing::FourCcHeader(3, 1, dds_writer::FourCc('Y', 'U', 'Y', '2')),
       {81, 90, 145, 240, 16, 128, 235, 128},
       {{red, {255, 74, 74, 255}, black}}},
      {"NV12 3x3",
       testing::Dx10Header(3, 3, 103),
       nv12,
       {{red, red, grey}, {red, red, grey}, {grey, grey, red}}},
  };
  for (const auto& c : cases) {
    const dds::DecodedDds decoded = testing::DecodeDdsString(testing::DdsFile(c.header, c.payload));
    // ASSERT leaves the case before ToRgba could be handed a null image.
    ASSERT_TRUE(decoded.image) << c.name << ": " << decoded.error.message;
    const testing::RgbaImage rgba = testing::ToRgba(decoded.image.get());
    // Every listed position is compared, so a shifted row or a chroma pair applied to the wrong
    // column is reported with its x,y.
    for (size_t y = 0; y < c.rows.size(); ++y) {
      for (size_t x = 0; x < c.rows[y].size(); ++x) {
        const uint8_t* p = rgba.Pixel(static_cast<int>(x), static_cast<int>(y));
        EXPECT_EQ((Quad{p[0], p[1], p[2], p[3]}), c.rows[y][x]) << c.name << " " << x << "," << y;
      }
    }
  }
}

// B8G8R8A8 rows are copied as they are; without an alpha mask the fourth byte is padding,
// whatever it holds, and alpha is 255.
TEST(MaskRows, BitmapOrderRowsAreCopiedAndPaddingBecomesOpaque) {
  // Two pixels of four bytes. Read little-endian they are 0x40302010 and 0x00030201: red 0x30 and
  // 3, green 0x20 and 2, blue 0x10 and 1, with 0x40 and 0 in the top byte.
  const uint8_t row[] = {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 0};
  // With the alpha mask the top byte is alpha. With mask 0 it is padding, and the second pixel's 0
  // there must still come out as 255.
  for (const uint32_t alpha_mask : {0xFF000000u, 0u}) {
    // The PixelFormat is filled by hand, with only its width and masks set, so the row decoder is
    // tested without header parsing.
    dds::PixelFormat format;
    format.bits_per_pixel = 32;
    const uint32_t masks[] = {0xFF0000, 0xFF00, 0xFF, alpha_mask};
    std::copy(std::begin(masks), std::end(masks), format.masks);
    dds::Rgba8 out[2];
    // Decode reads two pixels from row and writes two Rgba8 values into out.
    dds::MaskRowDecoder(format).Decode(row, 2, out);
    // Expected alpha: 0x40 and 0 from the file when the byte is masked, 255 for both when it is
    // padding.
    const uint8_t a0 = alpha_mask ? 0x40 : 255, a1 = alpha_mask ? 0 : 255;
    EXPECT_EQ(std::make_tuple(out[0].r, out[0].g, out[0].b, out[0].a),
              std::make_tuple(0x30, 0x20, 0x10, a0));
    EXPECT_EQ(std::make_tuple(out[1].r, out[1].g, out[1].b, out[1].a),
              std::make_tuple(3, 2, 1, a1));
  }
}

}  // namespace
}  // namespace tavrosine
