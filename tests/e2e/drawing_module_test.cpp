// Frames and watermarks are drawn by the Qt module that the executable loads from
// ../lib/tavrosine/ when a run needs it; every other run must do without it.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/bitmap.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int red;
  int green;
  int blue;
};

// Reads the pixel at (x, y) with y counted from the top. FreeImage stores scanlines bottom-up, so
// picture row y is scanline Height-1-y; in this 30-high image, y = 0 reads scanline 29. The stride
// of three bytes per pixel fits a 24-bit bitmap such as a colour JPEG loaded by FreeImage, and the
// channels are picked with FreeImage's FI_RGBA_* byte indices.
Rgb PixelOf(const Bitmap& image, unsigned x, unsigned y) {
  const BYTE* row = FreeImage_GetScanLine(image.get(), static_cast<int>(Height(image) - 1 - y));
  const BYTE* pixel = row + x * 3;
  return {pixel[FI_RGBA_RED], pixel[FI_RGBA_GREEN], pixel[FI_RGBA_BLUE]};
}

// JPEG coding shifts colours a little, so FF0000 is accepted within a margin rather than matched
// exactly.
bool NearlyRed(const Rgb& c) { return c.red > 220 && c.green < 40 && c.blue < 40; }

TEST(DrawingModule, AFrameRunLoadsTheModuleAndDrawsTheFrame) {
  TempDir dir;
  WriteTexture(dir, "a.dds", 40, 30, dds_writer::DdsFormat::kBgra8, 3);
  // All four solid bands are 6 pixels wide and pure red. A clean run must leave both streams
  // empty, so any message at all fails the test.
  const ProgramResult result = RunTavrosine(
      {"-q", "-i", "a.dds", "--fr-solid-left=6", "--fr-solid-right=6", "--fr-solid-top=6",
       "--fr-solid-bottom=6", "--fr-solid-left-color=FF0000", "--fr-solid-right-color=FF0000",
       "--fr-solid-top-color=FF0000", "--fr-solid-bottom-color=FF0000"},
      dir.Folder());
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");

  const Bitmap written = AdoptBitmap(FreeImage_Load(FIF_JPEG, (dir.path() / "a.jpg").c_str(), 0));
  ASSERT_TRUE(written);
  // The output keeps the input's 40x30 size, so the bands are drawn over the picture's edges
  // rather than added around it.
  ASSERT_EQ(Width(written), 40u);
  ASSERT_EQ(Height(written), 30u);
  // The middle of each band, and its outer corners.
  for (const auto& [x, y] :
       {std::pair{2u, 15u}, {37u, 15u}, {20u, 2u}, {20u, 27u}, {0u, 0u}, {39u, 29u}}) {
    // The points sit inside the 6-pixel bands: x = 2 and x = 37 for left and right, y = 2 and y =
    // 27 for top and bottom, plus the two opposite corners (0, 0) and (39, 29).
    const Rgb pixel = PixelOf(written, x, y);
    EXPECT_TRUE(NearlyRed(pixel)) << x << "," << y << ": " << pixel.red << " " << pixel.green << " "
                                  << pixel.blue;
  }
}

// An executable copied without its lib/ folder: what does not draw still converts, and what
// draws is refused before any file is touched.
TEST(DrawingModule, WithoutTheModuleOnlyDrawingRunsAreRefused) {
  TempDir dir;
  const fs::path program = dir.path() / "bin" / "tavrosine";
  fs::create_directories(program.parent_path());
  // Only the executable is copied into dir/bin, so no ../lib/tavrosine/ folder exists beside it
  // and the drawing module cannot be found.
  fs::copy_file(TavrosinePath(), program);
  WriteTexture(dir, "in/a.dds", 8, 8);
  // This gives --wm-image a file that exists, so the refusal below can only come from the missing
  // module.
  dir.Write("mark.png", "not empty");

  const ProgramResult plain = RunProgram(program, {"-q", "-i", "in/a.dds"}, dir.Folder());
  EXPECT_EQ(plain.exit_code, 0) << plain.out << plain.err;
  EXPECT_TRUE(fs::exists(dir.path() / "in/a.jpg"));
  // The output is removed so that each refused run below can be checked for writing nothing.
  fs::remove(dir.path() / "in/a.jpg");

  // Each option is paired with the wording the stderr line must use for what it draws.
  const std::pair<const char*, const char*> options[] = {
      {"--fr-solid-top=2", "the frame (--fr-solid-*)"},
      {"--wm-text=Hi", "the text watermark (--wm-text)"},
      {"--wm-image=mark.png", "the picture watermark (--wm-image)"}};
  for (const auto& [option, drawn] : options) {
    const ProgramResult refused =
        RunProgram(program, {"-q", "-i", "in/a.dds", option}, dir.Folder());
    // A refusal exits with 1. Stdout carries the load error naming tavrosine_qt.so, and stderr
    // carries a single line naming the decoration.
    EXPECT_EQ(refused.exit_code, 1) << option;
    EXPECT_NE(refused.out.find("Error: Unable to load the drawing module ("), std::string::npos)
        << option << ": " << refused.out;
    EXPECT_NE(refused.out.find("tavrosine_qt.so"), std::string::npos) << refused.out;
    EXPECT_EQ(refused.err,
              std::string(drawn) + " is drawn by the drawing module, which this run lacks\n")
        << option;
    // The refusal comes before conversion, so no JPEG appears for any of the three options.
    EXPECT_FALSE(fs::exists(dir.path() / "in/a.jpg")) << option;
  }
}

}  // namespace
}  // namespace tavrosine::testing
