// Conformance over the shared corpus of real DDS files and their reference decodes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/dds/dds_header.h"
#include "support/dds_bytes.h"
#include "support/rgba_compare.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = TAVROSINE_CORPUS_DIR;

#define SKIP_WITHOUT_CORPUS()                                                               \
  if (!fs::is_directory(kCorpus)) {                                                         \
    GTEST_SKIP() << "DDS corpus not found at " << kCorpus.string()                          \
                 << "; the conformance tests need ../shared/corpus/dds beside the project"; \
  }

struct Decoded {
  dds::DecodedDds result;
  dds::DdsDescription description;
  testing::RgbaImage rgba;
};

Decoded Decode(const fs::path& file) {
  const std::string bytes = testing::ReadFileBytes(file);
  Decoded d;
  d.result = testing::DecodeDdsString(bytes);
  d.description = dds::ParseDdsHeader(testing::AsBytes(bytes)).description;
  if (d.result.image) d.rgba = testing::ToRgba(d.result.image.get());
  return d;
}

// Files whose reference is an exact decode, or within the tolerance of its format.
// `slack` admits a reference made with a different widening of narrow channels.
void ExpectMatchesReference(const fs::path& dds_file, const fs::path& reference, int slack = 0) {
  SCOPED_TRACE(dds_file.filename().string());
  const Decoded d = Decode(dds_file);
  ASSERT_TRUE(d.result.image) << d.result.error.message;
  const testing::RgbaImage expected = testing::LoadReferencePicture(reference.string());
  ASSERT_FALSE(expected.rgba.empty()) << "cannot read " << reference;
  const dds::PixelFormat& f = d.description.format;
  const bool bc6h = f.codec == dds::Codec::kBc6hUnsigned || f.codec == dds::Codec::kBc6hSigned;
  const bool bc5 = f.codec == dds::Codec::kBc5 || f.codec == dds::Codec::kBc5Snorm;
  const int channels = bc5 ? 3 : bc6h ? 7 : 15;  // BC5's blue is rebuilt, not referenced
  const testing::ImageDifference diff = testing::Compare(d.rgba, expected, channels);
  ASSERT_TRUE(diff.same_size) << d.rgba.width << "x" << d.rgba.height << " vs " << expected.width
                              << "x" << expected.height;
  if (bc6h) {
    EXPECT_GE(diff.psnr, 40.0);
  } else if (f.BlockCompressed()) {
    EXPECT_LE(diff.max_error, 2) << diff.first_mismatch;
  } else {
    EXPECT_LE(diff.max_error, slack) << diff.first_mismatch;
  }
}

