#include "platform/FolderListing.h"

#include "platform/DriveMap.h"
#include "platform/posix/DriveDetect.h"
#include "platform/posix/PosixUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sweepora {

// The whole folder is read when it is opened and its descriptor closed at once: a walk that
// nests a thousand folders deep then holds no descriptors, and the entries still come in the
// file system's order.
struct FolderListing::Impl {
    std::string folder;      // native folder with a final "/"
    std::vector<char> names; // per entry: kind byte ('d' folder, 'f' other), native name, NUL
    size_t next = 0;
    const char* current = nullptr; // native name of the entry last returned

    bool Load(const std::string& nativeFolder) {
        const int fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return false;
        }
        folder = nativeFolder;
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // Subfolders where another file system is mounted are left out, so that a walk stays on
        // its own drive and never enters /proc, /sys or another disk. Only folders that hold a
        // mount point pay for the check.
        const auto mounts = ForeignMountPoints();
        const bool holdsMounts = mounts->parents.count(folder) != 0;
        std::string child;
        names.clear();
        names.reserve(4096);
        while (const dirent* e = ::readdir(dir)) {
            bool isDir = e->d_type == DT_DIR;
            if (e->d_type == DT_UNKNOWN) {
                struct stat st;
                isDir =
                    ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
            }
            if (isDir && holdsMounts) {
                child.assign(folder == "/" ? "" : folder).append("/").append(e->d_name);
                if (mounts->points.count(child) != 0)
                    continue;
            }
            names.push_back(isDir ? 'd' : 'f');
            const char* n = e->d_name;
            names.insert(names.end(), n, n + std::char_traits<char>::length(n) + 1);
        }
        ::closedir(dir);
        if (folder.back() != '/')
            folder += '/';
        next = 0;
        return true;
    }

    bool Next(FindData& entry) {
        while (next < names.size()) {
            const char kind = names[next];
            const char* name = &names[next + 1];
            next += 2 + std::char_traits<char>::length(name);
            auto windowsName = NameToWindows(name);
            if (!windowsName)
                continue; // a name that no Windows path can carry is not listed
            current = name;
            entry.name = std::move(*windowsName);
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
    FindClose();
    // Only the "all entries" patterns are used: "...\*.*" and "...\*".
    std::string folder = pattern;
    if (folder.ends_with("*.*"))
        folder.resize(folder.size() - 3);
    else if (folder.ends_with("*"))
        folder.resize(folder.size() - 1);
    const auto native = ToNativePath(folder);
    if (!native)
        return false;
    auto impl = std::make_unique<Impl>();
    if (!impl->Load(*native))
        return false;
    impl_ = std::move(impl);
    return impl_->Next(entry);
}

bool FolderListing::FindNext(FindData& entry) {
    return impl_ && impl_->Next(entry);
}

bool FolderListing::Details(FindData& entry) {
    if (!impl_ || !impl_->current)
        return false;
    const std::string path = impl_->folder + impl_->current;
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    entry.attributes = posix::AttributesOf(sx.stx_mode, impl_->current);
    entry.size = sx.stx_size;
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
