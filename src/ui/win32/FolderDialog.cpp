/*
 * Asks the user for a folder with the shell's file-open dialog in folder mode, and returns its
 * file-system path in UTF-8, or an empty string when the dialog is cancelled or any step fails.
 * COM is set up for the call and released on every return.
 */
#include "ui/win32/FolderDialog.h"

#include "ui/win32/ComRelease.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {

std::string PickFolder(HWND owner, const std::string& title, const std::string& start) {
    // The dialog needs COM on this thread; a thread that has it already keeps its own.
    const HRESULT com =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Calls CoUninitialize only when CoInitializeEx succeeded. S_FALSE, for a thread already set
    // up, also counts as success, since each successful call needs its own CoUninitialize.
    struct Uninit {
        bool on;
        ~Uninit() {
            if (on)
                ::CoUninitialize();
        }
    } uninit{SUCCEEDED(com)};
    Released<IFileDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&dialog.p))))
        return {};
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.p->GetOptions(&options);
    // Keeps the dialog's own options and adds folder picking, file-system items only, and a path
    // that must exist.
    dialog.p->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog.p->SetTitle(Wide(title).c_str());
    // A start path that does not parse into a shell item is skipped, and the dialog opens at its
    // default place.
    if (!start.empty()) {
        Released<IShellItem> folder;
        if (SUCCEEDED(::SHCreateItemFromParsingName(Wide(start).c_str(), nullptr,
                                                    IID_PPV_ARGS(&folder.p))))
            dialog.p->SetFolder(folder.p);
    }
    if (FAILED(dialog.p->Show(owner)))
        return {}; // cancelled
    Released<IShellItem> chosen;
    if (FAILED(dialog.p->GetResult(&chosen.p)))
        return {};
    PWSTR path = nullptr;
    if (FAILED(chosen.p->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path)
        return {};
    // The shell allocates the path string; it is freed with CoTaskMemFree once it has been copied.
    std::string result = Utf8(path);
    ::CoTaskMemFree(path);
    return result;
}

} // namespace sweepora::win32ui
