/*
 * Answers three drive queries: free space, drive type and volume facts. Each query first reduces
 * its path to a native path or to a drive letter. Free space always comes from the system. Drive
 * type and volume facts come from the installed drive table when there is one, and otherwise from
 * the system. Each output struct is cleared before any early return, so a false result never
 * leaves stale values.
 */
#include "platform/Volumes.h"

#include "platform/Text.h"
#include "platform/win32/Win32.h"

namespace sweepora {
bool GetDiskFreeSpaceEx(const std::string& windowsPath, DiskSpace& space) {
    // Cleared first, so that every false return below leaves zeros in space.
    space = {};
    // An unknown drive gives "" here, and ERROR_PATH_NOT_FOUND is left as the last error.
    std::string native = win32::NativeOrEmpty(windowsPath);
    if (native.empty())
        return false;
    // The directory is handed over ending in a backslash: "D:" becomes "D:\".
    if (native.back() != '\\')
        native += '\\';
    ULARGE_INTEGER caller, total, free;
    if (!::GetDiskFreeSpaceExA(native.c_str(), &caller, &total, &free))
        return false;
    space.freeToCaller = caller.QuadPart;
    space.total = total.QuadPart;
    space.totalFree = free.QuadPart;
    return true;
}

DriveType GetDriveType(const std::string& rootPath) {
    // A zero letter means no drive letter could be read from rootPath.
    const char letter = DriveLetterOf(rootPath);
    if (letter == 0)
        return DriveType::Unknown;
    // The system is asked for a root built from the letter alone, so anything after the letter in
    // rootPath is ignored.
    if (!win32::DriveTableInstalled()) {
        const char root[] = {letter, ':', '\\', '\0'};
        return win32::TypeOfDrive(::GetDriveTypeA(root));
    }
    const auto drive = FindDrive(letter);
    // A letter missing from the table reads as NoRootDir.
    return drive ? drive->type : DriveType::NoRootDir;
}

bool GetVolumeInformation(const std::string& rootPath, VolumeInformation& info) {
    info = {};
    const char letter = DriveLetterOf(rootPath);
    if (letter == 0)
        return false;
    if (win32::DriveTableInstalled()) { // its folder must be there; the table has the rest
        const auto drive = FindDrive(letter);
        if (!drive)
            return false;
        // Even with a table, the drive's root must exist as a real directory before the table's
        // facts are reported.
        const DWORD attributes = ::GetFileAttributesA(drive->root.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
        info.label = drive->label;
        info.serial = drive->serial;
        info.maxComponentLength = drive->maxComponentLength;
        info.flags = drive->flags;
        info.fileSystemName = drive->fileSystem;
        return true;
    }
    char label[MAX_PATH] = {};
    char fileSystem[MAX_PATH] = {};
    DWORD serial = 0, maxComponent = 0, flags = 0;
    const std::string root = std::string(1, letter) + ":\\";
    if (!::GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &maxComponent, &flags,
                                 fileSystem, sizeof fileSystem))
        return false;
    info.label = label;
    info.serial = serial;
    info.maxComponentLength = maxComponent;
    info.flags = flags;
    info.fileSystemName = fileSystem;
    return true;
}

} // namespace sweepora
