#pragma once
// An exclusive lock on a file, held while the object lives, released by the system when the
// process ends however it ends (so a crash never leaves it stuck).
//   posix: flock(LOCK_EX | LOCK_NB) on the file, opened (created when missing) close-on-exec.
//   win32: LockFileEx(LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY) on its first byte.
// Two FileLock objects on one path exclude each other, in one process too.
#include <cstdint>
#include <string>

namespace sweepora {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { Taken, Busy, Failed };
    // Takes the lock without waiting. Busy: someone holds it. Failed: the file cannot be opened
    // or locked (LastError says why). The folder must exist.
    Result TryLock(const std::string& path);
    void Unlock();
    bool Held() const { return handle_ != -1; }

private:
    std::intptr_t handle_ = -1;
};

} // namespace sweepora
