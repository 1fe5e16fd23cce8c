// BC6H: half-float RGB in one or two subsets, with endpoints stored either directly or as
// deltas from the first one, in fourteen modes that spread the endpoint bits differently.

#include <array>
#include <string_view>
#include <utility>

#include "engine/dds/block_decoders.h"
#include "engine/dds/bptc_tables.h"
#include "engine/dds/byte_order.h"

namespace tavrosine::dds {
namespace {

// Fields of a block: the mode bits, then red, green and blue of endpoints 0 to 3.
enum Field : uint8_t { kM, kR0, kG0, kB0, kR1, kG1, kB1, kR2, kG2, kB2, kR3, kG3, kB3, kFields };

struct Bc6hMode {
  uint8_t number;  // the value of the mode bits
  bool transformed;
  bool two_subsets;
  uint8_t endpoint_bits;
  uint8_t delta_bits[3];  // red, green, blue
  // Where the block's bits go, in the notation of the format's documentation: runs such as
  // "r0[9:0]" fill bits 0 to 9 of r0 from the next ten block bits; "r0[10:15]" fills bits 15
  // down to 10.
  std::string_view layout;
};

constexpr Bc6hMode kModes[] = {
    {0,
     true,
     true,
     10,
     {5, 5, 5},
     "m[1:0],g2[4],b2[4],b3[4],r0[9:0],g0[9:0],b0[9:0],r1[4:0],g3[4],g2[3:0],g1[4:0],b3[0],"
     "g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {1,
     true,
     true,
     7,
     {6, 6, 6},
     "m[1:0],g2[5],g3[4],g3[5],r0[6:0],b3[0],b3[1],b2[4],g0[6:0],b2[5],b3[2],g2[4],b0[6:0],"
     "b3[3],b3[5],b3[4],r1[5:0],g2[3:0],g1[5:0],g3[3:0],b1[5:0],b2[3:0],r2[5:0],r3[5:0]"},
    {2,
     true,
     true,
     11,
     {5, 4, 4},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[4:0],r0[10],g2[3:0],g1[3:0],g0[10],b3[0],g3[3:0],"
     "b1[3:0],b0[10],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {6,
     true,
     true,
     11,
     {4, 5, 4},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10],g3[4],g2[3:0],g1[4:0],g0[10],g3[3:0],"
     "b1[3:0],b0[10],b3[1],b2[3:0],r2[3:0],b3[0],b3[2],r3[3:0],g2[4],b3[3]"},
    {10,
     true,
     true,
     11,
     {4, 4, 5},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10],b2[4],g2[3:0],g1[3:0],g0[10],b3[0],"
     "g3[3:0],b1[4:0],b0[10],b2[3:0],r2[3:0],b3[1],b3[2],r3[3:0],b3[4],b3[3]"},
    {14,
     true,
     true,
     9,
     {5, 5, 5},
     "m[4:0],r0[8:0],b2[4],g0[8:0],g2[4],b0[8:0],b3[4],r1[4:0],g3[4],g2[3:0],g1[4:0],b3[0],"
     "g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {18,
     true,
     true,
     8,
     {6, 5, 5},
     "m[4:0],r0[7:0],g3[4],b2[4],g0[7:0],b3[2],g2[4],b0[7:0],b3[3],b3[4],r1[5:0],g2[3:0],"
     "g1[4:0],b3[0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[5:0],r3[5:0]"},
    {22,
     true,
     true,
     8,
     {5, 6, 5},
     "m[4:0],r0[7:0],b3[0],b2[4],g0[7:0],g2[5],g2[4],b0[7:0],g3[5],b3[4],r1[4:0],g3[4],"
     "g2[3:0],g1[5:0],g3[3:0],b1[4:0],b3[1],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {26,
     true,
     true,
     8,
     {5, 5, 6},
     "m[4:0],r0[7:0],b3[1],b2[4],g0[7:0],b2[5],g2[4],b0[7:0],b3[5],b3[4],r1[4:0],g3[4],"
     "g2[3:0],g1[4:0],b3[0],g3[3:0],b1[5:0],b2[3:0],r2[4:0],b3[2],r3[4:0],b3[3]"},
    {30,
     false,
     true,
     6,
     {6, 6, 6},
     "m[4:0],r0[5:0],g3[4],b3[0],b3[1],b2[4],g0[5:0],g2[5],b2[5],b3[2],g2[4],b0[5:0],g3[5],"
     "b3[3],b3[5],b3[4],r1[5:0],g2[3:0],g1[5:0],g3[3:0],b1[5:0],b2[3:0],r2[5:0],r3[5:0]"},
    {3, false, false, 10, {10, 10, 10}, "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[9:0],g1[9:0],b1[9:0]"},
    {7,
     true,
     false,
     11,
     {9, 9, 9},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[8:0],r0[10],g1[8:0],g0[10],b1[8:0],b0[10]"},
    {11,
     true,
     false,
     12,
     {8, 8, 8},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[7:0],r0[10:11],g1[7:0],g0[10:11],b1[7:0],b0[10:11]"},
    {15,
     true,
     false,
     16,
     {4, 4, 4},
     "m[4:0],r0[9:0],g0[9:0],b0[9:0],r1[3:0],r0[10:15],g1[3:0],g0[10:15],b1[3:0],b0[10:15]"},
};

// One run of block bits into a field: `count` bits from block bit `source` on, placed from
// bit `target` of the field up. A run the layout writes downwards becomes single bits.
struct Run {
  uint8_t source;
  uint8_t count;
  uint8_t field;
  uint8_t target;
};

struct CompiledMode {
  std::array<Run, 48> runs{};
  int run_count = 0;
  int header_bits = 0;
};

constexpr int ParseNumber(std::string_view text, size_t& at) {
  int value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9')
    value = value * 10 + text[at++] - '0';
  return value;
}

// Turns a layout string into runs once, at compile time.
constexpr CompiledMode Compile(std::string_view layout) {
  CompiledMode compiled;
  size_t at = 0;
  while (at < layout.size()) {
    uint8_t field = kM;
    if (layout[at] != 'm') {
      const int channel = layout[at] == 'r' ? 0 : layout[at] == 'g' ? 1 : 2;
      const int endpoint = layout[at + 1] - '0';
      field = static_cast<uint8_t>(kR0 + endpoint * 3 + channel);
      ++at;
    }
    at += 2;  // name character and '['
    const int high = ParseNumber(layout, at);
    int low = high;
    if (layout[at] == ':') {
      ++at;
      low = ParseNumber(layout, at);
    }
    at += 2;  // ']' and ','
    // v[a:b] fills bit b first and moves towards a.
    auto add = [&](int target, int count) {
      compiled.runs[static_cast<size_t>(compiled.run_count++)] = {
          static_cast<uint8_t>(compiled.header_bits), static_cast<uint8_t>(count), field,
          static_cast<uint8_t>(target)};
      compiled.header_bits += count;
    };
    if (high >= low) {
      add(low, high - low + 1);
    } else {
      for (int bit = low; bit >= high; --bit) add(bit, 1);
    }
  }
  return compiled;
}

template <size_t... kIndex>
constexpr std::array<CompiledMode, sizeof...(kIndex)> CompileAll(std::index_sequence<kIndex...>) {
  return {Compile(kModes[kIndex].layout)...};
}

constexpr auto kCompiled = CompileAll(std::make_index_sequence<std::size(kModes)>());

// Two-subset layouts leave 5 partition bits and 46 index bits; one-subset layouts 63.
constexpr bool LayoutsFillBlocks() {
  for (size_t k = 0; k < std::size(kModes); ++k) {
    if (kCompiled[k].header_bits != (kModes[k].two_subsets ? 77 : 65)) return false;
  }
  return true;
}
static_assert(LayoutsFillBlocks());

// The mode of a block from its first five bits (two when they end in 00 or 01); -1 for the
// reserved ones.
constexpr std::array<int8_t, 32> kModeOfFirstBits = [] {
  std::array<int8_t, 32> table{};
  for (int bits = 0; bits < 32; ++bits) {
    const int number = (bits & 3) < 2 ? bits & 3 : bits;
    table[static_cast<size_t>(bits)] = -1;
    for (size_t k = 0; k < std::size(kModes); ++k) {
      if (kModes[k].number == number) table[static_cast<size_t>(bits)] = static_cast<int8_t>(k);
    }
  }
  return table;
}();

constexpr int SignExtend(int value, int bits) {
  const int sign = 1 << (bits - 1);
  return (value & (sign - 1)) - (value & sign);
}

template <bool kSigned>
int Unquantize(int value, int bits) {
  if constexpr (!kSigned) {
    if (bits >= 15 || value == 0) return value;
    if (value == (1 << bits) - 1) return 0xFFFF;
    return ((value << 15) + 0x4000) >> (bits - 1);
  } else {
    if (bits >= 16) return value;
    const bool negative = value < 0;
    int magnitude = negative ? -value : value;
    if (magnitude >= (1 << (bits - 1)) - 1) {
      magnitude = 0x7FFF;
    } else if (magnitude != 0) {
      magnitude = ((magnitude << 15) + 0x4000) >> (bits - 1);
    }
    return negative ? -magnitude : magnitude;
  }
}

using Int4 = int32_t __attribute__((vector_size(16)));
using Float4 = float __attribute__((vector_size(16)));

// One mode, signed or not: the mode's runs, widths and subset count are constants of the
// tables. Per block the runs fill the endpoint fields; the sixteen palette entries (two
// subsets of eight, or one of sixteen) go through the curve once each; the index bits get
// their anchors' missing top bits back, so every pixel reads a fixed-width index.
template <size_t kMode, bool kSigned>
void DecodeMode(const uint8_t* block, Rgba8* out, const ToneCurve& curve) {
  constexpr Bc6hMode mode = kModes[kMode];
  constexpr CompiledMode compiled = kCompiled[kMode];
  constexpr bool two = mode.two_subsets;
  constexpr int epb = mode.endpoint_bits;
  __extension__ using Bits128 = unsigned __int128;
  const uint64_t low = Le64(block), high = Le64(block + 8);
  const Bits128 bits = static_cast<Bits128>(high) << 64 | low;

  int fields[kFields] = {};
  [&]<size_t... kRun>(std::index_sequence<kRun...>) {
    ((fields[compiled.runs[kRun].field] |=
      static_cast<int>(static_cast<uint32_t>(bits >> compiled.runs[kRun].source) &
                       ((1u << compiled.runs[kRun].count) - 1))
      << compiled.runs[kRun].target),
     ...);
  }
  (std::make_index_sequence<static_cast<size_t>(compiled.run_count)>());

  // Endpoints as lanes of red, green, blue (and an unused fourth): the compiler's vector
  // extensions interpolate the three channels at once, with SIMD where the target has it
  // and plain code where it has not.
  constexpr int endpoint_count = two ? 4 : 2;
  Int4 endpoints[4];
  for (int c = 0; c < 3; ++c) {
    const int base = fields[kR0 + c];
    endpoints[0][c] = Unquantize<kSigned>(kSigned ? SignExtend(base, epb) : base, epb);
    for (int e = 1; e < endpoint_count; ++e) {
      int value = fields[kR0 + e * 3 + c];
      if constexpr (mode.transformed) {
        value = (base + SignExtend(value, mode.delta_bits[c])) & ((1 << epb) - 1);
      }
      if constexpr (kSigned) value = SignExtend(value, epb);
      endpoints[e][c] = Unquantize<kSigned>(value, epb);
    }
  }

  // The palette in float lanes: every product and sum stays below 2^24, so the arithmetic is
  // exact, and truncation is the integer shift's rounding down for every value that is not
  // negative (negative ones become black either way).
  Float4 ends[4];
  for (int e = 0; e < endpoint_count; ++e) ends[e] = __builtin_convertvector(endpoints[e], Float4);
  constexpr int index_bits = two ? 3 : 4;
  constexpr const uint8_t* weights = two ? kBptcWeights3 : kBptcWeights4;
  constexpr float kToHalf = kSigned ? 31.0f / 32 : 31.0f / 64;
  uint32_t palette[16];
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) {
    const int subset = two ? k >> 3 : 0;
    const float w = weights[two ? k & 7 : k];
    const Float4 mixed = ends[2 * subset] * (64 - w) + ends[2 * subset + 1] * w + 32;
    Float4 value =
        __builtin_convertvector(__builtin_convertvector(mixed * (1.0f / 64), Int4), Float4);
    if constexpr (kSigned) value = value > 0 ? value : 0;
    const Int4 half = __builtin_convertvector(value * kToHalf, Int4);
    palette[k] = PackRgba(curve.FromHalf(static_cast<uint16_t>(half[0])),
                          curve.FromHalf(static_cast<uint16_t>(half[1])),
                          curve.FromHalf(static_cast<uint16_t>(half[2])), 255);
  }

  const int partition = two ? static_cast<int>(high >> (77 - 64) & 31) : 0;
  uint64_t indices = high >> (two ? 82 - 64 : 65 - 64);
  indices = InsertZeroBit(indices, index_bits - 1);
  if constexpr (two) indices = InsertZeroBit(indices, kBptcAnchor2[partition] * 3 + 2);
  const uint32_t subset_of = two ? kBptcPartitions2[partition] : 0;
  constexpr uint64_t kMask = (uint64_t{1} << index_bits) - 1;
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    const uint32_t entry = (subset_of >> (2 * i) & 1) << 3 |
                           static_cast<uint32_t>(indices >> (i * index_bits) & kMask);
    StorePacked(out + i, palette[entry]);
  }
}

