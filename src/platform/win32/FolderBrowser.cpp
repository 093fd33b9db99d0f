/*
 * Shows the shell's folder dialog rooted at the desktop, converts the chosen item list to a path
 * and frees both item lists with the COM allocator.
 */
#include "platform/win32/FolderBrowser.h"

#include "platform/win32/Win32.h"

#include <objbase.h>
#include <shlobj.h>

namespace sweepora::win32 {

std::string BrowseForFolder(const std::string& title, void* owner) {
    const HWND window = static_cast<HWND>(owner);
    LPITEMIDLIST desktop = nullptr;
    // On failure the root is reset to null, so the dialog keeps its default root and the final
    // free is skipped.
    if (FAILED(::SHGetSpecialFolderLocation(window, CSIDL_DESKTOP, &desktop)))
        desktop = nullptr;
    BROWSEINFOA info{};
    info.hwndOwner = window;
    info.pidlRoot = desktop;
    info.lpszTitle = title.c_str();
    // File-system folders only (1), a status text (4), an edit box (16).
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX; // 0x15
    const LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    std::string path;
    if (chosen) {
        char buffer[MAX_PATH + 1] = {};
        // A chosen item that has no file-system path leaves the result empty, just as cancelling
        // does.
        if (::SHGetPathFromIDListA(chosen, buffer))
            path = buffer;
        ::CoTaskMemFree(chosen);
    }
    if (desktop)
        ::CoTaskMemFree(desktop);
    return path;
}

} // namespace sweepora::win32
