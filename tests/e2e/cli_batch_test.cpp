// Whole console runs over generated folder trees: names, sub-folders, counts, messages,
// exit codes and what lands on each stream.
#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/bitmap.h"
#include "support/dds_fixtures.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

// a.dds, sub/B.DDS, sub/deeper/c.dds, folder named x.dds holding d.dds; a zero-byte and a
// damaged .dds; a file that is not a texture.
void MakeTree(const TempDir& dir) {
  WriteTexture(dir, "in/a.dds", 16, 8);
  WriteTexture(dir, "in/sub/B.DDS", 8, 8, dds_writer::DdsFormat::kDxt1);
  WriteTexture(dir, "in/sub/deeper/c.dds", 12, 4, dds_writer::DdsFormat::kBgr8);
  // x.dds is a folder, so the scan must go into it instead of taking it as a texture.
  WriteTexture(dir, "in/x.dds/d.dds", 4, 4);
  // The expected counts of 5 imported and 4 converted, with a single error for broken.dds, show
  // that the zero-byte file is not among the imported files.
  dir.Write("in/empty.dds", "");
  dir.Write("in/broken.dds", "DDS not really");
  dir.Write("in/notes.txt", "not a texture");
  fs::create_directory(dir.path() / "out");
}

TEST(FolderRun, ConvertsTheTreeAndNamesTheFileThatFailed) {
  TempDir dir;
  MakeTree(dir);
  // The run's working folder is the temporary folder, so the relative in/ and out resolve inside
  // it.
  const ProgramResult result = RunTavrosine({"-i", "in/", "-o", "out"}, dir.Folder());
  EXPECT_EQ(FilesBelow(dir.path() / "out"),
            (std::vector<std::string>{"a.jpg", "sub/B.jpg", "sub/deeper/c.jpg", "x.dds/d.jpg"}));
  const std::vector<std::string> lines = Lines(result.out);
  const std::vector<std::string> expected_tail = {
      "Preparing...",  "Importing...",        "Import complete, new files added: 5",
      "Converting...", "Conversion complete", "Files converted: 4 of 5"};
  // Only the last six lines are fixed; earlier output is not checked.
  ASSERT_GE(lines.size(), expected_tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - expected_tail.size(), lines.end()),
            expected_tail);
  const std::vector<std::string> errors = Lines(result.err);
  ASSERT_EQ(errors.size(), 1u) << result.err;
  // rfind at position 0 tests for a prefix, because the reason inside the parentheses is not
  // compared.
  EXPECT_EQ(
      errors[0].rfind("Error: Unable to open the file: " + dir.Folder() + "in/broken.dds! (", 0),
      0u)
      << errors[0];
  // Exit code 2 marks a run where some files failed; below, a run that finds no input exits 1.
  EXPECT_EQ(result.exit_code, 2);
}

// What the scan cannot take is named with its reason, the rest converts, and the run ends as
// one where files failed; a link back up the tree brings nothing twice.
TEST(FolderRun, PathsTheScanCannotTakeAreNamedAndTheRunExits2) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  // A named pipe with a .dds name must be reported as not a regular file.
  ASSERT_EQ(mkfifo((dir.Folder() + "in/pipe.dds").c_str(), 0600), 0);
  fs::create_directory_symlink(dir.path() / "in", dir.path() / "in/again");
  // A link back to the folder itself and one to the file system root: the count of 1 of 1 shows
  // that neither adds a file. -o in writes next to the inputs.
  fs::create_directory_symlink("/", dir.path() / "in/root");
  const ProgramResult result = RunTavrosine({"-i", "in", "-o", "in"}, dir.Folder());
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 1 of 1");
  EXPECT_EQ(Lines(result.err),
            std::vector<std::string>{"Error: Unable to open the file: " + dir.Folder() +
                                     "in/pipe.dds! (it is not a regular file)"});
  EXPECT_EQ(result.exit_code, 2);
}

