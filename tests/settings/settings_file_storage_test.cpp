/*
 * Checks how the settings file is located, loaded and saved on disk, as distinct from its
 * contents. A load from anything other than a readable regular file within IniFile::kMaxFileBytes
 * fails and resets the settings to desktop defaults, keeping only settings_file_path. A save
 * replaces the target whole and leaves no other entry in its folder, or on failure keeps the old
 * content. SettingsFilePath uses XDG_CONFIG_HOME only when it is absolute, otherwise HOME/.config,
 * and creates the folder. ScopedEnv confines these environment changes to one test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "support/temp_dir.h"

namespace tavrosine {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string because later setenv calls may overwrite what getenv
  // pointed to.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for the object's lifetime.
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Restores the earlier state exactly, including the variable being absent.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The object keeps the caller's pointer, so the name must outlive it. The tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

size_t EntryCount(const fs::path& folder) {
  // Counts only direct entries, which is enough to spot a stray temporary file.
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(SettingsFileStorage, AFileThatCannotBeReadGivesTheDesktopDefaults) {
  TempDir dir;
  // Neither a device that never ends nor a FIFO that never answers is waited on.
  const std::string fifo = dir.Folder() + "fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string oversized =
      dir.Write("big.ini", "[General]\n" + std::string(IniFile::kMaxFileBytes, ';'));
  // A missing file, a folder, an empty path, a FIFO, an endless device and an oversized file must
  // each fail without blocking.
  for (const std::string& path : {dir.Folder() + "missing.ini", dir.Folder(), std::string(), fifo,
                                  std::string("/dev/zero"), oversized}) {
    ConversionSettings settings;
    ResetSettingsToDefaults(settings, true);
    // These values are set first so the checks show that the failed load replaced them.
    settings.settings_file_path = "/kept/config.ini";
    settings.jpg_quality = 10;
    settings.filename_mask = "%filename%";
    settings.threads = 3;
    EXPECT_FALSE(LoadSettingsFile(path, settings)) << path;
    EXPECT_EQ(settings.jpg_quality, 95);
    EXPECT_EQ(settings.keep_aspect_ratio, 1);
    EXPECT_EQ(settings.threads, 0);
    // The default mask comes back without the extension correction applied when an older file is
    // loaded.
    EXPECT_EQ(settings.filename_mask, "%filename%.%ext%");  // no correction without a file
    EXPECT_GT(settings.update_date, 0);
    EXPECT_EQ(settings.settings_file_path, "/kept/config.ini");
  }
}

TEST(SettingsFileStorage, SaveReplacesTheFileWholeAndLeavesNothingElse) {
  TempDir dir;
  // The old 100000-byte file is longer than the new content, so any leftover tail would show as
  // "xxx".
  const std::string path = dir.Write("config.ini", std::string(100000, 'x'));
  ConversionSettings settings;
  ResetSettingsToDefaults(settings, false);
  settings.jpg_quality = 42;
  ASSERT_TRUE(SaveSettingsFile(path, settings));
  const std::string saved = ReadFileBytes(path);
  // A saved file starts with a UTF-8 byte order mark and a CRLF, then the [General] group.
  EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF\r\n[General]\r\n"));
  EXPECT_TRUE(saved.ends_with("; \r\n"));
  EXPECT_EQ(saved.find("xxx"), std::string::npos);
  EXPECT_EQ(EntryCount(dir.path()), 1u);

  TempDir fresh;
  ASSERT_TRUE(SaveSettingsFile(fresh.Folder() + "config.ini", settings));
  // Saving the same settings to a new file gives identical bytes, so the result does not depend on
  // what was there before.
  EXPECT_EQ(saved, ReadFileBytes(fresh.path() / "config.ini"));
}

TEST(SettingsFileStorage, AFailedSaveKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  TempDir dir;
  ConversionSettings settings;
  ResetSettingsToDefaults(settings, false);

  // The folder is missing: nothing is created.
  EXPECT_FALSE(SaveSettingsFile(dir.Folder() + "missing/config.ini", settings));
  // An empty path fails too and creates nothing.
  EXPECT_FALSE(SaveSettingsFile("", settings));
  EXPECT_EQ(EntryCount(dir.path()), 0u);

  // The new content is complete but cannot take the old one's place: the old one survives.
  const std::string blocked = dir.Write("config.ini/old.txt", "old settings");
  EXPECT_FALSE(SaveSettingsFile(dir.Folder() + "config.ini", settings));
  EXPECT_EQ(ReadFileBytes(blocked), "old settings");
  // Only the blocking folder remains, so the temporary file was removed.
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(SettingsFileStorage, PathIsBelowTheUserConfigFolderWhichIsCreated) {
  TempDir dir;
  {
    const ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str());
    // SettingsFilePath creates the folders as well as returning the path.
    const std::string path = SettingsFilePath();
    EXPECT_EQ(path, (dir.path() / "Quorvane/tavrosine/config.ini").string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "Quorvane/tavrosine"));
  }
  const fs::path home = dir.path() / "home";
  const ScopedEnv home_env("HOME", home.c_str());
  // An unset, empty or relative XDG_CONFIG_HOME falls back to HOME/.config.
  for (const char* config_home : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
    const ScopedEnv config("XDG_CONFIG_HOME", config_home);
    EXPECT_EQ(SettingsFilePath(), (home / ".config/Quorvane/tavrosine/config.ini").string());
    EXPECT_TRUE(fs::is_directory(home / ".config/Quorvane/tavrosine"));
  }
  const ScopedEnv no_home("HOME", nullptr);
  const ScopedEnv no_config("XDG_CONFIG_HOME", nullptr);
  // With neither variable set, the path is empty.
  EXPECT_EQ(SettingsFilePath(), "");
}

TEST(SettingsFileStorage, AConfigFolderThatCannotBeCreatedMeansDefaultsAndNoSave) {
  TempDir dir;
  const std::string not_a_folder = dir.Write("plain-file", "x");
  const ScopedEnv config("XDG_CONFIG_HOME", not_a_folder.c_str());
  const std::string path = SettingsFilePath();
  // The path is still formed, although its folder cannot be created because a plain file stands in
  // the way.
  EXPECT_EQ(path, not_a_folder + "/Quorvane/tavrosine/config.ini");

  ConversionSettings settings;
  settings.jpg_quality = 10;
  // Loading fails and resets to defaults. Saving then fails without changing the blocking file.
  EXPECT_FALSE(LoadSettingsFile(path, settings));
  EXPECT_EQ(settings.jpg_quality, 95);
  EXPECT_FALSE(SaveSettingsFile(path, settings));
  EXPECT_EQ(ReadFileBytes(not_a_folder), "x");
}

}  // namespace
}  // namespace tavrosine
