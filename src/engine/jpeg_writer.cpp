/*
 * Writes 8-bit grey, 24-bit and 32-bit FreeImage bitmaps as JPEG with libjpeg, straight into a
 * byte vector. JpegWriterTakes decides whether an image and its flags fit this writer. WriteJpeg
 * then runs Compress, which installs a longjmp error manager and a growing vector destination,
 * configures the compressor from FreeImage's JPEG flags and feeds the rows top-down. A fatal
 * libjpeg error, running out of memory included, jumps back into Compress and becomes the returned
 * message.
 */
#include "engine/jpeg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <new>

// libjpeg's headers need <cstdio> first, and jpeglib.h before jerror.h.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace tavrosine {
namespace {

// The low seven bits of the flags hold the quality; JpegWriterTakes accepts only 1 to 100.
constexpr int kQualityBits = 0x7F;

struct Subsampling {
  int flag;
  int luma_horizontal;
  int luma_vertical;
};

// FreeImage's choices of the luma sampling factors; chroma is always 1×1. 4:2:0 when no
// flag names one.
constexpr std::array<Subsampling, 3> kSubsamplings{{
    {JPEG_SUBSAMPLING_411, 4, 1},
    {JPEG_SUBSAMPLING_422, 2, 1},
    {JPEG_SUBSAMPLING_444, 1, 1},
}};

// The flags the writer knows; FreeImage's writer takes every other combination.
constexpr int kKnownFlags = kQualityBits | JPEG_SUBSAMPLING_411 | JPEG_SUBSAMPLING_420 |
                            JPEG_SUBSAMPLING_422 | JPEG_SUBSAMPLING_444 | JPEG_OPTIMIZE |
                            JPEG_PROGRESSIVE | JPEG_BASELINE;

bool IsGrey(FIBITMAP* image) {
  return FreeImage_GetBPP(image) == 8 && FreeImage_GetColorType(image) == FIC_MINISBLACK;
}

// Any metadata or ICC profile sends the image to FreeImage's writer, since this one writes
// neither.
bool HasMetadata(FIBITMAP* image) {
  for (int model = FIMD_COMMENTS; model <= FIMD_CUSTOM; ++model) {
    if (FreeImage_GetMetadataCount(static_cast<FREE_IMAGE_MDMODEL>(model), image) != 0) {
      return true;
    }
  }
  const FIICCPROFILE* profile = FreeImage_GetICCProfile(image);
  return profile != nullptr && profile->size != 0;
}

// Writes into a byte vector, doubling it when libjpeg fills it.
struct VectorDestination {
  jpeg_destination_mgr manager{};
  std::vector<uint8_t>* bytes = nullptr;
};

// Resizes the buffer; when memory runs out, fails the compression through libjpeg's own
// error path rather than throwing through its C frames.
void ResizeOrFail(j_compress_ptr info, std::vector<uint8_t>& bytes, size_t size) {
  bool resized = true;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    resized = false;
  }
  if (!resized) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
  }
}

void StartBuffer(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  std::vector<uint8_t>& bytes = *destination->bytes;
  // The buffer starts at the vector's existing capacity, at least 64 KiB, so a reused buffer is
  // filled without reallocating; its whole size is handed to libjpeg as free space.
  ResizeOrFail(info, bytes, std::max<size_t>(bytes.capacity(), 64 * 1024));
  destination->manager.next_output_byte = bytes.data();
  destination->manager.free_in_buffer = bytes.size();
}

boolean GrowBuffer(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  std::vector<uint8_t>& bytes = *destination->bytes;
  const size_t used = bytes.size();
  // libjpeg calls this only when the buffer is full, so used is the whole size; for example, 64
  // KiB grows to 128 KiB, and writing resumes right after the first 64 KiB.
  ResizeOrFail(info, bytes, used * 2);
  destination->manager.next_output_byte = bytes.data() + used;
  destination->manager.free_in_buffer = bytes.size() - used;
  return TRUE;
}

void EndBuffer(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->bytes->resize(destination->bytes->size() - destination->manager.free_in_buffer);
}

// libjpeg's fatal errors return here through longjmp, with its message.
struct JumpingErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

