/*
 * Tests the POSIX drive detection at four levels: parsing mountinfo text into mount entries,
 * turning those entries into lettered drives through a MountProbe the test fills in, deriving a
 * serial from a UUID string, and answering drive-type, volume and folder-listing queries from an
 * installed drive table. Letter assignment is checked through the whole list at once, so a change
 * in grouping, ordering or filtering shows up as a different expected string. The later tests
 * install a drive table with InstallDriveTable, which the lookups and FolderListing consult
 * afterwards.
 */
#include "platform/posix/DriveDetect.h"
#include "platform/FolderListing.h"
#include "platform/Volumes.h"
#include "support/Sandbox.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace sweepora;

namespace {

// A machine described by the test: which mount points are folders, which devices removable.
struct FakeProbe : MountProbe {
    std::set<std::string> files;     // mount points that are files, not folders
    std::set<std::string> removable; // mount points on removable devices
    std::map<std::string, std::string> labels, uuids;
    // Every mount point counts as a folder unless the test names it in files.
    bool IsDirectory(const std::string& path) const override { return !files.count(path); }
    // Removable only when listed, so each fixed disk needs no setup.
    bool IsRemovable(const MountEntry& m) const override {
        return removable.count(m.mountPoint) != 0;
    }
    // An unset label comes back empty.
    std::string Label(const MountEntry& m) const override {
        auto it = labels.find(m.mountPoint);
        return it == labels.end() ? "" : it->second;
    }
    // An unset UUID comes back empty, as /backup's does below.
    std::string Uuid(const MountEntry& m) const override {
        auto it = uuids.find(m.mountPoint);
        return it == uuids.end() ? "" : it->second;
    }
    // The same limit for every mount, which the volume information test reads back as 255.
    std::uint32_t MaxComponentLength(const MountEntry&) const override { return 255; }
};

// Builds one mountinfo line with one optional field, e.g. Line(3, "8:1", "/", "/", "ext4",
// "/dev/sda1") gives "3 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw". The super options are
// always rw, so a test makes a mount read-only only through options.
std::string Line(int id, const std::string& dev, const std::string& root, const std::string& point,
                 const std::string& fs, const std::string& source,
                 const std::string& options = "rw,relatime") {
    return std::to_string(id) + " 1 " + dev + " " + root + " " + point + " " + options +
           " shared:1 - " + fs + " " + source + " rw\n";
}

// Joins letter and root as "C=/ D=/backup " with a trailing space, so a whole assignment compares
// as one string.
std::string Letters(const std::vector<DriveInfo>& drives) {
    std::string out;
    for (const DriveInfo& d : drives)
        out += std::string(1, d.letter) + "=" + d.root + " ";
    return out;
}

} // namespace

// The second line carries two optional fields before "-" and an octal-escaped space in its mount
// point; the garbage line is dropped, which leaves three entries.
TEST(DriveDetect, ParsesMountInfoLinesWithEscapesAndOptionalFields) {
    const std::string text =
        "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
        "40 28 8:17 /sub /media/my\\040stick ro,nosuid master:3 propagate_from:2 - vfat "
        "/dev/sdb1 ro\n"
        "garbage line\n"
        "41 28 0:50 / /mnt/share rw - nfs4 server:/export rw\n";
    const auto mounts = ParseMountInfo(text);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    // Major and minor come from the "254:0" field, as 8 and 17 do from "8:17" below.
    EXPECT_EQ(mounts[0].major, 254u);
    EXPECT_FALSE(mounts[0].readOnly);
    EXPECT_EQ(mounts[1].mountPoint, "/media/my stick");
    EXPECT_EQ(mounts[1].root, "/sub");
    EXPECT_EQ(mounts[1].fsType, "vfat");
    EXPECT_EQ(mounts[1].source, "/dev/sdb1");
    EXPECT_EQ(mounts[1].minor, 17u);
    EXPECT_TRUE(mounts[1].readOnly);
    EXPECT_EQ(mounts[2].fsType, "nfs4");
}

