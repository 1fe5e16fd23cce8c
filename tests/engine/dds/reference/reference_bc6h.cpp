// BC6H: half-float RGB in one or two subsets, with endpoints stored either directly or as
// deltas from the first one, in fourteen modes that spread the endpoint bits differently.

#include <array>
#include <string_view>
#include <utility>

#include "engine/dds/bptc_tables.h"
#include "engine/dds/half_float.h"
#include "engine/dds/reference/reference_bptc.h"

namespace tavrosine::dds::reference {
namespace {

// Fields of a block: the mode bits, then red, green and blue of endpoints 0 to 3.
enum Field : uint8_t { kM, kR0, kG0, kB0, kR1, kG1, kB1, kR2, kG2, kB2, kR3, kG3, kB3, kFields };

// One row per BC6H mode. It says whether endpoints after the first are deltas, whether the block
// has two subsets, the precision of the endpoints, and the stored width per channel of the other
// endpoints.
struct Bc6hMode {
  uint8_t number;  // the value of the mode bits
  // When set, endpoints 1 to 3 are stored as signed deltas that DecodeBc6hBlock adds to endpoint
  // 0.
  bool transformed;
  bool two_subsets;
  // Precision of every endpoint after reconstruction. It is also the width that deltas wrap to and
  // that Unquantize scales from.
  uint8_t endpoint_bits;
  // Used only when transformed is set; in the two untransformed rows these equal endpoint_bits.
  uint8_t delta_bits[3];  // red, green, blue
  // Where the block's bits go, in the notation of the format's documentation: runs such as
  // "r0[9:0]" fill bits 0 to 9 of r0 from the next ten block bits; "r0[10:15]" fills bits 15
  // down to 10.
  std::string_view layout;
};

// DecodeBc6hBlock finds a row by scanning for its number, so row order does not affect decoding.
// It does fix the index shared with kCompiled. Numbers 0 and 1 are the two-bit modes; the rest are
// five-bit values.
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

// A stretch of consecutive block bits that all land in one field, one bit each, starting at
// first_bit and moving by step.
struct Run {
  uint8_t field;
  uint8_t first_bit;  // receives the first block bit of the run
  int8_t step;        // +1 or -1
  uint8_t count;
};

// 40 slots are room enough: the layouts here compile to at most 24 runs.
struct CompiledMode {
  std::array<Run, 40> runs{};
  int run_count = 0;
};

// Reads decimal digits starting at at and moves at past them. If no digit follows, it returns 0
// and leaves at where it was.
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
    // For a name such as "g2", channel 1 and endpoint 2 give field kR0 + 2*3 + 1, which is kG2,
    // and ++at skips the digit. Any letter other than r or g is taken as blue.
    if (layout[at] != 'm') {
      const int channel = layout[at] == 'r' ? 0 : layout[at] == 'g' ? 1 : 2;
      const int endpoint = layout[at + 1] - '0';
      field = static_cast<uint8_t>(kR0 + endpoint * 3 + channel);
      ++at;
    }
    at += 2;  // name character and '['
    // "r0[10:15]" gives high 10 and low 15, so the run starts at bit 15, steps by -1 and has count
    // 6. "r0[9:0]" starts at bit 0, steps by +1 and has count 10. A single bit such as "b3[4]"
    // gives high = low = 4 and count 1.
    const int high = ParseNumber(layout, at);
    int low = high;
    if (layout[at] == ':') {
      ++at;
      low = ParseNumber(layout, at);
    }
    // The last run has no trailing comma, so at ends one past the size and the loop stops.
    at += 2;  // ']' and ','
    // v[a:b] fills bit b first and moves towards a.
    compiled.runs[static_cast<size_t>(compiled.run_count++)] = {
        field, static_cast<uint8_t>(low), static_cast<int8_t>(high >= low ? 1 : -1),
        static_cast<uint8_t>((high >= low ? high - low : low - high) + 1)};
  }
  return compiled;
}

