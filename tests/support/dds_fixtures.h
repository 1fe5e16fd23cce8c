#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dds_writer/dds_header_writer.h"
#include "dds_writer/rgba_image.h"

namespace tavrosine::testing {

using dds_writer::DdsHeaderFields;

// A header for a legacy bit-mask layout (pf_flags e.g. kDdpfRgb | kDdpfAlphaPixels).
DdsHeaderFields MaskHeader(uint32_t width, uint32_t height, uint32_t pf_flags, uint32_t bits,
                           uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// A header naming a FourCC code ("DXT1") or a numeric D3DFMT code in the FourCC field.
DdsHeaderFields FourCcHeader(uint32_t width, uint32_t height, uint32_t fourcc);
// A DX10 header for a DXGI format.
DdsHeaderFields Dx10Header(uint32_t width, uint32_t height, uint32_t dxgi_format);

// The header followed by `payload`, as file bytes.
std::string DdsFile(const DdsHeaderFields& header, const std::vector<uint8_t>& payload);

// A side x side X8R8G8B8 cubemap with `levels` mip levels; every texel of face f at level m
// is red 10f + 1, green 50m + 1, blue 7.
std::string CubemapWithLevels(uint32_t side, uint32_t levels);

// A 2x1 A8R8G8B8 texture: orange (200, 100, 0) at alpha 128, then opaque (10, 20, 30).
std::string HalfTransparentTexture();

// R32G32B32A32_FLOAT, one row of opaque grey texels of the given linear values.
std::string FloatGreyTexture(const std::vector<float>& values);

// A picture every block encoder of the writer reproduces exactly: each 4x4 block holds two
// RGBA colours. With `bc7_exact` every channel is even (so a BC7 mode 6 endpoint needs no
// p-bit); otherwise colours lie on the 5:6:5 grid and alpha is any value.
dds_writer::RgbaImage TwoColorBlocks(int width, int height, uint32_t seed, bool bc7_exact);

}  // namespace tavrosine::testing
