// The executable's answers to its parameters: help, version, parameter errors, the
// checks made before anything is converted, and their exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/text.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

struct ParameterCase {
  std::vector<std::string> args;
  int exit_code;
  std::string last_line;  // the last line on stdout
  // Standard error: for a run-ending error the line that says what exactly was wrong
  // ("<dir>/" stands for the folder the run starts in); nothing otherwise.
  std::vector<std::string> err = {};
};

class ParameterTest : public ::testing::TestWithParam<ParameterCase> {};

// Every case gets the same prepared folder, whether or not its parameters touch it, so any case
// can name any of these entries. The run then has three checks: the last stdout line, the exit
// code, and stderr line by line.
TEST_P(ParameterTest, AnswersWithItsLineAndExitCode) {
  TempDir dir;
  // in/a.dds is the one real texture. It makes "in" a folder holding one convertible file, which
  // is why the final BatchChecks case ends with "Files converted: 1 of 1".
  WriteTexture(dir, "in/a.dds", 8, 8);
  // The empty file feeds the "is empty" check. my.folder/x.dds creates a folder whose name has a
  // dot, so "-i my.folder" is taken as a file name and refused as a folder.
  dir.Write("in/zero.dds", "");
  dir.Write("my.folder/x.dds", "x");
  // The profile sets --jpg-quality=0 under [CLI], so loading it must fail exactly as passing that
  // option directly does.
  dir.Write("profile.ini", "[CLI]\n--jpg-quality=0\n");
  // mark.png is empty and broken.png holds text, so both reach different watermark checks. notes
  // is a file whose name lacks an extension, so it is taken as a folder.
  dir.Write("mark.png", "");
  dir.Write("broken.png", "not a picture");
  dir.Write("notes", "a file without an extension");
  // A named pipe gives the "is not a regular file" profile case something other than a device.
  // ASSERT stops the test here because that case depends on the pipe existing.
  ASSERT_EQ(mkfifo((dir.Folder() + "fifo.ini").c_str(), 0600), 0);
  // Larger than any settings file or list may be, yet without a byte on disk.
  for (const auto& [name, size] :
       {std::pair{"huge.ini", (4 << 20) + 1}, {"huge.txt", (64 << 20) + 1}}) {
    // resize_file extends the empty file to the given size. 4 << 20 is 4194304, exactly 4 MiB, so
    // adding 1 puts huge.ini one byte over the profile limit. Likewise (64 << 20) + 1 is one byte
    // over the list limit.
    std::filesystem::resize_file(dir.Write(name, ""), size);
  }
  const ParameterCase& c = GetParam();
  const ProgramResult result = RunTavrosine(c.args, dir.Folder());
  const std::vector<std::string> lines = Lines(result.out);
  // ASSERT rather than EXPECT, because lines.back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), c.last_line);
  EXPECT_EQ(result.exit_code, c.exit_code);
  std::vector<std::string> err;
  // Expected stderr lines are rewritten before comparing. For example, "looked for <dir>/nowhere/"
  // becomes the temporary folder's path followed by "nowhere/". The path ends in a separator, as
  // the fifo path built above relies on.
  for (const std::string& line : c.err) err.push_back(ReplaceAll(line, "<dir>/", dir.Folder()));
  EXPECT_EQ(Lines(result.err), err);
}

// Every parse error shares this last stdout line; only the stderr line says which parameter was
// wrong.
const std::string kWrong = "Error: Incorrect number of parameters";
// Help ends with this line, so cases expecting it show the help was printed to its end.
const std::string kHelpLast = "  -v, --version             Display version information and exit";