void JumpBack(j_common_ptr info) {
  auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
  // The message is formatted before the jump, since the caller reads it after the compressor is
  // destroyed.
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

void Configure(jpeg_compress_struct& info, FIBITMAP* image, int flags) {
  const unsigned bpp = FreeImage_GetBPP(image);
  info.image_width = FreeImage_GetWidth(image);
  info.image_height = FreeImage_GetHeight(image);
  info.input_components = static_cast<int>(bpp / 8);
  // These libjpeg-turbo input spaces read the blue-first byte order directly; the fourth byte of
  // 32-bit pixels is skipped.
  info.in_color_space = bpp == 8 ? JCS_GRAYSCALE : bpp == 24 ? JCS_EXT_BGR : JCS_EXT_BGRX;
  // jpeg_set_defaults reads input_components and in_color_space to pick the JPEG colour space, so
  // it must come after them.
  jpeg_set_defaults(&info);
  info.write_JFIF_header = (flags & JPEG_BASELINE) == 0;
  info.density_unit = 1;  // dots per inch
  // FreeImage stores dots per metre and an inch is 0.0254 m, so for example 3780 becomes 96 dpi.
  info.X_density = static_cast<UINT16>(std::lround(FreeImage_GetDotsPerMeterX(image) * 0.0254));
  info.Y_density = static_cast<UINT16>(std::lround(FreeImage_GetDotsPerMeterY(image) * 0.0254));
  info.optimize_coding = (flags & JPEG_OPTIMIZE) != 0;
  jpeg_set_quality(&info, flags & kQualityBits, TRUE);
  if (bpp != 8) {
    int horizontal = 2;
    int vertical = 2;
    // When several flags are set, later entries win, so 4:4:4 beats 4:2:2, which beats 4:1:1; with
    // none, luma stays 2×2 against 1×1 chroma, which is 4:2:0.
    for (const Subsampling& subsampling : kSubsamplings) {
      if ((flags & subsampling.flag) != 0) {
        horizontal = subsampling.luma_horizontal;
        vertical = subsampling.luma_vertical;
      }
    }
    info.comp_info[0].h_samp_factor = horizontal;
    info.comp_info[0].v_samp_factor = vertical;
  }
  if ((flags & JPEG_PROGRESSIVE) != 0) jpeg_simple_progression(&info);
}

// FreeImage keeps rows bottom-up; a JPEG runs top-down.
void WriteRows(jpeg_compress_struct& info, FIBITMAP* image) {
  constexpr JDIMENSION kBatch = 16;
  std::array<JSAMPROW, kBatch> rows{};
  const JDIMENSION height = info.image_height;
  while (info.next_scanline < height) {
    const JDIMENSION first = info.next_scanline;
    const JDIMENSION count = std::min(kBatch, height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
      // The top JPEG row is the last FreeImage scanline; with height 40, the second batch (first =
      // 16) reads scanlines 23 down to 8.
      rows[i] = FreeImage_GetScanLine(image, static_cast<int>(height - 1 - first - i));
    }
    jpeg_write_scanlines(&info, rows.data(), count);
  }
}

// No object with a destructor lives in this frame: longjmp may leave it.
bool Compress(FIBITMAP* image, int flags, VectorDestination& destination, JumpingErrors& errors) {
  jpeg_compress_struct info{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpBack;
  errors.manager.output_message = IgnoreMessage;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  // Creation comes after setjmp, so an error during creation also lands in the handler above.
  jpeg_create_compress(&info);
  destination.manager.init_destination = StartBuffer;
  destination.manager.empty_output_buffer = GrowBuffer;
  destination.manager.term_destination = EndBuffer;
  info.dest = &destination.manager;
  Configure(info, image, flags);
  jpeg_start_compress(&info, TRUE);
  WriteRows(info, image);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool JpegWriterTakes(const Bitmap& image, int flags) {
  if (!image || FreeImage_GetImageType(image.get()) != FIT_BITMAP) return false;
  const unsigned bpp = Bpp(image);
  const bool pixels_fit = bpp == 24 || bpp == 32 || IsGrey(image.get());
  const int quality = flags & kQualityBits;
  const bool flags_fit = (flags & ~kKnownFlags) == 0 && quality >= 1 && quality <= 100;
  return pixels_fit && flags_fit && !HasMetadata(image.get());
}

std::string WriteJpeg(const Bitmap& image, int flags, std::vector<uint8_t>& bytes) {
  bytes.clear();
  VectorDestination destination;
  destination.bytes = &bytes;
  JumpingErrors errors;
  if (!Compress(image.get(), flags, destination, errors)) {
    // A failure can leave partial output in the vector, so it is emptied before the message is
    // returned.
    bytes.clear();
    return errors.message;
  }
  return {};
}

}  // namespace tavrosine
