#pragma once
// The drives the target list shows, and the drive table tests install.
//
// Windows: the machine's drive letters; a path above the platform layer is a Windows path
// ("C:\Temp\a.tmp"). An installed table maps letters onto folders ("C:\Temp\box"), in this
// process only, and the Windows layer turns such paths into the folders' own.
//
// Linux: the machine's mounts, "/" first, then the other disks and removable media, each named
// by its mount point. Paths are native throughout; nothing is mapped. Earlier builds spoke
// Windows paths over drive letters ("/" was C:), and stored files may still hold such paths:
// PathFromEarlierForm reads them once through the letters as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

struct DriveInfo {
    // Windows: the drive's letter (upper-case A..Z). Linux: the letter earlier builds gave the
    // mount ("/" was C:), kept only to read the paths they stored.
    char letter = 'C';
    std::string root; // the folder the drive stands for: a mount point ("/", "/media/usb")
    DriveType type = DriveType::Fixed;
    std::string label;        // volume label, may be empty
    std::uint32_t serial = 0; // volume serial number
    std::string uuid;         // Linux: the file system's UUID text, may be empty
    std::string fileSystem;   // e.g. "ext4"
    std::uint32_t maxComponentLength = 255;
    std::uint32_t flags = 0; // Windows FILE_* volume flags
};

// The drives the program sees: Windows in letter order; Linux "/" first, then the other disks,
// removable media, CD-ROMs, network drives and RAM disks, each group by mount point. Until a table
// is installed, the machine's own (at least "/" on Linux).
std::vector<DriveInfo> Drives();

// Replaces the machine's drives with the given table (tests, benchmarks). An empty table goes
// back to the machine's own drives.
void InstallDriveTable(std::vector<DriveInfo> table);

// The caption of a drive's row in the target list: "C:" on Windows, the mount point on Linux.
std::string DriveCaption(const DriveInfo& drive);
// The path of a drive's top folder, for volume queries and icons: "C:\" or "/media/usb".
std::string DriveRootPath(const DriveInfo& drive);
// True when a target caption is taken as a drive by the information panel. Windows: a text of
// two characters or fewer (a drive row "C:", or a former drive restored as a folder row),
// counted in characters, not bytes. Linux: the mount point of a listed drive.
bool IsDriveCaption(const std::string& caption);
// The drive whose caption or root path the text is ("C:", "c:\"; "/home", "/home/"); nothing for
// any other text.
std::optional<DriveInfo> FindDriveOf(const std::string& rootPath);

// A path as a stored file holds it, in the running system's form. Linux: a path written by an
// earlier build ("C:\home\ann\x", drive letter, "\" between names, escaped names) is read
// through the drive letters as they were; any other text comes back unchanged. Windows: always
// unchanged.
std::string PathFromEarlierForm(const std::string& stored);

#ifdef _WIN32
// The drive for a letter (either case), or nothing.
std::optional<DriveInfo> FindDrive(char letter);

// "T:\a\b.tmp" -> the folder an installed table maps T: onto, joined with "a\b.tmp".
// Accepts "X:", "X:\" and "X:\..." (either case), with or without a final "\". Nothing when
// the drive is unknown or the path is not absolute. Without a table, the path itself.
std::optional<std::string> ToNativePath(const std::string& windowsPath);

// The inverse of ToNativePath, by the drive whose root is the longest prefix.
std::optional<std::string> ToWindowsPath(const std::string& nativePath);

// A listed name as the program keeps it; false when a name holds "?" (a character the code page
// could not carry) or "\": no path could name that file again.
bool NameToWindows(std::string_view nativeName, std::string& windowsName);
// The same as a new text; nothing when the name cannot be kept.
inline std::optional<std::string> NameToWindows(const std::string& nativeName) {
    std::string out;
    if (!NameToWindows(nativeName, out))
        return std::nullopt;
    return out;
}
#endif

} // namespace sweepora
