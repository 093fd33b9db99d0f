/*
 * Implements the file API over POSIX calls with Windows-like rules, every failure passing through
 * Fail, which stores errno as a per-thread last error for LastError. An optional FileIoHook,
 * loaded atomically before reads, writes, flushes, removals, file-system flushes and the rename in
 * ReplaceFileContents, can fail that step with its own code. Files that FileHandle opens for
 * reading are counted by device and inode so that Create refuses to truncate one of them.
 * FolderHandle keeps a folder descriptor, opened without following links, against which
 * DeleteFileIn, MoveInto, CopyLinkInto, RemoveFrom and FileHandle::CreateNew resolve single names.
 */
#include "platform/Files.h"

#include "platform/DriveMap.h"
#include "platform/Slices.h"
#include "platform/Text.h"
#include "platform/posix/PosixUtil.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace sweepora {
namespace {

// Per thread, so a failure on one thread never overwrites the code another thread is about to
// read.
thread_local int lastError = 0;
std::string moduleOverride;

// Null means no hook; a nonzero return from the hook becomes the errno of the step, which then
// does not run.
std::atomic<FileIoHook*> ioHook{nullptr};

// Files open for reading through a FileHandle, by device and inode, with their handle count.
struct OpenForReading {
    std::mutex lock;
    // Keyed by (st_dev, st_ino), so a link or a second hard link to an open file finds the same
    // entry; an entry whose count reaches 0 is erased.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> files;
};

OpenForReading& Readers() {
    static OpenForReading readers;
    return readers;
}

// Copies errno into the last error and returns false, so callers can write "return Fail();".
bool Fail() {
    lastError = errno;
    return false;
}

bool FailWith(int code) {
    errno = code;
    return Fail();
}

bool Done(bool ok) {
    return ok ? true : Fail();
}

// Writes all of count bytes, through the I/O hook; -1 (errno set) on failure.
long long WriteAll(int fd, const void* buffer, std::size_t count) {
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeWrite(count))
            return errno = code, -1;
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes after them and retries on EINTR;
    // the hook is asked once, for the whole count, before any byte is written.
    while (done < count) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// fsync through the I/O hook; false (errno set) on failure.
bool FlushToDisk(int fd) {
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeFlush())
            return errno = code, false;
    return ::fsync(fd) == 0;
}

// A name in the folder of target that nobody else uses: ".<name>.<pid>-<n>.tmp".
std::string TemporaryNameBeside(const std::string& target, unsigned n) {
    // Without a slash, npos + 1 wraps to 0 and the name lands in the current folder;
    // "/home/u/a.txt" with pid 4321 and n 7 gives "/home/u/.a.txt.4321-7.tmp".
    const size_t slash = target.find_last_of('/');
    const std::string folder = target.substr(0, slash + 1);
    const std::string name = target.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(n) +
           ".tmp";
}

} // namespace

int LastError() {
    return lastError;
}

void SetLastError(int code) {
    lastError = code;
}

// The GNU strerror_r returns a pointer to the message, which may be the buffer or a static string;
// it is copied into the result before buffer goes away.
std::string SysErrorMessage(int code) {
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

bool IsNotFoundError(int code) {
    return code == ENOENT || code == ENOTDIR;
}

bool IsAlreadyExistsError(int code) {
    return code == EEXIST || code == ENOTEMPTY;
}

bool IsCrossVolumeError(int code) {
    return code == EXDEV;
}

// lstat reports a link as Link, never as what it points to; a path with no native form counts as a
// failure.
FileKind GetFileKind(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) {
        Fail();
        return IsNotFoundError(lastError) ? FileKind::Missing : FileKind::Unknown;
    }
    if (S_ISREG(st.st_mode))
        return FileKind::RegularFile;
    if (S_ISLNK(st.st_mode))
        return FileKind::Link;
    if (S_ISDIR(st.st_mode))
        return FileKind::Folder;
    return FileKind::Special;
}

