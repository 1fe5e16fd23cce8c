/*
 * Runs the program with -T and a folder, checks that it exits cleanly and prints nothing, and
 * reads back through FreeImage the sizes of the two JPEG pictures it writes. A second run, given a
 * folder that does not exist, must leave that folder uncreated.
 */
#include <FreeImage.h>
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using testing::RunTavrosine;
using testing::TempDir;

// Loads the JPEG at path and returns its width and height. A file FreeImage cannot load gives {0,
// 0}, which fails the size checks.
std::pair<int, int> JpegSize(const std::string& path) {
  FIBITMAP* image = FreeImage_Load(FIF_JPEG, path.c_str(), JPEG_DEFAULT);
  if (image == nullptr) return {0, 0};
  const std::pair<int, int> size{static_cast<int>(FreeImage_GetWidth(image)),
                                 static_cast<int>(FreeImage_GetHeight(image))};
  FreeImage_Unload(image);
  return size;
}

TEST(ScreenshotModeTest, WritesBothPicturesWithoutADisplayAndSaysNothing) {
  TempDir dir;
  const auto result = RunTavrosine({"-T", dir.Folder()}, dir.Folder());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  const auto [width, height] = JpegSize(dir.Folder() + "tavrosine1.jpg");
  EXPECT_GE(width, 510);
  EXPECT_GE(height, 330);
  const auto [small_width, small_height] = JpegSize(dir.Folder() + "tavrosine1x.jpg");
  EXPECT_EQ(small_width, 180);
  // The small picture keeps the large one's aspect ratio, rounded to nearest. For example, 540 ×
  // 360 gives 180 × 360 / 540 + 0.5 = 120.5, which truncates to 120.
  EXPECT_EQ(small_height, static_cast<int>(180.0 * height / width + 0.5));
}

TEST(ScreenshotModeTest, AMissingFolderGetsNothing) {
  TempDir dir;
  const auto result = RunTavrosine({"-T", dir.Folder() + "missing"}, dir.Folder());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  // Screenshot mode must not create the folder it was given.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace tavrosine
