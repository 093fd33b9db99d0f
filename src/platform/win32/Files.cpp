#include "platform/Files.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace sweepora {
namespace {

std::string moduleOverride;
std::atomic<FileIoHook*> ioHook{nullptr};

bool FailWith(DWORD code) {
    ::SetLastError(code);
    return false;
}

HANDLE AsHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

// Resolves "." and ".." in the part after "X:" and joins the rest with "\" (for paths on no
// drive of the table, which the system cannot expand for us).
std::string Normalize(const std::string& drive, const std::string& rest) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out = drive + "\\";
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? "\\" : "") + parts[i];
    if (!parts.empty() && !rest.empty() && rest.back() == '\\')
        out += '\\';
    return out;
}

// GetFullPathNameA of a native path, growing the buffer as it asks; empty on failure.
std::string SystemFullPath(const std::string& native) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD n = ::GetFullPathNameA(native.c_str(), static_cast<DWORD>(buffer.size()),
                                           buffer.data(), nullptr);
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(n + 1);
    }
}

} // namespace

int LastError() {
    return static_cast<int>(::GetLastError());
}

void SetLastError(int code) {
    ::SetLastError(static_cast<DWORD>(code));
}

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

std::uint32_t GetFileAttributes(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
        return InvalidFileAttributes;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return InvalidFileAttributes;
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
    if (wanted == now)
        return true;
    return ::SetFileAttributesA(native.c_str(), wanted) != 0;
}

std::string GetCurrentDirectory() {
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    if (n == 0 || n >= buffer.size())
        return "C:\\";
    auto windows = ToWindowsPath(std::string(buffer.data(), n));
    return windows ? *windows : "C:\\";
}

std::string GetFullPathName(const std::string& path) {
    const bool trailing = !path.empty() && path.back() == '\\';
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
    if (absolute) {
        std::string drive = path.substr(0, 2);
        drive[0] =
            static_cast<char>(drive[0] >= 'a' && drive[0] <= 'z' ? drive[0] - 'a' + 'A' : drive[0]);
        return Normalize(drive, path.substr(2));
    }
    const std::string cwd = GetCurrentDirectory();
    const std::string drive = cwd.substr(0, 2);
    if (!path.empty() && path[0] == '\\')
        return Normalize(drive, path);
    return Normalize(drive, cwd.substr(2) + "\\" + path);
}

void OverrideModuleFileName(std::string path) {
    moduleOverride = std::move(path);
}

std::string GetModuleFileName() {
    if (!moduleOverride.empty())
        return moduleOverride;
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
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
    return ::MoveFileA(src.c_str(), dst.c_str()) != 0;
}

bool DeleteFile(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    if (native.empty())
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

bool CreateDirectory(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
    return !native.empty() && ::CreateDirectoryA(native.c_str(), nullptr) != 0;
}

FileHandle::FileHandle() = default;

FileHandle::~FileHandle() {
    Close();
}

void SetFileIoHook(FileIoHook* hook) {
    ioHook.store(hook);
}

void FileHandle::Release() {
    reading_ = false;
}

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

long long FileHandle::Write(const void* buffer, std::size_t count) {
    if (!IsOpen())
        return -1;
    if (FileIoHook* hook = ioHook.load())
        if (const int code = hook->BeforeWrite(count))
            return FailWith(static_cast<DWORD>(code)), -1;
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(AsHandle(handle_), in + done, chunk, &put, nullptr))
            return -1;
        if (put == 0)
            return FailWith(ERROR_WRITE_FAULT), -1;
        done += put;
    }
    return static_cast<long long>(done);
}

bool FileHandle::Close() {
    Release();
    if (!IsOpen())
        return true;
    const HANDLE h = AsHandle(handle_);
    handle_ = -1;
    return ::CloseHandle(h) != 0;
}

} // namespace sweepora
