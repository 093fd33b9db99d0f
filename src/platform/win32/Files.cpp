/*
 * Implements the program's file operations on Windows. Each path in drive-letter form is first
 * mapped to a native path through the drive table (NativeOrEmpty), handed to the ANSI system
 * calls, and mapped back with ToWindowsPath where a path is returned. Failures are reported
 * through the thread's last error, often set by FailWith. A process-wide FileIoHook can fail
 * reads, writes, flushes, removes and renames with its own code. FolderHandle holds every folder
 * level from the drive root down. Operations by name (CreateNew, MoveInto, CopyLinkInto,
 * RemoveFrom, DeleteFileIn) then join its path_ with a plain name. ReplaceFileContents writes a
 * temporary sibling file and renames it over the target.
 */
#include "platform/Files.h"

#include "platform/DriveMap.h"
#include "platform/Slices.h"
#include "platform/Text.h"
#include "platform/win32/Win32.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace sweepora {
namespace {

// When this is not empty, GetModuleFileName returns it instead of asking the system; only
// OverrideModuleFileName sets it.
std::string moduleOverride;
// Loaded once by each operation. Null means there is no hook; a nonzero code from the hook fails
// the operation with that code as the last error.
std::atomic<FileIoHook*> ioHook{nullptr};

// Returns false so that a caller can set the error and fail in one statement.
bool FailWith(DWORD code) {
    ::SetLastError(code);
    return false;
}

HANDLE AsHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

// GetFullPathNameA of a native path, growing the buffer as it asks; empty on failure.
std::string SystemFullPath(const std::string& native) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        // When the buffer is too small, the call returns the size it needs including the
        // terminator. For example, a 300-character result first returns 301, the buffer grows to
        // 302, and the second call returns 300.
        const DWORD n = ::GetFullPathNameA(native.c_str(), static_cast<DWORD>(buffer.size()),
                                           buffer.data(), nullptr);
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(n + 1);
    }
}

// Opens a folder level without following a reparse point, for holding (no delete sharing: it
// cannot be renamed, removed or replaced meanwhile). INVALID_HANDLE_VALUE, with the last error
// set, when it is missing, a link (ERROR_STOPPED_ON_SYMLINK) or no folder (ERROR_DIRECTORY).
HANDLE OpenFolderLevel(const std::string& native) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileA open a folder at all; only attributes
    // are read through this handle.
    const HANDLE h = ::CreateFileA(
        native.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return h;
    BY_HANDLE_FILE_INFORMATION info;
    DWORD refusal = 0;
    // The order is: information unreadable, then any reparse point (reported as a link), then an
    // entry that is no folder.
    if (!::GetFileInformationByHandle(h, &info))
        refusal = ::GetLastError();
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        refusal = win32::StoppedOnLink;
    else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        refusal = ERROR_DIRECTORY;
    if (refusal != 0) {
        ::CloseHandle(h);
        ::SetLastError(refusal);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

// A name for one entry of a folder: not empty, no separator, not "." or "..".
bool IsPlainName(const std::string& name) {
    // A ':' is refused as well, so that the name cannot carry a drive or a stream suffix.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/:") == std::string::npos;
}

// The path the system gives for an open handle, as a native path without "\\?\"; empty on
// failure.
std::string FinalPath(HANDLE h) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        // The system answers "\\?\C:\a" or "\\?\UNC\srv\share\a"; these become "C:\a" and
        // "\\srv\share\a".
        const DWORD n =
            ::GetFinalPathNameByHandleA(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            std::string path(buffer.data(), n);
            if (path.rfind("\\\\?\\UNC\\", 0) == 0)
                path = "\\\\" + path.substr(8);
            else if (path.rfind("\\\\?\\", 0) == 0)
                path.erase(0, 4);
            return path;
        }
        buffer.resize(n + 1);
    }
}

