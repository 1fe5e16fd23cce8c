/*
 * Takes a per-user lock file, opened in the runtime folder or in the temporary folder with the
 * user id in its name, and holds an exclusive flock on it. The lock lasts until destruction closes
 * the descriptor.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tavrosine {
std::string PerUserRuntimePath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path folder = (runtime != nullptr && *runtime != '\0')
                                           ? std::filesystem::path(runtime)
                                           : std::filesystem::temp_directory_path();
  // The temp folder is shared between users: keep each user's lock apart.
  return (folder / (name + "." + std::to_string(getuid()))).string();
}

InstanceLock::InstanceLock(const std::string& name) {
  const int fd =
      open((PerUserRuntimePath(name) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // LOCK_NB makes a second copy fail at once instead of waiting; its descriptor is closed, so
  // acquired() is false.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  // Closing the descriptor drops the flock; the file itself stays.
  if (fd_ >= 0) close(fd_);
}

}  // namespace tavrosine
