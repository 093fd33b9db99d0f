/*
 * Holds an exclusive, non-blocking lock on the first byte of a file, which is opened or created
 * through the drive map, for as long as its handle stays open. TryLock drops any lock it already
 * holds before it tries again. Unlock and the destructor close the handle.
 */
#include "platform/FileLock.h"

#include "platform/win32/Win32.h"

namespace sweepora {

FileLock::~FileLock() {
    Unlock();
}

FileLock::Result FileLock::TryLock(const std::string& path) {
    Unlock();
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return Result::Failed;
    HANDLE file = CreateFileA(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Result::Failed;
    OVERLAPPED at{};
    // A zeroed OVERLAPPED puts the single locked byte at offset 0.
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        ::SetLastError(error);
        // ERROR_IO_PENDING counts as Busy, just as a lock violation does.
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::Busy
                                                                          : Result::Failed;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return Result::Taken;
}

void FileLock::Unlock() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_)); // the system releases the lock with it
    handle_ = -1;
}

} // namespace sweepora
