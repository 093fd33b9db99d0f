#pragma once
// The operating system's own folders: a scan never enters them from a folder above them.
#include <string>
#include <vector>

namespace sweepora {

struct SystemFolderList {
    // Paths of the folders' real places (links resolved), those that exist.
    std::vector<std::string> folders;
    // Subfolders of those that are junk places of their own and stay searchable from above.
    std::vector<std::string> reopened;
};

// Linux: /usr, /etc, /boot, /bin, /sbin, every /lib* folder, /opt, /var/lib, /snap, /proc, /sys,
// /dev and /run, each at its real place (links resolved; a missing one is left out); nothing
// is reopened. Windows: the Windows folder (GetWindowsDirectoryA), Program Files and Program Files
// (x86) (SHGetFolderPathA CSIDL_PROGRAM_FILES and CSIDL_PROGRAM_FILESX86, and %ProgramFiles%,
// %ProgramFiles(x86)% and %ProgramW6432%, as a 32-bit program is shown only the x86 folder),
// those that exist and lie on a drive; the Windows folder's Temp is reopened.
SystemFolderList SystemFolders();

} // namespace sweepora