// The reparse data of a link, read without following it; false when it is none.
bool ReadReparseData(const std::string& native, std::vector<char>& data, bool& isFolder) {
    const HANDLE h = ::CreateFileA(
        native.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    // The call succeeds only for a reparse point; an ordinary entry makes it false.
    bool ok = ::GetFileInformationByHandle(h, &info) &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (ok) {
        isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        data.resize(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
        DWORD got = 0;
        // Four bytes are the least needed to read the tag, which is the first DWORD of the reparse
        // data.
        ok = ::DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                               static_cast<DWORD>(data.size()), &got, nullptr) != 0 &&
             got >= 4;
        if (ok) {
            data.resize(got);
            DWORD tag;
            std::memcpy(&tag, data.data(), sizeof tag);
            // Only link tags count; reparse data of any other kind makes the call fail.
            ok = win32::IsLinkTag(tag);
        }
    } else if (::GetLastError() == ERROR_SUCCESS) {
        ::SetLastError(ERROR_NOT_A_REPARSE_POINT);
    }
    // Taken before CloseHandle, which may change the last error.
    const DWORD code = ::GetLastError();
    ::CloseHandle(h);
    if (!ok)
        ::SetLastError(code == ERROR_SUCCESS ? ERROR_NOT_A_REPARSE_POINT : code);
    return ok;
}

// Writes all of data to h through the I/O hook; false (last error set) on failure.
bool WriteAll(HANDLE h, const char* data, std::size_t count) {
    // The hook is asked once, before any byte is written, so a failure from it leaves the file
    // untouched.
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeWrite(count))
            return FailWith(static_cast<DWORD>(code));
    std::size_t done = 0;
    while (done < count) {
        // At most 1 GiB per call, so the count fits in a DWORD; for example, 3 GiB takes three
        // WriteFile calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(h, data + done, chunk, &put, nullptr))
            return false;
        // A successful write of zero bytes would loop forever, so it fails instead.
        if (put == 0)
            return FailWith(ERROR_WRITE_FAULT);
        done += put;
    }
    return true;
}

// FlushFileBuffers through the I/O hook.
bool FlushToDisk(HANDLE h) {
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeFlush())
            return FailWith(static_cast<DWORD>(code));
    return ::FlushFileBuffers(h) != 0;
}

// The process user's SID in its string form ("S-1-5-21-..."); empty on failure.
std::string CurrentUserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    // The buffer starts at 256 bytes. On ERROR_INSUFFICIENT_BUFFER, size holds the needed length
    // and the call is retried once.
    std::vector<char> buffer(256);
    DWORD size = 0;
    bool ok = ::GetTokenInformation(token, TokenUser, buffer.data(),
                                    static_cast<DWORD>(buffer.size()), &size) != 0;
    if (!ok && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(size);
        ok = ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != 0;
    }
    ::CloseHandle(token);
    if (!ok)
        return {};
    char* text = nullptr;
    // The string form is allocated by the system and freed with LocalFree after it is copied.
    if (!::ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
        return {};
    std::string out = text;
    ::LocalFree(text);
    return out;
}

// Gives `to` the access rules (DACL) of `from`, and its owner where we may.
bool CopySecurity(HANDLE from, HANDLE to) {
    PACL dacl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    // sd owns the memory behind dacl and owner, so it is freed only after both SetSecurityInfo
    // calls have used them.
    if (::GetSecurityInfo(from, SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          &dacl, nullptr, &sd) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(sd, &control, &revision);
    // A protected list stays protected on `to`. Otherwise it is set unprotected, so `to` also
    // takes the entries inherited from its own folder.
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    // Only this result decides the return value; the owner call's result is ignored.
    const DWORD result =
        ::SetSecurityInfo(to, SE_FILE_OBJECT, which, nullptr, nullptr, dacl, nullptr);
    // The owner is kept only where the system lets us give the file away.
    ::SetSecurityInfo(to, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr,
                      nullptr);
    ::LocalFree(sd);
    if (result != ERROR_SUCCESS)
        return FailWith(result);
    return true;
}

} // namespace

int LastError() {
    return static_cast<int>(::GetLastError());
}

void SetLastError(int code) {
    ::SetLastError(static_cast<DWORD>(code));
}

// The system's text for a code, without its trailing CR/LF; empty when the system has no text for
// the code.
std::string SysErrorMessage(int code) {
    char* text = nullptr;
    const DWORD n = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string out = n && text ? std::string(text, n) : std::string();
    if (text)
        ::LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Groups every code that means "no such entry". Callers such as GetFileKind and
// ReplaceFileContents use it to tell a missing entry from an unreadable one.
bool IsNotFoundError(int code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: // a file where the path needs a folder
        return true;
    default:
        return false;
    }
}

bool IsAlreadyExistsError(int code) {
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
}

bool IsCrossVolumeError(int code) {
    return code == ERROR_NOT_SAME_DEVICE;
}

FileKind GetFileKind(const std::string& path) {
    // A path on no mapped drive counts as missing.
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return FileKind::Missing;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsNotFoundError(LastError()) ? FileKind::Missing : FileKind::Unknown;
    // Checked before the folder bit, so a link to a folder is Link.
    if (win32::IsLink(native, attributes))
        return FileKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return FileKind::Special;
    return FileKind::RegularFile;
}

