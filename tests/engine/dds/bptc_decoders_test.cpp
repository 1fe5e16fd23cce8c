// The table-driven BC6H and BC7 decoders against the first, field-by-field ones: every mode
// (random blocks reach every partition, rotation, index selection and p-bit), and every
// block of the real textures in the shared corpus and the benchmark set.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/dds/block_decoders.h"
#include "engine/dds/reference/reference_bptc.h"

namespace tavrosine {
namespace {

namespace fs = std::filesystem;
using Block = std::array<uint8_t, 16>;

// A block whose other bits are random and whose first bits are `mode_bits`, `mode_width`
// bits wide.
Block RandomBlock(std::mt19937& random, unsigned mode_bits, int mode_width) {
  Block block;
  for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());
  const unsigned mask = (1u << mode_width) - 1;
  block[0] = static_cast<uint8_t>((block[0] & ~mask) | mode_bits);
  return block;
}

// The first block whose pixels differ, as text; "" when all agree.
template <typename Fast, typename Reference>
std::string FirstDifference(const std::vector<Block>& blocks, Fast fast, Reference reference) {
  for (size_t n = 0; n < blocks.size(); ++n) {
    dds::Rgba8 ours[16], theirs[16];
    fast(blocks[n].data(), ours);
    reference(blocks[n].data(), theirs);
    if (std::memcmp(ours, theirs, sizeof ours) != 0) {
      std::string text = "block " + std::to_string(n) + ":";
      for (const uint8_t byte : blocks[n]) text += " " + std::to_string(byte);
      return text;
    }
  }
  return "";
}

TEST(BptcDecoders, Bc7MatchesTheReferenceInEveryMode) {
  std::mt19937 random(7);
  for (int mode = 0; mode <= 8; ++mode) {  // 8: no mode bit, reserved
    std::vector<Block> blocks;
    for (int n = 0; n < 4000; ++n) {
      blocks.push_back(mode == 8 ? RandomBlock(random, 0, 8)
                                 : RandomBlock(random, 1u << mode, mode + 1));
    }
    EXPECT_EQ(FirstDifference(blocks, dds::DecodeBc7Block, dds::reference::DecodeBc7Block), "")
        << "mode " << mode;
  }
}

TEST(BptcDecoders, Bc6hMatchesTheReferenceInEveryModeSignedOrNotUnderEveryCurve) {
  // The fourteen modes' first bits, then the reserved ones.
  const unsigned kModeBits[] = {0, 1, 2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15, 19, 23, 27, 31};
  const dds::ToneCurve curves[] = {dds::ToneCurve(), dds::ToneCurve(2.5f, false),
                                   dds::ToneCurve(-1.0f, true)};
  std::mt19937 random(6);
  for (const unsigned bits : kModeBits) {
    std::vector<Block> blocks;
    for (int n = 0; n < 1000; ++n) blocks.push_back(RandomBlock(random, bits, bits < 2 ? 2 : 5));
    for (const bool is_signed : {false, true}) {
      for (const dds::ToneCurve& curve : curves) {
        EXPECT_EQ(FirstDifference(
                      blocks,
                      [&](const uint8_t* b, dds::Rgba8* o) {
                        dds::DecodeBc6hBlock(b, o, is_signed, curve);
                      },
                      [&](const uint8_t* b, dds::Rgba8* o) {
                        dds::reference::DecodeBc6hBlock(b, o, is_signed, curve);
                      }),
                  "")
            << "mode bits " << bits << (is_signed ? ", signed" : ", unsigned");
      }
    }
  }
}

TEST(BptcDecoders, RealTexturesMatchTheReferenceBlockForBlock) {
  const fs::path folders[] = {fs::path(TAVROSINE_CORPUS_DIR),
                              fs::path(TAVROSINE_CORPUS_DIR) / "../../bench-textures"};
  int files = 0;
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
      // DX10 header: the DXGI format at byte 128, the blocks of every level from byte 148.
      if (file.size() <= 148 || std::memcmp(file.data() + 84, "DX10", 4) != 0) continue;
      const uint32_t dxgi = file[128];
      if (dxgi < 94 || dxgi > 99) continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      std::vector<Block> blocks((file.size() - 148) / 16);
      std::memcpy(blocks.data(), file.data() + 148, blocks.size() * 16);
      const dds::ToneCurve curve;
      const bool is_signed = dxgi == 96;
      const std::string difference =
          dxgi >= 97 ? FirstDifference(blocks, dds::DecodeBc7Block, dds::reference::DecodeBc7Block)
                     : FirstDifference(
                           blocks,
                           [&](const uint8_t* b, dds::Rgba8* o) {
                             dds::DecodeBc6hBlock(b, o, is_signed, curve);
                           },
                           [&](const uint8_t* b, dds::Rgba8* o) {
                             dds::reference::DecodeBc6hBlock(b, o, is_signed, curve);
                           });
      EXPECT_EQ(difference, "");
    }
  }
  if (files == 0) GTEST_SKIP() << "no BC6H or BC7 textures beside the project";
}

}  // namespace
}  // namespace tavrosine
