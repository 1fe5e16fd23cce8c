#pragma once

#include <cstdint>

namespace tavrosine::dds {

// Partition shapes and anchor pixels shared by BC6H and BC7 (BPTC).

// For partition p, the subset of pixel i is (kBptcPartitions2[p] >> 2 * i) & 3.
extern const uint32_t kBptcPartitions2[64];
extern const uint32_t kBptcPartitions3[64];

// Anchor pixel (whose index drops its top bit) of the second subset of two-subset
// partitions, and of the second and third subsets of three-subset partitions. The first
// subset's anchor is always pixel 0.
extern const uint8_t kBptcAnchor2[64];
extern const uint8_t kBptcAnchor3Second[64];
extern const uint8_t kBptcAnchor3Third[64];

// Interpolation weights (out of 64) for 2-, 3- and 4-bit indices.
inline constexpr uint8_t kBptcWeights2[4] = {0, 21, 43, 64};
inline constexpr uint8_t kBptcWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
inline constexpr uint8_t kBptcWeights4[16] = {0,  4,  9,  13, 17, 21, 26, 30,
                                              34, 38, 43, 47, 51, 55, 60, 64};

// Puts a zero bit in at `position`, moving the bits above it up by one: an anchor pixel's
// index stored without its top bit becomes as wide as the others.
inline uint64_t InsertZeroBit(uint64_t bits, int position) {
  const uint64_t below = (uint64_t{1} << position) - 1;
  return (bits & below) | (bits & ~below) << 1;
}

}  // namespace tavrosine::dds
