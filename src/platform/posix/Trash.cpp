#include "platform/Trash.h"

#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/posix/PosixUtil.h"
#include "platform/posix/TrashSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace sweepora::posix {
namespace {

const TrashSystem realSystem;
std::atomic<const TrashSystem*> installedSystem{nullptr};

const TrashSystem& System() {
    const TrashSystem* system = installedSystem.load();
    return system ? *system : realSystem;
}

std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The errno of the call that just failed, or the fallback when that call set none.
int LastErrno(int fallback = EACCES) {
    return errno != 0 ? errno : fallback;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A folder of the home trash: made (0700) when missing; links may lead to it, as the user's own
// home may be arranged that way.
bool EnsureHomeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    struct stat st;
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The home trash folder with its parents (made 0700 where missing, as for any XDG folder).
bool EnsureHomeTrash(const std::string& path) {
    if (EnsureHomeFolder(path))
        return true;
    if (errno != ENOENT || path == "/")
        return false;
    return EnsureHomeTrash(Parent(path)) && EnsureHomeFolder(path);
}

// A folder of a trash on a shared volume: made (0700) when missing, else it must be a real
// folder (no link) of this user, so that nobody else can redirect what we trash.
bool EnsureOwnFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    struct stat st;
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The files/ and info/ folders of the trash folders a pass uses, made or checked once and held
// open: records are made and arrivals checked relative to them.
class OpenTrashes {
public:
    struct Folders {
        int files;
        int info;
    };

    OpenTrashes() = default;
    OpenTrashes(const OpenTrashes&) = delete;
    OpenTrashes& operator=(const OpenTrashes&) = delete;
    ~OpenTrashes() {
        for (const auto& [trash, folders] : open_) {
            ::close(folders.files);
            ::close(folders.info);
        }
    }

    // The trash folder's files/ and info/, made when missing; null (errno set) when they cannot
    // be made or opened. A shared trash's folders must be real folders of this user (no link).
    const Folders* Get(const std::string& trash, bool shared) {
        if (const auto known = open_.find(trash); known != open_.end())
            return &known->second;
        const std::string files = trash + "/files";
        const std::string info = trash + "/info";
        const auto ensure = shared ? EnsureOwnFolder : EnsureHomeFolder;
        if (!ensure(files) || !ensure(info))
            return nullptr;
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (shared ? O_NOFOLLOW : 0);
        const Folders folders{::open(files.c_str(), flags), ::open(info.c_str(), flags)};
        if (folders.files < 0 || folders.info < 0) {
            const int error = LastErrno();
            if (folders.files >= 0)
                ::close(folders.files);
            if (folders.info >= 0)
                ::close(folders.info);
            errno = error;
            return nullptr;
        }
        return &open_.emplace(trash, folders).first->second;
    }

private:
    std::map<std::string, Folders> open_;
};

// Writes the record first (O_EXCL claims its name), then moves the item under the same name;
// the record goes again when the move fails. 0 on success, else an errno value.
int TrashInto(const std::string& trash, bool shared, const std::string& item,
              const std::string& recordedPath, OpenTrashes& trashes,
              TrashPass::Destination* where) {
    errno = 0;
    const OpenTrashes::Folders* folders = trashes.Get(trash, shared);
    if (!folders)
        return LastErrno();
    const std::string text = TrashInfoText(recordedPath, std::time(nullptr));
    const std::string base = item.substr(item.find_last_of('/') + 1);
    for (long n = 1; n < 1000000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const std::string record = name + ".trashinfo";
        const int fd =
            ::openat(folders->info, record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return errno;
        const bool written = WriteAll(fd, text);
        const int writeError = errno;
        if (::close(fd) != 0 || !written) {
            ::unlinkat(folders->info, record.c_str(), 0);
            return written ? EIO : writeError;
        }
        const int error = System().Rename(item, trash + "/files/" + name);
        if (error == EEXIST || error == ENOTEMPTY) { // an entry without a record: next name
            ::unlinkat(folders->info, record.c_str(), 0);
            continue;
        }
        if (error != 0) {
            ::unlinkat(folders->info, record.c_str(), 0);
            return error;
        }
        // A rename that succeeded took the entry from its place; believe it only when the
        // entry has also arrived in the trash.
        struct stat st;
        if (::fstatat(folders->files, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (where)
                *where = {trash + "/files/" + name, trash + "/info/" + record};
            return 0;
        }
        ::unlinkat(folders->info, record.c_str(), 0);
        return EIO;
    }
    return EEXIST;
}

// $topdir/.Trash/$uid when $topdir/.Trash is a real sticky folder, then $topdir/.Trash-$uid.
int TrashOnVolume(const std::string& item, const std::string& top, OpenTrashes& trashes,
                  TrashPass::Destination* where) {
    const std::string prefix = top == "/" ? "/" : top + "/";
    if (item.compare(0, prefix.size(), prefix) != 0)
        return EINVAL; // not below that top folder: no relative path to record
    const std::string relative = item.substr(prefix.size());
    const std::string uid = std::to_string(::geteuid());
    const std::string shared = Join(top, ".Trash");
    struct stat st;
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string own = shared + "/" + uid;
        if (EnsureOwnFolder(own) && TrashInto(own, true, item, relative, trashes, where) == 0)
            return 0;
    }
    const std::string own = Join(top, ".Trash-" + uid);
    if (!EnsureOwnFolder(own))
        return LastErrno();
    return TrashInto(own, true, item, relative, trashes, where);
}

} // namespace

bool TrashSystem::OnHomeVolume(const std::string& item, const std::string& homeTrash) const {
    struct stat itemStat;
    if (::lstat(item.c_str(), &itemStat) != 0)
        return false;
    // The trash need not exist yet: its nearest existing folder tells the volume.
    std::string folder = homeTrash;
    struct stat folderStat;
    while (::stat(folder.c_str(), &folderStat) != 0) {
        if (folder == "/")
            return false;
        folder = Parent(folder);
    }
    return folderStat.st_dev == itemStat.st_dev;
}

std::string TrashSystem::TopDir(const std::string& item) const {
    std::string folder = Parent(item);
    struct stat here;
    if (::stat(folder.c_str(), &here) != 0)
        return folder;
    while (folder != "/") {
#ifdef STATX_ATTR_MOUNT_ROOT
        // A bind mount keeps its device number, yet its root is a top folder of its own.
        struct statx sx;
        if (::statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, 0, &sx) == 0 &&
            (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
            (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT))
            return folder;
#endif
        const std::string up = Parent(folder);
        struct stat above;
        if (::stat(up.c_str(), &above) != 0 || above.st_dev != here.st_dev)
            return folder;
        folder = up;
    }
    return folder;
}

int TrashSystem::Rename(const std::string& from, const std::string& to) const {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (Exists(to))
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SetTrashSystem(const TrashSystem* system) {
    installedSystem.store(system);
}

std::string HomeTrashDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return Join(WithoutTrailingSlashes(data), "Trash");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return Join(WithoutTrailingSlashes(home), ".local/share/Trash");
    return {};
}

std::string EncodeTrashPath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~' || byte == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string TrashInfoText(const std::string& path, std::time_t deletedAt) {
    std::tm local{};
    ::localtime_r(&deletedAt, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + EncodeTrashPath(path) + "\nDeletionDate=" + date + "\n";
}

} // namespace sweepora::posix

namespace sweepora {

// What a pass has learned: per folder of the items (the native text as given), its real place
// and whether the home trash takes its items; the trash folders in use; the home trash.
struct TrashPass::Cache {
    struct Folder {
        std::string real;
        bool home = false;
        std::string top; // the volume's top folder, once asked
    };
    static constexpr std::size_t MaxFolders = 4096;
    std::unordered_map<std::string, Folder> folders;
    posix::OpenTrashes trashes;
    std::optional<std::string> homeTrash;
    bool homeReady = false;
};

TrashPass::TrashPass() : cache_(std::make_unique<Cache>()) {}
TrashPass::~TrashPass() = default;

bool MoveToTrash(const std::string& path) {
    return TrashPass().Move(path);
}

bool TrashPass::Move(const std::string& path, Destination* where) {
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty() || native[0] != '/')
        return false;
    // The item's entry in its real folder: links in the folders above are resolved, so that the
    // volume and the recorded path are the ones the entry really lives on.
    const std::string trimmed = posix::WithoutTrailingSlashes(native);
    if (trimmed == "/" || FindDriveOf(trimmed))
        return false; // a drive's root folder is no item to trash
    const std::string name = trimmed.substr(trimmed.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..")
        return false;
    const posix::TrashSystem& system = posix::System();
    if (!cache_->homeTrash)
        cache_->homeTrash = posix::HomeTrashDir();
    const std::string& home = *cache_->homeTrash;

    const std::string parent = posix::Parent(trimmed);
    auto known = cache_->folders.find(parent);
    if (known == cache_->folders.end()) {
        std::vector<char> buffer(PATH_MAX + 1);
        if (!::realpath(parent.c_str(), buffer.data()))
            return false;
        const std::string item = posix::Join(buffer.data(), name);
        if (!posix::Exists(item))
            return false; // nothing learned of the folder from a missing item
        Cache::Folder folder;
        folder.real = buffer.data();
        folder.home = !home.empty() && system.OnHomeVolume(item, home);
        if (cache_->folders.size() >= Cache::MaxFolders)
            cache_->folders.clear();
        known = cache_->folders.emplace(parent, std::move(folder)).first;
    }
    Cache::Folder& folder = known->second;
    const std::string item = posix::Join(folder.real, name);
    if (folder.home) {
        errno = 0;
        int error = 0;
        if (!cache_->homeReady) {
            cache_->homeReady = posix::EnsureHomeTrash(home);
            if (!cache_->homeReady)
                error = posix::LastErrno();
        }
        if (error == 0)
            error = posix::TrashInto(home, false, item, item, cache_->trashes, where);
        // A bind mount can share the home volume's device yet refuse a rename across it: such
        // items go to the trash of their own top folder instead.
        if (error != EXDEV)
            return error == 0;
        folder.home = false;
    }
    if (folder.top.empty())
        folder.top = system.TopDir(item);
    return posix::TrashOnVolume(item, folder.top, cache_->trashes, where) == 0;
}

namespace {

// The Path key of a .trashinfo record, %XX decoded; empty when there is none.
std::string RecordedPath(const std::string& info) {
    std::string text;
    if (!ReadWholeFile(info, text))
        return {};
    const size_t key = text.find("\nPath=");
    if (key == std::string::npos)
        return {};
    const size_t start = key + 6;
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string path;
    for (size_t i = start; i < end; ++i) {
        const int high = text[i] == '%' && i + 2 < end ? HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += text[i];
        }
    }
    return path;
}

} // namespace

bool FindInTrash(const std::string& original, TrashPass::Destination& where) {
    if (original.empty() || original[0] != '/')
        return false;
    const std::string trimmed = posix::WithoutTrailingSlashes(original);
    const std::string name = trimmed.substr(trimmed.find_last_of('/') + 1);
    if (name.empty())
        return false;
    // The record holds the item's folder as its real place (links resolved).
    std::vector<std::string> spellings{trimmed};
    std::vector<char> buffer(PATH_MAX + 1);
    if (::realpath(posix::Parent(trimmed).c_str(), buffer.data()))
        spellings.push_back(posix::Join(buffer.data(), name));
    struct Place {
        std::string trash;
        std::string top; // "" for the home trash, whose records hold full paths
    };
    std::vector<Place> places;
    if (const std::string home = posix::HomeTrashDir(); !home.empty())
        places.push_back({home, {}});
    const std::string uid = std::to_string(::geteuid());
    for (const DriveInfo& drive : Drives()) {
        places.push_back({posix::Join(drive.root, ".Trash/" + uid), drive.root});
        places.push_back({posix::Join(drive.root, ".Trash-" + uid), drive.root});
    }
    for (const Place& place : places) {
        for (long n = 1; n < 1000000; ++n) {
            const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
            const std::string info = place.trash + "/info/" + entry + ".trashinfo";
            if (!posix::Exists(info))
                break;
            std::string recorded = RecordedPath(info);
            if (!place.top.empty() && !recorded.empty() && recorded[0] != '/')
                recorded = posix::Join(place.top, recorded);
            const std::string item = place.trash + "/files/" + entry;
            if (std::find(spellings.begin(), spellings.end(), recorded) != spellings.end() &&
                posix::Exists(item)) {
                where = {item, info};
                return true;
            }
        }
    }
    return false;
}

std::string RecycleBinDriveOf(const std::string& item) {
    (void)item;
    return {};
}

std::vector<std::string> TrashFolders() {
    std::vector<std::string> folders;
    const std::string home = posix::HomeTrashDir();
    if (!home.empty()) {
        std::vector<char> buffer(PATH_MAX + 1);
        const char* real = ::realpath(home.c_str(), buffer.data());
        folders.push_back(real ? std::string(real) : home);
    }
    const std::string uid = std::to_string(::geteuid());
    for (const DriveInfo& drive : Drives()) {
        folders.push_back(posix::Join(drive.root, ".Trash"));
        folders.push_back(posix::Join(drive.root, ".Trash-" + uid));
    }
    return folders;
}

} // namespace sweepora
