/*
 * Builds the per-user folder paths from environment variables or the shell's folder lookup, gives
 * the config folder beside the executable, and tests whether a folder accepts new files.
 * FolderIsWritable checks in order that the folder exists and is a directory, that its volume is
 * not read-only, and that an impersonation copy of the process token passes an access check for
 * FILE_ADD_FILE against the folder's security descriptor. Each refusal leaves a last error that
 * explains it.
 */
#include "platform/UserFolders.h"

#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/win32/Win32.h"

#include <shlobj.h>

#include <vector>

namespace sweepora {
namespace {

// An environment variable that holds an absolute path ("X:\..." or "\\server\..."); "" else.
std::string AbsoluteVariable(const char* name) {
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD n = ::GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A buffer too small makes the call return the size needed, NUL included, so it is retried
    // once at that size.
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = ::GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    // Zero means unset or failed; a value that grew again between the two calls is given up on.
    if (n == 0 || n >= buffer.size())
        return {};
    const std::string value(buffer.data(), n);
    // "C:\Users\me" and "\\server\share" pass; "C:foo" and a relative "Users" give empty.
    const bool drive = value.size() >= 3 && value[1] == ':' && value[2] == '\\';
    const bool unc = value.rfind("\\\\", 0) == 0;
    return drive || unc ? value : std::string();
}

// The user's folder for the variable (set from the profile at log-on; tests point it elsewhere),
// else the shell's own answer for csidl; then rest below it, as a Windows path.
std::string KnownFolder(const char* variable, int csidl, const char* rest) {
    std::string base = AbsoluteVariable(variable);
    if (base.empty()) {
        char buffer[MAX_PATH];
        if (::SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT,
                               buffer) != S_OK)
            return {};
        base = buffer;
    }
    // Trailing backslashes are trimmed down to three characters at most, so "C:\" stays while
    // "C:\Data\\" becomes "C:\Data", and exactly one separator is then put before rest.
    while (base.size() > 3 && base.back() == '\\')
        base.pop_back();
    if (base.back() != '\\')
        base += '\\';
    const auto windows = ToWindowsPath(base + rest);
    return windows ? *windows : std::string();
}

} // namespace

std::string UserConfigFolder() {
    return KnownFolder("APPDATA", CSIDL_APPDATA, "Sweepora");
}

std::string UserHoldingFolder() {
    return KnownFolder("LOCALAPPDATA", CSIDL_LOCAL_APPDATA, "Sweepora\\Holding");
}

std::string UserJournalFolder() {
    return KnownFolder("LOCALAPPDATA", CSIDL_LOCAL_APPDATA, "Sweepora\\Journal");
}

std::string ShippedConfigFolder() {
    const std::string module = GetModuleFileName();
    // The config folder sits beside the executable: a module path "D:\app\x.exe" gives
    // "D:\app\config".
    const size_t cut = module.find_last_of('\\');
    if (cut == std::string::npos)
        return {};
    return module.substr(0, cut) + "\\config";
}

bool FolderIsWritable(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(GetFullPathName(path));
    if (native.empty())
        return false;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::SetLastError(ERROR_DIRECTORY);
        return false;
    }
    // A read-only volume (a CD, a write-protected stick) takes no file, whatever the rights say.
    char volume[MAX_PATH];
    DWORD flags = 0;
    if (::GetVolumePathNameA(native.c_str(), volume, MAX_PATH) &&
        ::GetVolumeInformationA(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_READ_ONLY_VOLUME)) {
        ::SetLastError(ERROR_WRITE_PROTECT);
        return false;
    }
    // The user's rights on the folder: may a file be added to it?
    DWORD size = 0;
    const SECURITY_INFORMATION which =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    ::GetFileSecurityA(native.c_str(), which, nullptr, 0, &size);
    if (size == 0)
        return false;
    std::vector<char> descriptor(size);
    if (!::GetFileSecurityA(native.c_str(), which, descriptor.data(), size, &size))
        return false;
    HANDLE process = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(),
                            TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE, &process))
        return false;
    HANDLE token = nullptr;
    // AccessCheck requires an impersonation token, so the primary token is duplicated at
    // SecurityImpersonation level.
    const bool duplicated = ::DuplicateToken(process, SecurityImpersonation, &token) != 0;
    // Saved before CloseHandle, which may change the last error.
    const DWORD duplicateError = ::GetLastError();
    ::CloseHandle(process);
    if (!duplicated) {
        ::SetLastError(duplicateError);
        return false;
    }
    // Maps generic rights to file rights so the check reads the folder's entries in file terms.
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                            FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    ::MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const bool checked = ::AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges,
                                       &privilegesSize, &granted, &allowed) != 0;
    // Saved for the same reason before closing the token.
    const DWORD checkError = ::GetLastError();
    ::CloseHandle(token);
    if (!checked) {
        ::SetLastError(checkError);
        return false;
    }
    if (!allowed) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

} // namespace sweepora
