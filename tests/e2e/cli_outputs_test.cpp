// What a console run does to the output folder: two files never share an output, existing
// outputs may be kept, a dry run writes nothing, and the report tells every file's fate.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

// Takes args by value, so each call appends to a copy and the caller's case arguments can end
// differently in later runs.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Two textures of one name in two folders, of different sizes so their JPEGs differ.
class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTexture(dir_, "in/a/Tex.dds", 16, 8, dds_writer::DdsFormat::kBgra8, 1);
    WriteTexture(dir_, "in/b/Tex.dds", 8, 16, dds_writer::DdsFormat::kBgra8, 2);
    fs::create_directory(dir_.path() / "out");
    fs::create_directory(dir_.path() / "alone");
    // "alone" gets a's output from a run with no other input; it is the reference bytes a collided
    // output must still equal.
    RunTavrosine({"-q", "-i", "in/a/Tex.dds", "-o", "alone"}, dir_.Folder());
  }
  TempDir dir_;
};

// Two ways for two inputs to reach one output name: both sub-folders flattened into out by
// --no-subfolders, or a mask with no variable part.
TEST_F(Collision, TheLaterFileFailsAndTheFirstOutputStays) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* output;
    std::string first_input;  // as the run names it
  } cases[] = {
      {"sub-folders off",
       {"-i", "in", "--no-subfolders"},
       "Tex.jpg",
       dir_.Folder() + "in/a/Tex.dds"},
      {"a fixed mask",
       {"-i", "in/a/Tex.dds", "in/b/Tex.dds", "--filename-mask=same.jpg"},
       "same.jpg",
       "in/a/Tex.dds"},
  };
  for (const Case& c : cases) {
    // Emptying out before each case keeps the previous case's output from being met as an existing
    // file.
    fs::remove_all(dir_.path() / "out");
    fs::create_directory(dir_.path() / "out");
    const ProgramResult result = RunTavrosine(With(c.args, {"-o", "out"}), dir_.Folder());
    // The first input is named as the run found it: absolute when reached by walking a folder, as
    // typed when it was an operand.
    EXPECT_EQ(Lines(result.err),
              std::vector<std::string>{"Error: Unable to save the file: " + dir_.Folder() + "out/" +
                                       c.output + "! (the output of " + c.first_input +
                                       " has this name)"})
        << c.name;
    // Only the later file fails, so 1 of 2 converts and the exit code is 2, where an invalid input
    // gives 1.
    EXPECT_EQ(Lines(result.out).back(), "Files converted: 1 of 2") << c.name;
    EXPECT_EQ(result.exit_code, 2) << c.name;
    EXPECT_EQ(FilesBelow(dir_.path() / "out"), std::vector<std::string>{c.output}) << c.name;
    // A byte-for-byte match with a's lone output shows the first output was neither overwritten
    // nor replaced by b's.
    EXPECT_EQ(ReadFileBytes(dir_.path() / "out" / c.output),
              ReadFileBytes(dir_.path() / "alone/Tex.jpg"))
        << c.name;

    // A dry run foresees it.
    const ProgramResult dry =
        RunTavrosine(With(c.args, {"-q", "--dry-run", "-o", "alone"}), dir_.Folder());
    EXPECT_NE(dry.err.find("has this name)"), std::string::npos) << c.name << dry.err;
    EXPECT_EQ(dry.exit_code, 2) << c.name;
  }
}

// Without flattening, the two outputs keep separate sub-folders. Both runs must convert both files
// with no error, so an output left by an earlier run never counts as a clash within the run.
TEST_F(Collision, OutputsOfEarlierRunsAreStillReplaced) {
  for (int run = 0; run < 2; ++run) {
    const ProgramResult result = RunTavrosine({"-i", "in", "-o", "out"}, dir_.Folder());
    EXPECT_EQ(Lines(result.out).back(), "Files converted: 2 of 2");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
  }
}

// The longest name the file system takes is written, and nothing but the outputs is left in
// the folder, hidden files included.
TEST(OutputNames, TheLongestNameIsWrittenAndNothingElseIsLeft) {
  TempDir dir;
  // 251 characters plus ".jpg" make a 255-character name, the usual per-name limit of common file
  // systems.
  const std::string stem(251, 'L');
  WriteTexture(dir, "in/" + stem + ".dds", 8, 8);
  WriteTexture(dir, "in/b.dds", 8, 8);
  fs::create_directory(dir.path() / "out");
  // The second run replaces both existing outputs. Listing out with directory_iterator afterwards
  // sees every entry, hidden ones included, so any leftover from writing fails the comparison.
  for (int run = 0; run < 2; ++run) {
    const ProgramResult result = RunTavrosine({"-i", "in", "-o", "out"}, dir.Folder());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 0);
  }
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.path() / "out")) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{stem + ".jpg", "b.jpg"}));
}

