// One file through both phases: the moment it shows, and the reasons its steps give.
#include "engine/convert_file.h"

#include <gtest/gtest.h>

#include "support/textures.h"

namespace tavrosine {
namespace {

using testing::TempDir;
using testing::WriteTexture;

// The moment is fixed so that the date fields in a mask give a known name. tm_year counts from
// 1900 and tm_mon from 0, so 11 is December.
std::tm PinnedMoment() {
  std::tm moment{};
  moment.tm_year = 2031 - 1900;
  moment.tm_mon = 11;
  moment.tm_mday = 31;
  moment.tm_hour = 23;
  moment.tm_min = 59;
  moment.tm_sec = 59;
  return moment;
}

class ConvertFileTest : public ::testing::Test {
 protected:
  ConvertFileTest() {
    ResetSettingsToDefaults(settings_, true);
    job_.output_folder = out_.Folder();
    job_.output_extension = "jpg";
    job_.output_freeimage_format = FIF_JPEG;
    job_.save_flags = 90;
    job_.automatic_depth = true;
    prepared_.file.input_file = WriteTexture(in_, "a.dds", 8, 8);
  }

  // Both phases; the output's path, or the failure line.
  std::string Convert(const DrawingBackend* drawing = nullptr) {
    // PinnedMoment serves as the batch clock. With no drawing backend passed, a frame or watermark
    // cannot be drawn.
    const BatchSetup batch{
        settings_, job_, nullptr, nullptr, drawing, DdsChoicesFor(settings_, "jpg"), PinnedMoment};
    PrepareFile(batch, prepared_);
    OutputNumbers numbers;
    // CommitFile returning true yields the output path; otherwise the prepared failure line is
    // returned.
    return CommitFile(batch, prepared_, numbers) ? prepared_.file.output_file : prepared_.failure;
  }

  TempDir in_, out_;
  ConversionSettings settings_;
  JobState job_;
  PreparedFile prepared_;
};

TEST_F(ConvertFileTest, NameReadsTheBatchClockOnce) {
  settings_.filename_mask = "%yyyy%%mm%%dd%_%hh%%ii%%ss%.%ext%";
  // The mask reads year, month, day, hour, minute and second from the pinned moment, giving
  // 20311231_235959.
  EXPECT_EQ(Convert(), out_.Folder() + "20311231_235959.jpg");
}

TEST_F(ConvertFileTest, DecorationWithoutDrawingFailsTheFile) {
  settings_.do_frame = frame_type::kSolid;
  EXPECT_EQ(Convert(), "Unable to save the file: " + out_.Folder() +
                           "a.jpg! (the frame cannot be drawn without Qt)");
  settings_.do_frame = frame_type::kNone;
  settings_.do_watermark = watermark_type::kText;
  // The first Convert filled prepared_, so it is reset. The input path is set again to the texture
  // the constructor wrote.
  prepared_ = PreparedFile{};
  prepared_.file.input_file = in_.Folder() + "a.dds";
  EXPECT_EQ(Convert(), "Unable to save the file: " + out_.Folder() +
                           "a.jpg! (the watermark cannot be drawn without Qt)");
}

}  // namespace
}  // namespace tavrosine