FileStamp GetFileStamp(const std::string& path) {
    FileStamp stamp;
    // For Missing or Unknown, only kind is filled in.
    stamp.kind = GetFileKind(path);
    if (stamp.kind == FileKind::Missing || stamp.kind == FileKind::Unknown)
        return stamp;
    // A link's own entry: GetFileAttributesExA does not follow a reparse point.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(win32::NativeOrEmpty(path).c_str(), GetFileExInfoStandard, &data)) {
        // The entry changed or vanished after GetFileKind looked at it.
        stamp.kind = FileKind::Unknown;
        return stamp;
    }
    stamp.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // The size is built from two 32-bit halves; for example, high 1 and low 5 give 4294967301.
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.modified = win32::FromFiletime(data.ftLastWriteTime);
    return stamp;
}

std::vector<FileStamp> GetFileStamps(const std::vector<std::string>& paths) {
    constexpr std::size_t StampsPerThread = 1024; // fewer: starting a thread costs more
    std::vector<FileStamp> stamps(paths.size());
    // stamps is sized up front, and each call fills only its own range [begin, end), so the slices
    // write to distinct elements.
    ForSlices(paths.size(), StampsPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            stamps[i] = GetFileStamp(paths[i]);
    });
    return stamps;
}

std::optional<std::string> ResolveLinks(const std::string& path) {
    // The path is expanded first, so a relative path resolves against the current folder.
    const std::string native = win32::NativeOrEmpty(GetFullPathName(path));
    if (native.empty())
        return std::nullopt;
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT: the system follows every link on the way.
    const HANDLE h = ::CreateFileA(native.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::string real = FinalPath(h);
    const DWORD code = ::GetLastError();
    ::CloseHandle(h);
    if (real.empty()) {
        FailWith(code);
        return std::nullopt;
    }
    // A target that lies outside every installed drive has no drive-letter form and fails with
    // ERROR_PATH_NOT_FOUND.
    auto windows = ToWindowsPath(real);
    if (!windows) {
        FailWith(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    // A trailing "\" is dropped except on a root: "C:\a\" becomes "C:\a", while "C:\" stays.
    if (windows->size() > 3 && windows->back() == '\\')
        windows->pop_back();
    return windows;
}

std::string FolderKey(const std::string& path) {
    std::string key = path;
    // "c:\Data\" becomes "c:\Data" here and "C:\DATA" at the end.
    if (key.size() > 3 && key.back() == '\\')
        key.pop_back();
    // Names compare without regard to case, by the system's own table of upper-case letters.
    const int wide =
        ::MultiByteToWideChar(CP_UTF8, 0, key.data(), static_cast<int>(key.size()), nullptr, 0);
    // When the conversion fails (an empty key does), the key is upper-cased in ASCII only.
    if (wide <= 0) {
        for (char& c : key)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return key;
    }
    std::wstring text(static_cast<size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, key.data(), static_cast<int>(key.size()), text.data(), wide);
    ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    const int back =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(back), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), back, nullptr, nullptr);
    return out;
}

std::uint32_t GetFileAttributes(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return InvalidFileAttributes;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return InvalidFileAttributes;
    // AttributesOf keeps six bits and clears the folder bit for a link, so a link to a folder does
    // not read as a folder.
    return win32::AttributesOf(attributes, win32::IsLink(native, attributes));
}

bool SetFileAttributes(const std::string& path, std::uint32_t attributes) {
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return false;
    const DWORD now = ::GetFileAttributesA(native.c_str());
    if (now == INVALID_FILE_ATTRIBUTES)
        return false;
    // Only the read-only bit changes; every other bit the file has stays.
    const DWORD wanted =
        (now & ~DWORD{FILE_ATTRIBUTE_READONLY}) | (attributes & FILE_ATTRIBUTE_READONLY);
    // Unchanged attributes need no system call.
    if (wanted == now)
        return true;
    return ::SetFileAttributesA(native.c_str(), wanted) != 0;
}

std::string GetCurrentDirectory() {
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // When the buffer is too small, n is the needed size with the terminator, so one retry with n
    // + 1 is enough unless the folder changes meanwhile.
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (n == 0 || n >= buffer.size())
        return "C:\\";
    auto windows = ToWindowsPath(std::string(buffer.data(), n));
    // A current folder outside the installed drives also falls back to "C:\".
    return windows ? *windows : "C:\\";
}

std::string GetFullPathName(const std::string& path) {
    // A trailing "\" is remembered because ToWindowsPath tidies it away, and it is added back on
    // the way out.
    const bool trailing = !path.empty() && path.back() == '\\';
    // Only the second character is tested, so "C:foo" counts too. ToNativePath refuses it, and it
    // then takes the text-only route.
    const bool absolute = path.size() >= 2 && path[1] == ':';
    // A relative path expands against the process's current folder, which is native; a path on a
    // drive goes to its native form first. Either way the system does the expansion.
    std::string native;
    if (absolute) {
        if (auto mapped = ToNativePath(path))
            native = *mapped;
    } else if (path.empty() || path[0] != '\\') {
        std::string relative = path;
        std::string cwd = GetCurrentDirectory();
        // For example, "docs\a.txt" with current folder "D:\work" becomes "D:\work\docs\a.txt"
        // before mapping. The cwd is never empty, because GetCurrentDirectory falls back to "C:\".
        if (auto mapped = ToNativePath(cwd + (cwd.back() == '\\' ? "" : "\\") + relative))
            native = *mapped;
    }
    if (!native.empty()) {
        const std::string full = SystemFullPath(native);
        if (auto windows = full.empty() ? std::nullopt : ToWindowsPath(full)) {
            std::string out = *windows;
            if (trailing && out.back() != '\\')
                out += '\\';
            return out;
        }
    }
    // On no drive the system knows: by text alone.
    return ExpandPathText(path, [] { return GetCurrentDirectory(); });
}

void OverrideModuleFileName(std::string path) {
    moduleOverride = std::move(path);
}

// The result is mapped back to drive-letter form; a module outside the installed drives gives an
// empty string.
std::string GetModuleFileName() {
    if (!moduleOverride.empty())
        return moduleOverride;
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // n equal to the buffer size means the name was cut off, so the buffer doubles, up to a
        // limit of 32768.
        if (n < buffer.size()) {
            auto windows = ToWindowsPath(std::string(buffer.data(), n));
            return windows ? *windows : std::string();
        }
        if (buffer.size() > 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool MoveFile(const std::string& from, const std::string& to) {
    const std::string src = win32::NativeOrEmpty(from);
    const std::string dst = win32::NativeOrEmpty(to);
    if (src.empty() || dst.empty())
        return false;
    // MoveFileA without flags fails when the destination name is taken.
    return ::MoveFileA(src.c_str(), dst.c_str()) != 0;
}

namespace {

// The remove hook; false (last error set) when it fails the call.
bool RemoveAllowed() {
    // Shared by DeleteNative and RemoveFrom, so the hook sees every removal before any attribute
    // is read.
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeRemove())
            return FailWith(static_cast<DWORD>(code));
    return true;
}

bool DeleteNative(const std::string& native) {
    if (!RemoveAllowed())
        return false;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // A link to a folder is a folder entry to the system: it goes with RemoveDirectoryA, which
    // removes the link only.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && win32::IsLink(native, attributes))
        return ::RemoveDirectoryA(native.c_str()) != 0;
    return ::DeleteFileA(native.c_str()) != 0;
}

} // namespace

bool DeleteFile(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    return !native.empty() && DeleteNative(native);
}

// The caller's stamp decides: only a regular file or a link may go. A read-only one is refused
// here rather than having its bit cleared as RemoveFrom does.
bool DeleteFileIn(const FolderHandle& folder, const std::string& name, const FileStamp& known) {
    if (folder.handle_ == -1 || !IsPlainName(name) ||
        (known.kind != FileKind::RegularFile && known.kind != FileKind::Link))
        return FailWith(ERROR_INVALID_PARAMETER);
    if (known.readOnly)
        return FailWith(ERROR_ACCESS_DENIED);
    return DeleteNative(folder.path_ + name);
}

bool CreateDirectory(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    return !native.empty() && ::CreateDirectoryA(native.c_str(), nullptr) != 0;
}

bool ReplaceFileContents(const std::string& path, std::string_view data) {
    // The path is expanded and mapped, so every later step, including the temporary file's name,
    // works on the native form.
    std::string target = win32::NativeOrEmpty(GetFullPathName(path));
    if (target.empty())
        return false;
    DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && win32::IsLink(target, attributes)) {
        // Replace what the link points to, so that the link stays.
        const HANDLE h = ::CreateFileA(target.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            const std::string real = FinalPath(h);
            ::CloseHandle(h);
            if (!real.empty())
                target = real;
        }
        attributes = ::GetFileAttributesA(target.c_str());
    }
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return FailWith(ERROR_ACCESS_DENIED); // as CreateFileA says for a folder
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return FailWith(ERROR_ACCESS_DENIED);
    } else if (!IsNotFoundError(LastError()) || LastError() == ERROR_PATH_NOT_FOUND) {
        return false; // unreadable, or its folder is missing
    }

    // Shared by every call in the process; with the process id, it gives each attempt its own
    // name, such as ".report.txt.4120-7.tmp" beside "report.txt".
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.find_last_of('\\');
    const std::string folder = target.substr(0, slash + 1);
    const std::string name = target.substr(slash + 1);
    std::string temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = folder + "." + name + "." + std::to_string(::GetCurrentProcessId()) + "-" +
               std::to_string(counter++) + ".tmp";
        // CREATE_NEW with no sharing fails on a taken name, and the loop then tries the next
        // counter value. WRITE_DAC lets CopySecurity set the access list, and DELETE allows the
        // later rename.
        h = ::CreateFileA(temp.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC | DELETE, 0,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Any error other than "exists" stops at once. "Exists" stops after 101 attempts (attempt
        // 0 to 100).
        if (h == INVALID_HANDLE_VALUE && (!IsAlreadyExistsError(LastError()) || attempt == 100))
            return false;
    }
    if (exists) {
        // Keep the old file's access rules and its hidden, system and archive bits; neither is
        // worth failing for.
        const HANDLE old = ::CreateFileA(target.c_str(), READ_CONTROL,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
        if (old != INVALID_HANDLE_VALUE) {
            CopySecurity(old, h);
            ::CloseHandle(old);
        }
        FILE_BASIC_INFO basic{};
        if (::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)) {
            // Read-only is not copied, because a read-only target was already refused.
            basic.FileAttributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                 FILE_ATTRIBUTE_ARCHIVE);
            // Zero in FILE_BASIC_INFO leaves the attributes unchanged, so NORMAL is given
            // explicitly.
            if (basic.FileAttributes == 0)
                basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            ::SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic);
        }
    }
    // code keeps the first failure; the handle is closed either way.
    DWORD code = 0;
    if (!WriteAll(h, data.data(), data.size()) || !FlushToDisk(h))
        code = ::GetLastError();
    if (!::CloseHandle(h) && code == 0)
        code = ::GetLastError();
    // The hook may still stop the rename after the data is on disk.
    if (code == 0)
        if (FileIoHook* hook = ioHook.load())
            code = static_cast<DWORD>(hook->BeforeRename());
    // MOVEFILE_REPLACE_EXISTING swaps the new file in over the old in one step, and
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
    if (code == 0 && !::MoveFileExA(temp.c_str(), target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        code = ::GetLastError();
    // On any failure, the temporary file is removed and the target is left as it was.
    if (code != 0) {
        ::DeleteFileA(temp.c_str());
        return FailWith(code);
    }
    return true;
}

FolderHandle::FolderHandle() = default;

FolderHandle::~FolderHandle() {
    Close();
}

// Closes the folder's own handle and every level above it, and clears the path; calling it again
// does nothing.
void FolderHandle::Close() {
    if (handle_ != -1)
        ::CloseHandle(AsHandle(handle_));
    handle_ = -1;
    for (const std::intptr_t level : above_)
        ::CloseHandle(AsHandle(level));
    above_.clear();
    path_.clear();
}

// Holds every folder level from the drive root down to the folder, so none of them can be renamed,
// removed or replaced by a link while the handle is open.
bool FolderHandle::Open(const std::string& path) {
    Close();
    const std::string native = win32::NativeOrEmpty(GetFullPathName(path));
    // A native form that is no drive path (UNC, for example) fails with ERROR_PATH_NOT_FOUND. An
    // empty one already carries NativeOrEmpty's error.
    if (native.size() < 3 || native[1] != ':' || native[2] != '\\')
        return native.empty() ? false : FailWith(ERROR_PATH_NOT_FOUND);
    std::vector<std::intptr_t> levels;
    // The error is captured before the held levels are closed, because closing may change it.
    auto giveUp = [&levels] {
        const DWORD code = ::GetLastError();
        for (const std::intptr_t level : levels)
            ::CloseHandle(AsHandle(level));
        return FailWith(code);
    };
    // From the drive's root down, each level checked and held before the next is opened.
    size_t end = 2;
    for (;;) {
        const std::string prefix = native.substr(0, end + 1); // "C:\", "C:\a\", ...
        const HANDLE h = OpenFolderLevel(prefix);
        if (h == INVALID_HANDLE_VALUE)
            return giveUp();
        levels.push_back(reinterpret_cast<std::intptr_t>(h));
        if (end + 1 >= native.size())
            break;
        size_t next = native.find('\\', end + 1);
        if (next == std::string::npos)
            next = native.size();
        // Two "\" in a row would give an empty name between them.
        if (next == end + 1) { // "\\" inside: no name
            ::SetLastError(ERROR_BAD_PATHNAME);
            return giveUp();
        }
        end = next;
    }
    // The deepest level becomes handle_, and the others are kept in above_ in root-first order.
    handle_ = levels.back();
    levels.pop_back();
    above_ = std::move(levels);
    path_ = native;
    if (path_.back() != '\\')
        path_ += '\\';
    return true;
}

// Duplicates every handle of other, so both objects hold the same chain of levels and close their
// own copies independently.
bool FolderHandle::OpenSame(const FolderHandle& other) {
    Close();
    if (other.handle_ == -1)
        return FailWith(ERROR_INVALID_HANDLE);
    const HANDLE process = ::GetCurrentProcess();
    auto duplicate = [&](std::intptr_t from, std::intptr_t& to) {
        HANDLE copy = nullptr;
        if (!::DuplicateHandle(process, AsHandle(from), process, &copy, 0, FALSE,
                               DUPLICATE_SAME_ACCESS))
            return false;
        to = reinterpret_cast<std::intptr_t>(copy);
        return true;
    };
    for (const std::intptr_t level : other.above_) {
        std::intptr_t copy = -1;
        if (!duplicate(level, copy)) {
            const DWORD code = ::GetLastError();
            Close();
            return FailWith(code);
        }
        above_.push_back(copy);
    }
    if (!duplicate(other.handle_, handle_)) {
        const DWORD code = ::GetLastError();
        handle_ = -1;
        Close();
        return FailWith(code);
    }
    path_ = other.path_;
    return true;
}

// The child gets its own handle plus duplicates of this folder's whole chain, so it stays held
// even after this object is closed.
bool FolderHandle::OpenChild(const std::string& name, bool create, FolderHandle& child) const {
    child.Close();
    if (handle_ == -1 || !IsPlainName(name))
        return FailWith(ERROR_INVALID_PARAMETER);
    const std::string native = path_ + name;
    // A name taken by a file passes this step but then fails in OpenFolderLevel with
    // ERROR_DIRECTORY; a link there fails with the stopped-on-link code.
    if (create && !::CreateDirectoryA(native.c_str(), nullptr) &&
        !IsAlreadyExistsError(LastError()))
        return false;
    const HANDLE h = OpenFolderLevel(native);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    std::vector<std::intptr_t> levels;
    const HANDLE self = ::GetCurrentProcess();
    std::vector<std::intptr_t> mine = above_;
    mine.push_back(handle_);
    for (const std::intptr_t level : mine) {
        HANDLE copy = nullptr;
        if (!::DuplicateHandle(self, AsHandle(level), self, &copy, 0, FALSE,
                               DUPLICATE_SAME_ACCESS)) {
            const DWORD code = ::GetLastError();
            for (const std::intptr_t held : levels)
                ::CloseHandle(AsHandle(held));
            ::CloseHandle(h);
            return FailWith(code);
        }
        levels.push_back(reinterpret_cast<std::intptr_t>(copy));
    }
    child.handle_ = reinterpret_cast<std::intptr_t>(h);
    child.above_ = std::move(levels);
    child.path_ = native + "\\";
    return true;
}

// The source is a drive-letter path, and the destination is a plain name in the held folder.
bool MoveInto(const std::string& from, const FolderHandle& folder, const std::string& name) {
    const std::string src = win32::NativeOrEmpty(from);
    if (src.empty())
        return false;
    if (folder.handle_ == -1 || !IsPlainName(name))
        return FailWith(ERROR_INVALID_PARAMETER);
    // No MOVEFILE_REPLACE_EXISTING: a taken name fails (ERROR_ALREADY_EXISTS), and no
    // MOVEFILE_COPY_ALLOWED: another volume fails (ERROR_NOT_SAME_DEVICE). A rename moves a link
    // as the link.
    return ::MoveFileExA(src.c_str(), (folder.path_ + name).c_str(), 0) != 0;
}

bool CopyLinkInto(const std::string& from, const FolderHandle& folder, const std::string& name) {
    const std::string src = win32::NativeOrEmpty(from);
    if (src.empty())
        return false;
    if (folder.handle_ == -1 || !IsPlainName(name))
        return FailWith(ERROR_INVALID_PARAMETER);
    std::vector<char> data;
    bool isFolder = false;
    // Whatever made the read fail, a source that is no link is reported as
    // ERROR_INVALID_PARAMETER.
    if (!ReadReparseData(src, data, isFolder))
        return FailWith(ERROR_INVALID_PARAMETER);
    // The new entry is made exclusively (never replacing, never through a link), then given the
    // very reparse data of the source: its target text unchanged, a junction stays a junction.
    const std::string dst = folder.path_ + name;
    HANDLE h;
    if (isFolder) {
        // A folder link needs an empty folder to hold its reparse data; CreateDirectoryA fails if
        // the name is taken.
        if (!::CreateDirectoryA(dst.c_str(), nullptr))
            return false;
        h = ::CreateFileA(dst.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            ::RemoveDirectoryA(dst.c_str());
            return FailWith(code);
        }
    } else {
        h = ::CreateFileA(dst.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
    }
    DWORD got = 0;
    // Written through before the source may go: a user cannot flush the whole volume later.
    if (!::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                           nullptr, 0, &got, nullptr) ||
        !FlushToDisk(h)) {
        const DWORD code = ::GetLastError();
        // Marked delete-on-close through the handle so that the half-made entry goes when it is
        // closed. If that marking fails, it is removed by name.
        FILE_DISPOSITION_INFO gone{TRUE};
        const bool removed =
            ::SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone) != 0;
        ::CloseHandle(h);
        if (!removed)
            isFolder ? ::RemoveDirectoryA(dst.c_str()) : ::DeleteFileA(dst.c_str());
        return FailWith(code);
    }
    ::CloseHandle(h);
    return true;
}