// Whether the name is known before loading (the default mask) or only from the image
// (a mask with the size), an existing output is left exactly as it is.
TEST(SkipExisting, LeavesExistingOutputsAloneAndCountsThem) {
  for (const std::string mask : {"%filename%.%ext%", "%filename%_%width%.%ext%"}) {
    TempDir dir;
    WriteTexture(dir, "in/a.dds", 8, 8);
    WriteTexture(dir, "in/b.dds", 8, 8);
    WriteTexture(dir, "in/sub/c.dds", 8, 8);
    dir.Write("in/broken.dds", "DDS not really");
    fs::create_directory(dir.path() / "out");
    const std::vector<std::string> args = {"-i", "in", "-o", "out", "--filename-mask=" + mask};
    RunTavrosine(args, dir.Folder());
    const std::vector<std::string> outputs = FilesBelow(dir.path() / "out");
    // Three outputs for a, b and c; broken.dds produces none.
    ASSERT_EQ(outputs.size(), 3u) << mask;
    fs::remove(dir.path() / "out" / outputs[0]);  // a's output: made again
    // The second output gets different contents, so a rewrite by --skip-existing would show in the
    // byte check.
    dir.Write("out/" + outputs[1], "kept as it is");

    const ProgramResult result = RunTavrosine(With(args, {"--skip-existing"}), dir.Folder());
    EXPECT_EQ(FilesBelow(dir.path() / "out"), outputs) << mask;
    EXPECT_EQ(ReadFileBytes(dir.path() / "out" / outputs[1]), "kept as it is") << mask;
    // Of four inputs only the one whose output was removed converts. Two are skipped, and
    // broken.dds fails: 1 of 4.
    EXPECT_EQ(Lines(result.out).back(), "Files converted: 1 of 4") << mask;
    const std::vector<std::string> errors = Lines(result.err);
    // Standard error holds the failure for broken.dds first, then a single line with the skip
    // count.
    ASSERT_EQ(errors.size(), 2u) << result.err;
    EXPECT_TRUE(errors[0].starts_with("Error: Unable to open the file: ")) << errors[0];
    EXPECT_EQ(errors[1], "2 skipped (output exists)");
    EXPECT_EQ(result.exit_code, 2) << mask;  // broken.dds failed

    fs::remove(dir.path() / "in/broken.dds");
    // With broken.dds gone, all three outputs exist and are skipped. The skip note is then all of
    // standard error and the exit code is 0, so skipping alone is not a failure.
    const ProgramResult clean = RunTavrosine(With(args, {"--skip-existing"}), dir.Folder());
    EXPECT_EQ(clean.err, "3 skipped (output exists)\n") << mask;
    EXPECT_EQ(clean.exit_code, 0) << mask;
  }
}

TEST(DryRun, ListsWhatARealRunWritesAndWritesNothing) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 16, 8);
  dir.Write("in/b.dds", "DDS not really");
  WriteTexture(dir, "in/sub/c.dds", 12, 20, dds_writer::DdsFormat::kDxt1);
  WriteTexture(dir, "in/sub/d.dds", 8, 8, dds_writer::DdsFormat::kBgr8);
  fs::create_directory(dir.path() / "dry");
  fs::create_directory(dir.path() / "real");
  // Every name part that depends on the image, its geometry or its place in the batch.
  const std::vector<std::string> options = {
      "--filename-mask=%n%_%filename%_%width%x%height%_%bpp%.%ext%",
      "--rotation=90",
      "--width=50",
      "--height=200",
      "--width-unit=percent",
      "--height-unit=percent",
      "--greyscale"};

  // The dry run gets exactly the options the real run gets, so every mask variable must be worked
  // out without writing.
  const ProgramResult dry =
      RunTavrosine(With({"-q", "--dry-run", "-i", "in", "-o", "dry"}, options), dir.Folder());
  EXPECT_TRUE(FilesBelow(dir.path() / "dry").empty());
  EXPECT_TRUE(fs::is_empty(dir.path() / "dry"));  // not even the sub-folder
  const ProgramResult real =
      RunTavrosine(With({"-q", "-i", "in", "-o", "real"}, options), dir.Folder());
  std::vector<std::string> written;
  for (const std::string& file : FilesBelow(dir.path() / "real")) {
    written.push_back(file);
  }
  ASSERT_EQ(written.size(), 3u) << real.err;

  // Each dry-run line reads "input -> output" with absolute paths. The output part, made relative
  // to dry/ and sorted, must equal what the real run wrote.
  const std::vector<std::string> listed = Lines(dry.out);
  ASSERT_EQ(listed.size(), 3u) << dry.out;
  std::vector<std::string> named;
  for (const std::string& line : listed) {
    const size_t arrow = line.find(" -> ");
    ASSERT_NE(arrow, std::string::npos) << line;
    EXPECT_TRUE(line.starts_with(dir.Folder() + "in/")) << line;
    named.push_back(ReplaceAll(line.substr(arrow + 4), dir.Folder() + "dry/", ""));
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, written);

  const std::vector<std::string> errors = Lines(dry.err);
  // b.dds cannot be opened, so the summary reads 3 of 4 while the listing names only the three
  // that convert.
  ASSERT_EQ(errors.size(), 2u) << dry.err;
  EXPECT_TRUE(
      errors[0].starts_with("Error: Unable to open the file: " + dir.Folder() + "in/b.dds! ("))
      << errors[0];
  EXPECT_EQ(errors[1], "Dry run: 3 of 4 files would be converted; nothing was written");
  // The dry run's exit code equals the real run's: a failure found without writing still counts.
  EXPECT_EQ(dry.exit_code, real.exit_code);
  EXPECT_EQ(dry.exit_code, 2);
}

