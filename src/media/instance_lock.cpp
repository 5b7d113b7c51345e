// One copy of the game per writable folder: two copies would each write save.dat and the editor's autosave
// over the other's. The lock is an flock on a file in that folder, which the system drops whenever the copy
// holding it ends, a crash or a kill included, so that a lock is never left behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "media/media.h"

namespace {
int LockFd = -1;
}

bool LockWritableFolder() {
  if (LockFd >= 0) return true;
  const std::string path = WritableFilePath("pelvoro.lock");
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // A folder that takes no lock file is one the game cannot write into anyway: nothing to guard.
  if (fd < 0) return true;
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno == EWOULDBLOCK) {
    close(fd);
    return false;
  }
  LockFd = fd;  // held until the process ends
  return true;
}

void UnlockWritableFolder() {
  if (LockFd >= 0) close(LockFd);
  LockFd = -1;
}
