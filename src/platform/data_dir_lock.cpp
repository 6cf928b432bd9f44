/*
 * Holds an exclusive flock on a file in the data folder for as long as its descriptor stays open.
 * Acquire opens, checks and locks in that order, and keeps the descriptor only when all three
 * succeed.
 */
#include "platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vz {

DataDirLock::~DataDirLock() { Release(); }

void DataDirLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string* why) {
  // A lock belongs to one opening of the file, so without this a second Acquire on the same folder
  // would meet its own lock and report InUse.
  Release();
  const std::string path = dir + "/" + kFileName;
  // Non-blocking and not through a link: opening a FIFO put at the lock's
  // name must not hang the start.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    const int err = errno;
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
    if (err == ELOOP) {
      *why = "'" + path + "' is a symbolic link, not the game's lock file";
      return Result::Refused;
    }
    *why = "cannot open '" + path + "': " + std::strerror(err);
    return Result::Unlocked;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *why = "'" + path + "' is not a regular file";
    return Result::Refused;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      *why = "the data folder '" + dir + "' is in use by another copy of the game";
      return Result::InUse;
    }
    *why = "cannot lock '" + path + "': " + std::strerror(err);
    return Result::Unlocked;
  }
  fd_ = fd;
  return Result::Locked;
}

}  // namespace vz