// The output's sub-folder is kept from the input's; when it cannot be made the file fails
// with the reason it could not, not with the save's "no such file".
TEST(FolderRun, ASubfolderThatCannotBeCreatedFailsItsFilesWithTheReason) {
  TempDir dir;
  WriteTexture(dir, "in/sub/a.dds", 8, 8);
  // A plain file stands where the sub-folder must go, so creating it fails with "File exists", the
  // text of EEXIST.
  dir.Write("out/sub", "a file where the folder would go");
  const ProgramResult result = RunTavrosine({"-i", "in", "-o", "out"}, dir.Folder());
  EXPECT_EQ(Lines(result.err),
            std::vector<std::string>{"Error: Unable to save the file: " + dir.Folder() +
                                     "out/sub/a.jpg! (the folder " + dir.Folder() +
                                     "out/sub/ cannot be created: File exists)"});
  EXPECT_EQ(result.exit_code, 2);
}

// Lines that cannot reach standard output (a full disk) leave a run that did not succeed.
TEST(FolderRun, AStandardOutputThatCannotBeWrittenEndsTheRunWithAnError) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  // The shell sends stdout to /dev/full, where every write fails with "No space left on device";
  // $0 is the program path passed after the script.
  const ProgramResult result =
      RunProgram("/bin/sh", {"-c", "\"$0\" -i in > /dev/full", TavrosinePath()}, dir.Folder());
  EXPECT_EQ(result.err,
            "Error: Unable to write to the standard output! (No space left on device)\n");
  EXPECT_EQ(result.exit_code, 2);
  // The conversion still happens; only the output lines are lost.
  EXPECT_TRUE(fs::exists(dir.path() / "in/a.jpg"));
}

// A name may hold any byte: on a terminal its control characters show as escapes instead of
// clearing the screen; into a pipe or a file it is written as it is.
TEST(FolderRun, ControlCharactersInNamesAreEscapedOnATerminal) {
  TempDir dir;
  dir.Write("in/bad\x1b[2J.dds", "DDS not really");
  RunOptions terminal;
  // With this set, the run's stderr counts as a terminal 200 columns wide.
  terminal.error_terminal_columns = 200;
  const ProgramResult shown = RunTavrosine({"-q", "-i", "in"}, dir.Folder(), terminal);
  EXPECT_NE(shown.err.find("in/bad\\x1b[2J.dds"), std::string::npos) << shown.err;
  EXPECT_EQ(shown.err.find("\x1b[2J"), std::string::npos) << shown.err;
  // Without a terminal the same name is written raw, escape byte included.
  const ProgramResult piped = RunTavrosine({"-q", "-i", "in"}, dir.Folder());
  EXPECT_NE(piped.err.find("in/bad\x1b[2J.dds"), std::string::npos) << piped.err;
  EXPECT_EQ(piped.exit_code, 2);
}

TEST(FolderRun, WithoutSubfoldersEverythingLandsInTheOutputFolder) {
  TempDir dir;
  MakeTree(dir);
  // Without sub-folders the four outputs land side by side; their names differ, so none replaces
  // another.
  RunTavrosine({"-q", "-i", "./in", "-o", "./out", "--no-subfolders"}, dir.Folder());
  EXPECT_EQ(FilesBelow(dir.path() / "out"),
            (std::vector<std::string>{"B.jpg", "a.jpg", "c.jpg", "d.jpg"}));
}

TEST(FolderRun, QuietSuccessPrintsNothingAnywhere) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  const ProgramResult result = RunTavrosine({"-q", "-i", "in"}, dir.Folder());
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "in/a.jpg"));  // no -o: beside the inputs
}