// Reserved modes decode to black.
void DecodeReserved(const uint8_t*, Rgba8* out, const ToneCurve&) {
  for (int i = 0; i < 16; ++i) StorePacked(out + i, PackRgba(0, 0, 0, 255));
}

using ModeDecoder = void (*)(const uint8_t* block, Rgba8* out, const ToneCurve& curve);

template <bool kSigned, int kMode>
constexpr ModeDecoder DecoderOf() {
  if constexpr (kMode < 0) {
    return DecodeReserved;
  } else {
    return DecodeMode<static_cast<size_t>(kMode), kSigned>;
  }
}

// The decoder of each block's first five bits.
template <bool kSigned, size_t... kBits>
constexpr std::array<ModeDecoder, 32> DecodersOf(std::index_sequence<kBits...>) {
  return {DecoderOf<kSigned, kModeOfFirstBits[kBits]>()...};
}

constexpr std::array<ModeDecoder, 32> kUnsignedDecoders =
    DecodersOf<false>(std::make_index_sequence<32>());
constexpr std::array<ModeDecoder, 32> kSignedDecoders =
    DecodersOf<true>(std::make_index_sequence<32>());

}  // namespace

void DecodeBc6hBlock(const uint8_t* block, Rgba8* out, bool is_signed, const ToneCurve& curve) {
  (is_signed ? kSignedDecoders : kUnsignedDecoders)[block[0] & 31](block, out, curve);
}

void DecodeBc6hUnsignedBlock(const uint8_t* block, Rgba8* out) {
  static const ToneCurve kClamp;
  DecodeBc6hBlock(block, out, false, kClamp);
}

void DecodeBc6hSignedBlock(const uint8_t* block, Rgba8* out) {
  static const ToneCurve kClamp;
  DecodeBc6hBlock(block, out, true, kClamp);
}

}  // namespace tavrosine::dds
