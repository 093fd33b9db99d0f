/*
 * Finds which other processes hold given files open or mapped, by scanning every numeric folder
 * under a process root that can be changed at run time. ProcessLook reads each process's
 * descriptor links and its maps lines, turns both into device and inode identities, and keeps the
 * first holder of each. InUseLook takes one scan when it is built and answers later questions from
 * it. FindFilesInUse scans afresh on each call. A file whose identity is not given is identified
 * by an lstat of its path.
 */
#include "platform/FilesInUse.h"

#include "platform/posix/PosixUtil.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace sweepora {
namespace {

// Guards processFolder, which ProcessFolder reads and UseProcessFolder writes from any thread.
std::mutex folderLock;
std::string processFolder = "/proc";

// Returns a copy taken under the lock, so a concurrent UseProcessFolder cannot change the string
// while it is read.
std::string ProcessFolder() {
    const std::lock_guard lock(folderLock);
    return processFolder;
}

// An open descriptor, closed at the end of its scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// A whole small file read through a folder descriptor; "" when it cannot be read.
std::string ReadSmallFile(int folder, const char* name) {
    const Descriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC));
    std::string text;
    if (file.fd < 0)
        return text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        // A read cut short by a signal is retried. Any other error, like the end of the file,
        // returns what was read so far.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// An empty name is rejected, and "." and ".." fail on their dots.