// Expands to one Compile call per row of kModes, so kCompiled[k] always belongs to kModes[k].
template <size_t... kIndex>
constexpr std::array<CompiledMode, sizeof...(kIndex)> CompileAll(std::index_sequence<kIndex...>) {
  return {Compile(kModes[kIndex].layout)...};
}

constexpr auto kCompiled = CompileAll(std::make_index_sequence<std::size(kModes)>());

// Two-subset layouts leave 5 partition bits and 46 index bits; one-subset layouts 63.
constexpr bool LayoutsFillBlocks() {
  for (size_t k = 0; k < std::size(kModes); ++k) {
    int total = 0;
    for (int r = 0; r < kCompiled[k].run_count; ++r)
      total += kCompiled[k].runs[static_cast<size_t>(r)].count;
    // Both totals make 128 bits: 77 + 5 + 46 and 65 + 63. A layout that miscounts its bits stops
    // the build through the static_assert.
    if (total != (kModes[k].two_subsets ? 77 : 65)) return false;
  }
  return true;
}
static_assert(LayoutsFillBlocks());

// Reads the low bits of value as two's complement and drops the bits above. With bits = 5, 30
// (0b11110) gives 14 - 16 = -2, and 14 stays 14.
int SignExtend(int value, int bits) {
  const int sign = 1 << (bits - 1);
  return (value & (sign - 1)) - (value & sign);
}

// Scales an endpoint of the given precision to the full 16-bit range, or to 15 bits plus a sign.
// Unsigned with 10 bits, 512 becomes ((512 << 15) + 0x4000) >> 9 = 32800, and 1023 becomes 0xFFFF.
int Unquantize(int value, int bits, bool is_signed) {
  if (!is_signed) {
    // Endpoints of 15 bits or more are already at full range, and zero stays zero.
    if (bits >= 15 || value == 0) return value;
    if (value == (1 << bits) - 1) return 0xFFFF;
    return ((value << 15) + 0x4000) >> (bits - 1);
  }
  if (bits >= 16) return value;
  const bool negative = value < 0;
  int magnitude = negative ? -value : value;
  if (magnitude == 0) {
    magnitude = 0;
  } else if (magnitude >= (1 << (bits - 1)) - 1) {
    magnitude = 0x7FFF;
  } else {
    magnitude = ((magnitude << 15) + 0x4000) >> (bits - 1);
  }
  return negative ? -magnitude : magnitude;
}

// Turns an interpolated value into half-float bits before the tone curve. Unsigned values are
// scaled by 31/64 and signed ones by 31/32. So 0xFFFF unsigned and 0x7FFF signed both become 31743
// (0x7BFF), the largest finite half.
uint8_t FinishToByte(int value, bool is_signed, const ToneCurve& curve) {
  uint16_t half;
  if (!is_signed) {
    half = static_cast<uint16_t>((value * 31) >> 6);
  } else {
    // Negative values end up below zero and map to black under every curve.
    if (value < 0) return 0;
    half = static_cast<uint16_t>((value * 31) >> 5);
  }
  return curve.FromHalf(half);
}

}  // namespace

