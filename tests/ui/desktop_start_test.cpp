// The desktop front end started as a user starts it, and ended as a session ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/textures.h"

namespace tavrosine {
namespace {

using namespace std::chrono_literals;
using testing::ReadFileBytes;
using testing::RunOptions;
using testing::RunTavrosine;
using testing::TempDir;

TEST(DesktopStartTest, OpensTheWindowAndSavesItsSettingsWhenTerminated) {
  TempDir dir;
  const std::string config_home = dir.Folder() + "config";
  const std::string settings_file = config_home + "/Quorvane/tavrosine/config.ini";
  RunOptions options;
  options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                         {"XDG_CONFIG_HOME", config_home},
                         {"XDG_RUNTIME_DIR", dir.Folder()}};
  options.while_running = [&](pid_t program) {
    // The settings folder appears once the start-up has read the settings.
    for (int i = 0; i < 500 && !std::filesystem::exists(config_home + "/Quorvane/tavrosine"); ++i) {
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(300ms);  // let the window come up
    kill(program, SIGTERM);
  };
  const auto result = RunTavrosine({}, dir.Folder(), options);

  EXPECT_EQ(result.exit_code, 0);
  const std::string saved = ReadFileBytes(settings_file);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(saved.find("[Window]\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Width = 510\r\n"), std::string::npos);
  // The first start centres the window on the offscreen platform's 800x800 screen.
  EXPECT_NE(saved.find("X = 145\r\nY = 235\r\n"), std::string::npos) << saved;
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