TEST(FolderRun, NothingConvertedSaysSo) {
  TempDir dir;
  dir.Write("in/broken.dds", "DDS junk");
  dir.Write("empty/readme.txt", "x");
  // When every file fails, stdout says "Conversion stopped" and the exit code is 2.
  const ProgramResult failed = RunTavrosine({"-q", "-i", "in"}, dir.Folder());
  EXPECT_EQ(failed.out, "Conversion stopped\n");
  EXPECT_EQ(Lines(failed.err).size(), 1u);
  EXPECT_EQ(failed.exit_code, 2);

  const ProgramResult none = RunTavrosine({"-i", "empty"}, dir.Folder());
  const std::vector<std::string> lines = Lines(none.out);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{
                "Import complete, new files added: 0", "Conversion stopped",
                "No input file(s) found. Please, add valid file(s) and try again!"}));
  // When no input is found at all, stderr explains why and the exit code is 1.
  EXPECT_EQ(none.err, "no .dds file was found in what the inputs name\n");
  EXPECT_EQ(none.exit_code, 1);
}

TEST(FilenameMask, CounterAdvancesOnlyForWrittenFiles) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 4, 4);
  dir.Write("in/b.dds", "DDS junk");
  WriteTexture(dir, "in/c.dds", 4, 4);
  const ProgramResult result = RunTavrosine(
      {"-q", "-d", "-i", "in", "-o", ".", "--filename-mask=IMG_%n%.%ext%"}, dir.Folder());
  // The mask's upper-case letters come out lower case in the written names.
  EXPECT_TRUE(fs::exists(dir.path() / "img_00001.jpg"));
  EXPECT_TRUE(fs::exists(dir.path() / "img_00002.jpg"));
  // b.dds fails, so the counter skips it and c.dds takes 00002.
  EXPECT_FALSE(fs::exists(dir.path() / "img_00003.jpg"));
  const std::vector<std::string> lines = Lines(result.out);
  // With -d the last nine lines are three per file: processing, saving as, and the outcome. A
  // failed file's "Saving As: " line is empty.
  const std::vector<std::string> worker(lines.end() - 9, lines.end());
  EXPECT_EQ(worker, (std::vector<std::string>{
                        "Processing: " + dir.Folder() + "in/a.dds",
                        "Saving As: " + dir.Folder() + "img_00001.jpg", "OK",
                        "Processing: " + dir.Folder() + "in/b.dds", "Saving As: ", "Not OK",
                        "Processing: " + dir.Folder() + "in/c.dds",
                        "Saving As: " + dir.Folder() + "img_00002.jpg", "OK"}));
}

TEST(FilenameMask, NeverOverwritesAnInputOfTheBatch) {
  TempDir dir;
  const std::string a = WriteTexture(dir, "in/a.dds", 4, 4);
  const std::string before = ReadFileBytes(a);
  const ProgramResult result =
      RunTavrosine({"-q", "-i", "in", "--filename-mask=%filename%.dds"}, dir.Folder());
  EXPECT_EQ(ReadFileBytes(a), before);
  EXPECT_NE(result.err.find("would overwrite an input file"), std::string::npos) << result.err;
  EXPECT_EQ(result.exit_code, 2);

  // The same file reached through a linked folder is still the input.
  fs::create_directory_symlink(dir.path() / "in", dir.path() / "link");
  const ProgramResult linked = RunTavrosine(
      {"-q", "-i", "in", "-o", "link", "--filename-mask=%filename%.dds"}, dir.Folder());
  EXPECT_EQ(ReadFileBytes(a), before);
  EXPECT_EQ(linked.exit_code, 2);
}

TEST(ListFile, ImportsWhatItNames) {
  TempDir dir;
  const std::string a = WriteTexture(dir, "a.dds", 4, 4);
  WriteTexture(dir, "tree/sub/b.dds", 4, 4);
  fs::create_directory(dir.path() / "out");
  // The list starts with a UTF-8 byte order mark, pads the first path with blanks, uses CRLF line
  // ends, names a missing file and holds a blank line. The count of 2 of 2 shows that the missing
  // file is not counted and that the folder contributes its texture.
  dir.Write("list.lst", "\xEF\xBB\xBF   " + a + "  \r\n" + dir.Folder() + "gone.dds\r\n\r\n" +
                            dir.Folder() + "tree\r\n");
  const ProgramResult result = RunTavrosine({"-i", "list.lst", "-o", "out"}, dir.Folder());
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 2 of 2");
  // Files from a list keep no sub-folders.
  EXPECT_EQ(FilesBelow(dir.path() / "out"), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(result.exit_code, 0);
}

TEST(SingleFile, WithoutAFolderLandsInTheCurrentFolder) {
  TempDir dir;
  WriteTexture(dir, "a.dds", 4, 4);
  // A bare file name has no folder part, so the output goes to the working folder.
  const ProgramResult result = RunTavrosine({"-q", "-i", "a.dds"}, dir.Folder());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "a.jpg"));
}

