// The desktop front end started as a user starts it, and ended as a session ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/textures.h"

namespace tavrosine {
namespace {

using namespace std::chrono_literals;
using testing::ProgramResult;
using testing::ReadFileBytes;
using testing::RunOptions;
using testing::RunTavrosine;
using testing::TempDir;

// Starts the desktop front end in `cwd` with its settings below `dir`, waits until the window
// is on screen and listening for hand-overs (the moment its signal handling is set up too),
// then ends the session with SIGTERM as a desktop logout does.
ProgramResult RunDesktopUntilShown(const TempDir& dir, const std::string& cwd) {
  RunOptions options;
  options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                         {"XDG_CONFIG_HOME", dir.Folder() + "config"},
                         {"XDG_RUNTIME_DIR", dir.Folder()}};
  const std::string hand_over =
      dir.Folder() + "Zelmorith 2.7." + std::to_string(getuid()) + ".socket";
  options.while_running = [&](pid_t program) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(hand_over) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(5ms);
    }
    kill(program, SIGTERM);
  };
  return RunTavrosine({}, cwd, options);
}

const char kSettingsFile[] = "config/Quorvane/tavrosine/config.ini";

TEST(DesktopStartTest, OpensTheWindowAndSavesItsSettingsWhenTerminated) {
  TempDir dir;
  const auto result = RunDesktopUntilShown(dir, dir.Folder());
  EXPECT_EQ(result.exit_code, 0);
  const std::string saved = ReadFileBytes(dir.path() / kSettingsFile);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(saved.find("[Window]\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Width = 510\r\n"), std::string::npos);
  // The first start centres the window on the offscreen platform's 800x800 screen.
  EXPECT_NE(saved.find("X = 145\r\nY = 235\r\n"), std::string::npos) << saved;
}

// An older settings file kept output folders as they were typed: the start resolves them
// against the folder it was made in, once, and saves them absolute.
TEST(DesktopStartTest, RelativeOutputFoldersOfOlderSettingsAreSavedAbsolute) {
  TempDir dir;
  dir.Write(
      kSettingsFile,
      "\xEF\xBB\xBF\r\n[File]\r\nRecent Out Folders = converted/\t/srv/jpg/\t../shots\r\n; \r\n");
  dir.Write("mods/keep", "");
  const auto result = RunDesktopUntilShown(dir, dir.Folder() + "mods");

  EXPECT_EQ(result.exit_code, 0);
  const std::string saved = ReadFileBytes(dir.path() / kSettingsFile);
  EXPECT_NE(saved.find("Recent Out Folders = " + dir.Folder() + "mods/converted/\t/srv/jpg/\t" +
                       dir.Folder() + "shots\r\n"),
            std::string::npos)
      << saved;
}

TEST(DesktopStartTest, TheUninstallPageWithoutADisplayEndsAtOnce) {
  TempDir dir;
  const auto result = RunTavrosine({"-U"}, dir.Folder());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace tavrosine