bool AllDigits(const char* name) {
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// Parses one field of a maps line and moves past it and the blanks after it.
std::string_view NextField(std::string_view& line) {
    // For "7f00 r-xp 00000000 08:01 1234 /lib" this returns "7f00" and leaves "r-xp 00000000 ...".
    // With no blank left, the whole rest is the field and line ends up empty.
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return field;
}

// Any character that is not a digit in the base makes the whole result 0, as does empty text. For
// example, "1a" in base 16 gives 26. Callers read 0 as no value.
std::uint64_t Number(std::string_view text, int base) {
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// The files every process holds, by identity; the first holder met is kept.
class ProcessLook {
public:
    void Look(const std::string& folder) {
        DIR* processes = ::opendir(folder.c_str());
        if (!processes)
            return;
        // This process is skipped, so the caller's own open files never count as held.
        const std::string self = std::to_string(::getpid());
        while (const dirent* entry = ::readdir(processes)) {
            if (!AllDigits(entry->d_name) || entry->d_name == self)
                continue;
            const Descriptor process(
                ::openat(::dirfd(processes), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (process.fd >= 0) // gone meanwhile: nothing to look at
                Process(process.fd, static_cast<std::uint32_t>(std::atoi(entry->d_name)));
        }
        ::closedir(processes);
    }

    // The pointer stays valid only while holders_ does not grow, that is until Look runs again.
    const FileHolder* Find(const FileId& id) const {
        const auto found = held_.find(id);
        return found == held_.end() ? nullptr : &holders_.at(found->second);
    }

private:
    // One process: its open descriptors, then its mappings. What it does not let us see
    // (another user's process) is skipped without a word.
    void Process(int process, std::uint32_t pid) {
        // Resetting named_ makes the first file this process adds create its holder entry.
        current_ = pid;
        named_ = false;
        const Descriptor fds(::openat(process, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fds.fd >= 0) {
            // fdopendir takes over the descriptor it is given and closedir closes it, so a
            // duplicate is handed over and fds keeps its own for fstatat.
            if (DIR* list = ::fdopendir(::dup(fds.fd))) {
                while (const dirent* entry = ::readdir(list)) {
                    if (!AllDigits(entry->d_name))
                        continue;
                    struct stat st;
                    // Follows the link to the open file itself, whatever its name is by now.
                    if (::fstatat(fds.fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
                        Add({static_cast<std::uint64_t>(st.st_dev),
                             static_cast<std::uint64_t>(st.st_ino)},
                            process);
                }
                ::closedir(list);
            }
        }
        // "address perms offset major:minor inode path": a mapped file by device and inode.
        const std::string maps = ReadSmallFile(process, "maps");
        std::size_t start = 0;
        while (start < maps.size()) {
            std::size_t end = maps.find('\n', start);
            if (end == std::string::npos)
                end = maps.size();
            // A last line without a newline is taken up to the end of the text.
            std::string_view line(maps.data() + start, end - start);
            start = end + 1;
            NextField(line); // address
            NextField(line); // permissions
            NextField(line); // offset
            const std::string_view device = NextField(line);
            const std::uint64_t inode = Number(NextField(line), 10);
            const std::size_t colon = device.find(':');
            // Inode 0 marks a mapping with no file behind it, such as the heap or stack; a line
            // with too few fields also lands here.
            if (inode == 0 || colon == std::string_view::npos)
                continue;
            // The device field is hexadecimal: "08:01" gives major 8 and minor 1.
            const auto major = static_cast<unsigned>(Number(device.substr(0, colon), 16));
            const auto minor = static_cast<unsigned>(Number(device.substr(colon + 1), 16));
            Add({static_cast<std::uint64_t>(makedev(major, minor)), inode}, process);
        }
    }

    // A file already held keeps its first holder. The name is read only when the process adds its
    // first new file, so a process that adds nothing gets no entry.
    void Add(const FileId& id, int process) {
        if (held_.contains(id))
            return;
        if (!named_) {
            std::string name = ReadSmallFile(process, "comm");
            while (!name.empty() && name.back() == '\n')
                name.pop_back();
            holders_.push_back({std::move(name), current_});
            named_ = true;
        }
        // The last entry is this process's own, because named_ is set only after it is pushed.
        held_.emplace(id, holders_.size() - 1);
    }

    // Maps each identity to its holder's index in holders_.
    std::unordered_map<FileId, std::size_t, FileIdHash> held_;
    std::vector<FileHolder> holders_;
    std::uint32_t current_ = 0;
    bool named_ = false;
};

// The identity of the entry at path itself: a link is no file a program holds, whatever it
// points to. Unknown when it cannot be examined.
FileId EntryId(const std::string& path) {
    struct stat st;
    const std::string native = posix::NativeOrEmpty(path);
    if (native.empty() || ::lstat(native.c_str(), &st) != 0)
        return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

} // namespace

struct InUseLook::Impl {
    ProcessLook look;
};

// The scan happens once here; HolderOf later answers from this snapshot, even if files are opened
// or closed afterwards.
InUseLook::InUseLook() : impl_(std::make_unique<Impl>()) {
    impl_->look.Look(ProcessFolder());
}

InUseLook::~InUseLook() = default;

std::optional<FileHolder> InUseLook::HolderOf(const FileId& id, const std::string& path) const {
    // A known identity is used as given; the path is examined only when the identity is unknown.
    const FileId known = id.Known() ? id : EntryId(path);
    if (!known.Known())
        return std::nullopt;
    const FileHolder* holder = impl_->look.Find(known);
    return holder ? std::optional<FileHolder>(*holder) : std::nullopt;
}

std::vector<FileInUse> FindFilesInUse(const FilesAsked& files) {
    std::vector<FileInUse> found;
    // With nothing asked, no process is scanned.
    if (files.count == 0)
        return found;
    ProcessLook look;
    look.Look(ProcessFolder());
    for (std::size_t i = 0; i < files.count; ++i) {
        // Either accessor may be empty; a file with neither is skipped.
        FileId id = files.id ? files.id(i) : FileId{};
        if (!id.Known() && files.path)
            id = EntryId(files.path(i));
        if (!id.Known())
            continue;
        if (const FileHolder* holder = look.Find(id))
            found.push_back({i, *holder});
    }
    return found;
}

std::vector<FileInUse> FindFilesInUse(const std::vector<std::string>& paths) {
    // The paths are captured by reference, which is sound because the callback is used only within
    // this call.
    return FindFilesInUse(FilesAsked{paths.size(), {}, [&](std::size_t i) { return paths[i]; }});
}

void UseProcessFolder(const std::string& folder) {
    const std::lock_guard lock(folderLock);
    // An empty folder restores "/proc". The new root only affects scans started after this call.
    processFolder = folder.empty() ? "/proc" : folder;
}

} // namespace sweepora