namespace {

// The stamp of a native path; self is the effective user, for the read-only letter.
FileStamp StampOf(const std::string& native, unsigned self) {
    FileStamp stamp;
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) {
        Fail();
        stamp.kind = IsNotFoundError(lastError) ? FileKind::Missing : FileKind::Unknown;
        return stamp;
    }
    stamp.kind = S_ISREG(st.st_mode)   ? FileKind::RegularFile
                 : S_ISLNK(st.st_mode) ? FileKind::Link
                 : S_ISDIR(st.st_mode) ? FileKind::Folder
                                       : FileKind::Special;
    // Links are never read-only, since their own mode bits are not used; for anything else
    // UserCanWrite judges the mode against self.
    stamp.readOnly =
        !S_ISLNK(st.st_mode) && !posix::UserCanWrite(st.st_mode, st.st_uid, st.st_gid, self);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified =
        posix::ToFileTime(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec));
    // Device and inode identify the file whatever name it is reached by.
    stamp.id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return stamp;
}

// Below this many paths per thread, starting the thread costs more than it saves.
constexpr std::size_t StampsPerThread = 1024;

} // namespace

FileStamp GetFileStamp(const std::string& path) {
    return StampOf(posix::NativeOrEmpty(path), posix::EffectiveUser());
}

// self is looked up once, and each slice fills only its own indices of stamps, so no two slices
// write the same element.
std::vector<FileStamp> GetFileStamps(const std::vector<std::string>& paths) {
    std::vector<FileStamp> stamps(paths.size());
    const unsigned self = posix::EffectiveUser();
    ForSlices(paths.size(), StampsPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            stamps[i] = StampOf(posix::NativeOrEmpty(paths[i]), self);
    });
    return stamps;
}

// realpath with a null buffer allocates its result, which is copied and freed; a missing link
// target fails.
std::optional<std::string> ResolveLinks(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty()) {
        Fail();
        return std::nullopt;
    }
    char* real = ::realpath(native.c_str(), nullptr);
    if (!real) {
        Fail();
        return std::nullopt;
    }
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// Only trailing slashes go and "/" itself stays, so "/a/b//" gives "/a/b".
std::string FolderKey(const std::string& path) {
    std::string key = path;
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key; // names differ by case on Linux: nothing to fold
}

std::uint32_t GetFileAttributes(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    struct stat st;
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) {
        Fail();
        return InvalidFileAttributes;
    }
    // The last component is passed on, or "/" when it is empty, as for "/" itself or a path ending
    // in a slash.
    const size_t slash = native.find_last_of('/');
    const char* name = native.c_str() + (slash == std::string::npos ? 0 : slash + 1);
    return posix::AttributesOf(st.st_mode, st.st_uid, st.st_gid, *name ? name : "/");
}

// Only faReadOnly counts: set, it clears all three write bits (0664 becomes 0444); clear, it adds
// only the owner's (0444 becomes 0644); the 07777 mask keeps set-id and sticky bits.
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

// Falls back to "/" when getcwd fails, with the error recorded.
std::string GetCurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    if (!::getcwd(buffer.data(), buffer.size())) {
        Fail();
        return "/";
    }
    return buffer.data();
}

std::string GetFullPathName(const std::string& path) {
    return ExpandPosixPathText(path, [] { return GetCurrentDirectory(); });
}

void OverrideModuleFileName(std::string path) {
    moduleOverride = std::move(path);
}

// An override set earlier wins; readlink does not terminate its result, so the buffer has one byte
// beyond PATH_MAX for the terminator.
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
    return buffer.data();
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
    // Any other error is final; only a missing RENAME_NOREPLACE falls back, to an lstat check for
    // an existing destination followed by a plain rename.
    if (errno != EINVAL && errno != ENOSYS)
        return Fail();
    struct stat st;
    if (::lstat(dst.c_str(), &st) == 0) {
        errno = EEXIST;
        return Fail();
    }
    return Done(::rename(src.c_str(), dst.c_str()) == 0);
}

namespace {

// DeleteFile's refusals, for the entry name of the folder (AT_FDCWD: of the current one), as
// the user self.
// The remove hook; false (errno set) when it fails the call.
bool RemoveAllowed() {
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeRemove())
            return FailWith(code);
    return true;
}

// Checks in order: the entry exists (its link not followed), is no folder, is a regular file or
// link, is writable by self unless it is a link, and passes the remove hook; only then comes
// unlinkat.
bool DeleteAt(int folder, const std::string& name, unsigned self) {
    struct stat st;
    if (name.empty() || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Fail();
    if (S_ISDIR(st.st_mode))
        return FailWith(EISDIR);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return FailWith(EINVAL); // a pipe, device or socket: nothing a scan lists
    // Unix would unlink a read-only file from a writable folder; Windows refuses it, and so do we
    // for what the Attributes column shows as read-only.
    if (!S_ISLNK(st.st_mode) && !posix::UserCanWrite(st.st_mode, st.st_uid, st.st_gid, self))
        return FailWith(EACCES);
    return RemoveAllowed() && Done(::unlinkat(folder, name.c_str(), 0) == 0);
}

} // namespace