// Parsing cases, decided before any input is opened. "--VERSION" shows long names ignore case.
// Runs that name no input print help with exit 0, even with an unknown option such as -x;
// "-i=in/a.dds" and a bare name count as no input. Short options take their value as the next
// parameter, but long ones only after '='. A next parameter beginning with '-' is never taken as a
// value, so "-o -i in/a.dds" fails on -o. Profiles are refused before reading when missing, a
// device, a pipe, or over 4 MiB.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParameterTest,
    ::testing::Values(
        ParameterCase{{"-v"}, 0, "2.7"}, ParameterCase{{"--VERSION"}, 0, "2.7"},
        ParameterCase{{"-?"}, 0, kHelpLast},
        // No input named: the desktop front end's start, which explains the console one.
        ParameterCase{{"-x"}, 0, kHelpLast}, ParameterCase{{"-q", "-h"}, 0, kHelpLast},
        ParameterCase{{"-i=in/a.dds"}, 0, kHelpLast}, ParameterCase{{"a.dds"}, 0, kHelpLast},
        ParameterCase{
            {"-i", "in/a.dds", "-o"}, 1, kWrong, {"-o needs a value as the next parameter"}},
        ParameterCase{{"-i", "-q"},
                      1,
                      kWrong,
                      {"-i needs a value, and '-q' begins with '-' (name such a file ./-q)"}},
        ParameterCase{{"--input="}, 1, kWrong, {"--input= needs a value after '='"}},
        ParameterCase{
            {"--input"}, 1, kWrong, {"--input needs its value after '=' (--input=VALUE)"}},
        ParameterCase{{"-i", "in/a.dds", "--width", "800"},
                      1,
                      kWrong,
                      {"--width needs its value after '=' (--width=VALUE), not as the next "
                       "parameter"}},
        ParameterCase{{"-i", "in/a.dds", "--profile=missing.ini"},
                      1,
                      "Error: Invalid profile file",
                      {"profile 'missing.ini' does not exist"}},
        ParameterCase{{"-i", "in/a.dds", "--profile=/dev/zero"},
                      1,
                      "Error: Invalid profile file",
                      {"profile '/dev/zero' is not a regular file"}},
        ParameterCase{{"-i", "in/a.dds", "--profile=fifo.ini"},
                      1,
                      "Error: Invalid profile file",
                      {"profile 'fifo.ini' is not a regular file"}},
        ParameterCase{{"-i", "in/a.dds", "--profile=huge.ini"},
                      1,
                      "Error: Invalid profile file",
                      {"profile 'huge.ini' is larger than 4 MiB"}},
        ParameterCase{{"-i", "huge.txt"},
                      1,
                      "Error: Invalid input file",
                      {"list file 'huge.txt' is larger than 64 MiB"}},
        ParameterCase{{"-o", "-i", "in/a.dds"},
                      1,
                      kWrong,
                      {"-o needs a value, and '-i' begins with '-' (name such a file ./-i)"}},
        // An unset variable gives an empty parameter, which must not mean the current folder.
        ParameterCase{{"-i", "in/a.dds", ""}, 1, kWrong, {"an empty parameter names no input"}}));

// Parameters that parse but fail the checks made before conversion, each with its title on stdout
// and its detail on stderr. An extension decides file versus folder, and names starting with '..'
// are refused. The output folder must already exist. Only lower-case "jpg" is accepted. A profile
// value fails just like the same option. --width alone is reported against height, which stays 0.
// A gamma that is not a number warns, becomes 0.00, then fails its range, so both lines appear in
// that order. The last case passes boundary values and converts with empty stderr.
INSTANTIATE_TEST_SUITE_P(
    BatchChecks, ParameterTest,
    ::testing::Values(
        ParameterCase{{"-i", "in/zero.dds"},
                      1,
                      "Error: Invalid input file",
                      {"input file 'in/zero.dds' is empty"}},
        ParameterCase{{"-i", "in/missing.dds"},
                      1,
                      "Error: Invalid input file",
                      {"input file 'in/missing.dds' does not exist"}},
        ParameterCase{{"-i", "my.folder"},
                      1,
                      "Error: Invalid input file",
                      {"input file 'my.folder' is a folder (end its name with / to take it as "
                       "one)"}},
        ParameterCase{{"-i", "../in"},
                      1,
                      "Error: Incorrect input folder",
                      {"input folder '../in' begins with '..', which is refused (name it by its "
                       "absolute path)"}},
        ParameterCase{{"-i", "nowhere"},
                      1,
                      "Error: Invalid input folder",
                      {"input folder 'nowhere' does not exist (looked for <dir>/nowhere/)"}},
        ParameterCase{{"-i", "notes"},
                      1,
                      "Error: Invalid input folder",
                      {"input folder 'notes' is a file; a name without an extension is taken "
                       "as a folder"}},
        ParameterCase{{"-i", "in", "-o", "missing"},
                      1,
                      "Error: Invalid output folder",
                      {"output folder 'missing' does not exist (it is never created)"}},
        ParameterCase{{"-i", "in", "-o", "../out"},
                      1,
                      "Error: Incorrect output folder",
                      {"output folder '../out' begins with '..', which is refused (name it by "
                       "its absolute path)"}},
        ParameterCase{{"-i", "in", "-c", "png"},
                      1,
                      "Error: Invalid conversion type",
                      {"conversion 'png' is not one this edition writes (allowed, in lower case: "
                       "jpg)"}},
        ParameterCase{{"-i", "in", "-c", "JPG"},
                      1,
                      "Error: Invalid conversion type",
                      {"conversion 'JPG' is not one this edition writes (allowed, in lower case: "
                       "jpg)"}},
        ParameterCase{{"-i", "in", "--jpg-bpp=32"},
                      1,
                      "Error: Invalid jpg-bpp value",
                      {"--jpg-bpp=32: allowed 0 (automatic), 8, 24"}},
        ParameterCase{{"-i", "in", "--jpg-quality=0"},
                      1,
                      "Error: Invalid jpg-quality value",
                      {"--jpg-quality=0: allowed 1\u2013100"}},
        ParameterCase{{"-i", "in", "--profile=profile.ini"},
                      1,
                      "Error: Invalid jpg-quality value",
                      {"--jpg-quality=0: allowed 1\u2013100"}},
        ParameterCase{{"-i", "in", "--width=800"},
                      1,
                      "Error: Invalid height value",
                      {"--height=0: resizing needs both --width and --height, neither 0"}},
        ParameterCase{{"-i", "in", "--height=8", "--width=0"},
                      1,
                      "Error: Invalid width value",
                      {"--width=0: resizing needs both --width and --height, neither 0"}},
        ParameterCase{{"-i", "in", "--brightness=101"},
                      1,
                      "Error: Invalid brightness value",
                      {"--brightness=101: allowed -100 to 100"}},
        ParameterCase{{"-i", "in", "--contrast=-101"},
                      1,
                      "Error: Invalid contrast value",
                      {"--contrast=-101: allowed -100 to 100"}},
        ParameterCase{{"-i", "in", "--gamma=10"},
                      1,
                      "Error: Invalid gamma value",
                      {"--gamma=10.00: allowed 0.01\u20139.99"}},
        ParameterCase{{"-i", "in", "--gamma=abc"},
                      1,
                      "Error: Invalid gamma value",
                      {"Warning: --gamma=abc: 'abc' is not a number (write a decimal point: 2.2); "
                       "0.00 is used",
                       "--gamma=0.00: allowed 0.01\u20139.99"}},
        ParameterCase{{"-i", "in", "--dds-mip=16"},
                      1,
                      "Error: Invalid dds-mip value",
                      {"--dds-mip=16: allowed 0\u201315"}},
        ParameterCase{{"-i", "in", "--dds-layer=-1"},
                      1,
                      "Error: Invalid dds-layer value",
                      {"--dds-layer=-1: allowed 0\u20132047"}},
        ParameterCase{{"-i", "in", "--dds-exposure=16.5"},
                      1,
                      "Error: Invalid dds-exposure value",
                      {"--dds-exposure=16.50: allowed -16.00 to 16.00"}},
        ParameterCase{{"-i", "in", "--wm-image=mark.png"},
                      1,
                      "Error: Invalid watermark image",
                      {"--wm-image=mark.png: the file is empty"}},
        ParameterCase{{"-i", "in", "--wm-image=broken.png"},
                      1,
                      "Error: Invalid watermark image",
                      {"--wm-image=broken.png: Unsupported image format"}},
        ParameterCase{{"-i", "in", "--brightness=-100", "--gamma=9.99", "--jpg-bpp=8"},
                      0,
                      "Files converted: 1 of 1"}));

