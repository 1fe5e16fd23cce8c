// What a console run takes as its inputs, and the warnings that name every parameter it
// ignores or reads otherwise than written.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "support/run_program.h"
#include "support/textures.h"

namespace tavrosine::testing {
namespace {

namespace fs = std::filesystem;

// a.dds, b.dds and c.dds side by side, as a shell's *.dds hands them over; a tree with one
// texture in a sub-folder; an empty output folder.
void MakeInputs(const TempDir& dir) {
  // The tree entry puts t.dds two levels down, so a folder operand shows whether the path below it
  // is kept in the output.
  for (const char* name : {"a.dds", "b.dds", "c.dds", "tree/sub/t.dds"}) {
    WriteTexture(dir, name, 8, 8);
  }
  // Every run below that passes "-o out" therefore names a folder that already exists.
  fs::create_directory(dir.path() / "out");
}

// The three cases give the same four inputs in different places: operands after -i, operands
// before -i, and -i repeated or written as --input=. Each must produce the same outputs, count and
// exit code.
TEST(Operands, EveryOperandAndEveryFurtherInputIsConverted) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"a glob after -i", {"-i", "a.dds", "b.dds", "c.dds", "tree", "-o", "out"}},
      {"operands before -i", {"a.dds", "b.dds", "-o", "out", "-i", "c.dds", "tree"}},
      {"-i again", {"-i", "a.dds", "-i", "b.dds", "-o", "out", "-i", "c.dds", "--input=tree"}},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, so outputs from one case cannot stand in for the next.
    TempDir dir;
    MakeInputs(dir);
    const ProgramResult result = RunTavrosine(c.args, dir.Folder());
    // The folder operand "tree" yields "sub/t.jpg", not "tree/sub/t.jpg": the path below a folder
    // operand is kept, the folder's own name is not.
    EXPECT_EQ(FilesBelow(dir.path() / "out"),
              (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "sub/t.jpg"}))
        << c.name;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines.back(), "Files converted: 4 of 4") << c.name;
    // The import line is checked at index size-4, three lines before the closing "Files converted"
    // line; the lines between are not checked.
    EXPECT_EQ(lines[lines.size() - 4], "Import complete, new files added: 4") << c.name;
    // An empty standard error means no argument order here draws a warning.
    EXPECT_EQ(result.err, "") << c.name;
    EXPECT_EQ(result.exit_code, 0) << c.name;
  }
}

TEST(Operands, WithoutAnOutputFolderEachLandsBesideItsOwnInput) {
  TempDir dir;
  MakeInputs(dir);
  // Without -o, a.dds gives a.jpg in the run folder and tree/sub/t.dds gives tree/sub/t.jpg inside
  // the tree itself.
  const ProgramResult result = RunTavrosine({"-q", "-i", "a.dds", "tree"}, dir.Folder());
  EXPECT_TRUE(fs::exists(dir.path() / "a.jpg"));
  EXPECT_TRUE(fs::exists(dir.path() / "tree/sub/t.jpg"));
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

TEST(Operands, DoubleDashEndsTheOptions) {
  TempDir dir;
  MakeInputs(dir);
  // A name starting with a dash, which can only be passed as an input after "--".
  WriteTexture(dir, "-dash.dds", 8, 8);
  const ProgramResult result =
      RunTavrosine({"-q", "-o", "out", "-i", "a.dds", "--", "-dash.dds"}, dir.Folder());
  // The leading dash survives into the output name, so "-dash.dds" is converted like any other
  // input.
  EXPECT_EQ(FilesBelow(dir.path() / "out"), (std::vector<std::string>{"-dash.jpg", "a.jpg"}));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);

  // Before "--" the same name is an option nobody knows.
  const ProgramResult option =
      RunTavrosine({"-q", "-o", "out", "-i", "a.dds", "-dash.dds"}, dir.Folder());
  // The identical word without "--" becomes an unknown option; only the warning text is checked
  // for it.
  EXPECT_EQ(option.err, "Warning: -dash.dds: unknown option, ignored\n");
}

TEST(Operands, AFileReachedTwiceIsConvertedOnce) {
  TempDir dir;
  MakeInputs(dir);
  // The link gives t.dds a second path, link/sub/t.dds, to the same file.
  fs::create_directory_symlink(dir.path() / "tree", dir.path() / "link");
  // a.dds is named four ways (plain, with "./", repeated, absolute) and t.dds three ways (through
  // tree, directly, through the link). Each file must still be converted once, giving 2 of 2.
  const ProgramResult result =
      RunTavrosine({"-i", "a.dds", "./a.dds", "a.dds", dir.Folder() + "a.dds", "tree",
                    "tree/sub/t.dds", "link/sub/t.dds", "-o", "out"},
                   dir.Folder());
  EXPECT_EQ(FilesBelow(dir.path() / "out"), (std::vector<std::string>{"a.jpg", "sub/t.jpg"}));
  EXPECT_EQ(Lines(result.out).back(), "Files converted: 2 of 2");
  EXPECT_EQ(result.err, "");  // no file collides with itself
  EXPECT_EQ(result.exit_code, 0);
}

