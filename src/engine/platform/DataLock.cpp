/*
 * Keeps a POSIX record lock on a file in the data folder, with gFd holding the descriptor between
 * Acquire and Release. A new Acquire first drops the lock already held.
 */
#include "engine/platform/DataLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {
int gFd = -1;
}

namespace DataLock {

std::optional<std::string> Acquire(const std::string& dir) {
    Release();
    const std::string path = dir + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    // The zeroed start and length, with SEEK_SET, cover the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
        // The holder's id in the file is for a person looking; the lock itself is what counts.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        // The descriptor must stay open, as closing it drops the lock.
        gFd = fd;
        return std::nullopt;
    }
    // Saved before the next fcntl and close can overwrite errno.
    const int err = errno;
    struct flock holder {};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    // The holder may have let go since the failed attempt; F_GETLK then reports F_UNLCK and no
    // process is named.
    const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    ::close(fd);
    if (err != EACCES && err != EAGAIN) return std::nullopt;  // no locks on this file system
    return "the data folder " + dir + " is in use by another copy of the game" +
           (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string()) +
           "; close it first, or give this one its own folder with --data-dir";
}

void Release() {
    if (gFd < 0) return;
    ::close(gFd);
    gFd = -1;
}

}  // namespace DataLock