// With AT_FDCWD the whole native path serves as the name, a relative one resolving against the
// current folder.
bool DeleteFile(const std::string& path) {
    return DeleteAt(AT_FDCWD, posix::NativeOrEmpty(path), posix::EffectiveUser());
}

// Trusts the caller's stamp instead of a fresh stat, so known must describe the entry as it is
// now; name must be a single entry of folder.
bool DeleteFileIn(const FolderHandle& folder, const std::string& name, const FileStamp& known) {
    if (folder.handle_ < 0)
        return FailWith(EBADF);
    if (name.empty() || name.find('/') != std::string::npos)
        return FailWith(EINVAL);
    if (known.kind == FileKind::Folder)
        return FailWith(EISDIR);
    if (known.kind != FileKind::RegularFile && known.kind != FileKind::Link)
        return FailWith(EINVAL);
    if (known.readOnly)
        return FailWith(EACCES);
    return RemoveAllowed() &&
           Done(::unlinkat(static_cast<int>(folder.handle_), name.c_str(), 0) == 0);
}

// Writes data to a new temporary file beside the target, flushes it and renames it over the
// target, so the target holds either the old contents or the new, never a part.
bool ReplaceFileContents(const std::string& path, std::string_view data) {
    std::string target = posix::NativeOrEmpty(path);
    if (target.empty())
        return Fail();
    struct stat st;
    // A dangling link keeps target as the link path; stat then fails with ENOENT and the rename
    // replaces the link itself.
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace what the link points to, so that the link (say, into a dotfiles folder) stays.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    bool exists = false;
    if (::stat(target.c_str(), &st) == 0) {
        exists = true;
        if (S_ISDIR(st.st_mode))
            return FailWith(EISDIR);
        // The owner-write bit decides, not the access rights of the current user.
        if ((st.st_mode & S_IWUSR) == 0)
            return FailWith(EACCES); // a read-only file is not replaced, whoever we are
    } else if (errno != ENOENT) {
        return Fail();
    }

    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // The shared counter and the pid keep names apart within the process; a name that exists is
    // retried, up to 101 attempts in all.
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = TemporaryNameBeside(target, counter++);
        // 0666 is reduced by the umask; a new target keeps these rights, while an existing one has
        // its own rights copied just below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return Fail();
    }
    if (exists) {
        // Keep the old file's rights and, where we may, its owner; neither is worth failing for.
        if (::fchmod(fd, st.st_mode & 07777) != 0) {
        }
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        }
    }
    // code keeps the first error, and close still runs after a failed write so the descriptor is
    // not leaked.
    int code = 0;
    if (WriteAll(fd, data.data(), data.size()) < 0 || !FlushToDisk(fd))
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0)
        if (FileIoHook* hook = ioHook.load())
            code = hook->BeforeRename();
    if (code == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        code = errno;
    // Any failure, the hook's included, removes the temporary file and leaves the target
    // untouched.
    if (code != 0) {
        ::unlink(temp.c_str());
        return FailWith(code);
    }
    // The rename itself reaches the disk with the folder's own flush.
    const size_t slash = target.find_last_of('/');
    // slash == 0 means the target sits directly in "/".
    const int folder = ::open(slash == 0 ? "/" : target.substr(0, slash).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        if (::fsync(folder) != 0) {
        } // the new content is in place; only its durability across a crash is in doubt
        ::close(folder);
    }
    return true;
}

// 0777 is reduced by the umask.
bool CreateDirectory(const std::string& path) {
    const std::string native = posix::NativeOrEmpty(path);
    return Done(!native.empty() && ::mkdir(native.c_str(), 0777) == 0);
}

FolderHandle::FolderHandle() = default;

FolderHandle::~FolderHandle() {
    Close();
}

// handle_ is -1 when closed, so Close may be called any number of times.
void FolderHandle::Close() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    handle_ = -1;
}

