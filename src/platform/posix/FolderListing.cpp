#include "platform/FolderListing.h"

#include "platform/posix/DriveDetect.h"
#include "platform/posix/PosixUtil.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace sweepora {

namespace {

// Listings that still hold their folder open, innermost last. A nested listing of a child folder
// opens it relative to its parent's descriptor, and details are read relative to the folder's
// own, which spares the kernel a walk of the whole path each time.
std::vector<FolderListing::Impl*>& OpenListings() {
    thread_local std::vector<FolderListing::Impl*> open;
    return open;
}

// Past this depth a listing gives its descriptor back once it has read its folder, so that a
// very deep tree never runs out of descriptors (it then works with whole paths).
constexpr size_t MaxHeldDescriptors = 128;

// Folders held for their subfolders beyond their listing (FolderListing::Hold), by all threads:
// past this many, subfolders are listed by their whole paths, so that a wide parallel walk
// never runs out of descriptors either.
constexpr int MaxSharedHolds = 256;
std::atomic<int> sharedHolds{0};

// Set once openat2 has proved unusable here: a kernel before 5.6, or a sandbox that refuses
// the call. Subfolders are then opened with openat and checked with statx, as before.
std::atomic<bool> noOpenat2{false};

// Opens the subfolder `name` of the folder `parent` only when it lies on the parent's mount
// (RESOLVE_NO_XDEV refuses any mount point, bind mounts included) and is no link: the check that
// keeps a walk on one file system comes with the open, at no extra call. -1 with errno when the
// subfolder cannot be opened or lies elsewhere; -2 when openat2 cannot be used at all.
int OpenOnSameMount(int parent, const char* name) {
    if (noOpenat2.load(std::memory_order_relaxed))
        return -2;
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
    how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, parent, name, &how, sizeof how);
    if (fd >= 0)
        return static_cast<int>(fd);
    const int error = errno;
    if (error == ENOSYS || error == E2BIG || error == EINVAL) {
        noOpenat2.store(true, std::memory_order_relaxed);
        return -2;
    }
    if (error == EPERM) {
        // A sandbox's filter answers EPERM for calls it does not know; a folder itself hardly
        // ever does. Which one it was shows when the plain open succeeds.
        const int plain = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (plain >= 0) {
            ::close(plain);
            noOpenat2.store(true, std::memory_order_relaxed);
            return -2;
        }
        errno = error;
    }
    return -1;
}

} // namespace

struct FolderHold {
    int fd = -1;
    std::string folder; // native folder with a final "/"

    FolderHold(int descriptor, std::string path) : fd(descriptor), folder(std::move(path)) {
        sharedHolds.fetch_add(1, std::memory_order_relaxed);
    }
    ~FolderHold() {
        ::close(fd);
        sharedHolds.fetch_sub(1, std::memory_order_relaxed);
    }
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
};

// The whole folder is read when it is opened, so the entries come in the file system's order
// and a nested walk never sees a half-read folder.
struct FolderListing::Impl {
    std::string folder;       // native folder with a final "/"
    int fd = -1;              // the folder, while held open
    std::uint64_t volume = 0; // device number of the folder
    std::vector<char> names;  // per entry: kind byte ('d' folder, 'f' other), native name, NUL
    size_t next = 0;
    const char* current = nullptr;    // native name of the entry last returned
    std::optional<unsigned> user;     // for the R letter: asked once per folder, when needed
    std::shared_ptr<FolderHold> hold; // owns fd once the folder is held for its subfolders

    ~Impl() {
        if (fd >= 0 && !hold)
            ::close(fd);
        auto& open = OpenListings();
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
    }

