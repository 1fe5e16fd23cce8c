// ASTC in DDS: the DX10 codes and the FourCCs tools write, decoded through the reference codec.
// Constant-colour blocks, whose pixels the format fixes exactly, check the plumbing bit for
// bit; blocks made by the astcenc command check real encodings against their source picture.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dds_writer/dds_header_writer.h"
#include "dds_writer/test_picture.h"
#include "support/dds_bytes.h"
#include "support/dds_fixtures.h"
#include "support/rgba_compare.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using Quad = std::array<int, 4>;
using dds_writer::FourCc;
using testing::DdsHeaderFields;

// A block of one colour for the whole block (the void extent with no extent given): LDR
// colours are UNORM16, HDR colours half floats.
std::vector<uint8_t> ConstantBlock(bool hdr, std::array<uint16_t, 4> rgba) {
  std::vector<uint8_t> block = {
      0xFC, static_cast<uint8_t>(hdr ? 0xFF : 0xFD), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  for (uint16_t v : rgba)
    block.insert(block.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
  return block;
}
std::vector<uint8_t> Ldr(int r, int g, int b, int a) {
  // 8-bit values widened as the format widens them for UNORM16: v * 257.
  return ConstantBlock(false, {static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                               static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)});
}
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

constexpr uint16_t kHalfTwo = 0x4000, kHalfHalf = 0x3800, kHalfQuarter = 0x3400, kHalfOne = 0x3C00;

DdsHeaderFields Dxgi(uint32_t width, uint32_t height, uint32_t code, uint32_t alpha_mode = 0) {
  DdsHeaderFields h = testing::Dx10Header(width, height, code);
  h.misc_flags2 = alpha_mode;
  return h;
}
DdsHeaderFields Tagged(uint32_t width, uint32_t height, const char* tag) {
  return testing::FourCcHeader(width, height, FourCc(tag[0], tag[1], tag[2], tag[3]));
}

struct ConstantCase {
  const char* name;
  DdsHeaderFields header;
  std::vector<uint8_t> blocks;
  // Pixels checked, as (x, y, expected RGBA).
  std::vector<std::pair<std::pair<int, int>, Quad>> pixels;
};

TEST(Astc, ConstantBlocksDecodeExactlyAtEveryBlockSize) {
  const Quad orange = {255, 128, 0, 255}, teal = {0, 128, 128, 64};
  const ConstantCase cases[] = {
      {"ASTC_4X4_UNORM",
       Dxgi(4, 4, 134),
       Ldr(255, 128, 0, 255),
       {{{0, 0}, orange}, {{3, 3}, orange}}},
      {"ASTC_4X4_TYPELESS", Dxgi(1, 1, 133), Ldr(255, 128, 0, 255), {{{0, 0}, orange}}},
      {"ASTC_4X4_UNORM_SRGB", Dxgi(4, 4, 135), Ldr(255, 128, 0, 255), {{{2, 1}, orange}}},
      // Two blocks across a picture narrower and shorter than they are: no shear, no crop.
      {"ASTC_6X5_UNORM over 7x4",
       Dxgi(7, 4, 146),
       Concat({Ldr(255, 128, 0, 255), Ldr(0, 128, 128, 64)}),
       {{{5, 3}, orange}, {{6, 0}, teal}, {{6, 3}, teal}}},
      {"ASTC_12X12_UNORM_SRGB over 13x13",
       Dxgi(13, 13, 187),
       Concat({Ldr(255, 128, 0, 255), Ldr(0, 128, 128, 64), Ldr(0, 128, 128, 64),
               Ldr(255, 128, 0, 255)}),
       {{{11, 11}, orange}, {{12, 0}, teal}, {{0, 12}, teal}, {{12, 12}, orange}}},
      // HDR colours are clamped to 0…1 like BC6H: 2.0 is white, 0.5 and 0.25 scale.
      {"HDR block in ASTC_8X8_UNORM",
       Dxgi(8, 8, 162),
       ConstantBlock(true, {kHalfTwo, kHalfHalf, kHalfQuarter, kHalfOne}),
       {{{7, 7}, {255, 128, 64, 255}}}},
      // Premultiplied alpha mode: colour 64 under alpha 128 is 128.
      {"premultiplied ASTC_5X5_UNORM",
       Dxgi(5, 5, 142, 2),
       Ldr(64, 0, 128, 128),
       {{{4, 4}, {128, 0, 255, 128}}}},
      // The FourCCs tools write: 'A', 'S', then width and height, 10 and 12 as A and C or as
      // the characters after '9'.
      {"FourCC AS44", Tagged(4, 4, "AS44"), Ldr(255, 128, 0, 255), {{{3, 3}, orange}}},
      {"FourCC AS85", Tagged(8, 5, "AS85"), Ldr(0, 128, 128, 64), {{{7, 4}, teal}}},
      {"FourCC ASA5", Tagged(10, 5, "ASA5"), Ldr(0, 128, 128, 64), {{{9, 4}, teal}}},
      {"FourCC AS:5", Tagged(10, 5, "AS:5"), Ldr(0, 128, 128, 64), {{{9, 4}, teal}}},
      {"FourCC ASCA", Tagged(12, 10, "ASCA"), Ldr(255, 128, 0, 255), {{{11, 9}, orange}}},
      {"FourCC AS<<", Tagged(12, 12, "AS<<"), Ldr(255, 128, 0, 255), {{{11, 11}, orange}}},
  };
  for (const ConstantCase& c : cases) {
    SCOPED_TRACE(c.name);
    const dds::DecodedDds decoded = testing::DecodeDdsString(testing::DdsFile(c.header, c.blocks));
    ASSERT_TRUE(decoded.image) << decoded.error.message;
    EXPECT_EQ(Bpp(decoded.image), 32u);
    const testing::RgbaImage rgba = testing::ToRgba(decoded.image.get());
    for (const auto& [at, expected] : c.pixels) {
      const uint8_t* p = rgba.Pixel(at.first, at.second);
      EXPECT_EQ((Quad{p[0], p[1], p[2], p[3]}), expected) << at.first << "," << at.second;
    }
  }
}

// A JPEG keeps no alpha: the decoder then writes the colour alone, the same colour.
TEST(Astc, ColorOnlyDecodeKeepsTheColor) {
  // 6x5 blocks over 6x6 pixels: the second block covers the last row alone.
  const std::string file =
      testing::DdsFile(Dxgi(6, 6, 146), Concat({Ldr(0, 128, 128, 64), Ldr(255, 128, 0, 255)}));
  const dds::DecodedDds decoded = dds::DecodeDds(testing::AsBytes(file), {.color_only = true});
  ASSERT_TRUE(decoded.image) << decoded.error.message;
  EXPECT_EQ(Bpp(decoded.image), 24u);
  EXPECT_TRUE(decoded.dropped_alpha);
  const testing::RgbaImage rgba = testing::ToRgba(decoded.image.get());
  const uint8_t* top = rgba.Pixel(0, 0);
  const uint8_t* bottom = rgba.Pixel(5, 5);
  EXPECT_EQ((Quad{top[0], top[1], top[2], top[3]}), (Quad{0, 128, 128, 255}));
  EXPECT_EQ((Quad{bottom[0], bottom[1], bottom[2], bottom[3]}), (Quad{255, 128, 0, 255}));
}

// An uncompressed 32-bit TGA, top row first, as the astcenc command reads it.
std::string Tga(const testing::RgbaImage& image) {
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(image.width & 0xFF), out[13] = static_cast<char>(image.width >> 8);
  out[14] = static_cast<char>(image.height & 0xFF), out[15] = static_cast<char>(image.height >> 8);
  out[16] = 32;
  out[17] = 0x28;  // 8 bits of alpha, origin at the top left
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    out += {static_cast<char>(image.rgba[i + 2]), static_cast<char>(image.rgba[i + 1]),
            static_cast<char>(image.rgba[i]), static_cast<char>(image.rgba[i + 3])};
  }
  return out;
}