// Expected order: C is root, then fixed disks (/backup, /data), removable (/media/usb,
// /run/media/me/STICK), CD-ROM, remote and RAM disk, each group by mount point. The expected
// string leaves out proc, sysfs, /run/user/1000, /dev/shm, squashfs, overlay, the fuse mount, the
// file /etc/hosts and /srv/data-again, whose 8:2 repeats /data's.
TEST(DriveDetect, LettersFollowTypeGroupsAndMountPointOrder) {
    FakeProbe probe;
    probe.removable = {"/media/usb"};
    probe.files = {"/etc/hosts"};
    probe.labels["/data"] = "Data";
    probe.uuids["/data"] = "550e8400-e29b-41d4-a716-446655440000";
    probe.uuids["/media/usb"] = "ABCD-12EF";
    const std::string text =
        Line(1, "0:20", "/", "/proc", "proc", "proc") +
        Line(2, "0:21", "/", "/sys", "sysfs", "sysfs") +
        Line(3, "8:1", "/", "/", "ext4", "/dev/sda1") +
        Line(4, "8:17", "/", "/media/usb", "vfat", "/dev/sdb1") +
        Line(5, "8:2", "/", "/data", "xfs", "/dev/sda2") +
        Line(6, "8:3", "/", "/backup", "ext4", "/dev/sda3", "ro,relatime") +
        Line(7, "11:0", "/", "/media/cd", "iso9660", "/dev/sr0") +
        Line(8, "0:40", "/", "/net/home", "nfs4", "server:/home") +
        Line(9, "0:41", "/", "/tmp", "tmpfs", "tmpfs") +
        Line(10, "0:42", "/", "/run/user/1000", "tmpfs", "tmpfs") +
        Line(11, "0:43", "/", "/dev/shm", "tmpfs", "tmpfs") +
        Line(12, "8:1", "/var/lib/x/hosts", "/etc/hosts", "ext4", "/dev/sda1") +
        Line(13, "8:2", "/", "/srv/data-again", "xfs", "/dev/sda2") + // same file system
        Line(14, "7:0", "/", "/snap/core/1", "squashfs", "/dev/loop0") +
        Line(15, "0:44", "/", "/mnt/ov", "overlay", "overlay") +
        Line(16, "8:33", "/", "/run/media/me/STICK", "exfat", "/dev/sdc1") +
        Line(17, "0:45", "/", "/home/me/.cache/doc", "fuse.portal", "portal");
    // The probe is read only inside AssignDrives, so adding this after building the text still
    // counts.
    probe.removable.insert("/run/media/me/STICK");
    const auto drives = AssignDrives(ParseMountInfo(text), probe);
    EXPECT_EQ(Letters(drives), "C=/ D=/backup E=/data F=/media/usb G=/run/media/me/STICK "
                               "H=/media/cd I=/net/home J=/tmp ");
    const std::map<char, DriveType> types = {
        {'C', DriveType::Fixed},     {'D', DriveType::Fixed},     {'E', DriveType::Fixed},
        {'F', DriveType::Removable}, {'G', DriveType::Removable}, {'H', DriveType::CdRom},
        {'I', DriveType::Remote},    {'J', DriveType::RamDisk}};
    for (const DriveInfo& d : drives)
        EXPECT_EQ(d.type, types.at(d.letter)) << d.letter;
    // drives[2] is E=/data, drives[3] F=/media/usb and drives[1] D=/backup, which has no UUID.
    EXPECT_EQ(drives[2].label, "Data");
    EXPECT_EQ(drives[2].uuid, "550e8400-e29b-41d4-a716-446655440000");
    EXPECT_EQ(drives[3].uuid, "ABCD-12EF");
    EXPECT_EQ(drives[1].uuid, "");
    EXPECT_EQ(DriveCaption(drives[3]), "/media/usb"); // a drive is named by its mount point
    EXPECT_EQ(DriveRootPath(drives[3]), "/media/usb");
    // The serial is the UUID's first eight hex digits, as in SerialFromUuid.
    EXPECT_EQ(drives[2].serial, 0x550E8400u);
    EXPECT_EQ(drives[2].fileSystem, "xfs");
    EXPECT_EQ(drives[2].flags, 0x7u);         // case-sensitive, case-preserving, Unicode
    EXPECT_EQ(drives[1].flags, 0x00080007u);  // and read-only
    EXPECT_EQ(drives[3].serial, 0xABCD12EFu); // a FAT serial reads as Windows shows it
    EXPECT_EQ(drives[3].flags, 0x6u);
}

// Thirty disks /diska0../diskc9 (i=13 gives /diskb3) with distinct minors, plus an overlay root.
// Letters C..Z are 24, so root and the 23 lowest mount points get one and seven go without.
TEST(DriveDetect, RootIsAlwaysCAndLettersStopAtZ) {
    FakeProbe probe;
    std::string text = Line(1, "0:30", "/", "/", "overlay", "overlay");
    for (int i = 0; i < 30; ++i)
        text +=
            Line(10 + i, "8:" + std::to_string(i + 1), "/",
                 "/disk" + std::string(1, static_cast<char>('a' + i / 10)) + std::to_string(i % 10),
                 "ext4", "/dev/sdx" + std::to_string(i));
    const auto drives = AssignDrives(ParseMountInfo(text), probe);
    ASSERT_EQ(drives.size(), 24u); // C..Z
    EXPECT_EQ(drives.front().letter, 'C');
    EXPECT_EQ(drives.front().root, "/");
    EXPECT_EQ(drives.front().type, DriveType::Fixed);
    EXPECT_EQ(drives.back().letter, 'Z');
    // /diska0 sorts first among the disks and takes D.
    EXPECT_EQ(drives[1].root, "/diska0");

    // A mount over an earlier one hides it.
    const auto over = AssignDrives(ParseMountInfo(Line(1, "8:1", "/", "/", "ext4", "/dev/sda1") +
                                                  Line(2, "8:2", "/", "/d", "ext4", "/dev/sda2") +
                                                  Line(3, "0:9", "/", "/d", "tmpfs", "tmpfs")),
                                   probe);
    // The tmpfs mounted later on /d replaces the ext4 there, so D is a RAM disk.
    EXPECT_EQ(Letters(over), "C=/ D=/d ");
    EXPECT_EQ(over[1].type, DriveType::RamDisk);
}