    // Opens the folder, relative to its parent's descriptor where the parent is at hand (given,
    // or the innermost listing of this thread). For a walk on one volume a direct subfolder is
    // opened with openat2 where it can be; sameMount then tells that the mount check is done.
    static int OpenFolder(const std::string& nativeFolder, const FolderHold* given, bool onVolume,
                          bool& sameMount) {
        sameMount = false;
        int parentFd = -1;
        const std::string* base = nullptr;
        if (given) {
            parentFd = given->fd;
            base = &given->folder;
        } else if (const auto& open = OpenListings(); !open.empty() && open.back()->fd >= 0) {
            parentFd = open.back()->fd;
            base = &open.back()->folder;
        }
        // The subfolder's name: what follows the parent's path, without a final "/" (which
        // would make the open follow a link).
        size_t end = nativeFolder.size();
        if (end > 0 && nativeFolder[end - 1] == '/')
            --end;
        if (base && end > base->size() && nativeFolder.compare(0, base->size(), *base) == 0 &&
            nativeFolder.find('/', base->size()) >= end) {
            const std::string name = nativeFolder.substr(base->size(), end - base->size());
            if (onVolume) {
                const int fd = OpenOnSameMount(parentFd, name.c_str());
                if (fd != -2) {
                    sameMount = true;
                    return fd;
                }
            }
            return ::openat(parentFd, name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        }
        return ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

    // Device of the open folder, and whether a file system (or a bind mount) is mounted on it.
    bool Examine(bool& mountRoot) {
        struct statx sx;
        if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &sx) != 0)
            return false;
        volume = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
        mountRoot = false;
#ifdef STATX_ATTR_MOUNT_ROOT
        mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                    (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
#endif
        return true;
    }

    bool Load(const std::string& nativeFolder, const std::uint64_t* onVolume,
              const FolderHold* parent) {
        // Nothing in a folder past the path-length limit could be opened, moved or deleted by
        // its path afterwards, so such a folder counts as one that cannot be listed.
        if (nativeFolder.size() + 1 >= PATH_MAX)
            return false;
        bool sameMount = false;
        fd = OpenFolder(nativeFolder, parent, onVolume != nullptr, sameMount);
        if (fd < 0)
            return false;
        // Decided now, before anything is read: a file system mounted after the start-up is
        // caught here as well as one that was there from the beginning. Opened on its parent's
        // mount, the folder is on the parent's volume.
        bool mountRoot = false;
        if (sameMount)
            volume = *onVolume;
        else if (!Examine(mountRoot) || (onVolume && (volume != *onVolume || mountRoot))) {
            ::close(fd);
            fd = -1;
            return false;
        }
        // Subfolders where another file system is mounted are left out, so that a walk stays on
        // its own drive and never enters /proc, /sys or another disk. Only folders that hold a
        // mount point pay for the check.
        folder = nativeFolder;
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        const auto mounts = ForeignMountPoints();
        const bool holdsMounts = mounts->parents.count(folder) != 0;
        std::string child;
        names.clear();
        alignas(dirent64) char buffer[32768];
        for (;;) {
            const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
            if (got <= 0)
                break; // the end, or an error midway: keep what was read
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
                at += e->d_reclen;
                unsigned char type = e->d_type;
                if (type == DT_UNKNOWN) {
                    struct stat st;
                    type = ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ? DT_UNKNOWN
                           : S_ISDIR(st.st_mode)                                   ? DT_DIR
                           : S_ISREG(st.st_mode)                                   ? DT_REG
                           : S_ISLNK(st.st_mode)                                   ? DT_LNK
                                                                                   : DT_FIFO;
                }
                if (type != DT_DIR && type != DT_REG && type != DT_LNK)
                    continue; // pipes, devices, sockets; and what vanished meanwhile
                const bool isDir = type == DT_DIR;
                if (isDir && holdsMounts) {
                    child.assign(folder == "/" ? "" : folder).append("/").append(e->d_name);
                    if (mounts->points.count(child) != 0)
                        continue;
                }
                names.push_back(isDir ? 'd' : 'f');
                const char* n = e->d_name;
                names.insert(names.end(), n, n + std::char_traits<char>::length(n) + 1);
            }
        }
        if (folder.back() != '/')
            folder += '/';
        auto& open = OpenListings();
        if (open.size() >= MaxHeldDescriptors) {
            ::close(fd);
            fd = -1;
        }
        open.push_back(this);
        next = 0;
        return true;
    }

    bool Next(FindData& entry) {
        while (next < names.size()) {
            const char kind = names[next];
            const char* name = &names[next + 1];
            next += 2 + std::char_traits<char>::length(name);
            entry.name.assign(name);
            current = name;
            entry.attributes = kind == 'd' ? std::uint32_t{faDirectory} : 0u;
            entry.size = 0;
            entry.creationTime = entry.lastWriteTime = 0;
            entry.detailsLoaded = false;
            return true;
        }
        current = nullptr;
        return false;
    }
};

