#pragma once
// Detection of the machine's drives from its mount table (Linux).
#include "platform/DriveMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace sweepora {

// The fields of one /proc/self/mountinfo line that detection looks at.
struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string root;       // the folder of the file system that is mounted ("/" for all of it)
    std::string mountPoint; // native path, octal escapes ("\040") decoded
    std::string fsType;     // "ext4", "fuse.sshfs" ...
    std::string source;     // "/dev/sda1", "server:/export" ...
    bool readOnly = false;
};

// Parses the text of /proc/self/mountinfo; malformed lines are left out.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// What detection asks of the machine besides the mount table. Tests answer it themselves.
class MountProbe {
public:
    virtual ~MountProbe() = default;
    // True when the path is a folder (files can be mount points too; they get no letter).
    virtual bool IsDirectory(const std::string& path) const = 0;
    // True when the block device is removable media or sits on USB.
    virtual bool IsRemovable(const MountEntry& mount) const = 0;
    // The file system's label and UUID text from the udev links; empty when unknown.
    virtual std::string Label(const MountEntry& mount) const = 0;
    virtual std::string Uuid(const MountEntry& mount) const = 0;
    // Longest file-name component the file system takes.
    virtual std::uint32_t MaxComponentLength(const MountEntry& mount) const = 0;
};

// Gives letters to the mounts: "/" is always C:; then, from D: on, the fixed drives, removable
// drives, CD-ROMs, network drives and RAM disks, each group in mount-point order, so that a
// stick plugged in never moves a fixed disk's letter. Pseudo file systems, system runtime
// folders (/proc, /sys, /dev, /run), file mount points and a second mount of the same file
// system get no letter. Letters stop at Z.
std::vector<DriveInfo> AssignDrives(const std::vector<MountEntry>& mounts, const MountProbe& probe);

// The 32-bit volume serial taken from a file-system UUID: "ABCD-1234" (FAT) -> 0xABCD1234;
// 16 hex digits (NTFS) -> the low 8; longer ones (ext4, xfs, btrfs) -> the first 8. 0 when the
// text holds no hex digits.
std::uint32_t SerialFromUuid(const std::string& uuid);

// The machine's own drives, from /proc/self/mountinfo (at least C: = "/").
std::vector<DriveInfo> DetectDrives();

// Every native mount point of the machine other than "/", with the folders that hold them.
struct MountSet {
    std::unordered_set<std::string> points;
    std::unordered_set<std::string> parents;
};
std::shared_ptr<const MountSet> DetectMountSet();

// The mount points a folder walk must not enter: the machine's own plus the roots of an
// installed drive table. Built once per table; cheap to call per folder.
std::shared_ptr<const MountSet> ForeignMountPoints();

} // namespace sweepora
