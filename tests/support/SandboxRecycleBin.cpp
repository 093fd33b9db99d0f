/*
 * Imitates the Windows recycle bin for tests. A recycled file is moved into the sandboxed bin
 * folder as $R<id>, with a matching $I<id> record that holds the version, size, deletion time and
 * original path. AddRecycledPair plants such a pair directly. SandboxRecycleShell registers itself
 * with win32 for its lifetime and carries out the recycling the program asks for. Records are
 * built byte by byte in little-endian order.
 */
#include "support/SandboxRecycleBin.h"

#include "platform/DriveMap.h"
#include "platform/Text.h"
#include "platform/win32/Win32.h"

#include <filesystem>
#include <random>

namespace sweepora::test {
namespace {

// Emits the low bytes of value, least significant first: Le(0x0102, 2) gives the bytes 0x02, 0x01.
std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// UTF-8 to UTF-16LE units (the path is valid UTF-8: a test's own text).
std::string Utf16Units(const std::string& text, std::size_t& count) {
    std::string out;
    count = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0xFFFD;
        const std::size_t length = DecodeUtf8(text, i, cp);
        // A zero length still steps one byte, so the loop always moves on.
        i += length ? length : 1;
        // Code points above the BMP become a surrogate pair: U+1F600 gives 0xD83D then 0xDE00 and
        // counts as two units.
        if (cp >= 0x10000) {
            out += Le(0xD800 + ((cp - 0x10000) >> 10), 2);
            out += Le(0xDC00 + ((cp - 0x10000) & 0x3FF), 2);
            count += 2;
        } else {
            out += Le(cp, 2);
            ++count;
        }
    }
    return out;
}

// CREATE_NEW makes the call fail if the file already exists, and success also needs CloseHandle to
// succeed.
bool WriteNew(const std::string& native, const std::string& bytes) {
    const HANDLE h = ::CreateFileA(native.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD wrote = 0;
    const bool ok =
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
        wrote == bytes.size();
    return ::CloseHandle(h) && ok;
}

std::string NativeBin(const std::string& bin) {
    const std::string native = ToNativePath(bin).value_or("");
    if (!native.empty())
        std::filesystem::create_directories(std::filesystem::u8path(native));
    return native;
}

} // namespace

std::string RecycleBinRecordBytes(int version, const std::string& path, std::uint64_t size,
                                  FileTime deleted) {
    std::size_t count = 0;
    // The count includes the terminating zero unit added here.
    std::string units = Utf16Units(path, count) + Le(0, 2);
    ++count;
    std::string bytes = Le(static_cast<std::uint64_t>(version), 8) + Le(size, 8) + Le(deleted, 8);
    // Version 1 pads the path field to a fixed 260 units (520 bytes) with no length field; any
    // other version stores the unit count before the path.
    if (version == 1) {
        units.resize(2 * 260, '\0');
        return bytes + units;
    }
    return bytes + Le(count, 4) + units;
}

FileTime SystemNow() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return win32::FromFiletime(now);
}

// Returns the $R path in bin's own form, not its native translation.
std::string AddRecycledPair(const std::string& bin, const std::string& id,
                            const std::string& nativeOriginal, const std::string& content,
                            FileTime deleted, int version) {
    const std::string native = NativeBin(bin);
    WriteNew(native + "\\$R" + id, content);
    WriteNew(native + "\\$I" + id,
             RecycleBinRecordBytes(version, nativeOriginal, content.size(), deleted));
    return bin + "\\$R" + id;
}

SandboxRecycleShell::SandboxRecycleShell() {
    win32::SetRecycleShell(this);
}

SandboxRecycleShell::~SandboxRecycleShell() {
    win32::SetRecycleShell(nullptr);
}

bool SandboxRecycleShell::Recycle(const std::string& nativePath) const {
    // Counts every call, including the ones that fail.
    ++calls;
    const std::optional<std::string> path = ToWindowsPath(nativePath);
    const std::string bin = path ? win32::RecycleBinFor(*path) : std::string();
    if (bin.empty())
        return false;
    const std::string native = NativeBin(bin);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(nativePath.c_str(), GetFileExInfoStandard, &data))
        return false;
    const std::uint64_t size =
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const std::string name = nativePath.substr(nativePath.find_last_of('\\') + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot, as in .profile, counts as no extension, so the id keeps only its six random
    // characters.
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    static std::mt19937 random(std::random_device{}());
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string id;
        for (int i = 0; i < 6; ++i)
            id += letters[random() % 36];
        id += extension;
        // With flags 0, MoveFileExA will not replace an existing $R file. Such a clash retries
        // with a new id, and any other error fails.
        if (!::MoveFileExA(nativePath.c_str(), (native + "\\$R" + id).c_str(), 0)) {
            if (::GetLastError() == ERROR_ALREADY_EXISTS || ::GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return false;
        }
        // Folders are recorded with size 0.
        const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        return WriteNew(native + "\\$I" + id,
                        RecycleBinRecordBytes(2, nativePath, isFolder ? 0 : size, SystemNow()));
    }
    return false;
}

} // namespace sweepora::test