// An operand that names nothing, set between valid ones, ends the run with exit code 1, as an
// invalid input does.
TEST(Operands, OneThatNamesNothingEndsTheRunAsAWrongInputDoes) {
  struct Case {
    std::string operand;
    std::string error;
    std::string detail;
  } cases[] = {
      {"missing.dds", "Error: Invalid input file", "input file 'missing.dds' does not exist"},
      {"nowhere", "Error: Invalid input folder",
       "input folder 'nowhere' does not exist (looked for <dir>/nowhere/)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    MakeInputs(dir);
    const ProgramResult result =
        RunTavrosine({"-i", "a.dds", c.operand, "b.dds", "-o", "out"}, dir.Folder());
    EXPECT_EQ(Lines(result.out).back(), c.error);
    // The run folder replaces "<dir>/" in the expected text. The folder message shows the absolute
    // path it looked at, while the file message quotes the operand as typed.
    EXPECT_EQ(result.err, ReplaceAll(c.detail, "<dir>/", dir.Folder()) + "\n");
    EXPECT_EQ(result.exit_code, 1);
    // The output folder stays empty even though a.dds comes before the bad operand, so every
    // operand is checked before anything converts.
    EXPECT_TRUE(FilesBelow(dir.path() / "out").empty()) << c.operand;
  }
}

// Each warning is one line on standard error; standard output and the exit code stay what
// they are without the parameter.
TEST(Warnings, NameWhatIsIgnoredOrReadOtherwise) {
  // Each case pairs one parameter with the exact text that must follow "Warning: " on standard
  // error.
  struct Case {
    std::string parameter;
    std::string warning;
  } cases[] = {
      {"--jpg-q=80", "--jpg-q=80: unknown option, ignored; did you mean --jpg-quality?"},
      {"--jpgqality=3", "--jpgqality=3: unknown option, ignored; did you mean --jpg-quality?"},
      {"--NO-SUBFOLDER", "--NO-SUBFOLDER: unknown option, ignored; did you mean --no-subfolders?"},
      {"-x", "-x: unknown option, ignored"},
      {"-h", "-h: understood only as the first parameter, ignored"},
      {"--jpg-quality=9O", "--jpg-quality=9O: '9O' has 'O' after the number; 9 is used"},
      {"--jpg-quality=95%", "--jpg-quality=95%: '95%' has '%' after the number; 95 is used"},
      {"--rotation=right", "--rotation=right: 'right' is not a whole number; 0 is used"},
      {"--gamma=2,2",
       "--gamma=2,2: '2,2' is not a number (write a decimal point: 2.2); 2.00 is used"},
      {"--jpg-chroma=meduim",
       "--jpg-chroma=meduim: 'meduim' is not one of none, low, medium, high; none is used (did "
       "you mean medium?)"},
      {"--jpg-save-as=fast",
       "--jpg-save-as=fast: 'fast' is not one of standard, simple, optimized, progressive; "
       "standard is used"},
      {"--flip-vertical=0", "--flip-vertical=0: a switch takes no value, '0' is ignored"},
      // Far from every option: no hint, and no time spent comparing it with each.
      {"--" + std::string(100000, 'a'),
       "--" + std::string(100000, 'a') + ": unknown option, ignored"},
  };
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  // A run without any extra parameter gives the reference standard output that every warned case
  // must match exactly.
  const ProgramResult plain = RunTavrosine({"-i", "in"}, dir.Folder());
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  for (const Case& c : cases) {
    // The parameter is added after the input folder, so no case changes what is converted.
    const ProgramResult result = RunTavrosine({"-i", "in", c.parameter}, dir.Folder());
    EXPECT_EQ(result.err, "Warning: " + c.warning + "\n");
    EXPECT_EQ(result.out, plain.out) << c.parameter;
    EXPECT_EQ(result.exit_code, 0) << c.parameter;
  }
}

// Standard error must be empty for every value here, including forms like "1.5e0", " High " with
// spaces and a capital, and an upper-case option name. This contrasts with the Warnings cases,
// where --NO-SUBFOLDER draws a hint.
TEST(Warnings, AValueThatReadsAsWrittenGetsNone) {
  TempDir dir;
  WriteTexture(dir, "in/a.dds", 8, 8);
  const ProgramResult result = RunTavrosine(
      {"-q", "-i", "in", "--jpg-quality=$5A", "--brightness=-40", "--gamma=1.5e0",
       "--jpg-chroma= High ", "--raw-load-as=48hs", "--flip-vertical", "--FILENAME-MASK=%n%.%ext%"},
      dir.Folder());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace tavrosine::testing
