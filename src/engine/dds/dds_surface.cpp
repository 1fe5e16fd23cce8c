#include "engine/dds/dds_surface.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tavrosine::dds {
namespace {

// Levels past the 32nd are all 1x1; a header declaring more is counted as declaring 32.
constexpr uint32_t kMostLevels = 32;

uint32_t AtLevel(uint32_t size, uint32_t mip) {
  return mip >= 32 ? 1 : std::max<uint32_t>(size >> mip, 1);
}

// The description of one slice of level `mip`, at the data offset of the level's start.
DdsDescription Level(const DdsDescription& top, uint32_t mip) {
  DdsDescription level = top;
  level.width = AtLevel(top.width, mip);
  level.height = AtLevel(top.height, mip);
  level.depth = AtLevel(top.depth, mip);
  LayOutRows(level);
  return level;
}

uint64_t SliceBytes(const DdsDescription& level) { return level.row_bytes * level.row_count; }

std::string LayerWords(const DdsDescription& d, uint32_t count) {
  const char* kind = d.depth > 1                         ? " volume slice"
                     : d.faces == 6 && d.array_size == 1 ? " cube face"
                     : d.array_size > 1                  ? " array layer"
                                                         : " layer";
  return std::to_string(count) + kind + (count == 1 ? "" : "s");
}

}  // namespace

uint32_t LayerCount(const DdsDescription& d, uint32_t mip) {
  if (d.depth > 1) return AtLevel(d.depth, mip);
  const uint64_t layers = uint64_t{d.faces} * d.array_size;
  return static_cast<uint32_t>(std::min<uint64_t>(layers, UINT32_MAX));
}

DdsError SelectSurface(DdsDescription& d, uint64_t file_size, uint32_t mip, uint32_t layer) {
  mip = std::min({mip, d.mip_count - 1, kMostLevels - 1});
  const uint32_t layers = LayerCount(d, mip);
  if (layer >= layers) {
    return InvalidData("The texture has " + LayerWords(d, layers) + "; layer " +
                       std::to_string(layer) + " was asked for (layers count from 0).");
  }
  if (mip == 0 && layer == 0) return {};

  // Each face or array layer holds its whole chain of levels before the next one starts; a
  // volume holds each level's slices together, level after level.
  uint64_t offset = 0;
  for (uint32_t m = 0; m < mip; ++m) {
    const DdsDescription level = Level(d, m);
    offset += SliceBytes(level) * (d.depth > 1 ? level.depth : 1);
  }
  DdsDescription chosen = Level(d, mip);
  if (d.depth > 1) {
    offset += SliceBytes(chosen) * layer;
  } else if (layer > 0) {
    uint64_t chain = 0;
    const uint32_t levels = std::min(d.mip_count, kMostLevels);
    for (uint32_t m = 0; m < levels; ++m) chain += SliceBytes(Level(d, m));
    offset += chain * layer;
  }
  chosen.depth = 1;
  chosen.data_offset = d.data_offset + offset;
  chosen.bytes_needed = SliceBytes(chosen);
  if (chosen.data_offset > file_size || file_size - chosen.data_offset < chosen.bytes_needed) {
    return Truncated("Truncated: level " + std::to_string(mip) + " of layer " +
                     std::to_string(layer) + " ends past the end of the file.");
  }
  d = chosen;
  return {};
}

}  // namespace tavrosine::dds
