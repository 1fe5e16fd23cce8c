// What the written JPEG files hold: depth, coding mode, chroma sampling and pixels.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>

#include "dds_writer/test_picture.h"
#include "engine/bitmap.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

// Every field stays 0 when no start-of-frame segment is found, which fails every expected value in
// the tests.
struct JpegFrame {
  int marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
  int components = 0;
  int luma_sampling = 0;  // horizontal << 4 | vertical, of the first component
};

// Reads the first start-of-frame segment of a JPEG file.
JpegFrame ReadFrame(const std::string& bytes) {
  // The walk starts at 2 to step past the start-of-image marker, then goes segment by segment.
  // Each segment holds FF, a marker byte and a big-endian length that counts its own two bytes but
  // not the marker's two, so the next segment begins at i + 2 + length.
  for (size_t i = 2; i + 10 < bytes.size();) {
    // A byte other than FF where a segment should start means the walk has lost its place, so an
    // empty frame is returned.
    if (static_cast<unsigned char>(bytes[i]) != 0xFF) return {};
    const int marker = static_cast<unsigned char>(bytes[i + 1]);
    const int length =
        (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    // Markers C0 to C3 are the first four start-of-frame kinds. After the length come precision
    // (i+4), height (i+5), width (i+7) and the component count (i+9). Then comes the first
    // component's id (i+10) and its sampling byte (i+11). For example, a sampling byte of 0x22
    // means 2 horizontal by 2 vertical.
    if (marker >= 0xC0 && marker <= 0xC3) {
      return {marker, static_cast<unsigned char>(bytes[i + 9]),
              static_cast<unsigned char>(bytes[i + 11])};
    }
    i += 2 + length;
  }
  return {};
}

class JpegOutput : public ::testing::Test {
 protected:
  // Each test in the fixture converts the same 64x48 BGRA8 texture in its own temporary folder.
  void SetUp() override { WriteTexture(dir_, "a.dds", 64, 48, dds_writer::DdsFormat::kBgra8, 7); }
  // The input arguments are prepended so that each case lists only its own options. The method
  // returns the bytes of the JPEG written beside the input.
  std::string Convert(std::vector<std::string> options) {
    options.insert(options.begin(), {"-q", "-i", "a.dds"});
    const ProgramResult result = RunTavrosine(options, dir_.Folder());
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    return ReadFileBytes(dir_.path() / "a.jpg");
  }
  TempDir dir_;
};

TEST_F(JpegOutput, SaveFlagsReachTheEncoder) {
  struct Case {
    std::vector<std::string> options;
    int marker;
    int components;
    int luma_sampling;
  } cases[] = {
      {{}, 0xC0, 3, 0x11},  // defaults: quality 95, no chroma subsampling, baseline
      {{"--jpg-save-as=progressive"}, 0xC2, 3, 0x11},
      {{"--jpg-chroma=medium"}, 0xC0, 3, 0x22},
      {{"--jpg-chroma=low"}, 0xC0, 3, 0x21},
      {{"--jpg-bpp=8"}, 0xC0, 1, 0x11},  // 8 bits means a greyscale JPEG
  };
  for (const Case& c : cases) {
    const JpegFrame frame = ReadFrame(Convert(c.options));
    EXPECT_EQ(frame.marker, c.marker) << ::testing::PrintToString(c.options);
    EXPECT_EQ(frame.components, c.components) << ::testing::PrintToString(c.options);
    EXPECT_EQ(frame.luma_sampling, c.luma_sampling) << ::testing::PrintToString(c.options);
  }
  // Quality does not show in the frame header, so it is checked through file size: the same
  // picture at quality 10 must come out smaller than at 100.
  EXPECT_LT(Convert({"--jpg-quality=10"}).size(), Convert({"--jpg-quality=100"}).size());
}

TEST_F(JpegOutput, PixelsMatchTheTexture) {
  const std::string jpeg = Convert({});
  // FreeImage_OpenMemory takes a non-const pointer, hence the const_cast. The stream is only read
  // from here.
  FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(jpeg.data())),
                                          static_cast<DWORD>(jpeg.size()));
  const Bitmap decoded = AdoptBitmap(FreeImage_LoadFromMemory(FIF_JPEG, memory, 0));
  // The decoded bitmap owns its own pixels, so the memory stream can be closed straight after
  // loading.
  FreeImage_CloseMemory(memory);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(Width(decoded), 64u);
  ASSERT_EQ(Height(decoded), 48u);
  // This regenerates the picture the texture from SetUp is expected to hold, at the same size and
  // with the same number.
  const dds_writer::RgbaImage source = dds_writer::MakeTestPicture(64, 48, 7, true);
  double squared_error = 0;
  for (unsigned y = 0; y < 48; ++y) {
    const BYTE* row = FreeImage_GetScanLine(decoded.get(), 47 - y);  // bottom-up rows
    for (unsigned x = 0; x < 64; ++x) {
      const uint8_t* want = source.Pixel(static_cast<int>(x), static_cast<int>(y));
      const int channels[3][2] = {{row[x * 3 + FI_RGBA_RED], want[0]},
                                  {row[x * 3 + FI_RGBA_GREEN], want[1]},
                                  {row[x * 3 + FI_RGBA_BLUE], want[2]}};
      for (const auto& [got, expected] : channels)
        squared_error += (got - expected) * (got - expected);
    }
  }
  // PSNR = 10·log10(255² / MSE), with the MSE taken over 64·48·3 = 9216 channel values. For
  // example, an MSE of 20 gives 10·log10(3251.25) ≈ 35.1 dB. An exact match gives an MSE of 0 and
  // an infinite PSNR, which still passes.
  const double psnr = 10 * std::log10(255.0 * 255.0 / (squared_error / (64 * 48 * 3)));
  EXPECT_GT(psnr, 35.0);  // quality 95 without subsampling
}

}  // namespace
}  // namespace tavrosine::testing
