// The choices a texture needs on its way to one opaque 8-bit picture: alpha, level, layer,
// cubemap cross, HDR curve and normal-map Z. Expected bytes are worked out by hand.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include "engine/dds/tone_curve.h"
#include "engine/load_dds.h"
#include "support/dds_fixtures.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

using dds_writer::kDdpfRgb;
using testing::DdsFile;
using testing::MaskHeader;
using testing::TempDir;

// The bytes of a picture's pixel (x, y), y counted from the top.
std::vector<uint8_t> PixelAt(const Bitmap& image, int x, int y) {
  const int bytes = static_cast<int>(Bpp(image)) / 8;
  const BYTE* row = FreeImage_GetScanLine(image.get(), static_cast<int>(Height(image)) - 1 - y);
  return std::vector<uint8_t>(row + x * bytes, row + (x + 1) * bytes);
}

class TextureChoicesTest : public ::testing::Test {
 protected:
  LoadedImage Load(const std::string& bytes, const DdsChoices& choices) {
    return LoadDds(dir_.Write("t.dds", bytes), choices);
  }
  TempDir dir_;
};

TEST_F(TextureChoicesTest, AlphaIsIgnoredFlattenedOrShownAlone) {
  DdsChoices choices{.color_only = true};
  LoadedImage loaded = Load(testing::HalfTransparentTexture(), choices);
  EXPECT_EQ(PixelAt(loaded.image, 0, 0), (std::vector<uint8_t>{0, 100, 200}));

  // Over blue: (200·128 + 0·127) / 255 = 100, (100·128) / 255 = 50, (0·128 + 255·127) / 255 =
  // 127, each rounded to nearest; the opaque texel keeps its colour.
  choices.alpha = dds_alpha::kFlatten;
  choices.alpha_background = {0, 0, 255};
  loaded = Load(testing::HalfTransparentTexture(), choices);
  ASSERT_EQ(Bpp(loaded.image), 24u);
  EXPECT_EQ(PixelAt(loaded.image, 0, 0), (std::vector<uint8_t>{127, 50, 100}));
  EXPECT_EQ(PixelAt(loaded.image, 1, 0), (std::vector<uint8_t>{30, 20, 10}));

  choices.alpha = dds_alpha::kOnly;
  loaded = Load(testing::HalfTransparentTexture(), choices);
  ASSERT_EQ(Bpp(loaded.image), 8u);
  EXPECT_EQ(PixelAt(loaded.image, 0, 0), std::vector<uint8_t>{128});
  EXPECT_EQ(PixelAt(loaded.image, 1, 0), std::vector<uint8_t>{255});

  // Without alpha there is nothing to flatten, and all of it is opaque.
  const std::string opaque =
      DdsFile(MaskHeader(1, 1, kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0), {5, 6, 7});
  EXPECT_EQ(PixelAt(Load(opaque, choices).image, 0, 0), std::vector<uint8_t>{255});
  choices.alpha = dds_alpha::kFlatten;
  EXPECT_EQ(PixelAt(Load(opaque, choices).image, 0, 0), (std::vector<uint8_t>{5, 6, 7}));

  // A texture whose only channel is alpha shows that alpha as grey under every choice.
  const std::string alpha_only =
      DdsFile(MaskHeader(1, 1, dds_writer::kDdpfAlpha, 8, 0, 0, 0, 0xFF), {77});
  for (const int alpha : {dds_alpha::kIgnore, dds_alpha::kFlatten, dds_alpha::kOnly}) {
    choices.alpha = alpha;
    EXPECT_EQ(PixelAt(Load(alpha_only, choices).image, 0, 0), std::vector<uint8_t>{77}) << alpha;
  }
}

