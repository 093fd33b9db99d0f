#include "platform/SystemFolders.h"

#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/win32/Win32.h"

#include <shlobj.h>

#include <algorithm>

namespace sweepora {
namespace {

// A folder the shell names for csidl, as a native path; "" when it has none (CSIDL_PROGRAM_FILESX86
// on 32-bit Windows).
std::string ShellFolder(int csidl) {
    char buffer[MAX_PATH];
    if (::SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT,
                           buffer) != S_OK)
        return {};
    return buffer;
}

std::string Variable(const char* name) {
    char buffer[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableA(name, buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

// The real place of an existing native folder as a Windows path; nothing when it does not exist
// or lies on no drive.
std::optional<std::string> RealPlace(const std::string& native) {
    if (native.empty())
        return std::nullopt;
    const auto windows = ToWindowsPath(native);
    if (!windows)
        return std::nullopt;
    return ResolveLinks(*windows);
}

void AddOnce(std::vector<std::string>& list, const std::optional<std::string>& folder) {
    if (!folder)
        return;
    const std::string key = FolderKey(*folder);
    if (std::none_of(list.begin(), list.end(),
                     [&](const std::string& f) { return FolderKey(f) == key; }))
        list.push_back(*folder);
}

} // namespace

SystemFolderList SystemFolders() {
    SystemFolderList list;
    char windows[MAX_PATH];
    const UINT n = ::GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string windowsFolder = n > 0 && n < MAX_PATH ? std::string(windows, n) : "";
    AddOnce(list.folders, RealPlace(windowsFolder));
    // Program Files of both kinds: a 32-bit program is shown the x86 folder under either name,
    // so the 64-bit one comes from ProgramW6432.
    for (const std::string& native :
         {ShellFolder(CSIDL_PROGRAM_FILES), ShellFolder(CSIDL_PROGRAM_FILESX86),
          Variable("ProgramFiles"), Variable("ProgramFiles(x86)"), Variable("ProgramW6432")})
        AddOnce(list.folders, RealPlace(native));
    if (!windowsFolder.empty())
        AddOnce(list.reopened, RealPlace(windowsFolder + "\\Temp"));
    return list;
}

} // namespace sweepora