TEST(FileTimes, OriginalAndCustom) {
  TempDir dir;
  const std::string a = WriteTexture(dir, "in/a.dds", 4, 4);
  // The input is dated 400 days back; "original" copies that time to the output, matching to the
  // second.
  const fs::file_time_type old_time =
      fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(a, old_time);
  fs::create_directories(dir.path() / "orig");
  fs::create_directories(dir.path() / "custom");
  RunTavrosine({"-q", "-i", "in", "-o", "orig", "--file-timestamp=original"}, dir.Folder());
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(
                fs::last_write_time(dir.path() / "orig/a.jpg") - old_time)
                .count(),
            0);

  // 2001-02-03 04:05:06 local time, as seconds counted in local time.
  RunTavrosine({"-q", "-i", "in", "-o", "custom", "--file-timestamp=CUSTOM",
                "--file-timestamp-custom=981173106"},
               dir.Folder());
  struct stat info {};
  ASSERT_EQ(stat((dir.path() / "custom/a.jpg").c_str(), &info), 0);
  // The output's time is read back in local time, so the check holds in any time zone; seconds are
  // not compared.
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 2001);
  EXPECT_EQ(local.tm_mon + 1, 2);
  EXPECT_EQ(local.tm_mday, 3);
  EXPECT_EQ(local.tm_hour, 4);
  EXPECT_EQ(local.tm_min, 5);
}

TEST(DebugListing, ListsEverySettingInOrder) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  // Each option changes one listed value: width 50 with the percent unit, height 40 in the default
  // pixels, and gamma shown with two decimals.
  const ProgramResult result = RunTavrosine(
      {"-q", "-d", "-i", "in/", "-o", "in", "--rotation=90", "--width=50", "--width-unit=percent",
       "--height=40", "--brightness=10", "--gamma=1.2", "--threshold=100", "--fr-solid-left=3",
       "--wm-text=Hi", "--file-timestamp=custom", "--file-timestamp-custom=86400",
       "--no-subfolders", "--threads=3"},
      dir.Folder());
  const std::vector<std::string> expected = {"Input: in/",
                                             "Output: in",
                                             "Conversion: jpg",
                                             "DDS Load As: auto",
                                             "DDS Alpha: ignore",
                                             "DDS Alpha Color: FFFFFF",
                                             "DDS Mip: 0",
                                             "DDS Layer: 0",
                                             "DDS Layers: first",
                                             "DDS HDR: clamp",
                                             "DDS Exposure: 0.00",
                                             "DDS Normal Z: rebuild",
                                             "JPG BPP: 0",
                                             "JPG Quality: 95",
                                             "JPG Chroma Subsampling: none",
                                             "JPG Save As: standard",
                                             "Image Rotation Type: simple",
                                             "Image Rotation: 90",
                                             "Image Rotation Back Color: 000000",
                                             "Width: 50 percent",
                                             "Height: 40 pixels",
                                             "Keep Aspect Ratio: 0",
                                             "Image Resize Type: allimages",
                                             "Image Resize Algorithm: bicubic",
                                             "Flip Horizontal: 0",
                                             "Flip Vertical: 0",
                                             "Brightness: 10",
                                             "Contrast: 0",
                                             "Gamma: 1.20",
                                             "Invert: 0",
                                             "Greyscale: 0",
                                             "Image Threshold: 100",
                                             "Frame: solid",
                                             "Frame left: 3",
                                             "Frame right: 0",
                                             "Frame top: 0",
                                             "Frame bottom: 0",
                                             "Frame left color: 000000",
                                             "Frame right color: 000000",
                                             "Frame top color: 000000",
                                             "Frame bottom color: 000000",
                                             "Frame opacity: 255",
                                             "Watermark: text",
                                             "Watermark text: Hi",
                                             "Watermark font: Arial",
                                             "Watermark font size: 14",
                                             "Watermark font leading: 0",
                                             "Watermark font color: FFFFFF",
                                             "Watermark font style: regular",
                                             "Watermark font effect: none",
                                             "Watermark text antialiasing: 0",
                                             "Watermark text alignment: left",
                                             "Watermark text padding: 0",
                                             "Watermark text opacity: 255",
                                             "Watermark background color: 000000",
                                             "Watermark background opacity: 1",
                                             "Watermark boundary: image",
                                             "Watermark position: bottomright",
                                             "Watermark offset (x/y): 10/10",
                                             "Watermark rotation: 0",
                                             "Watermark size/mode: fixed",
                                             "Filename Mask: %filename%.%ext%",
                                             "File Timestamp: custom",
                                             "Custom Timestamp: 86400",
                                             "Keep Subfolders: 0",
                                             "Threads: 3",
                                             "Processing: " + dir.Folder() + "in/a.dds",
                                             "Saving As: " + dir.Folder() + "in/a.jpg",
                                             "OK"};
  // The whole of stdout is compared: with -q, only the settings listing and the worker lines
  // remain, in this order.
  EXPECT_EQ(Lines(result.out), expected);
  EXPECT_EQ(result.err, "");
}

