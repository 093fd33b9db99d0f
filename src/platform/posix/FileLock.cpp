/*
 * Takes an exclusive, non-waiting flock on a file it creates when needed, and holds the descriptor
 * in handle_ for as long as the lock lasts; Unlock and the destructor close it.
 */
#include "platform/FileLock.h"

#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sweepora {

FileLock::~FileLock() {
    Unlock();
}

FileLock::Result FileLock::TryLock(const std::string& path) {
    Unlock();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(errno);
        return Result::Failed;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        close(fd);
        SetLastError(error);
        // EWOULDBLOCK means another descriptor already holds the lock.
        return error == EWOULDBLOCK ? Result::Busy : Result::Failed;
    }
    handle_ = fd;
    return Result::Taken;
}

void FileLock::Unlock() {
    if (handle_ != -1)
        close(static_cast<int>(handle_)); // closing the last descriptor releases the lock
    handle_ = -1;
}

} // namespace sweepora