struct EncoderCase {
  const char* profile;  // the command's option
  const char* blocks;   // its block size argument
  uint32_t dxgi_format;
  double min_psnr;
};

// Real encodings of a photograph-like picture with alpha at a size that is no multiple of the
// blocks, compared with the picture itself (a decoder that misplaces blocks or swaps channels
// falls far below these figures) and with the command's own decode of the same blocks.
TEST(Astc, BlocksFromTheAstcencCommandMatchTheirSource) {
  const std::string astcenc = "/usr/bin/astcenc";
  if (!std::filesystem::exists(astcenc)) {
    GTEST_FAIL() << astcenc << " is missing: scripts/setup.sh installs Debian's astcenc";
  }
  const testing::RgbaImage source = dds_writer::MakeTestPicture(37, 23, 8, /*alpha=*/true);
  testing::TempDir dir;
  const std::string tga = dir.Write("source.tga", Tga(source));
  const EncoderCase cases[] = {{"-cl", "4x4", 134, 30},
                               {"-cl", "6x5", 146, 27},
                               {"-cs", "8x8", 163, 23},
                               {"-cl", "12x12", 186, 21}};
  for (const EncoderCase& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + c.blocks);
    const std::string out = (dir.path() / "out.astc").string();
    const testing::ProgramResult run = testing::RunProgram(
        astcenc, {c.profile, tga, out, c.blocks, "-medium", "-silent"}, dir.Folder());
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::string astc = testing::ReadFileBytes(out);
    ASSERT_GT(astc.size(), 16u);  // a 16-byte header of its own, then the blocks
    const std::vector<uint8_t> blocks(astc.begin() + 16, astc.end());
    const dds::DecodedDds decoded = testing::DecodeDdsString(
        testing::DdsFile(testing::Dx10Header(37, 23, c.dxgi_format), blocks));
    ASSERT_TRUE(decoded.image) << decoded.error.message;
    const testing::RgbaImage ours = testing::ToRgba(decoded.image.get());
    const testing::ImageDifference diff = testing::Compare(ours, source);
    ASSERT_TRUE(diff.same_size);
    EXPECT_GE(diff.psnr, c.min_psnr);
    // The command's own decode of the same blocks, in the same profile, pixel for pixel.
    const std::string back = (dir.path() / "back.png").string();
    const std::string decode = std::string("-d") + c.profile[2];
    const testing::ProgramResult run2 =
        testing::RunProgram(astcenc, {decode, out, back, "-silent"}, dir.Folder());
    ASSERT_EQ(run2.exit_code, 0) << run2.out << run2.err;
    const testing::ImageDifference same =
        testing::Compare(ours, testing::LoadReferencePicture(back));
    ASSERT_TRUE(same.same_size);
    EXPECT_EQ(same.max_error, 0) << same.first_mismatch;
  }
}

}  // namespace
}  // namespace tavrosine