TEST(DebugListing, ImageWatermarkLines) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  // Only the listing is checked here, not how the run ends.
  dir.Write("mark.png", "not empty");
  const std::vector<std::string> lines = Lines(
      RunTavrosine({"-q", "-d", "-i", "in", "--wm-image=mark.png", "--wm-image-position=topleft"},
                   dir.Folder())
          .out);
  // For a picture watermark, these nine lines take the place of the text watermark's lines.
  const auto first = std::find(lines.begin(), lines.end(), "Watermark: image");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(
      std::vector<std::string>(first, first + 9),
      (std::vector<std::string>{
          "Watermark: image", "Watermark image: mark.png", "Watermark greyscale: 0",
          "Watermark opacity: 255", "Watermark boundary: image", "Watermark position: topleft",
          "Watermark offset (x/y): 10/10", "Watermark rotation: 0", "Watermark size/mode: fixed"}));
}

// A step that cannot make its image fails the file with the step's own reason, and nothing
// undecorated is written in its place.
TEST(StepFailures, NameTheirRealReason) {
  struct Case {
    const char* name;
    int width;
    int height;
    std::vector<std::string> options;
    const char* reason;
  } cases[] = {
      {"resize over the size cap",
       8,
       8,
       {"--width=70000", "--height=70000"},
       "the resized image would be 70000×70000 pixels, more than the 65535 a side or 268435456 "
       "in all that can be made"},
      {"long thin texture turned by 45 degrees",
       65536,
       1,
       {"--rotation=45"},
       "the rotated image would be 46343×46343 pixels, more than the 65535 a side or "
       "268435456 in all that can be made"},
  };
  // A 65536×1 texture turned 45° keeps each side below 65535, but 46343² ≈ 2.15e9 pixels is far
  // over the 268435456 total.
  for (const Case& c : cases) {
    TempDir dir;
    WriteTexture(dir, "in/a.dds", c.width, c.height);
    fs::create_directory(dir.path() / "out");
    std::vector<std::string> args = {"-i", "in/", "-o", "out"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult result = RunTavrosine(args, dir.Folder());
    EXPECT_EQ(Lines(result.err),
              std::vector<std::string>{"Error: Unable to save the file: " + dir.Folder() +
                                       "out/a.jpg! (" + c.reason + ")"})
        << c.name;
    // Nothing undecorated is left in the output folder.
    EXPECT_FALSE(fs::exists(dir.path() / "out/a.jpg")) << c.name;
    EXPECT_EQ(result.exit_code, 2) << c.name;
  }
}

// A folder of a cubemap, a texture with alpha and an HDR texture, each with a choice that is
// not the default: one JPEG each, shaped and coloured by the choice.
TEST(TextureChoices, OneRunAppliesEachChoiceToItsTexture) {
  TempDir dir;
  dir.Write("in/sky.dds", CubemapWithLevels(8, 1));
  dir.Write("in/decal.dds", HalfTransparentTexture());
  dir.Write("in/hdr.dds", FloatGreyTexture({1.0f, 1.0f, 1.0f, 1.0f}));
  fs::create_directory(dir.path() / "out");
  // Each option affects one texture: the cube is laid out as a cross, alpha is blended over blue,
  // and HDR values are tone mapped.
  const ProgramResult result =
      RunTavrosine({"-i", "in/", "-o", "out", "--jpg-quality=100", "--dds-layers=cross",
                    "--dds-alpha=flatten", "--dds-alpha-color=0000FF", "--dds-hdr=tonemap"},
                   dir.Folder());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 3 of 3");
  EXPECT_EQ(result.exit_code, 0);

  const auto decode = [&](const char* name) {
    return AdoptBitmap(FreeImage_Load(FIF_JPEG, (dir.path() / "out" / name).c_str(), 0));
  };
  const auto red_at = [](const Bitmap& image, unsigned x, unsigned y) {
    RGBQUAD colour{};
    // FreeImage stores rows bottom up, so y is flipped to count from the top.
    FreeImage_GetPixelColor(image.get(), x, Height(image) - 1 - y, &colour);
    return static_cast<int>(colour.rgbRed);
  };
  const Bitmap sky = decode("sky.jpg");
  ASSERT_TRUE(sky);
  // A cross of 8-pixel faces is 4 faces wide and 3 high, 32×24.
  EXPECT_EQ(Width(sky), 32u);
  EXPECT_EQ(Height(sky), 24u);
  EXPECT_NEAR(red_at(sky, 20, 12), 1, 4);   // +X, face 0, right of +Z
  EXPECT_NEAR(red_at(sky, 12, 4), 21, 4);   // +Y above +Z
  EXPECT_NEAR(red_at(sky, 28, 12), 51, 4);  // -Z at the right end
  EXPECT_NEAR(red_at(sky, 2, 2), 0, 4);     // an empty corner

  const Bitmap decal = decode("decal.jpg");
  ASSERT_TRUE(decal);
  RGBQUAD flattened{};
  FreeImage_GetPixelColor(decal.get(), 0, 0, &flattened);
  EXPECT_GT(flattened.rgbBlue, 90);  // half of the blue background shows through

  const Bitmap hdr = decode("hdr.jpg");
  ASSERT_TRUE(hdr);
  EXPECT_NEAR(red_at(hdr, 0, 0), 232, 3);  // 1.0 tone mapped, not clamped to 255
}

// Every face of a cubemap and an alpha picture beside the texture that has one: each face
// takes a number of its own, the alpha picture its colour picture's, and each input counts once.
TEST(TextureChoices, AllLayersAndSeparateAlphaWriteAFileForEachPicture) {
  TempDir dir;
  dir.Write("in/sky.dds", CubemapWithLevels(8, 1));
  dir.Write("in/decal.dds", HalfTransparentTexture());
  dir.Write("in/hdr.dds", FloatGreyTexture({0.5f, 0.5f}));  // opaque alpha: no alpha picture
  fs::create_directory(dir.path() / "out");
  // A dry run reads headers only: it cannot know whether an alpha is fully opaque.
  const ProgramResult dry = RunTavrosine(
      {"-q", "--dry-run", "-i", "in/", "-o", "out", "--dds-layers=all", "--dds-alpha=separate"},
      dir.Folder());
  const std::vector<std::string> listed = Lines(dry.out);
  // Ten lines: two for decal and two for hdr, since each may have an alpha picture, plus six sky
  // faces. Sorted by name, the last is sky_5.
  ASSERT_EQ(listed.size(), 10u) << dry.out;
  EXPECT_EQ(listed[1], dir.Folder() + "in/decal.dds -> " + dir.Folder() +
                           "out/decal_alpha.jpg (unless its alpha is fully opaque)");
  EXPECT_EQ(listed[9], dir.Folder() + "in/sky.dds -> " + dir.Folder() + "out/sky_5.jpg");
  EXPECT_TRUE(fs::is_empty(dir.path() / "out"));

  const ProgramResult result = RunTavrosine(
      {"-i", "in/", "-o", "out", "--jpg-quality=100", "--rotation=90", "--dds-layers=all",
       "--dds-alpha=separate", "--filename-mask=%n%_%filename%.%ext%", "--report=report.jsonl"},
      dir.Folder());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 3 of 3");
  EXPECT_EQ(result.exit_code, 0);
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir.path() / "out")) {
    written.push_back(entry.path().filename().string());
  }
  std::sort(written.begin(), written.end());
  // hdr writes no alpha picture because its alpha is opaque. decal and its alpha share number
  // 00001, and each face takes its own, so eight numbers cover nine files.
  EXPECT_EQ(written,
            (std::vector<std::string>{"00001_decal.jpg", "00001_decal_alpha.jpg", "00002_hdr.jpg",
                                      "00003_sky_0.jpg", "00004_sky_1.jpg", "00005_sky_2.jpg",
                                      "00006_sky_3.jpg", "00007_sky_4.jpg", "00008_sky_5.jpg"}));
  const std::string report = ReadFileBytes(dir.Folder() + "report.jsonl");
  EXPECT_NE(report.find("00008_sky_5.jpg"), std::string::npos) << report;

  // Layers whose watermark shows their number are decoded in turn, each numbered as named.
  fs::create_directory(dir.path() / "marked");
  // Even with two threads, the numbers follow face order: face 0 gets 00001 and face 5 gets 00006.
  const ProgramResult marked =
      RunTavrosine({"-q", "-i", "in/sky.dds", "-o", "marked", "--dds-layers=all", "--wm-text=%n%",
                    "--filename-mask=%n%.%ext%", "--threads=2"},
                   dir.Folder());
  EXPECT_EQ(marked.err, "");
  EXPECT_EQ(marked.exit_code, 0);
  for (const char* name : {"00001_0.jpg", "00006_5.jpg"}) {
    EXPECT_TRUE(fs::exists(dir.path() / "marked" / name)) << name;
  }
  // One file for each of the six faces.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "marked"), {}), 6);

  // The alpha picture turns with its colour: the half-transparent texel is where the orange
  // one is.
  const auto decode = [&](const char* name) {
    return AdoptBitmap(FreeImage_Load(FIF_JPEG, (dir.path() / "out" / name).c_str(), 0));
  };
  const Bitmap colour = decode("00001_decal.jpg");
  const Bitmap alpha = decode("00001_decal_alpha.jpg");
  ASSERT_TRUE(colour && alpha);
  ASSERT_EQ(Width(colour), 1u);
  ASSERT_EQ(Height(colour), 2u);
  ASSERT_EQ(Width(alpha), 1u);
  ASSERT_EQ(Height(alpha), 2u);
  EXPECT_EQ(Bpp(alpha), 8u);
  // After the 90° turn both pictures are 1×2. Both reads use FreeImage's bottom-up rows, so the
  // orange texel's row must hold alpha 128 and the other row 255.
  for (unsigned y = 0; y < 2; ++y) {
    RGBQUAD texel{};
    FreeImage_GetPixelColor(colour.get(), 0, y, &texel);
    const bool orange = texel.rgbRed > 90;
    EXPECT_NEAR(FreeImage_GetScanLine(alpha.get(), static_cast<int>(y))[0], orange ? 128 : 255, 8);
  }
}

}  // namespace
}  // namespace tavrosine::testing
