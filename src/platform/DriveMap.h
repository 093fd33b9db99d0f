#pragma once
// Drive letters and Windows paths over the native file system.
//
// Everything above the platform layer speaks Windows paths ("C:\Temp\a.tmp", UTF-8, "\" as
// separator). The drive map turns them into native paths and back. On Linux "/" is always C:.
// A native name that a Windows path cannot carry faithfully ("\" inside a name, bytes that are
// not UTF-8) is escaped reversibly into the private-use range U+F000..U+F0FF; native names that
// already hold characters of that range are reported as unrepresentable and never listed, so a
// Windows path always names exactly one native file.
//
// On Windows the machine's drives are its own letters and a Windows path is its own native
// path; an installed table maps letters onto folders ("C:\Temp\box"), in this process only.
// Names are the system's own; a listed name holding "?" stands for characters that the code page
// could not carry, so it is reported as unrepresentable and never listed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

struct DriveInfo {
    char letter = 'C'; // upper-case A..Z
    std::string root;  // native folder the drive stands for, e.g. "/" or "/media/usb"
    DriveType type = DriveType::Fixed;
    std::string label;        // volume label, may be empty
    std::uint32_t serial = 0; // volume serial number
    std::string fileSystem;   // e.g. "ext4"
    std::uint32_t maxComponentLength = 255;
    std::uint32_t flags = 0; // Windows FILE_* volume flags
};

// The drives the program sees, in letter order. Until a table is installed, the machine's own
// mounts are used (at least C: = "/").
std::vector<DriveInfo> Drives();

// Replaces the machine's drives with the given table (tests, benchmarks). An empty table goes
// back to the machine's own drives.
void InstallDriveTable(std::vector<DriveInfo> table);

// The drive for a letter (either case), or nothing.
std::optional<DriveInfo> FindDrive(char letter);

// "T:\a\b.tmp" -> "/sandbox/a/b.tmp". Accepts "X:", "X:\" and "X:\..." (either case), with or
// without a final "\". Nothing when the drive is unknown or the path is not absolute.
std::optional<std::string> ToNativePath(const std::string& windowsPath);

// "/sandbox/a/b.tmp" -> "T:\a\b.tmp" by the drive whose root is the longest prefix. Nothing when
// no drive holds the path or a name in it cannot be represented.
std::optional<std::string> ToWindowsPath(const std::string& nativePath);

// One native file name -> its Windows form into a caller's buffer (no allocation when it is
// large enough); false when the name cannot be represented (see above).
bool NameToWindows(std::string_view nativeName, std::string& windowsName);
// The same as a new text; nothing when the name cannot be represented.
inline std::optional<std::string> NameToWindows(const std::string& nativeName) {
    std::string out;
    if (!NameToWindows(nativeName, out))
        return std::nullopt;
    return out;
}
// One Windows file name -> its native form (inverse of NameToWindows).
std::string NameToNative(const std::string& windowsName);

} // namespace sweepora
