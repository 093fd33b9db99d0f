#include "platform/Trash.h"

#include "platform/DriveMap.h"
#include "platform/win32/RecycleBin.h"
#include "platform/win32/Win32.h"

namespace sweepora {
namespace {

// Sends a path to the Recycle Bin; its native form in native.
bool Recycle(const std::string& path, std::string& native) {
    native = win32::NativeOrEmpty(path);
    if (native.empty() || native.size() < 3)
        return false;
    if (::GetFileAttributesA(native.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // With these flags the shell deletes outright what its Recycle Bin cannot take, and asks
    // nothing: removable and network drives have none, so their items are refused here.
    const std::string root = native.substr(0, 3);
    if (::GetDriveTypeA(root.c_str()) != DRIVE_FIXED) {
        ::SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    if (!win32::CurrentRecycleShell().Recycle(native))
        return false;
    // Success only when the item has left its place.
    return ::GetFileAttributesA(native.c_str()) == INVALID_FILE_ATTRIBUTES;
}

FileTime Now() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return win32::FromFiletime(now);
}

} // namespace

bool MoveToTrash(const std::string& path) {
    std::string native;
    return Recycle(path, native);
}

// The shell keeps what it needs itself: nothing to carry from one item to the next.
struct TrashPass::Cache {};

TrashPass::TrashPass() = default;
TrashPass::~TrashPass() = default;

bool TrashPass::Move(const std::string& path, Destination* where) {
    if (where)
        *where = {};
    // The shell does not say under which name its bin keeps the item: its record is looked for
    // among those written from now on.
    const FileTime before = Now();
    std::string native;
    if (!Recycle(path, native))
        return false;
    if (where) {
        Destination found;
        if (win32::FindRecycled(win32::RecycleBinFor(path), native, before, found))
            *where = found;
    }
    return true;
}

bool FindInTrash(const std::string& original, TrashPass::Destination& where) {
    const std::string native = win32::NativeOrEmpty(original);
    return !native.empty() && win32::FindRecycled(win32::RecycleBinFor(original), native, 0, where);
}

std::vector<std::string> TrashFolders() {
    // Each drive's Recycle Bin is its root's $Recycle.Bin, whether it exists yet or not.
    std::vector<std::string> folders;
    for (const DriveInfo& drive : Drives())
        folders.push_back(std::string(1, drive.letter) + ":\\$Recycle.Bin");
    return folders;
}

std::string RecycleBinDriveOf(const std::string& item) {
    const std::string bins = ":\\$Recycle.Bin\\";
    if (item.size() > bins.size() + 1 && item.compare(1, bins.size(), bins) == 0)
        return item.substr(0, 2);
    return {};
}

} // namespace sweepora
