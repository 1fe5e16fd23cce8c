/*
 * Exercises the Qt canvas helpers used by the frame and watermark steps. A new canvas starts fully
 * transparent, and its pixels reach a 32-bit FreeImage bitmap unchanged. ScaleAlpha changes only
 * alpha. FrameAndText and Decorate build one shared decoration: a red solid frame on the left and
 * top, followed by a rotated two-line text watermark over a half-opaque background. That chain
 * must work with no display and nothing written to stderr, and it must give identical pixels when
 * several threads run it at once.
 */
#include "drawing/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/steps/drawing_backend.h"
#include "engine/steps/frame.h"
#include "engine/steps/step_test_util.h"
#include "engine/steps/watermark.h"

namespace tavrosine {
namespace {

using testing::ReadPixel;
using testing::Rgba;
using testing::SamePixels;
using testing::SolidImage;

ConversionSettings FrameAndText() {
  ConversionSettings settings;
  settings.do_frame = 1;
  settings.fr_solid_left = settings.fr_solid_top = 6;
  settings.fr_solid_left_color = "FF0000";
  settings.do_watermark = watermark_type::kText;
  // %eol% splits the text into two lines, and the width and height placeholders are filled by the
  // watermark step.
  settings.wm_text = "Frame %width%x%height%%eol%second line";
  settings.wm_back_opacity = 128;
  settings.wm_text_rotation = 15;
  return settings;
}

Bitmap Decorate(Bitmap image, const ConversionSettings& settings, const WatermarkFont* font) {
  const FileContext file;
  const WatermarkContext context{file, font, "jpg", InstalledDrawingBackend()};
  // The frame's image feeds the watermark step; a failure in either step shows as a null image.
  Bitmap framed = ApplyFrame(std::move(image), settings, InstalledDrawingBackend()).image;
  return ApplyWatermark(std::move(framed), settings, context).image;
}

TEST(DrawingSupport, CanvasPixelsReachFreeImageUnchanged) {
  QImage canvas = NewCanvas(3, 2);
  ASSERT_FALSE(canvas.isNull());
  EXPECT_EQ(canvas.pixel(2, 1), qRgba(0, 0, 0, 0));
  canvas.setPixel(0, 0, qRgba(10, 20, 30, 40));
  canvas.setPixel(2, 1, qRgba(200, 100, 50, 255));
  const Bitmap bitmap = CanvasToBitmap(canvas);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Bpp(bitmap), 32u);
  EXPECT_EQ(ReadPixel(bitmap, 0, 0), (Rgba{10, 20, 30, 40}));
  EXPECT_EQ(ReadPixel(bitmap, 2, 1), (Rgba{200, 100, 50, 255}));
  EXPECT_EQ(ReadPixel(bitmap, 1, 0), (Rgba{0, 0, 0, 0}));

  // A zero or negative side, or 2^40 pixels, gives a null canvas.
  EXPECT_TRUE(NewCanvas(0, 5).isNull());
  EXPECT_TRUE(NewCanvas(5, -1).isNull());
  EXPECT_TRUE(NewCanvas(int64_t{1} << 40, 1).isNull());
}

TEST(DrawingSupport, ScaleAlphaKeepsColorsAndClampsTheOpacity) {
  struct Case {
    int opacity;
    int alpha;
  } cases[] = {{255, 200}, {128, 100}, {1, 1}, {0, 0}, {-7, 0}, {999, 200}};
  for (const Case& c : cases) {
    QImage canvas = NewCanvas(1, 1);
    canvas.setPixel(0, 0, qRgba(9, 99, 199, 200));
    ScaleAlpha(canvas, c.opacity);
    EXPECT_EQ(canvas.pixel(0, 0), qRgba(9, 99, 199, c.alpha)) << c.opacity;
  }
}

// A console batch may run on a machine without a display or desktop session, and must keep
// stderr to its own lines.
TEST(DrawingSupportDeathTest, WorksHeadlessWithoutAWordOnStderr) {
  // The threadsafe style runs the child in a freshly started copy of the test binary, so the child
  // does not inherit this process's drawing state or threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [] {
    // Clearing these variables removes any display session, so the drawing setup must manage
    // without one.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
      unsetenv(name);
    }
    // Each failing stage exits with its own code: 2 for preparing, 3 for the font, 4 for a wrong
    // result.
    if (!PrepareDrawing()) std::exit(2);
    ConversionSettings settings = FrameAndText();
    const auto font = LoadWatermarkFont(settings);
    if (!font) std::exit(3);
    const Bitmap result = Decorate(SolidImage(200, 100, 32, {255, 255, 255}), settings, font.get());
    const testing::Box marked = testing::BoundingBox(result, [](const Rgba& c) {
      return !(c == Rgba{255, 255, 255});
    });
    // Pixel (1,50) lies inside the 6-pixel red left band.
    const bool drawn = result && ReadPixel(result, 1, 50) == Rgba{255, 0, 0} && marked.right > 150;
    std::exit(drawn ? 0 : 4);
  };
  // "^$" requires the child's stderr to be empty.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "^$");
}

// The expected images are drawn on this thread first, one for each antialiasing value. Each worker
// then draws both values with its own copy of the settings, while all workers share the one loaded
// font.
TEST(DrawingSupport, StepsDrawTheSameOnSeveralThreadsAtOnce) {
  ConversionSettings settings = FrameAndText();
  const auto font = LoadWatermarkFont(settings);
  ASSERT_NE(font, nullptr);
  std::vector<Bitmap> expected;
  for (const int antialiasing : {0, 1}) {
    settings.wm_text_antialiasing = antialiasing;
    expected.push_back(Decorate(SolidImage(160, 90, 24, {30, 60, 90}), settings, font.get()));
  }

  constexpr int kThreads = 4;
  std::vector<Bitmap> results(kThreads * 2);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&settings, &font, &results, t] {
      ConversionSettings own = settings;
      for (int round = 0; round < 2; ++round) {
        own.wm_text_antialiasing = round;
        // Slot t*2+round holds antialiasing value round, which is why result i is compared with
        // expected[i % 2].
        results[static_cast<size_t>(t * 2 + round)] =
            Decorate(SolidImage(160, 90, 24, {30, 60, 90}), own, font.get());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_TRUE(SamePixels(results[i], expected[i % 2])) << "thread " << i / 2;
  }
}

}  // namespace
}  // namespace tavrosine
