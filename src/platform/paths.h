#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tavrosine {

inline constexpr char kPathSeparator = '/';

// Folder of the running executable, with a trailing separator.
std::string ProgramFolder();
// The process's current folder, with a trailing separator.
std::string CurrentFolder();

std::string WithTrailingSeparator(std::string folder);
bool IsAbsolutePath(std::string_view path);
// `path` as an absolute path: a relative one is taken from `base_folder` (itself absolute),
// and "." and ".." are folded away; a trailing separator stays. "" stays "".
std::string AbsolutePath(std::string_view path, std::string_view base_folder);

// Size of a file: kMissingFile when nothing is there, kFolderSize for a folder.
inline constexpr int64_t kMissingFile = -1;
inline constexpr int64_t kFolderSize = -2;
int64_t FileSize(const std::string& path);
bool IsExistingFolder(const std::string& path);
bool IsExistingFile(const std::string& path);
// A plain file: no folder, FIFO, device or socket (links followed).
bool IsRegularFile(const std::string& path);
// Creates one folder; "" when it is there afterwards, otherwise the system's reason.
std::string CreateFolder(const std::string& path);
// The path with every link, "." and ".." resolved; none (and the reason) when it cannot be.
std::optional<std::string> RealPath(const std::string& path, std::string* problem = nullptr);

// What a path names on disk (device and file number), so two spellings of one file, or
// links to it, compare equal. None when nothing is there (`problem`, when given, says why).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path, std::string* problem = nullptr);

std::optional<std::time_t> ModificationTime(const std::string& path);
bool SetModificationTime(const std::string& path, std::time_t time);

}  // namespace tavrosine
