#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/file_descriptor.h"

namespace tavrosine {
namespace {

constexpr int kNameAttempts = 64;

std::string ErrnoText(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name of fixed length in `folder`, made of random letters and digits.
std::string RandomSiblingPath(const std::string& folder) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string name = ".tvr-";
  for (int i = 0; i < 10; ++i) name += kAlphabet[pick(generator)];
  name += ".tmp";
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Runs `attempt` with fresh random names until one is free; returns the last errno or 0.
template <typename Attempt>
int WithFreeName(const std::string& folder, std::string& chosen, Attempt attempt) {
  int error = EEXIST;
  for (int i = 0; i < kNameAttempts && error == EEXIST; ++i) {
    chosen = RandomSiblingPath(folder);
    error = attempt(chosen) == 0 ? 0 : errno;
  }
  return error;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno != EINTR) return errno;
    if (count > 0) written += static_cast<size_t>(count);
  }
  return 0;
}

bool ProcFileDescriptorsAvailable() {
  static const bool available = access("/proc/self/fd", X_OK) == 0;
  return available;
}

// Gives the unnamed file `fd` the name `path`, replacing a file already there.
int LinkUnnamedFile(int fd, const std::string& folder, const std::string& path) {
  const std::string fd_path = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != EEXIST) return errno;
  // A link cannot replace a file: link under a free name, then rename over the old file.
  std::string sibling;
  const int error = WithFreeName(folder, sibling, [&](const std::string& candidate) {
    return linkat(AT_FDCWD, fd_path.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
  });
  if (error != 0) return error;
  if (std::rename(sibling.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    unlink(sibling.c_str());
    return rename_error;
  }
  return 0;
}

std::string WriteThroughUnnamedFile(const FileDescriptor& fd, const std::string& folder,
                                    const std::string& path, std::span<const uint8_t> bytes) {
  int error = WriteAll(fd.get(), bytes);
  if (error == 0) error = LinkUnnamedFile(fd.get(), folder, path);
  return error == 0 ? std::string() : ErrnoText(error);
}

std::string WriteThroughNamedFile(const std::string& folder, const std::string& path,
                                  std::span<const uint8_t> bytes) {
  std::string temp_path;
  int raw_fd = -1;
  int error = WithFreeName(folder, temp_path, [&](const std::string& candidate) {
    raw_fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return raw_fd >= 0 ? 0 : -1;
  });
  if (error != 0) return ErrnoText(error);
  FileDescriptor fd(raw_fd);
  error = WriteAll(fd.get(), bytes);
  const int close_error = fd.Close();
  if (error == 0) error = close_error;
  if (error == 0 && std::rename(temp_path.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp_path.c_str());
    return ErrnoText(error);
  }
  return {};
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                TemporaryFileKind kind) {
  const std::string folder = FolderOf(path);
  if (kind == TemporaryFileKind::kUnnamedWhereSupported && ProcFileDescriptorsAvailable()) {
    // Where the file system refuses unnamed files, for whatever reason, the named route
    // runs and reports its own reason.
    FileDescriptor fd(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.valid()) return WriteThroughUnnamedFile(fd, folder, path, bytes);
  }
  return WriteThroughNamedFile(folder, path, bytes);
}

}  // namespace tavrosine