TEST_F(TextureChoicesTest, SeparateAlphaKeepsTheColourAndGivesTheAlphaBesideIt) {
  const DdsChoices separate{.color_only = true, .alpha = dds_alpha::kSeparate};
  const LoadedImage loaded = Load(testing::HalfTransparentTexture(), separate);
  ASSERT_EQ(Bpp(loaded.image), 24u);
  EXPECT_EQ(PixelAt(loaded.image, 0, 0), (std::vector<uint8_t>{0, 100, 200}));
  ASSERT_EQ(Bpp(loaded.alpha), 8u);
  EXPECT_EQ(PixelAt(loaded.alpha, 0, 0), std::vector<uint8_t>{128});
  EXPECT_EQ(PixelAt(loaded.alpha, 1, 0), std::vector<uint8_t>{255});

  // No alpha picture where there is nothing to show: an alpha that is opaque everywhere, no
  // alpha at all, or an alpha that is the picture itself.
  const std::string cases[] = {
      DdsFile(MaskHeader(1, 1, dds_writer::kDdpfRgb | dds_writer::kDdpfAlphaPixels, 32, 0xFF0000,
                         0xFF00, 0xFF, 0xFF000000),
              {5, 6, 7, 255}),
      DdsFile(MaskHeader(1, 1, kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0), {5, 6, 7}),
      DdsFile(MaskHeader(1, 1, dds_writer::kDdpfAlpha, 8, 0, 0, 0, 0xFF), {77}),
  };
  for (const std::string& bytes : cases) {
    const LoadedImage single = Load(bytes, separate);
    ASSERT_TRUE(single.image) << single.error;
    EXPECT_FALSE(single.alpha);
  }
}

TEST_F(TextureChoicesTest, AllLayersComeOneAtATimeInOrder) {
  const std::string path = dir_.Write("sky.dds", testing::CubemapWithLevels(4, 3));
  std::vector<std::vector<uint8_t>> texels;
  const std::string error =
      ForEachDdsPicture(path, {.mip = 1, .all_layers = true},
                        [&](LoadedImage picture, uint32_t layer, uint32_t layers) {
                          EXPECT_EQ(layer, texels.size());
                          EXPECT_EQ(layers, 6u);
                          EXPECT_EQ(Width(picture.image), 2u);
                          texels.push_back(PixelAt(picture.image, 0, 0));
                        });
  EXPECT_EQ(error, "");
  ASSERT_EQ(texels.size(), 6u);
  for (uint8_t face = 0; face < 6; ++face) {
    EXPECT_EQ(texels[face], (std::vector<uint8_t>{7, 51, static_cast<uint8_t>(10 * face + 1)}));
  }
  // Without ALL only the chosen layer comes; a file that cannot be read gives its reason.
  int pictures = 0;
  EXPECT_EQ(ForEachDdsPicture(path, {.layer = 4},
                              [&](LoadedImage, uint32_t layer, uint32_t) {
                                EXPECT_EQ(layer, 4u);
                                ++pictures;
                              }),
            "");
  EXPECT_EQ(pictures, 1);
  EXPECT_NE(ForEachDdsPicture(dir_.Write("bad.dds", "DDS "), {.all_layers = true},
                              [&](LoadedImage, uint32_t, uint32_t) { ++pictures; }),
            "");
  EXPECT_EQ(pictures, 1);
}

TEST_F(TextureChoicesTest, LevelAndLayerPickTheSurface) {
  struct Case {
    uint32_t mip, layer;
    unsigned side;
    std::vector<uint8_t> texel;  // B, G, R
  } cases[] = {
      {0, 0, 4, {7, 1, 1}},
      {1, 2, 2, {7, 51, 21}},
      {2, 5, 1, {7, 101, 51}},
      {15, 3, 1, {7, 101, 31}},  // clamped to the smallest level
  };
  for (const Case& c : cases) {
    const LoadedImage loaded =
        Load(testing::CubemapWithLevels(4, 3), {.mip = c.mip, .layer = c.layer});
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_EQ(Width(loaded.image), c.side) << c.mip << "/" << c.layer;
    EXPECT_EQ(PixelAt(loaded.image, 0, 0), c.texel) << c.mip << "/" << c.layer;
  }
  const LoadedImage missing = Load(testing::CubemapWithLevels(4, 3), {.layer = 6});
  EXPECT_FALSE(missing.image);
  EXPECT_EQ(missing.error,
            "The texture has 6 cube faces; layer 6 was asked for (layers count "
            "from 0).");
  const std::string plain =
      DdsFile(MaskHeader(1, 1, kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0), {5, 6, 7});
  EXPECT_EQ(Load(plain, {.layer = 1}).error,
            "The texture has 1 layer; layer 1 was asked for (layers count from 0).");
}

