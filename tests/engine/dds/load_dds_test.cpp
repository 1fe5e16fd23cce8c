/*
 * Checks LoadDds from the outside. The committed example files must load with the listed width,
 * height and bit depth and an empty error. Broken or unusable inputs, built in a temporary folder,
 * must give no image and an error that contains a telling phrase but not the folder's path.
 */
#include "engine/load_dds.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "dds_writer/dds_writer.h"
#include "dds_writer/test_picture.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

namespace fs = std::filesystem;

TEST(LoadDds, OpensTheCommittedExamples) {
  const fs::path examples = fs::path(TAVROSINE_SOURCE_DIR) / "examples";
  const struct {
    const char* file;
    // Expected bits per pixel: in these cases the block-compressed files open as 32-bit, and the
    // uncompressed ones keep 24 or 32.
    unsigned width, height, bpp;
  } cases[] = {{"dxt1_64x64.dds", 64, 64, 32},     {"dxt5_alpha_96x80.dds", 96, 80, 32},
               {"bgr24_50x30.dds", 50, 30, 24},    {"bgra32_128x64.dds", 128, 64, 32},
               {"more/bc7_40x24.dds", 40, 24, 32}, {"more/dxt1_30x22.dds", 30, 22, 32}};
  for (const auto& c : cases) {
    const LoadedImage loaded = LoadDds((examples / c.file).string());
    // ASSERT ends the whole test at the first file that fails to load, so the size checks never
    // run on an empty image.
    ASSERT_TRUE(loaded.image) << c.file << ": " << loaded.error;
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(Width(loaded.image), c.width) << c.file;
    EXPECT_EQ(Height(loaded.image), c.height) << c.file;
    EXPECT_EQ(Bpp(loaded.image), c.bpp) << c.file;
  }
}

TEST(LoadDds, ReportsWhatIsWrongWithoutNamingThePath) {
  testing::TempDir dir;
  const auto bytes = dds_writer::EncodeDds(dds_writer::MakeTestPicture(8, 8, 1, false),
                                           dds_writer::DdsFormat::kDxt5);
  // An 8x8 DXT5 image is four 4x4 blocks of 16 bytes, so 64 bytes. The 4-byte magic and 124-byte
  // header take 128 of the 140 bytes kept, which leaves the 12 named in the expected message.
  const std::string cut = dir.Write("cut.dds", std::string(bytes.begin(), bytes.begin() + 140));
  const std::string fifo = dir.Folder() + "pipe.dds";
  // A failed mkfifo stops the test here, since the pipe case would otherwise only test a missing
  // file.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* message_part;
  } cases[] = {{dir.Folder() + "missing.dds", "cannot be opened"},
               {dir.path().string(), "cannot be read"},
               {cut, "Truncated: needs 64 bytes of pixel data, the file holds 12."},
               {dir.Write("empty.dds", ""), "empty"},
               // Put in a texture's place during a run, neither holds the batch up.
               {fifo, "not a regular file"},
               {"/dev/zero", "not a regular file"}};
  for (const auto& c : cases) {
    const LoadedImage loaded = LoadDds(c.path);
    EXPECT_FALSE(loaded.image) << c.path;
    // Only a part of the message is matched, so the wording around it may change.
    EXPECT_NE(loaded.error.find(c.message_part), std::string::npos) << loaded.error;
    // Each message, including the one for the missing file inside the folder, must not contain the
    // temporary folder's path.
    EXPECT_EQ(loaded.error.find(dir.path().string()), std::string::npos) << loaded.error;
  }
}

}  // namespace
}  // namespace tavrosine