TEST(Report, OneJsonObjectPerInputWithItsOutcome) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 16, 8, dds_writer::DdsFormat::kDxt1);
  dir.Write("in/b.dds", "DDS not really");
  WriteTexture(dir, "in/c \"quoted\" \\ name.dds", 4, 12, dds_writer::DdsFormat::kBgra8);
  fs::create_directory(dir.path() / "out");
  // An output already exists under c's name, so with --skip-existing c is skipped. The quotes and
  // backslash in its name must be escaped for json::parse to read the line.
  dir.Write("out/c \"quoted\" \\ name.jpg", "from an earlier run");

  const ProgramResult result = RunTavrosine(
      {"-q", "-i", "in", "-o", "out", "--skip-existing", "--report=report.jsonl"}, dir.Folder());
  EXPECT_EQ(result.exit_code, 2);
  const std::string text = ReadFileBytes(dir.path() / "report.jsonl");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // Keyed by input path, so the order of report lines does not matter.
  std::map<std::string, nlohmann::json> by_input;
  for (const std::string& line : Lines(text)) {
    const nlohmann::json object = nlohmann::json::parse(line);  // throws on a bad line
    ASSERT_TRUE(object.is_object()) << line;
    // Every key must be present on every line even without a value, as b's null format and width
    // show.
    for (const char* key :
         {"input", "outputs", "status", "reason", "format", "width", "height", "seconds"}) {
      EXPECT_TRUE(object.contains(key)) << key << " in " << line;
    }
    EXPECT_GE(object["seconds"].get<double>(), 0) << line;
    by_input[object["input"].get<std::string>()] = object;
  }
  ASSERT_EQ(by_input.size(), 3u) << text;

  const nlohmann::json& a = by_input[dir.Folder() + "in/a.dds"];
  EXPECT_EQ(a["status"], "converted");
  EXPECT_EQ(a["outputs"], nlohmann::json::array({dir.Folder() + "out/a.jpg"}));
  EXPECT_TRUE(a["reason"].is_null());
  EXPECT_EQ(a["format"], "DXT1");
  EXPECT_EQ(a["width"], 16);
  EXPECT_EQ(a["height"], 8);

  const nlohmann::json& b = by_input[dir.Folder() + "in/b.dds"];
  EXPECT_EQ(b["status"], "failed");
  EXPECT_EQ(b["outputs"], nlohmann::json::array());
  EXPECT_TRUE(b["reason"].get<std::string>().starts_with("Unable to open the file: ")) << b;
  EXPECT_TRUE(b["format"].is_null());
  EXPECT_TRUE(b["width"].is_null());

  const nlohmann::json& c = by_input[dir.Folder() + "in/c \"quoted\" \\ name.dds"];
  // The skipped file still reports width 4 and height 12, and its outputs name the existing file
  // it was skipped for.
  EXPECT_EQ(c["status"], "skipped");
  EXPECT_EQ(c["reason"], "output exists");
  EXPECT_EQ(c["outputs"], nlohmann::json::array({dir.Folder() + "out/c \"quoted\" \\ name.jpg"}));
  EXPECT_EQ(c["width"], 4);
  EXPECT_EQ(c["height"], 12);
}

TEST(Report, ADryRunWritesNone) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  const ProgramResult result =
      RunTavrosine({"-q", "-i", "in", "--dry-run", "--report=report.jsonl"}, dir.Folder());
  // The refusal is a warning only: the run goes on and exits 0, but no report file appears.
  EXPECT_EQ(Lines(result.err).front(),
            "Warning: --report=report.jsonl: a dry run writes nothing, no report either");
  EXPECT_FALSE(fs::exists(dir.path() / "report.jsonl"));
  EXPECT_EQ(result.exit_code, 0);
}

TEST(Report, AFileThatCannotBeWrittenEndsTheRunBeforeAnythingConverts) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  const ProgramResult result =
      RunTavrosine({"-q", "-i", "in", "--report=missing/report.jsonl"}, dir.Folder());
  EXPECT_EQ(result.out, "");
  // The report file is opened before any conversion, so a missing folder ends the run with exit
  // code 1 and nothing on standard output.
  EXPECT_EQ(Lines(result.err),
            (std::vector<std::string>{
                "Error: Invalid report file",
                "--report=missing/report.jsonl: cannot be written (No such file or directory)"}));
  EXPECT_EQ(result.exit_code, 1);
  // Without -o, a.jpg would be written beside in/a.dds, so its absence shows that no conversion
  // ran.
  EXPECT_FALSE(fs::exists(dir.path() / "in/a.jpg"));
}

}  // namespace
}  // namespace tavrosine::testing
