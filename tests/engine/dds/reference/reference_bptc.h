#pragma once

// The first BC6H and BC7 decoders: each field read in block order, one pixel at a time. Kept
// as the reference the table-driven decoders must match pixel for pixel.

#include <cstdint>

#include "engine/dds/block_decoders.h"
#include "engine/dds/tone_curve.h"

namespace tavrosine::dds::reference {

void DecodeBc6hBlock(const uint8_t* block, Rgba8* out, bool is_signed, const ToneCurve& curve);
void DecodeBc7Block(const uint8_t* block, Rgba8* out);

// Reads a 128-bit block from its lowest bit up.
class BlockBits {
 public:
  explicit BlockBits(const uint8_t* block);
  // The next `count` (0 to 32) bits, first bit in the lowest position; zeros past the end.
  uint32_t Read(int count) {
    const uint32_t value =
        static_cast<uint32_t>(bits_) & static_cast<uint32_t>((uint64_t{1} << count) - 1);
    bits_ >>= count;
    position_ += count;
    return value;
  }
  void Skip(int count) {
    bits_ >>= count;
    position_ += count;
  }
  int position() const { return position_; }

 private:
  __extension__ using Bits128 = unsigned __int128;
  Bits128 bits_;
  int position_ = 0;
};

}  // namespace tavrosine::dds::reference
