/*
 * POSIX path and file-status helpers. Folder names come back with a trailing separator, missing
 * files are reported by sentinels or empty optionals, and system failures are reported as strerror
 * text.
 */
#include "platform/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tavrosine {

std::string ProgramFolder() {
  std::error_code error;
  // /proc/self/exe links to the running executable; when it cannot be read, the current folder
  // stands in.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return CurrentFolder();
  return WithTrailingSeparator(exe.parent_path().string());
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string() : WithTrailingSeparator(current.string());
}

std::string WithTrailingSeparator(std::string folder) {
  // An empty string becomes "/", and "a" becomes "a/".
  if (folder.empty() || folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string AbsolutePath(std::string_view path, std::string_view base_folder) {
  if (path.empty()) return {};
  const std::filesystem::path given(path);
  const std::filesystem::path full =
      IsAbsolutePath(path) ? given : std::filesystem::path(base_folder) / given;
  // This works on the text only, without touching the disk, so links stay unresolved:
  // "/a/b/../c/./d" becomes "/a/c/d".
  return full.lexically_normal().string();
}

int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return kMissingFile;
  // stat follows links. A folder gets a negative sentinel, so IsExistingFile is false for it,
  // while FIFOs and devices count as files.
  if (S_ISDIR(info.st_mode)) return kFolderSize;
  return static_cast<int64_t>(info.st_size);
}

bool IsExistingFolder(const std::string& path) { return FileSize(path) == kFolderSize; }
bool IsExistingFile(const std::string& path) { return FileSize(path) >= 0; }

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string CreateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return {};
  const int error = errno;
  // EEXIST counts as success only when a folder is there; a plain file in the way returns its
  // reason.
  if (error == EEXIST && IsExistingFolder(path)) return {};
  return std::strerror(error);
}

std::optional<std::string> RealPath(const std::string& path, std::string* problem) {
  // With a null buffer realpath allocates the result, which must be freed with free.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    if (problem != nullptr) *problem = std::strerror(errno);
    return std::nullopt;
  }
  std::string result(resolved);
  std::free(resolved);
  return result;
}

std::optional<FileIdentity> IdentityOf(const std::string& path, std::string* problem) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (problem != nullptr) *problem = std::strerror(errno);
    return std::nullopt;
  }
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::optional<std::time_t> ModificationTime(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_mtime;
}

bool SetModificationTime(const std::string& path, std::time_t time) {
  // UTIME_OMIT keeps the access time; the modification time is set with zero nanoseconds,
  // following a link at the path.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace tavrosine