// --help prints 38 stdout lines, beginning with a line holding a single space, and exits 0.
TEST(Help, PrintsTheUsageForThisExecutable) {
  TempDir dir;
  const ProgramResult result = RunTavrosine({"--help"}, dir.Folder());
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1], "Usage: tavrosine -i <filename> [options]");
  EXPECT_EQ(lines[3], "  tavrosine -i example.dds");
  EXPECT_EQ(lines[8], "  tavrosine -i /tmp/ -o ~/converted -c jpg --jpg-quality=95");
  EXPECT_EQ(result.exit_code, 0);
}

// Without -q the banner opens stdout: its name and version, a single-space line at index 3, then
// "Preparing...". With -q stdout is empty, final counts included.
TEST(Banner, ComesFirstUnlessQuiet) {
  TempDir dir;
  WriteTexture(dir, "a.dds", 4, 4);
  const std::vector<std::string> lines = Lines(RunTavrosine({"-i", "a.dds"}, dir.Folder()).out);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Zelmorith 2.7");
  EXPECT_EQ(lines[3], " ");
  EXPECT_EQ(lines[4], "Preparing...");
  EXPECT_EQ(RunTavrosine({"-q", "-i", "a.dds"}, dir.Folder()).out, "");
}

// -p prints its prompt after a finished run even with -q. The first call returning at all shows
// the prompt did not wait for a key here. When a parameter error ends the run before it starts,
// only the error line appears.
TEST(Pause, PromptsOnlyAfterARunAndNeverHangsWithoutATerminal) {
  TempDir dir;
  WriteTexture(dir, "a.dds", 4, 4);
  EXPECT_EQ(Lines(RunTavrosine({"-p", "-q", "-i", "a.dds"}, dir.Folder()).out),
            std::vector<std::string>{"Press any key to exit."});
  EXPECT_EQ(Lines(RunTavrosine({"-p", "-o"}, dir.Folder()).out),
            std::vector<std::string>{"Error: Incorrect number of parameters"});
}

}  // namespace
}  // namespace tavrosine::testing
