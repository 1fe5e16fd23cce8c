// BC7: one to three subsets per block, eight modes with different endpoint precision,
// optional separate alpha indices and channel rotation. One table of modes drives one
// decoder: per block it reads the endpoints and builds the palettes; per pixel it looks
// two entries up, the same way in every mode.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/dds/block_decoders.h"
#include "engine/dds/bptc_tables.h"
#include "engine/dds/byte_order.h"

namespace tavrosine::dds {
namespace {

struct Bc7Mode {
  uint8_t subsets;
  uint8_t partition_bits;
  uint8_t rotation_bits;
  uint8_t index_selection_bits;
  uint8_t color_bits;
  uint8_t alpha_bits;
  uint8_t endpoint_pbits;  // one p-bit per endpoint
  uint8_t shared_pbits;    // one p-bit per subset
  uint8_t index_bits;
  uint8_t index2_bits;  // modes 4 and 5: alpha (or, swapped, colour) has its own indices
};

constexpr Bc7Mode kModes[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0}, {3, 6, 0, 0, 5, 0, 0, 0, 2, 0},
    {2, 6, 0, 0, 7, 0, 1, 0, 2, 0}, {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0},
};

constexpr const uint8_t* kWeights[5] = {nullptr, nullptr, kBptcWeights2, kBptcWeights3,
                                        kBptcWeights4};

__extension__ using Bits128 = unsigned __int128;

// Takes fields off the low end of the block's bits.
struct FieldReader {
  Bits128 rest;
  uint32_t Take(int count) {
    const uint32_t value = static_cast<uint32_t>(rest) & ((1u << count) - 1);
    rest >>= count;
    return value;
  }
};

// Widens a value of `bits` bits to 8 by repeating its top bits below it.
inline uint32_t Widen(uint32_t value, int bits) {
  const uint32_t shifted = value << (8 - bits);
  return (shifted | shifted >> bits) & 0xFF;
}

// Two palette entries at a time, four channels each, in 16-bit lanes: the compiler's vector
// extensions (SIMD where the target has it, plain code where not). No lane overflows:
// 64 * 255 + 32 < 2^16.
using Lanes16 = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));

// The weights of entries k and k + 1 in the lanes of each, for 2-, 3- and 4-bit indices.
template <int kBits>
constexpr std::array<Lanes16, (1 << kBits) / 2> PairWeights(const uint8_t* weights) {
  std::array<Lanes16, (1 << kBits) / 2> pairs{};
  for (int k = 0; k < (1 << kBits); k += 2) {
    const uint16_t w0 = weights[k], w1 = weights[k + 1];
    pairs[static_cast<size_t>(k / 2)] = Lanes16{w0, w0, w0, w0, w1, w1, w1, w1};
  }
  return pairs;
}
constexpr auto kPairWeights2 = PairWeights<2>(kBptcWeights2);
constexpr auto kPairWeights3 = PairWeights<3>(kBptcWeights3);
constexpr auto kPairWeights4 = PairWeights<4>(kBptcWeights4);
constexpr const Lanes16* kPairWeights[5] = {nullptr, nullptr, kPairWeights2.data(),
                                            kPairWeights3.data(), kPairWeights4.data()};

// The endpoint's blue, green, red and alpha, twice: the layout of two packed pixels.
inline Lanes16 Twice(const uint32_t e[4]) {
  const auto b = static_cast<uint16_t>(e[2]), g = static_cast<uint16_t>(e[1]),
             r = static_cast<uint16_t>(e[0]), a = static_cast<uint16_t>(e[3]);
  return Lanes16{b, g, r, a, b, g, r, a};
}

// The 2^bits entries between the two endpoints, as packed pixels.
inline void SubsetPalette(const uint32_t e0[4], const uint32_t e1[4], int bits, uint32_t* palette) {
  const Lanes16 a = Twice(e0), b = Twice(e1);
  const Lanes16* weights = kPairWeights[bits];
  for (int pair = 0; pair < (1 << bits) / 2; ++pair) {
    const Lanes16 w = weights[pair];
    const Lanes16 mixed = ((64 - w) * a + w * b + 32) >> 6;
    const Bytes8 bytes = __builtin_convertvector(mixed, Bytes8);
    std::memcpy(palette + 2 * pair, &bytes, sizeof bytes);
  }
}

// The index stream of the block from `start` with every anchor's top bit put back.
inline uint64_t FixedWidthIndices(const uint8_t* block, int start, int bits, int subsets,
                                  int partition) {
  const uint64_t low = Le64(block), high = Le64(block + 8);
  uint64_t stream = start < 64 ? low >> start | high << (64 - start) : high >> (start - 64);
  stream = InsertZeroBit(stream, bits - 1);
  if (subsets == 2) {
    stream = InsertZeroBit(stream, kBptcAnchor2[partition] * bits + bits - 1);
  } else if (subsets == 3) {
    const auto [first, second] =
        std::minmax(kBptcAnchor3Second[partition], kBptcAnchor3Third[partition]);
    stream = InsertZeroBit(stream, first * bits + bits - 1);
    stream = InsertZeroBit(stream, second * bits + bits - 1);
  }
  return stream;
}

// Where in a packed pixel the channel lies that a rotation swaps with alpha (0: none,
// 1: red, 2: green, 3: blue).
constexpr uint32_t kRotatedShift[4] = {24, 16, 8, 0};

