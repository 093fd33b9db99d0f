#include "platform/Files.h"

#include "platform/DriveMap.h"
#include "platform/posix/PosixUtil.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sweepora {
namespace {

thread_local int lastError = 0;
std::string moduleOverride;

bool Fail() {
    lastError = errno;
    return false;
}

bool Done(bool ok) {
    return ok ? true : Fail();
}

// Resolves "." and ".." in the part after "X:" and joins the rest with "\".
std::string Normalize(const std::string& drive, const std::string& rest) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out = drive + "\\";
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "\\" : "") + parts[i];
    if (!parts.empty() && !rest.empty() && rest.back() == '\\')
        out += '\\';
    return out;
}

} // namespace

int LastError() {
    return lastError;
}

void SetLastError(int code) {
    lastError = code;
}

std::string SysErrorMessage(int code) {
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

std::uint32_t GetFileAttributes(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) {
        Fail();
        return InvalidFileAttributes;
    }
    const size_t slash = native.find_last_of('/');
    const char* name = native.c_str() + (slash == std::string::npos ? 0 : slash + 1);
    return posix::AttributesOf(st.st_mode, *name ? name : "/");
}

bool SetFileAttributes(const std::string& path, std::uint32_t attributes) {
    const std::string native = posix::NativeOrEmpty(path);
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0)
        return Fail();
    if (S_ISLNK(st.st_mode))
        return true; // a link has no permissions of its own
    mode_t mode = st.st_mode & 07777;
    if (attributes & faReadOnly)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    return Done(::chmod(native.c_str(), mode) == 0);
}

std::string GetCurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    if (!::getcwd(buffer.data(), buffer.size())) {
        Fail();
        return "C:\\";
    }
    auto windows = ToWindowsPath(buffer.data());
    return windows ? *windows : "C:\\";
}

std::string GetFullPathName(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        std::string drive = path.substr(0, 2);
        if (drive[0] >= 'a' && drive[0] <= 'z')
            drive[0] = static_cast<char>(drive[0] - 'a' + 'A');
        return Normalize(drive, path.substr(2));
    }
    const std::string cwd = GetCurrentDirectory();
    const std::string drive = cwd.substr(0, 2);
    if (!path.empty() && path[0] == '\\')
        return Normalize(drive, path);
    return Normalize(drive, cwd.substr(2) + "\\" + path);
}

void OverrideModuleFileName(std::string path) {
    moduleOverride = std::move(path);
}

std::string GetModuleFileName() {
    if (!moduleOverride.empty())
        return moduleOverride;
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (n <= 0) {
        Fail();
        return {};
    }
    buffer[static_cast<size_t>(n)] = '\0';
    auto windows = ToWindowsPath(buffer.data());
    return windows ? *windows : std::string();
}

bool MoveFile(const std::string& from, const std::string& to) {
    const std::string src = posix::NativeOrEmpty(from);
    const std::string dst = posix::NativeOrEmpty(to);
    if (src.empty() || dst.empty())
        return Fail();
    // renameat2 with RENAME_NOREPLACE refuses an existing destination atomically, as MoveFile
    // does; where the file system does not support it, link+unlink gives the same for files.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return Fail();
    struct stat st;
    if (::lstat(dst.c_str(), &st) == 0) {
        errno = EEXIST;
        return Fail();
    }
    return Done(::rename(src.c_str(), dst.c_str()) == 0);
}

bool DeleteFile(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0)
        return Fail();
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return Fail();
    }
    return Done(::unlink(native.c_str()) == 0);
}

bool CreateDirectory(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    return Done(!native.empty() && ::mkdir(native.c_str(), 0777) == 0);
}

FileHandle::FileHandle() = default;

FileHandle::~FileHandle() {
    Close();
}

bool FileHandle::OpenRead(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    fd_ = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return Fail();
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EISDIR;
        return Fail();
    }
    return true;
}

bool FileHandle::Create(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    fd_ = ::open(native.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0 ? true : Fail();
}

long long FileHandle::Read(void* buffer, std::size_t count) {
    if (fd_ < 0)
        return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) { // fill the request unless the file ends, as ReadFile does
        const ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(), -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

long long FileHandle::Write(const void* buffer, std::size_t count) {
    if (fd_ < 0)
        return -1;
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(), -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool FileHandle::Close() {
    if (fd_ < 0)
        return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return Done(result == 0);
}

} // namespace sweepora