// Decodes one 16-byte block into 16 opaque pixels. It chooses the mode, fills the fields through
// that mode's compiled runs, then reads the partition. It rebuilds and unquantizes the endpoints,
// and finally reads each pixel's index and interpolates.
void DecodeBc6hBlock(const uint8_t* block, Rgba8* out, bool is_signed, const ToneCurve& curve) {
  const int low_bits = block[0] & 3;
  // The mode is two bits wide when the low two bits are 00 or 01, and five bits otherwise. For
  // example, block[0] = 0x0E has low bits 2, so the mode is 0x0E & 31 = 14.
  const int mode_bits = low_bits < 2 ? low_bits : block[0] & 31;
  int mode_index = -1;
  for (size_t k = 0; k < std::size(kModes); ++k) {
    if (kModes[k].number == mode_bits) mode_index = static_cast<int>(k);
  }
  if (mode_index < 0) {  // reserved modes decode to black
    for (int i = 0; i < 16; ++i) out[i] = Rgba(0, 0, 0, 255);
    return;
  }
  const Bc6hMode& mode = kModes[static_cast<size_t>(mode_index)];
  const CompiledMode& compiled = kCompiled[static_cast<size_t>(mode_index)];

  // bits is shared by every read below: field runs, then the partition, then the indices. That
  // order must follow the block layout.
  BlockBits bits(block);
  int fields[kFields] = {};
  for (int r = 0; r < compiled.run_count; ++r) {
    const Run& run = compiled.runs[static_cast<size_t>(r)];
    int bit = run.first_bit;
    for (int k = 0; k < run.count; ++k, bit += run.step) {
      // Block bits are taken one at a time and ORed into their field at position bit, so the runs
      // of one field may come in any order.
      fields[run.field] |= static_cast<int>(bits.Read(1)) << bit;
    }
  }
  const int partition = mode.two_subsets ? static_cast<int>(bits.Read(5)) : 0;
  const int endpoint_count = mode.two_subsets ? 4 : 2;
  const int epb = mode.endpoint_bits;

  int endpoints[4][3];
  for (int c = 0; c < 3; ++c) {
    // Endpoint 0 is the base; in signed decoding, bit epb - 1 is its sign.
    int base = fields[kR0 + c];
    if (is_signed) base = SignExtend(base, epb);
    endpoints[0][c] = base;
    for (int e = 1; e < endpoint_count; ++e) {
      int value = fields[kR0 + e * 3 + c];
      if (mode.transformed) {
        value = SignExtend(value, mode.delta_bits[c]);
        // A delta is added to the raw, unextended base and wrapped to epb bits before any sign
        // extension. With epb 10, base 1020 and delta +10: 1030 & 1023 = 6.
        value = (fields[kR0 + c] + value) & ((1 << epb) - 1);
        if (is_signed) value = SignExtend(value, epb);
      } else if (is_signed) {
        value = SignExtend(value, epb);
      }
      endpoints[e][c] = value;
    }
  }
  for (int e = 0; e < endpoint_count; ++e) {
    for (int c = 0; c < 3; ++c) endpoints[e][c] = Unquantize(endpoints[e][c], epb, is_signed);
  }

  // Pixel 0, and in two-subset modes the partition's anchor pixel, store one index bit fewer than
  // the others.
  const int index_bits = mode.two_subsets ? 3 : 4;
  const uint8_t* weights = mode.two_subsets ? kBptcWeights3 : kBptcWeights4;
  const uint32_t subset_of = mode.two_subsets ? kBptcPartitions2[partition] : 0;
  const int anchor = mode.two_subsets ? kBptcAnchor2[partition] : 0;
  for (int i = 0; i < 16; ++i) {
    const bool is_anchor = i == 0 || (mode.two_subsets && i == anchor);
    const int w = weights[bits.Read(is_anchor ? index_bits - 1 : index_bits)];
    // subset_of holds two bits per pixel; s picks the endpoint pair 2s and 2s + 1.
    const int s = static_cast<int>(subset_of >> (2 * i) & 3);
    const int* e0 = endpoints[2 * s];
    const int* e1 = endpoints[2 * s + 1];
    uint8_t rgb[3];
    for (int c = 0; c < 3; ++c) {
      // The endpoints are mixed as (64 - w) * e0 + w * e1, divided by 64, with +32 for rounding.
      rgb[c] = FinishToByte(((64 - w) * e0[c] + w * e1[c] + 32) >> 6, is_signed, curve);
    }
    // BC6H carries no alpha, so every pixel is opaque.
    out[i] = Rgba(rgb[0], rgb[1], rgb[2], 255);
  }
}

}  // namespace tavrosine::dds::reference