// Removes a file or a link, never a real folder. A read-only file is deleted after its bit is
// cleared, and the bit comes back if the deletion fails.
bool RemoveFrom(const FolderHandle& folder, const std::string& name) {
    if (folder.handle_ == -1 || !IsPlainName(name))
        return FailWith(ERROR_INVALID_PARAMETER);
    if (!RemoveAllowed())
        return false;
    const std::string native = folder.path_ + name;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (!win32::IsLink(native, attributes))
            return FailWith(ERROR_ACCESS_DENIED);       // never a folder
        return ::RemoveDirectoryA(native.c_str()) != 0; // the link only
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) // as unlink would: the folder decides, not the file
        ::SetFileAttributesA(native.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (::DeleteFileA(native.c_str()))
        return true;
    const DWORD code = ::GetLastError();
    // The file stays exactly as it was found when it could not be deleted.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesA(native.c_str(), attributes);
    return FailWith(code);
}

FileSystemFlush::FileSystemFlush() = default;
FileSystemFlush::~FileSystemFlush() = default;

bool FileSystemFlush::CoversFiles() {
    return false; // each copy is flushed by its writer (see Files.h)
}

// Checks only that the folder is open; nothing is held or flushed for it here.
bool FileSystemFlush::Add(const FolderHandle& folder) {
    return folder.handle_ != -1 || FailWith(ERROR_INVALID_HANDLE);
}

