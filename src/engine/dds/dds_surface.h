#pragma once

#include <cstdint>

#include "engine/dds/dds_error.h"
#include "engine/dds/dds_header.h"

namespace tavrosine::dds {

// The faces, array elements or volume slices a texture holds at level `mip` (1 for a plain
// 2D texture). A cubemap array counts six layers for each element.
uint32_t LayerCount(const DdsDescription& description, uint32_t mip);

// Narrows a description of the first layer's largest level (as ParseDdsHeader gives it) to
// layer `layer` at level `mip`, clamped to the smallest level the header declares: size,
// rows and data offset. Fails, naming how many layers there are, when the texture has no
// such layer, and when the file ends before the surface does.
DdsError SelectSurface(DdsDescription& description, uint64_t file_size, uint32_t mip,
                       uint32_t layer);

}  // namespace tavrosine::dds
