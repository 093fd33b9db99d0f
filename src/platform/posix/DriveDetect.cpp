/*
 * Turns the text of /proc/self/mountinfo into drive letters. ParseMountInfo splits each line into
 * a MountEntry; AssignDrives then hides over-mounted and duplicate entries, ranks the rest by kind
 * and hands out C: to Z:, with its describe step filling each DriveInfo through a MountProbe. The
 * classifier helpers decide from the file-system type and mount point alone, while MachineProbe
 * answers the probe from the live system through /sys/dev/block, the udev links under /dev/disk
 * and statvfs. DetectMountSet reads the same table for another purpose: the set of mount points
 * and the folders that hold them.
 */
#include "platform/posix/DriveDetect.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sweepora {
namespace {

// File systems that hold no user files: kernel interfaces, container layers, packed images.
bool IsPseudo(const std::string& fs) {
    // Built once on first call; the lookup is by exact type name, so a fuse type matches only with
    // its "fuse." prefix.
    static const std::unordered_set<std::string> pseudo = {
        "proc",        "sysfs",       "devtmpfs",     "devpts",   "cgroup",
        "cgroup2",     "securityfs",  "debugfs",      "tracefs",  "pstore",
        "bpf",         "mqueue",      "hugetlbfs",    "configfs", "fusectl",
        "autofs",      "binfmt_misc", "rpc_pipefs",   "nsfs",     "efivarfs",
        "selinuxfs",   "overlay",     "squashfs",     "erofs",    "fuse.gvfsd-fuse",
        "fuse.portal", "fuse.lxcfs",  "fuse.snapfuse"};
    return pseudo.count(fs) != 0;
}

// Types whose data lives on another machine; AssignDrives gives these DriveType::Remote even under
// the system runtime folders.
bool IsNetwork(const std::string& fs) {
    static const std::unordered_set<std::string> network = {
        "nfs",         "nfs4",        "cifs",           "smb3",     "smbfs", "ncpfs",
        "afs",         "ceph",        "glusterfs",      "9p",       "davfs", "fuse.sshfs",
        "fuse.rclone", "fuse.davfs2", "fuse.glusterfs", "fuse.s3fs"};
    return network.count(fs) != 0;
}

// RAM-backed types; AssignDrives drops them under the system runtime folders and makes the rest
// RAM disks.
bool IsRam(const std::string& fs) {
    return fs == "tmpfs" || fs == "ramfs";
}

bool IsOptical(const MountEntry& m) {
    return m.fsType == "iso9660" || m.fsType == "udf" || m.major == 11; // 11: SCSI CD-ROM
}

// Types that match names without regard to case; VolumeFlags leaves FileCaseSensitiveSearch off
// for them.
bool IsCaseInsensitive(const std::string& fs) {
    return fs == "vfat" || fs == "msdos" || fs == "exfat" || fs == "ntfs" || fs == "ntfs3" ||
           fs == "fuseblk" || fs == "iso9660" || fs == "udf" || fs == "cifs" || fs == "smb3";
}

// True for the folder itself or anything below it at a component boundary: "/run/media" is under
// "/run", "/runner" is not.
bool Under(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

// AssignDrives skips mounts in these trees unless they are network shares, or block-device mounts
// below /run/media.
bool IsSystemRuntime(const std::string& mountPoint) {
    return Under(mountPoint, "/proc") || Under(mountPoint, "/sys") || Under(mountPoint, "/dev") ||
           Under(mountPoint, "/run");
}

// Windows volume flags our file systems can honestly claim.
constexpr std::uint32_t FileCaseSensitiveSearch = 0x00000001;
constexpr std::uint32_t FileCasePreservedNames = 0x00000002;
constexpr std::uint32_t FileUnicodeOnDisk = 0x00000004;
constexpr std::uint32_t FileReadOnlyVolume = 0x00080000;

// Every mount claims preserved names and Unicode; a read-write ext4 gives 0x7, a read-only vfat
// gives 0x00080006.
std::uint32_t VolumeFlags(const MountEntry& m) {
    std::uint32_t flags = FileCasePreservedNames | FileUnicodeOnDisk;
    if (!IsCaseInsensitive(m.fsType))
        flags |= FileCaseSensitiveSearch;
    if (m.readOnly)
        flags |= FileReadOnlyVolume;
    return flags;
}

// Decodes only a backslash followed by three octal digits whose first is 0 to 3, so the value fits
// a byte; "\040" gives 4*8 = 32, and a short or non-octal sequence is copied as it is.
std::string DecodeOctalEscapes(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
            field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// "\x20" escapes of the udev link names.
std::string DecodeUdevName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, and so no
// mounts.
std::string ReadFileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The path with every link resolved, or empty when it does not exist or cannot be resolved.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Answers MountProbe from the running system; each call reads the file system afresh and nothing
// is cached.
class MachineProbe : public MountProbe {
public:
    bool IsDirectory(const std::string& path) const override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    // /sys/dev/block/<major>:<minor> is a link to the device's sysfs folder, whose resolved path
    // names the bus the device hangs on, so any "/usb" in it marks the drive removable; without
    // such an entry the answer is false.
    bool IsRemovable(const MountEntry& m) const override {
        const std::string device =
            RealPath("/sys/dev/block/" + std::to_string(m.major) + ":" + std::to_string(m.minor));
        if (device.empty())
            return false;
        if (device.find("/usb") != std::string::npos)
            return true;
        // A partition's own folder has no "removable"; its disk (the parent folder) has.
        for (const std::string& folder : {device, device.substr(0, device.rfind('/'))}) {
            std::ifstream in(folder + "/removable");
            char c = 0;
            if (in >> c)
                return c == '1';
        }
        return false;
    }

    std::string Label(const MountEntry& m) const override {
        return LinkNameFor("/dev/disk/by-label", m);
    }
    std::string Uuid(const MountEntry& m) const override {
        return LinkNameFor("/dev/disk/by-uuid", m);
    }

    // Takes f_namemax from statvfs, falls back to 255 when the call fails or reports 0, and clamps
    // the value to 32 bits.
    std::uint32_t MaxComponentLength(const MountEntry& m) const override {
        struct statvfs vfs;
        if (::statvfs(m.mountPoint.c_str(), &vfs) != 0 || vfs.f_namemax == 0)
            return 255;
        return static_cast<std::uint32_t>(std::min<unsigned long>(vfs.f_namemax, UINT32_MAX));
    }

private:
    // The name of the udev link that points at the mount's device: by device number, or by the
    // device path for file systems that report an anonymous number (btrfs).
    static std::string LinkNameFor(const char* folder, const MountEntry& m) {
        DIR* dir = ::opendir(folder);
        if (!dir)
            return {};
        // Only a /dev/ source can be compared by resolved path; for any other source only the
        // device number can match.
        const std::string source = m.source.rfind("/dev/", 0) == 0 ? RealPath(m.source) : "";
        std::string found;
        while (const dirent* e = ::readdir(dir)) {
            // Skips "." and "..", and with them any hidden entry.
            if (e->d_name[0] == '.')
                continue;
            const std::string link = std::string(folder) + "/" + e->d_name;
            struct stat st;
            // stat follows the link to the device node, so st_rdev is the number of the device the
            // link names.
            const bool sameNumber = ::stat(link.c_str(), &st) == 0 && S_ISBLK(st.st_mode) &&
                                    major(st.st_rdev) == m.major && minor(st.st_rdev) == m.minor;
            // The first match in readdir order wins, and its name is decoded from udev's escapes.
            if (sameNumber || (!source.empty() && RealPath(link) == source)) {
                found = DecodeUdevName(e->d_name);
                break;
            }
        }
        ::closedir(dir);
        return found;
    }
};

// Sort rank of each drive type, in the order the header lists; RamDisk and any other type share
// the last rank.
int GroupOf(DriveType type) {
    switch (type) {
    case DriveType::Fixed:
        return 0;
    case DriveType::Removable:
        return 1;
    case DriveType::CdRom:
        return 2;
    case DriveType::Remote:
        return 3;
    default:
        return 4;
    }
}

} // namespace

// Lines are split on whitespace before decoding, which works because the kernel escapes spaces
// inside paths; "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw" gives major 98,
// minor 0, root "/mnt1", mount point "/mnt2", type "ext3" and source "/dev/root".
std::vector<MountEntry> ParseMountInfo(const std::string& text) {
    std::vector<MountEntry> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;)
            f.push_back(word);
        // id parent major:minor root mountpoint options [optional...] - fstype source superopts
        const auto dash = std::find(f.begin(), f.end(), "-");
        // The "-" separator must come after at least the six fixed fields and be followed by type,
        // source and options; a line that fails this is dropped.
        if (f.size() < 6 || dash == f.end() || dash - f.begin() < 6 || f.end() - dash < 3)
            continue;
        MountEntry m;
        const size_t colon = f[2].find(':');
        if (colon == std::string::npos)
            continue;
        // strtoul stops at the colon, so the digits before it give the major number and those
        // after it the minor.
        m.major = static_cast<unsigned>(std::strtoul(f[2].c_str(), nullptr, 10));
        m.minor = static_cast<unsigned>(std::strtoul(f[2].c_str() + colon + 1, nullptr, 10));
        m.root = DecodeOctalEscapes(f[3]);
        m.mountPoint = DecodeOctalEscapes(f[4]);
        // Only the per-mount options (the sixth field) decide read-only, and "ro" must be the
        // whole field or its first option.
        m.readOnly = f[5] == "ro" || f[5].rfind("ro,", 0) == 0;
        m.fsType = *(dash + 1);
        m.source = DecodeOctalEscapes(*(dash + 2));
        // Entries whose decoded mount point is not absolute are dropped.
        if (m.mountPoint.empty() || m.mountPoint[0] != '/')
            continue;
        mounts.push_back(std::move(m));
    }
    return mounts;
}

