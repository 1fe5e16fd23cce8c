/*
 * Turns an RGBA image into the bytes of a one-level DDS file, either in memory or on disk.
 * EncodeDds builds the header fields with HeaderFor, serializes them, and appends the pixel bytes
 * from EncodePixels. EncodePixels sends ASTC, YUY2, NV12 and palette formats to their own
 * encoders, reorders BGR and BGRA directly, and splits the rest into 4x4 blocks that EncodeBlock
 * compresses one at a time. HeaderFor and BlockBytes must agree with EncodePixels on sizes,
 * because the header's pitch or linear size describes the bytes that follow it. WriteDdsFile wraps
 * EncodeDds with file creation and error text.
 */
#include "dds_writer/dds_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "dds_writer/block_encoders.h"
#include "dds_writer/dds_header_writer.h"

namespace tavrosine::dds_writer {
namespace {

// These are DXGI format codes written into the extended header; the DXT and ATC formats use a
// FourCC instead.
constexpr uint32_t kDxgiBc4Unorm = 80;
constexpr uint32_t kDxgiBc5Unorm = 83;
constexpr uint32_t kDxgiBc7Unorm = 98;
constexpr uint32_t kDxgiNv12 = 103;
constexpr uint32_t kDxgiAstc4x4Unorm = 134;
constexpr uint32_t kDxgiAstc8x8Unorm = 162;

// This gives the compressed size of one 4x4 block. It returns 0 for uncompressed, ASTC, YUV and
// palette formats, which never reach the block path.
int BlockBytes(DdsFormat format) {
  switch (format) {
    case DdsFormat::kDxt1:
    case DdsFormat::kBc4:
    case DdsFormat::kAtc:
      return 8;
    case DdsFormat::kDxt5:
    case DdsFormat::kBc5:
    case DdsFormat::kBc7:
    case DdsFormat::kAtca:
    case DdsFormat::kAtci:
      return 16;
    default:
      return 0;
  }
}

// BC5 writes two 8-byte BC4 halves, for channel 0 and then channel 1. ATCA and ATCI put an 8-byte
// alpha half first (explicit, or BC4-style from channel 3) and the ATC colour half after it.
void EncodeBlock(const Block pixels, DdsFormat format, uint8_t* out) {
  switch (format) {
    case DdsFormat::kDxt1:
      EncodeBc1Block(pixels, true, out);
      break;
    case DdsFormat::kDxt5:
      EncodeBc3Block(pixels, out);
      break;
    case DdsFormat::kBc4:
      EncodeBc4Block(pixels, 0, out);
      break;
    case DdsFormat::kBc5:
      EncodeBc4Block(pixels, 0, out);
      EncodeBc4Block(pixels, 1, out + 8);
      break;
    case DdsFormat::kBc7:
      EncodeBc7Mode6Block(pixels, out);
      break;
    case DdsFormat::kAtc:
      EncodeAtcBlock(pixels, out);
      break;
    case DdsFormat::kAtca:
      EncodeExplicitAlpha(pixels, out);
      EncodeAtcBlock(pixels, out + 8);
      break;
    case DdsFormat::kAtci:
      EncodeBc4Block(pixels, 3, out);
      EncodeAtcBlock(pixels, out + 8);
      break;
    default:
      break;
  }
}

// For block formats, a 10x10 DXT1 image is 3x3 blocks, so it gets a linear size of 9 * 8 = 72.
// Uncompressed and packed formats set a row pitch instead, and ASTC computes its own linear size.
DdsHeaderFields HeaderFor(const RgbaImage& image, DdsFormat format) {
  DdsHeaderFields h;
  h.width = static_cast<uint32_t>(image.width);
  h.height = static_cast<uint32_t>(image.height);
  // This rounds up to whole 4-pixel blocks: a width of 5 gives 2 blocks.
  const uint32_t blocks_wide = (h.width + 3) / 4, blocks_high = (h.height + 3) / 4;
  switch (format) {
    case DdsFormat::kBgr8:
    case DdsFormat::kBgra8: {
      const bool alpha = format == DdsFormat::kBgra8;
      h.flags |= kDdsdPitch;
      h.pf_flags = kDdpfRgb | (alpha ? kDdpfAlphaPixels : 0);
      h.rgb_bit_count = alpha ? 32 : 24;
      // This is bytes per row: a 10-pixel BGR row is 10 * 24 / 8 = 30.
      h.pitch_or_linear_size = h.width * h.rgb_bit_count / 8;
      // Together with the byte order written by EncodePixels, these masks describe B, G, R (and A)
      // stored in that order.
      h.r_mask = 0xFF0000;
      h.g_mask = 0xFF00;
      h.b_mask = 0xFF;
      h.a_mask = alpha ? 0xFF000000u : 0;
      return h;
    }
    case DdsFormat::kDxt1:
    case DdsFormat::kDxt5:
      h.pf_flags = kDdpfFourCc;
      h.fourcc =
          format == DdsFormat::kDxt1 ? FourCc('D', 'X', 'T', '1') : FourCc('D', 'X', 'T', '5');
      break;
    case DdsFormat::kBc4:
    case DdsFormat::kBc5:
    case DdsFormat::kBc7:
      h.dx10 = true;
      h.dxgi_format = format == DdsFormat::kBc4   ? kDxgiBc4Unorm
                      : format == DdsFormat::kBc5 ? kDxgiBc5Unorm
                                                  : kDxgiBc7Unorm;
      break;
    case DdsFormat::kAtc:
    case DdsFormat::kAtca:
    case DdsFormat::kAtci:
      h.pf_flags = kDdpfFourCc;
      h.fourcc = format == DdsFormat::kAtc    ? FourCc('A', 'T', 'C', ' ')
                 : format == DdsFormat::kAtca ? FourCc('A', 'T', 'C', 'A')
                                              : FourCc('A', 'T', 'C', 'I');
      break;
    case DdsFormat::kAstc4x4:
    case DdsFormat::kAstc8x8: {
      const uint32_t side = format == DdsFormat::kAstc4x4 ? 4 : 8;
      h.dx10 = true;
      h.dxgi_format = side == 4 ? kDxgiAstc4x4Unorm : kDxgiAstc8x8Unorm;
      h.flags |= kDdsdLinearSize;
      // ASTC blocks are 16 bytes at either footprint: a 20x10 image at 8x8 is 3 * 2 * 16 = 96.
      h.pitch_or_linear_size = (h.width + side - 1) / side * ((h.height + side - 1) / side) * 16;
      return h;
    }
    case DdsFormat::kYuy2:
      h.flags |= kDdsdPitch;
      h.pf_flags = kDdpfFourCc;
      h.fourcc = FourCc('Y', 'U', 'Y', '2');
      // Each pixel pair takes 4 bytes, so a width of 5 rounds up to 3 pairs, or 12 bytes.
      h.pitch_or_linear_size = (h.width + 1) / 2 * 4;
      return h;
    case DdsFormat::kNv12:
      h.dx10 = true;
      h.dxgi_format = kDxgiNv12;
      h.flags |= kDdsdPitch;
      // This is the luma row length rounded up to even, matching the pitch EncodeNv12 writes.
      h.pitch_or_linear_size = (h.width + 1) / 2 * 2;
      return h;
    case DdsFormat::kP4:
      h.flags |= kDdsdPitch;
      h.pf_flags = kDdpfPaletteIndexed4;
      h.rgb_bit_count = 4;
      h.pitch_or_linear_size = (h.width + 1) / 2;
      return h;
  }
  // Only DXT, BC and ATC formats reach this point; every other case returns earlier.
  h.flags |= kDdsdLinearSize;
  h.pitch_or_linear_size = blocks_wide * blocks_high * static_cast<uint32_t>(BlockBytes(format));
  return h;
}

}  // namespace

std::optional<DdsFormat> ParseDdsFormat(std::string_view name) {
  struct Named {
    std::string_view name;
    DdsFormat format;
  };
  // Lookup is a linear scan with exact, case-sensitive matches, so "BGR" yields nullopt.
  static constexpr Named kNames[] = {{"bgr", DdsFormat::kBgr8},
                                     {"bgra", DdsFormat::kBgra8},
                                     {"dxt1", DdsFormat::kDxt1},
                                     {"dxt5", DdsFormat::kDxt5},
                                     {"bc4", DdsFormat::kBc4},
                                     {"bc5", DdsFormat::kBc5},
                                     {"bc7", DdsFormat::kBc7},
                                     {"atc", DdsFormat::kAtc},
                                     {"atca", DdsFormat::kAtca},
                                     {"atci", DdsFormat::kAtci},
                                     {"astc4x4", DdsFormat::kAstc4x4},
                                     {"astc8x8", DdsFormat::kAstc8x8},
                                     {"yuy2", DdsFormat::kYuy2},
                                     {"nv12", DdsFormat::kNv12},
                                     {"p4", DdsFormat::kP4}};
  for (const Named& n : kNames) {
    if (n.name == name) return n.format;
  }
  return std::nullopt;
}

std::vector<uint8_t> EncodePixels(const RgbaImage& image, DdsFormat format) {
  switch (format) {
    case DdsFormat::kAstc4x4:
      return EncodeAstc(image, 4, 4);
    case DdsFormat::kAstc8x8:
      return EncodeAstc(image, 8, 8);
    case DdsFormat::kYuy2:
      return EncodeYuy2(image);
    case DdsFormat::kNv12:
      return EncodeNv12(image);
    case DdsFormat::kP4:
      return EncodePalette4(image);
    default:
      break;
  }
  std::vector<uint8_t> out;
  if (format == DdsFormat::kBgr8 || format == DdsFormat::kBgra8) {
    const int channels = format == DdsFormat::kBgra8 ? 4 : 3;
    out.reserve(static_cast<size_t>(image.width) * image.height * channels);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.Pixel(x, y);
        // The image holds R, G, B, A, so bytes 2, 1, 0 put blue first.
        out.insert(out.end(), {p[2], p[1], p[0]});
        if (channels == 4) out.push_back(p[3]);
      }
    }
    return out;
  }
  const int blocks_wide = (image.width + 3) / 4, blocks_high = (image.height + 3) / 4;
  const int block_bytes = BlockBytes(format);
  // The buffer is sized before any worker starts, so the data pointer stays fixed while both
  // halves write into it.
  out.resize(static_cast<size_t>(blocks_wide) * blocks_high * block_bytes);
  // This encodes block rows in the range [first, last). Each call has its own Block and cursor,
  // and the ranges do not overlap, so two calls can run at once without locking.
  auto encode_rows = [&](int first, int last) {
    Block pixels;
    uint8_t* cursor = out.data() + static_cast<size_t>(first) * blocks_wide * block_bytes;
    for (int by = first; by < last; ++by) {
      for (int bx = 0; bx < blocks_wide; ++bx, cursor += block_bytes) {
        GatherBlock(image, bx, by, pixels);
        EncodeBlock(pixels, format, cursor);
      }
    }
  };
  // Large textures encode in two halves at once: the benchmark scripts make hundreds.
  if (blocks_high >= 256) {
    // With 300 block rows, the new thread encodes rows 150 to 299 while this thread encodes rows 0
    // to 149; join must happen before out is returned.
    std::thread lower(encode_rows, blocks_high / 2, blocks_high);
    encode_rows(0, blocks_high / 2);
    lower.join();
  } else {
    encode_rows(0, blocks_high);
  }
  return out;
}

std::vector<uint8_t> EncodeDds(const RgbaImage& image, DdsFormat format) {
  std::vector<uint8_t> file = SerializeDdsHeader(HeaderFor(image, format));
  const std::vector<uint8_t> pixels = EncodePixels(image, format);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

std::string WriteDdsFile(const std::string& path, const RgbaImage& image, DdsFormat format) {
  const std::vector<uint8_t> bytes = EncodeDds(image, format);
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // Closer shuts the file on every early return.
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot create " + path + ": " + std::strerror(errno);
  // On success the handle is released and closed by hand so that a failing fclose, which can
  // report buffered data that never reached the disk, is returned as an error. If fwrite fails
  // first, the unique_ptr closes the file.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fclose(file.release()) != 0) {
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  // An empty string means success.
  return "";
}

}  // namespace tavrosine::dds_writer
