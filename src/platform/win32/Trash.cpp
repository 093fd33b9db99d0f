#include "platform/Trash.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

namespace sweepora {

bool MoveToTrash(const std::string& path) {
    const std::string native = win32::NativeOrEmpty(path);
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
    std::string list = native;
    list.append(2, '\0'); // the shell's path list ends in two NULs
    SHFILEOPSTRUCTA op{};
    op.hwnd = nullptr;
    op.wFunc = FO_DELETE;
    op.pFrom = list.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI; // 0x0454
    if (::SHFileOperationA(&op) != 0 || op.fAnyOperationsAborted)
        return false;
    // Success only when the item has left its place.
    return ::GetFileAttributesA(native.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The shell keeps what it needs itself: nothing to carry from one item to the next.
struct TrashPass::Cache {};

TrashPass::TrashPass() = default;
TrashPass::~TrashPass() = default;

bool TrashPass::Move(const std::string& path, Destination* where) {
    if (where)
        *where = {}; // the shell does not say under which name its bin keeps the item
    return MoveToTrash(path);
}

bool FindInTrash(const std::string& original, TrashPass::Destination& where) {
    (void)original;
    where = {};
    return false;
}

std::vector<std::string> TrashFolders() {
    // Each drive's Recycle Bin is its root's $Recycle.Bin, whether it exists yet or not.
    std::vector<std::string> folders;
    for (const DriveInfo& drive : Drives())
        folders.push_back(std::string(1, drive.letter) + ":\\$Recycle.Bin");
    return folders;
}

} // namespace sweepora