// Each mode is an instance of one decoder, so that its field widths and loop counts are
// constants of the table.
template <int kMode>
void DecodeMode(const uint8_t* block, Rgba8* out) {
  constexpr Bc7Mode mode = kModes[kMode];
  FieldReader bits{static_cast<Bits128>(Le64(block + 8)) << 64 | Le64(block)};
  bits.Take(kMode + 1);
  const int partition = static_cast<int>(bits.Take(mode.partition_bits));
  const int rotation = static_cast<int>(bits.Take(mode.rotation_bits));
  const bool swap_indices = bits.Take(mode.index_selection_bits) != 0;
  constexpr int subsets = mode.subsets;
  constexpr int ends = subsets * 2;

  uint32_t endpoints[6][4];  // red, green, blue, alpha
#pragma GCC unroll 6
  for (int channel = 0; channel < 3; ++channel) {
    for (int e = 0; e < ends; ++e) endpoints[e][channel] = bits.Take(mode.color_bits);
  }
#pragma GCC unroll 6
  for (int e = 0; e < ends; ++e) endpoints[e][3] = bits.Take(mode.alpha_bits);
  uint32_t pbits[6] = {};
#pragma GCC unroll 6
  for (int e = 0; e < ends; e += 2) {
    pbits[e] = bits.Take(mode.endpoint_pbits + mode.shared_pbits);
    pbits[e + 1] = mode.shared_pbits ? pbits[e] : bits.Take(mode.endpoint_pbits);
  }
  constexpr int has_pbit = mode.endpoint_pbits | mode.shared_pbits;
#pragma GCC unroll 6
  for (int e = 0; e < ends; ++e) {
    for (int c = 0; c < 3; ++c) {
      endpoints[e][c] = Widen(endpoints[e][c] << has_pbit | pbits[e], mode.color_bits + has_pbit);
    }
    endpoints[e][3] =
        mode.alpha_bits ? Widen(endpoints[e][3] << has_pbit | pbits[e], mode.alpha_bits + has_pbit)
                        : 255;
  }
  constexpr int header_bits = static_cast<int>(128 - 16 * mode.index_bits + subsets -
                                               (mode.index2_bits ? 16 * mode.index2_bits - 1 : 0));

  // Two palettes whose entries are OR-ed: the first holds colour (and alpha, unless a
  // second index set drives it) for each subset, sixteen entries apart; the second the
  // separately indexed alpha, or nothing. A rotation swaps alpha with one colour channel,
  // which moves that channel between the palettes.
  int color_bits = mode.index_bits;
  int alpha_bits = mode.index2_bits;
  uint64_t color_indices = FixedWidthIndices(block, header_bits, color_bits, subsets, partition);
  uint64_t alpha_indices = 0;
  if constexpr (mode.index2_bits != 0) {
    alpha_indices =
        FixedWidthIndices(block, header_bits + 16 * mode.index_bits - 1, alpha_bits, 1, 0);
    if (swap_indices) {
      std::swap(color_bits, alpha_bits);
      std::swap(color_indices, alpha_indices);
    }
  }
  uint32_t first[48];
  uint32_t second[8] = {};
  const int color_count = 1 << color_bits;
#pragma GCC unroll 6
  for (int s = 0; s < subsets; ++s) {
    SubsetPalette(endpoints[2 * s], endpoints[2 * s + 1], color_bits, first + 16 * s);
  }
  if constexpr (mode.index2_bits != 0) {
    const uint32_t shift = kRotatedShift[rotation];
    const uint32_t swapped = 0xFFu << shift;
    const uint8_t* alpha_weights = kWeights[alpha_bits];
    const uint32_t a0 = endpoints[0][3], a1 = endpoints[1][3];
    for (int k = 0; k < (1 << alpha_bits); ++k) {
      const uint32_t w = alpha_weights[k];
      second[k] = ((64 - w) * a0 + w * a1 + 32) >> 6 << shift;
    }
    for (int k = 0; k < color_count; ++k) {
      const uint32_t moved = rotation == 0 ? 0 : (first[k] >> shift & 0xFF) << 24;
      first[k] = (first[k] & ~swapped & 0x00FFFFFFu) | moved;
    }
  }

  const uint32_t subset_of = subsets == 2   ? kBptcPartitions2[partition]
                             : subsets == 3 ? kBptcPartitions3[partition]
                                            : 0;
  const uint64_t color_mask = (uint64_t{1} << color_bits) - 1;
  const uint64_t alpha_mask = (uint64_t{1} << alpha_bits) - 1;
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    const uint32_t subset = subset_of >> (2 * i) & 3;
    const uint32_t c = static_cast<uint32_t>(color_indices >> (i * color_bits) & color_mask);
    const uint32_t a = static_cast<uint32_t>(alpha_indices >> (i * alpha_bits) & alpha_mask);
    if constexpr (mode.index2_bits != 0) {
      StorePacked(out + i, first[16 * subset + c] | second[a]);
    } else {
      StorePacked(out + i, first[16 * subset + c]);
    }
  }
}

// No mode bit: reserved, defined as transparent black.
void DecodeReserved(const uint8_t*, Rgba8* out) {
  for (int i = 0; i < 16; ++i) StorePacked(out + i, 0);
}

// The decoder of each mode, by the position of the block's lowest set bit (8: none).
constexpr BlockDecoder kDecoders[9] = {DecodeMode<0>, DecodeMode<1>, DecodeMode<2>,
                                       DecodeMode<3>, DecodeMode<4>, DecodeMode<5>,
                                       DecodeMode<6>, DecodeMode<7>, DecodeReserved};

}  // namespace

void DecodeBc7Block(const uint8_t* block, Rgba8* out) {
  kDecoders[std::countr_zero(block[0] | 0x100u)](block, out);
}

}  // namespace tavrosine::dds