TEST_F(TextureChoicesTest, CrossLaysEachFaceInItsCell) {
  const LoadedImage cross = Load(testing::CubemapWithLevels(4, 3), {.mip = 1, .cross = true});
  ASSERT_TRUE(cross.image) << cross.error;
  ASSERT_EQ(Width(cross.image), 8u);
  ASSERT_EQ(Height(cross.image), 6u);
  //        +Y            face 2
  //   -X   +Z   +X   -Z  faces 1, 4, 0, 5
  //        -Y            face 3
  const int kFaceAt[3][4] = {{-1, 2, -1, -1}, {1, 4, 0, 5}, {-1, 3, -1, -1}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int face = kFaceAt[row][column];
      const std::vector<uint8_t> expected =
          face < 0 ? std::vector<uint8_t>{0, 0, 0}
                   : std::vector<uint8_t>{7, 51, static_cast<uint8_t>(10 * face + 1)};
      for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 1}}) {
        EXPECT_EQ(PixelAt(cross.image, 2 * column + dx, 2 * row + dy), expected)
            << "row " << row << ", column " << column;
      }
    }
  }
  // A texture that is no cubemap gives its chosen layer.
  const std::string plain =
      DdsFile(MaskHeader(1, 1, kDdpfRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0), {5, 6, 7});
  EXPECT_EQ(Width(Load(plain, {.cross = true}).image), 1u);
}

TEST(ToneCurve, ClampsOrToneMapsAfterTheExposure) {
  // ACES fit, then sRGB: 0.18 → 0.2669 → 0.5535 → 141; 1 → 0.8038 → 0.9082 → 232; 16 → 1.
  struct Case {
    float exposure;
    bool tonemap;
    float value;
    uint8_t expected;
  } cases[] = {
      {0, false, 0.0f, 0},    {0, false, 0.18f, 46}, {0, false, 16.0f, 255}, {1, false, 0.18f, 92},
      {-1, false, 1.0f, 128}, {0, true, 0.0f, 0},    {0, true, 0.18f, 141},  {0, true, 1.0f, 232},
      {0, true, 16.0f, 255},  {1, true, 0.09f, 141}, {0, true, -3.0f, 0},
  };
  for (const Case& c : cases) {
    const dds::ToneCurve curve(c.exposure, c.tonemap);
    EXPECT_EQ(curve(c.value), c.expected) << c.value << " at " << c.exposure << " stops";
  }
  // Half floats take the same curve through its table: 0x3C00 is 1.0.
  EXPECT_EQ(dds::ToneCurve(0, true).FromHalf(0x3C00), 232);
  EXPECT_EQ(dds::ToneCurve().FromHalf(0x3800), 128);  // 0.5, plain clamp
}

TEST_F(TextureChoicesTest, FloatTexturesGoThroughTheCurve) {
  const std::string texture = testing::FloatGreyTexture({0.18f, 1.0f});
  const Bitmap clamped = Load(texture, {.color_only = true}).image;
  EXPECT_EQ(PixelAt(clamped, 0, 0), (std::vector<uint8_t>{46, 46, 46}));
  const Bitmap mapped = Load(texture, {.color_only = true, .tone = dds::ToneCurve(0, true)}).image;
  EXPECT_EQ(PixelAt(mapped, 0, 0), (std::vector<uint8_t>{141, 141, 141}));
  EXPECT_EQ(PixelAt(mapped, 1, 0), (std::vector<uint8_t>{232, 232, 232}));
}

TEST_F(TextureChoicesTest, NormalMapsRebuildZOrKeepBlueAtZero) {
  // R8G8_UNORM texel (128, 128): x and y of about 0, so the rebuilt z is about 1.
  const std::string texture = DdsFile(testing::Dx10Header(1, 1, 49), {128, 128});
  const std::vector<uint8_t> rebuilt = PixelAt(Load(texture, {}).image, 0, 0);
  EXPECT_GE(rebuilt[0], 254);  // blue
  EXPECT_EQ(PixelAt(Load(texture, {.raw_normal_z = true}).image, 0, 0),
            (std::vector<uint8_t>{0, 128, 128}));
}

}  // namespace
}  // namespace tavrosine