TEST(DdsCorpus, PillowFilesMatchTheirReferences) {
  SKIP_WITHOUT_CORPUS();
  std::ifstream refs(kCorpus / "pillow" / "refs.tsv");
  std::string line;
  int checked = 0;
  while (std::getline(refs, line)) {
    std::istringstream fields(line);
    std::string dds_name, reference;
    if (!(fields >> dds_name >> reference)) continue;
    // bgr15.png widens 5-bit channels as v * 255 / 31 rounded down instead of by bit
    // replication (8 becomes 65 there, 66 here): at most 1 apart.
    const int slack = dds_name == "bgr15.dds" ? 1 : 0;
    ExpectMatchesReference(kCorpus / "pillow" / dds_name, kCorpus / "pillow" / reference, slack);
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// dds_rgb10a2.dds has the masks of A2B10G10R10 (red 0x3FF, blue 0x3FF00000) and its
// reference reads them literally. The Direct3D SDK's loaders, and the D3DX-era writers whose
// files they read, take those masks the other way round; this reader follows them, so the
// file must equal its reference with red and blue exchanged, and nothing else.
TEST(DdsCorpus, TenBitMasksAreReadAsTheSdkReadsThem) {
  SKIP_WITHOUT_CORPUS();
  const Decoded d = Decode(kCorpus / "oiio" / "dds_rgb10a2.dds");
  ASSERT_TRUE(d.result.image) << d.result.error.message;
  testing::RgbaImage expected =
      testing::LoadReferencePicture((kCorpus / "oiio" / "dds_rgb10a2.ref.png").string());
  ASSERT_FALSE(expected.rgba.empty());
  for (size_t i = 0; i < expected.rgba.size(); i += 4) {
    std::swap(expected.rgba[i], expected.rgba[i + 2]);
  }
  const testing::ImageDifference diff = testing::Compare(d.rgba, expected);
  ASSERT_TRUE(diff.same_size);
  EXPECT_EQ(diff.max_error, 0) << diff.first_mismatch;
}

TEST(DdsCorpus, OiioBitMaskFilesMatchTheirReferences) {
  SKIP_WITHOUT_CORPUS();
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus / "oiio")) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = ".ref.png";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    // The one exception, checked on its own above.
    if (name == "dds_rgb10a2.ref.png") continue;
    const fs::path dds_file =
        kCorpus / "oiio" / (name.substr(0, name.size() - suffix.size()) + ".dds");
    ExpectMatchesReference(dds_file, entry.path());
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

// The files that are damaged, or describe no picture, each give one error; every other
// file decodes. Nothing crashes, hangs or allocates what the file cannot fill.
TEST(DdsCorpus, EveryFileDecodesOrGivesOneClearError) {
  SKIP_WITHOUT_CORPUS();
  const std::set<std::string> refused = {
      "broken_dds_8bytes.dds",
      "broken_dds_bc3_just_header.dds",
      "broken_dds_bc3_no_full_header.dds",
      "broken_dds_bc7_just_header.dds",
      "broken_dds_bc7_not_enough_data.dds",
      "oiio_crash-1634.dds",
      "oiio_crash-1635.dds",
      "oiio_crash-3950.dds",
      "oiio_crash-bomb-32768.dds",
      "oiio_crash-bpp.dds",
      "timeout-041dd17dfde800360a47a172269df127af138c6b.dds",
      "timeout-52d106579505547091ef69b58341351a37c23e31.dds",
      "timeout-755a4d204f4208e3597ac3391edebee196462bd0.dds",
      "timeout-c60a3d7314213624607bfb3e38d551a8b24a7435.dds",
      "unimplemented_dxgi_format.dds",  // B8G8R8X8_UNORM_SRGB, but a quarter of the data
      "unimplemented_pfflags.dds",
      "unimplemented_pixel_format.dds",
      "unsupported_bitcount.dds",
  };
  int files = 0;
  for (const char* folder : {"pillow", "oiio"}) {
    for (const auto& entry : fs::directory_iterator(kCorpus / folder)) {
      if (entry.path().extension() != ".dds") continue;
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(name);
      const Decoded d = Decode(entry.path());
      ++files;
      if (refused.count(name)) {
        EXPECT_FALSE(d.result.image);
        EXPECT_FALSE(d.result.error.message.empty());
        EXPECT_EQ(d.result.error.message.find('\n'), std::string::npos);
      } else {
        EXPECT_TRUE(d.result.image) << d.result.error.message;
        EXPECT_FALSE(d.result.error);
      }
    }
  }
  EXPECT_GT(files, 80);
}

TEST(DdsCorpus, Dxt5ColorBlocksAlwaysUseFourColors) {
  SKIP_WITHOUT_CORPUS();
  // A DXT5 file whose first colour block has colour0 <= colour1.
  fs::path file;
  for (const auto& entry : fs::directory_iterator(kCorpus / "pillow")) {
    if (entry.path().filename().string().starts_with("dxt5-colorblock")) file = entry.path();
  }
  ASSERT_FALSE(file.empty());
  const Decoded d = Decode(file);
  ASSERT_TRUE(d.result.image) << d.result.error.message;
  for (int x : {0, 1}) {
    const uint8_t* p = d.rgba.Pixel(x, 0);
    EXPECT_EQ(p[0], 198) << x;
    EXPECT_EQ(p[1], 136) << x;
    EXPECT_EQ(p[2], 8) << x;
  }
}

TEST(DdsCorpus, NonMultipleOfFourSizesKeepEveryPixel) {
  SKIP_WITHOUT_CORPUS();
  struct Case {
    const char* file;
    unsigned width, height;
  } cases[] = {
      {"sample-DXT1.dds", 123, 456}, {"dds_npot_bc3.dds", 13, 7}, {"dds_npot_bc3_mips.dds", 13, 7}};
  for (const Case& c : cases) {
    const Decoded d = Decode(kCorpus / "oiio" / c.file);
    ASSERT_TRUE(d.result.image) << c.file << ": " << d.result.error.message;
    EXPECT_EQ(Width(d.result.image), c.width) << c.file;
    EXPECT_EQ(Height(d.result.image), c.height) << c.file;
  }
  // The mip chain does not change the top level.
  EXPECT_EQ(Decode(kCorpus / "oiio" / "dds_npot_bc3.dds").rgba.rgba,
            Decode(kCorpus / "oiio" / "dds_npot_bc3_mips.dds").rgba.rgba);
}

}  // namespace
}  // namespace tavrosine