// Hyphens are ignored and case does not matter; a 16-digit value gives its last eight digits, a
// full UUID its first eight, and empty or non-hex text gives 0.
TEST(DriveDetect, SerialFromUuid) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"ABCD-1234", 0xABCD1234u},
        {"0a1b-0002", 0x0A1B0002u},
        {"0123456789ABCDEF", 0x89ABCDEFu}, // NTFS: the low half
        {"550e8400-e29b-41d4-a716-446655440000", 0x550E8400u},
        {"", 0u},
        {"zz", 0u}};
    for (const auto& [uuid, serial] : cases)
        EXPECT_EQ(SerialFromUuid(uuid), serial) << uuid;
}

TEST(DriveDetect, MachineDrivesStartWithRootAsC) {
    // Clears any installed table before reading the machine's own mounts.
    InstallDriveTable({});
    const auto drives = DetectDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].letter, 'C'); // kept to read paths that earlier builds stored
    EXPECT_EQ(drives[0].root, "/");
    EXPECT_EQ(GetDriveType("/"), DriveType::Fixed);
}

// The sandbox's root counts as a drive under both its caption and its path; a folder below it is
// NoRootDir, while letters, relative paths and "" are Unknown.
TEST(Volumes, DriveTypeAndVolumeInformationFromTheDriveTable) {
    test::Sandbox box;
    box.Folder("sub");
    EXPECT_EQ(GetDriveType(box.Caption()), DriveType::Fixed);
    EXPECT_EQ(GetDriveType(box.Path()), DriveType::Fixed);
    EXPECT_EQ(GetDriveType(box.Path("sub")), DriveType::NoRootDir); // a folder, no drive
    EXPECT_EQ(GetDriveType("C:"), DriveType::Unknown);              // no letters on Linux
    EXPECT_EQ(GetDriveType("sub"), DriveType::Unknown);
    EXPECT_EQ(GetDriveType(""), DriveType::Unknown);

    VolumeInformation info;
    ASSERT_TRUE(GetVolumeInformation(box.Caption(), info));
    EXPECT_EQ(info.label, "SANDBOX");
    EXPECT_EQ(info.serial, 0x1234ABCDu);
    EXPECT_EQ(info.fileSystemName, "ext4");
    EXPECT_EQ(info.maxComponentLength, 255u);

    // A folder without a drive, and a drive whose folder is gone, report nothing.
    DriveInfo gone;
    gone.letter = 'G';
    gone.root = (box.Root() / "gone").string();
    gone.label = "OLD";
    gone.serial = 7;
    gone.fileSystem = "vfat";
    DriveInfo c;
    c.letter = 'C';
    c.root = "/";
    InstallDriveTable({c, gone});
    // Preset so the failed call is seen to clear each field rather than leave it.
    info.label = "stale";
    EXPECT_FALSE(GetVolumeInformation(DriveRootPath(gone), info));
    EXPECT_EQ(info.label, "");
    EXPECT_EQ(info.serial, 0u);
    EXPECT_EQ(info.fileSystemName, "");
    // The sandbox is no longer in the table, and sub was never a drive.
    EXPECT_FALSE(GetVolumeInformation(box.Path("sub"), info));
}

// D is the sandbox and U its usb folder: listing D leaves usb out, while listing usb itself shows
// its file.
TEST(FolderListing, SubfoldersWhereAnotherDriveIsMountedAreLeftOut) {
    test::Sandbox box;
    box.File("a.tmp");
    box.File("usb/b.tmp");
    box.File("plain/c.tmp");
    DriveInfo c, d, u;
    c.letter = 'C';
    c.root = "/";
    d.letter = 'D';
    d.root = box.Root().string();
    u.letter = 'U';
    u.root = (box.Root() / "usb").string();
    u.type = DriveType::Removable;
    InstallDriveTable({c, d, u});

    // Gathers every name FindFirst and FindNext yield into a set, so order does not matter.
    auto names = [](const std::string& pattern) {
        std::set<std::string> out;
        FolderListing listing;
        FindData e;
        for (bool ok = listing.FindFirst(pattern, e); ok; ok = listing.FindNext(e))
            out.insert(e.name);
        return out;
    };
    EXPECT_EQ(names(box.Path("*.*")), (std::set<std::string>{".", "..", "a.tmp", "plain"}));
    EXPECT_EQ(names(box.Path("usb/*.*")), (std::set<std::string>{".", "..", "b.tmp"}));
    // The machine's own pseudo file systems stay out of a walk of the root.
    const auto root = names("/*.*");
    EXPECT_TRUE(root.count("etc"));
    // proc and sys are not in the installed table yet are still left out of the root listing.
    EXPECT_FALSE(root.count("proc"));
    EXPECT_FALSE(root.count("sys"));
    EXPECT_FALSE(names("/dev/*.*").count("pts"));
}