// Walks the full path from "/" one component at a time with O_NOFOLLOW, so a link anywhere on the
// way fails with ELOOP instead of being followed; empty components from "//" are skipped.
bool FolderHandle::Open(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(GetFullPathName(path));
    if (native.empty() || native[0] != '/')
        return FailWith(ENOENT);
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail();
    for (size_t start = 1; start < native.size();) {
        size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        if (end > start) {
            const std::string level = native.substr(start, end - start);
            const int next =
                ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // errno is saved before close, which may change it.
            const int code = errno;
            ::close(fd);
            if (next < 0)
                return FailWith(code == ENOTDIR ? ELOOP : code); // a link or no folder
            fd = next;
        }
        start = end + 1;
    }
    handle_ = fd;
    return true;
}

// The duplicate is a separate descriptor for the same folder; closing either one leaves the other
// open.
bool FolderHandle::OpenSame(const FolderHandle& other) {
    Close();
    if (other.handle_ < 0)
        return FailWith(EBADF);
    const int fd = ::fcntl(static_cast<int>(other.handle_), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return Fail();
    handle_ = fd;
    return true;
}

// With create, an entry that already exists is accepted, but it must then be a real folder and not
// a link to one.
bool FolderHandle::OpenChild(const std::string& name, bool create, FolderHandle& child) const {
    child.Close();
    if (handle_ < 0 || name.empty() || name.find('/') != std::string::npos)
        return FailWith(EINVAL);
    const std::string native = name;
    if (create && ::mkdirat(static_cast<int>(handle_), native.c_str(), 0777) != 0 &&
        errno != EEXIST)
        return Fail();
    const int fd = ::openat(static_cast<int>(handle_), native.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FailWith(errno == ENOTDIR ? ELOOP : errno);
    child.handle_ = fd;
    return true;
}

// name is taken relative to folder, and an existing destination is never replaced.
bool MoveInto(const std::string& from, const FolderHandle& folder, const std::string& name) {
    const std::string src = posix::NativeOrEmpty(from);
    if (src.empty() || folder.handle_ < 0)
        return Fail();
    const std::string dst = name;
    if (::renameat2(AT_FDCWD, src.c_str(), static_cast<int>(folder.handle_), dst.c_str(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return Fail();
    // No RENAME_NOREPLACE here: a second name, then the old one goes. linkat never replaces
    // and takes a link as itself.
    if (::linkat(AT_FDCWD, src.c_str(), static_cast<int>(folder.handle_), dst.c_str(), 0) != 0)
        return Fail();
    // If the old name cannot go, the new one is removed again so the file keeps a single name.
    if (::unlink(src.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(static_cast<int>(folder.handle_), dst.c_str(), 0);
        return FailWith(code);
    }
    return true;
}

bool CopyLinkInto(const std::string& from, const FolderHandle& folder, const std::string& name) {
    const std::string src = posix::NativeOrEmpty(from);
    if (src.empty() || folder.handle_ < 0)
        return Fail();
    struct stat st;
    if (::lstat(src.c_str(), &st) != 0)
        return Fail();
    if (!S_ISLNK(st.st_mode))
        return FailWith(EINVAL);
    // st_size is the length of the link's target, and where it reads 0, PATH_MAX is used instead;
    // one spare byte shows a target that grew in between.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(src.c_str(), target.data(), target.size());
    if (n < 0)
        return Fail();
    if (static_cast<size_t>(n) >= target.size())
        return FailWith(ENAMETOOLONG); // changed meanwhile: better no link than a cut one
    target[static_cast<size_t>(n)] = '\0';
    return Done(::symlinkat(target.data(), static_cast<int>(folder.handle_), name.c_str()) == 0);
}

// No type or rights check: unlinkat with flag 0 removes a file or link but fails on a folder.
bool RemoveFrom(const FolderHandle& folder, const std::string& name) {
    if (folder.handle_ < 0)
        return FailWith(EBADF);
    return RemoveAllowed() &&
           Done(::unlinkat(static_cast<int>(folder.handle_), name.c_str(), 0) == 0);
}

FileSystemFlush::FileSystemFlush() = default;

FileSystemFlush::~FileSystemFlush() {
    for (const auto& [device, fd] : held_)
        ::close(static_cast<int>(fd));
}

// Flush uses syncfs, which writes out every file of the file system, so files need no flush of
// their own.
bool FileSystemFlush::CoversFiles() {
    return true;
}

// Keeps one duplicated descriptor per device, so a second folder on the same device adds nothing.
bool FileSystemFlush::Add(const FolderHandle& folder) {
    struct stat st;
    if (folder.handle_ < 0)
        return FailWith(EBADF);
    if (::fstat(static_cast<int>(folder.handle_), &st) != 0)
        return Fail();
    const auto device = static_cast<std::uint64_t>(st.st_dev);
    for (const auto& held : held_)
        if (held.first == device)
            return true;
    const int fd = ::fcntl(static_cast<int>(folder.handle_), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return Fail();
    held_.emplace_back(device, fd);
    return true;
}

// Every device is synced and its descriptor closed even after an earlier failure; the first error
// is reported, and the emptied list makes a later Flush do nothing until Add is called again.
bool FileSystemFlush::Flush() {
    int code = 0;
    for (const auto& [device, fd] : held_) {
        FileIoHook* hook = ioHook.load();
        int failed = hook ? hook->BeforeFlushFileSystem() : 0;
        if (failed == 0 && ::syncfs(static_cast<int>(fd)) != 0)
            failed = errno;
        if (failed != 0 && code == 0)
            code = failed;
        ::close(static_cast<int>(fd));
    }
    held_.clear();
    return code == 0 || FailWith(code);
}

FileHandle::FileHandle() = default;

FileHandle::~FileHandle() {
    Close();
}

// Stores the pointer only; the hook must outlive any call that may load it.
void SetFileIoHook(FileIoHook* hook) {
    ioHook.store(hook);
}

// Gives back this handle's count in the reading registry; it does nothing unless OpenRead or
// OpenRegularFile registered the file.
void FileHandle::Release() {
    if (!reading_)
        return;
    OpenForReading& readers = Readers();
    std::lock_guard guard(readers.lock);
    const auto it = readers.files.find({device_, inode_});
    if (it != readers.files.end() && --it->second == 0)
        readers.files.erase(it);
    reading_ = false;
}

// Follows links and opens anything but a folder, then registers the file by device and inode so
// that Create will not truncate it while it stays open.
bool FileHandle::OpenRead(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    handle_ = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle_ < 0)
        return Fail();
    struct stat st;
    const int code = ::fstat(static_cast<int>(handle_), &st) != 0 ? errno
                     : S_ISDIR(st.st_mode)                        ? EISDIR
                                                                  : 0;
    if (code != 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
        return FailWith(code);
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    OpenForReading& readers = Readers();
    std::lock_guard guard(readers.lock);
    ++readers.files[{device_, inode_}];
    reading_ = true;
    return true;
}

bool FileHandle::OpenAppend(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files are kept, and on them the
    // flag has no effect.
    handle_ = ::open(native.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle_ < 0)
        return Fail();
    struct stat st;
    const int code = ::fstat(static_cast<int>(handle_), &st) != 0 ? errno
                     : S_ISREG(st.st_mode)                        ? 0
                                                                  : EINVAL;
    if (code != 0) {
        ::close(static_cast<int>(handle_));
        handle_ = -1;
        return FailWith(code);
    }
    return true;
}

// Unlike OpenRead, a link at the path is refused and only a regular file is accepted.
bool FileHandle::OpenRegularFile(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below anyway.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail();
    struct stat st;
    int code = 0;
    if (::fstat(fd, &st) != 0)
        code = errno;
    else if (S_ISDIR(st.st_mode))
        code = EISDIR;
    else if (!S_ISREG(st.st_mode))
        code = EINVAL;
    else if (::fcntl(fd, F_SETFL, 0) != 0) // back to blocking reads for a regular file
        code = errno;
    if (code != 0) {
        ::close(fd);
        return FailWith(code);
    }
    handle_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    OpenForReading& readers = Readers();
    std::lock_guard guard(readers.lock);
    ++readers.files[{device_, inode_}];
    reading_ = true;
    return true;
}

// The file is created with 0600 and must not exist yet; a duplicate of folder and the name are
// kept so that Discard can remove the file again.
bool FileHandle::CreateNew(const FolderHandle& folder, const std::string& name) {
    Close();
    if (folder.handle_ < 0 || name.empty() || name.find('/') != std::string::npos)
        return FailWith(EINVAL);
    const std::string native = name;
    // O_EXCL with O_CREAT never follows a link at the name: the name must be free.
    const int fd = ::openat(static_cast<int>(folder.handle_), native.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail();
    const int folderFd = ::fcntl(static_cast<int>(folder.handle_), F_DUPFD_CLOEXEC, 0);
    if (folderFd < 0) {
        // Without the duplicate, Discard could not undo the creation, so the file is removed at
        // once.
        const int code = errno;
        ::unlinkat(static_cast<int>(folder.handle_), native.c_str(), 0);
        ::close(fd);
        return FailWith(code);
    }
    handle_ = fd;
    folder_ = folderFd;
    newName_ = native;
    return true;
}

bool FileHandle::CopyAttributesFrom(const FileHandle& source) {
    struct stat st;
    if (handle_ < 0 || source.handle_ < 0 || ::fstat(static_cast<int>(source.handle_), &st) != 0)
        return Fail();
    // Owner first: a change of owner may clear set-id bits, which the mode then restores where
    // that is allowed. Another user's file stays ours when we may not give it away.
    if (::fchown(static_cast<int>(handle_), st.st_uid, st.st_gid) != 0)
        (void)::fchown(static_cast<int>(handle_), static_cast<uid_t>(-1), st.st_gid);
    if (::fchmod(static_cast<int>(handle_), st.st_mode & 07777) != 0)
        return Fail();
    // Any Write after this call sets the modification time again.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    (void)::futimens(static_cast<int>(handle_), times); // times are kept where the system lets us
    return true;
}

// folder_ and the name are taken before Close, which would close and clear them, so the unlink can
// still use them; after Close alone the created file stays.
void FileHandle::Discard() {
    const int folder = static_cast<int>(folder_);
    const std::string name = newName_;
    folder_ = -1;
    Close();
    if (folder >= 0) {
        if (!name.empty())
            ::unlinkat(folder, name.c_str(), 0);
        ::close(folder);
    }
}

// A new file gets 0666 less the umask; an existing one is opened without O_TRUNC, checked, and
// only then truncated.
bool FileHandle::Create(const std::string& path) {
    Close();
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty())
        return Fail();
    int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        handle_ = fd;
        return true;
    }
    if (errno != EEXIST)
        return Fail();
    // An existing file: open it without truncating, so that a refused file keeps its contents.
    fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Fail();
    struct stat st;
    int refusal = 0;
    if (::fstat(fd, &st) != 0) {
        refusal = errno;
    } else if ((st.st_mode & S_IWUSR) == 0) {
        refusal = EACCES; // a read-only file is not replaced, whoever we are
    } else {
        OpenForReading& readers = Readers();
        std::lock_guard guard(readers.lock);
        // fstat on the opened descriptor sees through links and other names, so any path to a file
        // open for reading is refused.
        if (readers.files.count({st.st_dev, st.st_ino}))
            refusal = EBUSY; // the copy's own source: truncating it would destroy it
    }
    if (refusal == 0 && ::ftruncate(fd, 0) != 0)
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        return FailWith(refusal);
    }
    handle_ = fd;
    return true;
}

// The hook is asked once for the whole count; fewer bytes than asked means the file ended, and 0
// comes back at its end.
long long FileHandle::Read(void* buffer, std::size_t count) {
    if (handle_ < 0)
        return -1;
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeRead(count))
            return FailWith(code), -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) { // fill the request unless the file ends, as ReadFile does
        const ssize_t n = ::read(static_cast<int>(handle_), out + done, count - done);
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
    if (handle_ < 0)
        return -1;
    const long long done = WriteAll(static_cast<int>(handle_), buffer, count);
    if (done < 0)
        Fail();
    return done;
}

bool FileHandle::Flush() {
    if (handle_ < 0)
        return FailWith(EBADF);
    return Done(FlushToDisk(static_cast<int>(handle_)));
}

// Releases the reading registration and the folder duplicate and forgets the created name, so a
// created file is kept; the result is false only when closing the file's descriptor fails.
bool FileHandle::Close() {
    Release();
    if (folder_ >= 0) {
        ::close(static_cast<int>(folder_));
        folder_ = -1;
    }
    newName_.clear();
    if (handle_ < 0)
        return true;
    const int result = ::close(static_cast<int>(handle_));
    handle_ = -1;
    return Done(result == 0);
}

} // namespace sweepora
