#include "platform/win32/RecycleBin.h"

#include "platform/Files.h"
#include "platform/RecycleBinRecord.h"
#include "platform/Text.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <atomic>
#include <sddl.h>

namespace sweepora::win32 {
namespace {

const RecycleShell realShell{};
// Set by SetRecycleShell and read by CurrentRecycleShell; null selects realShell.
std::atomic<const RecycleShell*> installedShell{nullptr};

// Any failed step leaves the result empty. The token handle is closed on every path once it has
// been opened.
std::string SidOfThisProcess() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    std::string text;
    char* sid = nullptr;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ::ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        ::LocalFree(sid);
    }
    ::CloseHandle(token);
    return text;
}

// The whole $I file when it is no larger than a record can be.
bool ReadRecord(const std::string& native, std::string& bytes) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target, and the wide
    // sharing lets the shell keep using or deleting the file meanwhile.
    const HANDLE h = ::CreateFileA(native.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // A larger file is refused before anything is read, so no buffer bigger than a record is ever
    // allocated.
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart >= 0 &&
              static_cast<std::uint64_t>(size.QuadPart) <= MaxRecycleBinRecordSize;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file counts as read without calling ReadFile, and a short read counts as
        // failure.
        ok = bytes.empty() ||
             (::ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
              got == bytes.size());
    }
    ::CloseHandle(h);
    return ok;
}

} // namespace

std::string CurrentUserSid() {
    // Read on the first call only; an empty answer stays empty for the rest of the process.
    static const std::string sid = SidOfThisProcess();
    return sid;
}

std::string RecycleBinFor(const std::string& path) {
    // Only "X:\..." paths qualify: "C:\a\b.tmp" passes, "C:" and "C:a" do not.
    if (path.size() < 3 || path[2] != '\\' || !DriveLetterOf(path.substr(0, 2)))
        return {};
    const std::string sid = CurrentUserSid();
    if (sid.empty())
        return {};
    return std::string(1, DriveLetterOf(path.substr(0, 2))) + ":\\$Recycle.Bin\\" + sid;
}

bool FindRecycled(const std::string& bin, const std::string& nativeOriginal, FileTime since,
                  TrashPass::Destination& where) {
    const std::string native = NativeOrEmpty(bin);
    if (native.empty() || nativeOriginal.empty())
        return false;
    const std::string wanted = FolderKey(nativeOriginal);
    // A record is written when its item is deleted: one written well before since cannot say
    // otherwise, and is not read (the listing's times cost nothing; 2 s for coarse clocks).
    constexpr FileTime slack = 2 * 10000000ull;
    // Slack is 2 s in 100 ns units. With since = 50,000,000 records written from 30,000,000 on are
    // read; with since = 0 (FindInTrash) nothing is skipped.
    const FileTime written = since > slack ? since - slack : 0;
    WIN32_FIND_DATAA entry;
    const HANDLE find = ::FindFirstFileA((native + "\\$I*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    FileTime newest = 0;
    do {
        const std::string name = entry.cFileName;
        // The "$I" prefix is checked again rather than relying on the wildcard alone, and the
        // later of write and creation time is compared.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name.size() < 3 ||
            name.compare(0, 2, "$I") != 0 ||
            std::max(FromFiletime(entry.ftLastWriteTime), FromFiletime(entry.ftCreationTime)) <
                written)
            continue;
        std::string bytes;
        if (!ReadRecord(native + "\\" + name, bytes))
            continue;
        const auto record = ParseRecycleBinRecord(bytes);
        // Once a match exists, a record only wins if strictly newer, so on equal times the first
        // one listed stays.
        if (!record || record->deleted < since || (found && record->deleted <= newest) ||
            FolderKey(record->original) != wanted)
            continue;
        // The item shares the record's name after the prefix: "$I123.txt" pairs with "$R123.txt".
        const std::string item = "$R" + name.substr(2);
        if (::GetFileAttributesA((native + "\\" + item).c_str()) == INVALID_FILE_ATTRIBUTES)
            continue; // a record without its item: nothing to restore
        found = true;
        newest = record->deleted;
        where = {bin + "\\" + item, bin + "\\" + name};
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
    return found;
}

bool RecycleShell::Recycle(const std::string& nativePath) const {
    std::string list = nativePath;
    // c_str adds one more NUL after these two, so the list ends safely either way.
    list.append(2, '\0'); // the shell's path list ends in two NULs
    SHFILEOPSTRUCTA op{};
    op.hwnd = nullptr;
    op.wFunc = FO_DELETE;
    op.pFrom = list.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI; // 0x0454
    return ::SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

void SetRecycleShell(const RecycleShell* shell) {
    installedShell.store(shell);
}

const RecycleShell& CurrentRecycleShell() {
    const RecycleShell* shell = installedShell.load();
    return shell ? *shell : realShell;
}

} // namespace sweepora::win32