FolderListing::FolderListing() = default;
FolderListing::~FolderListing() = default;

bool FolderListing::FindFirst(const std::string& pattern, FindData& entry) {
    return Open(pattern, nullptr, nullptr, entry);
}

bool FolderListing::FindFirstOnVolume(const std::string& pattern, std::uint64_t volume,
                                      FindData& entry) {
    return Open(pattern, &volume, nullptr, entry);
}

bool FolderListing::FindFirstOnVolume(const std::string& pattern, std::uint64_t volume,
                                      FindData& entry, const FolderHold* parent) {
    return Open(pattern, &volume, parent, entry);
}

std::shared_ptr<const FolderHold> FolderListing::Hold() {
    if (!impl_ || impl_->fd < 0)
        return nullptr;
    if (!impl_->hold) {
        if (sharedHolds.load(std::memory_order_relaxed) >= MaxSharedHolds)
            return nullptr;
        impl_->hold = std::make_shared<FolderHold>(impl_->fd, impl_->folder);
    }
    return impl_->hold;
}

std::uint64_t FolderListing::Volume() const {
    return impl_ ? impl_->volume : 0;
}

bool FolderListing::Open(const std::string& pattern, const std::uint64_t* volume,
                         const FolderHold* parent, FindData& entry) {
    FindClose();
    std::string folder = pattern;
    if (folder.ends_with("*.*"))
        folder.resize(folder.size() - 3);
    else if (folder.ends_with("*"))
        folder.resize(folder.size() - 1);
    else if (volume)
        return false;
    else
        return FindOne(pattern, entry);
    if (folder.empty() || folder[0] != '/')
        return false;
    auto impl = std::make_unique<Impl>();
    if (!impl->Load(folder, volume, parent))
        return false;
    impl_ = std::move(impl);
    return impl_->Next(entry);
}

// A pattern without a wildcard names one entry, as FindFirstFile takes it: that entry alone is
// listed, without reading its folder.
bool FolderListing::FindOne(const std::string& path, FindData& entry) {
    const size_t cut = path.find_last_of('/');
    if (path.empty() || path[0] != '/' || cut + 1 == path.size())
        return false;
    const std::string* native = &path;
    struct stat st;
    if (::lstat(native->c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return false; // a pipe, device or socket is not listed
    const size_t slash = native->find_last_of('/');
    auto impl = std::make_unique<Impl>();
    impl->folder = native->substr(0, slash + 1);
    impl->names.push_back(S_ISDIR(st.st_mode) ? 'd' : 'f');
    const std::string name = native->substr(slash + 1);
    impl->names.insert(impl->names.end(), name.begin(), name.end());
    impl->names.push_back('\0');
    impl_ = std::move(impl);
    return impl_->Next(entry);
}

bool FolderListing::FindNext(FindData& entry) {
    return impl_ && impl_->Next(entry);
}

bool FolderListing::Details(FindData& entry) {
    if (!impl_ || !impl_->current)
        return false;
    struct statx sx;
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    const int result = impl_->fd >= 0 ? ::statx(impl_->fd, impl_->current, flags, mask, &sx)
                                      : ::statx(AT_FDCWD, (impl_->folder + impl_->current).c_str(),
                                                flags, mask, &sx);
    if (result != 0)
        return false;
    const bool listedAsFolder = (entry.attributes & faDirectory) != 0;
    const bool folderNow = S_ISDIR(sx.stx_mode);
    if (folderNow != listedAsFolder ||
        (!folderNow && !S_ISREG(sx.stx_mode) && !S_ISLNK(sx.stx_mode)))
        return false; // no longer the kind of entry that was listed
    if (!impl_->user)
        impl_->user = posix::EffectiveUser();
    entry.attributes =
        posix::AttributesOf(sx.stx_mode, sx.stx_uid, sx.stx_gid, impl_->current, *impl_->user);
    entry.size = sx.stx_size;
    entry.id = {static_cast<std::uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor)),
                static_cast<std::uint64_t>(sx.stx_ino)};
    entry.lastWriteTime = posix::ToFileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    entry.creationTime = (sx.stx_mask & STATX_BTIME)
                             ? posix::ToFileTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec)
                             : entry.lastWriteTime;
    entry.detailsLoaded = true;
    return true;
}

void FolderListing::FindClose() {
    impl_.reset();
}

} // namespace sweepora