// Clears held_ and reports success without any system call.
bool FileSystemFlush::Flush() {
    held_.clear();
    return true;
}

FileHandle::FileHandle() = default;

FileHandle::~FileHandle() {
    Close();
}

// The pointer is only stored; nothing here deletes it. Operations that start later see the new
// hook.
void SetFileIoHook(FileIoHook* hook) {
    ioHook.store(hook);
}

// Clears reading_ only; the handle stays open.
void FileHandle::Release() {
    reading_ = false;
}

// Follows links, and shares with readers only.
bool FileHandle::OpenRead(const std::string& path) {
    Close();
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return false;
    // Others may read meanwhile, nobody may write.
    const HANDLE h = ::CreateFileA(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    handle_ = reinterpret_cast<std::intptr_t>(h);
    reading_ = true;
    return true;
}

// OPEN_EXISTING never creates. The entry itself is opened, and a folder or any reparse point is
// refused. Writes then continue from the end as it was at opening.
bool FileHandle::OpenAppend(const std::string& path) {
    Close();
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return false;
    const HANDLE h =
        ::CreateFileA(native.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !::SetFilePointerEx(h, LARGE_INTEGER{}, nullptr, FILE_END)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(h);
        // A refusal for the attributes leaves no error set, so ERROR_ACCESS_DENIED is given
        // instead.
        return FailWith(code != 0 ? code : ERROR_ACCESS_DENIED);
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool FileHandle::OpenRegularFile(const std::string& path) {
    Close();
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return false;
    // The entry itself is opened (FILE_FLAG_OPEN_REPARSE_POINT), so a link is seen, not followed.
    HANDLE h = ::CreateFileA(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false; // a folder: access denied
    FILE_ATTRIBUTE_TAG_INFO tag{};
    DWORD refusal = 0;
    // The order is: tag unreadable, then folder, then link, then anything that is no disk file.
    if (!::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag))
        refusal = ::GetLastError();
    else if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        refusal = ERROR_ACCESS_DENIED;
    else if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
             win32::IsLinkTag(tag.ReparseTag))
        refusal = win32::StoppedOnLink;
    else if (::GetFileType(h) != FILE_TYPE_DISK)
        refusal = ERROR_INVALID_PARAMETER; // a device
    if (refusal != 0) {
        ::CloseHandle(h);
        return FailWith(refusal);
    }
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // Another kind of reparse point (a cloud or deduplicated file) is a regular file whose
        // data the system supplies when it is opened the ordinary way.
        ::CloseHandle(h);
        h = ::CreateFileA(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    reading_ = true;
    return true;
}

// Creates a new file by plain name in the held folder. At first its access list has one
// full-access entry for the current user. WRITE_DAC and WRITE_OWNER let CopyAttributesFrom set its
// security later, and DELETE lets Discard remove it through the handle.
bool FileHandle::CreateNew(const FolderHandle& folder, const std::string& name) {
    Close();
    if (folder.handle_ == -1 || !IsPlainName(name))
        return FailWith(ERROR_INVALID_PARAMETER);
    // At first only its owner may use it: a protected access list with one entry for the user.
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    const std::string user = CurrentUserSid();
    if (user.empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorA(
                            ("D:P(A;;FA;;;" + user + ")").c_str(), SDDL_REVISION_1,
                            &security.lpSecurityDescriptor, nullptr))
        return false;
    // CREATE_NEW fails on any existing entry of that name, a link included: nothing is followed.
    const std::string native = folder.path_ + name;
    const HANDLE h = ::CreateFileA(
        native.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC | WRITE_OWNER | DELETE, 0,
        &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // Read before LocalFree, which may change the last error.
    const DWORD code = ::GetLastError();
    ::LocalFree(security.lpSecurityDescriptor);
    if (h == INVALID_HANDLE_VALUE)
        return FailWith(code);
    handle_ = reinterpret_cast<std::intptr_t>(h);
    // Remembered so that Discard can remove the file; Close clears it.
    newName_ = native;
    return true;
}

// The security must copy, or the call fails. Times and attribute bits are copied on a best-effort
// basis.
bool FileHandle::CopyAttributesFrom(const FileHandle& source) {
    if (!IsOpen() || !source.IsOpen())
        return FailWith(ERROR_INVALID_HANDLE);
    const HANDLE from = AsHandle(source.handle_);
    const HANDLE to = AsHandle(handle_);
    if (!CopySecurity(from, to))
        return false;
    // Times and the read-only, hidden, system and archive bits; kept where the system lets us.
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(from, FileBasicInfo, &basic, sizeof basic)) {
        basic.ChangeTime.QuadPart = 0; // the system's own
        basic.FileAttributes &= FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
        // Zero would leave the attributes unchanged, so NORMAL clears them explicitly.
        if (basic.FileAttributes == 0)
            basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        ::SetFileInformationByHandle(to, FileBasicInfo, &basic, sizeof basic);
    }
    return true;
}

// Acts only on a file made by CreateNew (newName_ set). The file is removed through its open
// handle when possible. Otherwise it is closed, its read-only bit is cleared, and it is deleted by
// name.
void FileHandle::Discard() {
    const std::string name = newName_;
    newName_.clear();
    if (IsOpen() && !name.empty()) {
        FILE_DISPOSITION_INFO gone{TRUE};
        if (::SetFileInformationByHandle(AsHandle(handle_), FileDispositionInfo, &gone,
                                         sizeof gone)) {
            Close();
            return;
        }
    }
    Close();
    if (!name.empty()) {
        ::SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(name.c_str());
    }
}

bool FileHandle::Flush() {
    if (!IsOpen())
        return FailWith(ERROR_INVALID_HANDLE);
    return FlushToDisk(AsHandle(handle_));
}

// Creates the file or truncates it, with no sharing.
bool FileHandle::Create(const std::string& path) {
    Close();
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return false;
    // A read-only file is never replaced. The system refuses it too, except where it maps the
    // attribute onto permissions that its caller may ignore (Wine run by root).
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return FailWith(ERROR_ACCESS_DENIED);
    // No sharing; CREATE_ALWAYS truncates an existing file, but only once it could be opened:
    // one open elsewhere (sharing violation) stays as it is.
    const HANDLE h = ::CreateFileA(native.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

// Reads until count bytes are read or the file ends (a zero-byte read), so the result may be
// short. A failure returns -1 even after some bytes were read.
long long FileHandle::Read(void* buffer, std::size_t count) {
    if (!IsOpen())
        return -1;
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeRead(count))
            return FailWith(static_cast<DWORD>(code)), -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(AsHandle(handle_), out + done, chunk, &got, nullptr))
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return static_cast<long long>(done);
}

// Either every byte is written and count is returned, or -1 is returned.
long long FileHandle::Write(const void* buffer, std::size_t count) {
    if (!IsOpen())
        return -1;
    if (!WriteAll(AsHandle(handle_), static_cast<const char*>(buffer), count))
        return -1;
    return static_cast<long long>(count);
}

// Returns true when nothing was open; otherwise it returns whether CloseHandle succeeded. handle_
// is set to -1 before the close, so the handle is never closed twice.
bool FileHandle::Close() {
    Release();
    newName_.clear();
    if (!IsOpen())
        return true;
    const HANDLE h = AsHandle(handle_);
    handle_ = -1;
    return ::CloseHandle(h) != 0;
}

} // namespace sweepora