// Non-hex characters are dropped before the digits are counted: an ext4 UUID such as
// "1b4e28ba-2fa1-11d2-883f-0016d3cca427" leaves 32 digits, of which "1b4e28ba" gives 0x1B4E28BA.
std::uint32_t SerialFromUuid(const std::string& uuid) {
    std::string hex;
    for (char c : uuid)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            hex += c;
    if (hex.empty())
        return 0;
    if (hex.size() == 16)
        hex = hex.substr(8);
    else if (hex.size() > 8)
        hex.resize(8);
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

std::vector<DriveInfo> AssignDrives(const std::vector<MountEntry>& mounts,
                                    const MountProbe& probe) {
    // A later line that mounts over the same folder hides the earlier one.
    std::vector<const MountEntry*> visible;
    // A later entry takes the place of the earlier one for its mount point, so visible holds each
    // mount point once; the pointers stay valid because mounts is not changed.
    for (const MountEntry& m : mounts) {
        auto same = std::find_if(visible.begin(), visible.end(), [&](const MountEntry* v) {
            return v->mountPoint == m.mountPoint;
        });
        if (same != visible.end())
            *same = &m;
        else
            visible.push_back(&m);
    }

    struct Candidate {
        const MountEntry* mount;
        DriveType type;
    };
    std::vector<Candidate> candidates;
    // The "/" entry is set aside: it becomes C: and never enters the sort.
    const MountEntry* rootMount = nullptr;
    for (const MountEntry* m : visible) {
        if (m->mountPoint == "/") {
            rootMount = m;
            continue;
        }
        // Mount points that are files fail IsDirectory and get no letter.
        if (IsPseudo(m->fsType) || !probe.IsDirectory(m->mountPoint))
            continue;
        DriveType type;
        if (IsRam(m->fsType)) {
            if (IsSystemRuntime(m->mountPoint))
                continue;
            type = DriveType::RamDisk;
        } else if (IsNetwork(m->fsType)) {
            type = DriveType::Remote;
        } else if (IsSystemRuntime(m->mountPoint) && !Under(m->mountPoint, "/run/media")) {
            continue;
        } else if (m->source.rfind("/dev/", 0) == 0) {
            if (IsOptical(*m))
                type = DriveType::CdRom;
            else
                type = probe.IsRemovable(*m) ? DriveType::Removable : DriveType::Fixed;
        } else {
            continue; // neither a disk nor a share: an unknown fuse or kernel file system
        }
        candidates.push_back({m, type});
    }
    // Rank first, then byte order of the mount point, so "/mnt/b" comes before "/mnt/c" among
    // fixed drives whatever order the kernel listed them in.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (GroupOf(a.type) != GroupOf(b.type))
                             return GroupOf(a.type) < GroupOf(b.type);
                         return a.mount->mountPoint < b.mount->mountPoint;
                     });

    // Label, UUID and serial are looked up only for local block-device drives; RAM disks and
    // shares keep them empty.
    auto describe = [&](const MountEntry& m, char letter, DriveType type) {
        DriveInfo d;
        d.letter = letter;
        d.root = m.mountPoint;
        d.type = type;
        d.fileSystem = m.fsType;
        d.flags = VolumeFlags(m);
        d.maxComponentLength = probe.MaxComponentLength(m);
        if (type != DriveType::RamDisk && type != DriveType::Remote) {
            d.label = probe.Label(m);
            d.uuid = probe.Uuid(m);
            d.serial = SerialFromUuid(d.uuid);
        }
        return d;
    };

    std::vector<DriveInfo> drives;
    // Pairs of "major:minor" and mounted root folder; a bind mount of a subfolder has another root
    // and still gets its own letter.
    std::vector<std::pair<std::string, std::string>> taken; // device number and root of each
    auto key = [](const MountEntry& m) {
        return std::to_string(m.major) + ":" + std::to_string(m.minor);
    };
    if (rootMount) {
        drives.push_back(describe(*rootMount, 'C', DriveType::Fixed));
        taken.emplace_back(key(*rootMount), rootMount->root);
    } else {
        // Without a "/" entry, as with an unreadable table, C: is still present with only its
        // letter and root set.
        DriveInfo c;
        c.letter = 'C';
        c.root = "/";
        drives.push_back(c);
    }
    char next = 'D';
    for (const Candidate& c : candidates) {
        // Letters D to Z allow at most 23 drives besides C:; the rest are dropped in sort order.
        if (next > 'Z')
            break;
        // Anonymous device numbers (major 0) are unique per mount, so only real devices repeat.
        const std::pair<std::string, std::string> id{key(*c.mount), c.mount->root};
        // With /dev/sda1 mounted whole at /mnt/a and at /mnt/b, /mnt/a sorts first and takes the
        // letter while /mnt/b is skipped; a mount with the root mount's device and root is skipped
        // the same way.
        if (c.mount->major != 0 && std::find(taken.begin(), taken.end(), id) != taken.end())
            continue;
        taken.push_back(id);
        drives.push_back(describe(*c.mount, next++, c.type));
    }
    return drives;
}

// Each call rereads the table and queries the system again; Drives in DriveMap caches the result.
std::vector<DriveInfo> DetectDrives() {
    return AssignDrives(ParseMountInfo(ReadFileText("/proc/self/mountinfo")), MachineProbe());
}

// Records every mount point but "/", pseudo ones included, with its immediate parent: "/mnt/usb"
// adds "/mnt", "/home" adds "/".
std::shared_ptr<const MountSet> DetectMountSet() {
    auto set = std::make_shared<MountSet>();
    for (const MountEntry& m : ParseMountInfo(ReadFileText("/proc/self/mountinfo"))) {
        if (m.mountPoint == "/")
            continue;
        set->points.insert(m.mountPoint);
        const size_t slash = m.mountPoint.rfind('/');
        set->parents.insert(slash == 0 ? "/" : m.mountPoint.substr(0, slash));
    }
    return set;
}

} // namespace sweepora
