#include "platform/Shell.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

#include <shlobj.h>

namespace sweepora {

int ShellExecute(const std::string& file, const std::string& parameters,
                 const std::string& directory, int showCommand) {
    // A path goes to the shell in its native form; an address ("https://...") as it is.
    const auto native = ToNativePath(file);
    const std::string target = native ? *native : file;
    const auto folder = directory.empty() ? std::nullopt : ToNativePath(directory);
    const HINSTANCE result = ::ShellExecuteA(nullptr, nullptr, target.c_str(),
                                             parameters.empty() ? nullptr : parameters.c_str(),
                                             folder ? folder->c_str() : nullptr, showCommand);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

bool ShellShowProperties(const std::string& path, int /*timeoutMs*/) {
    const auto native = ToNativePath(path);
    if (!native)
        return false;
    // The shell's own sheet for a file, a folder or a drive's top folder alike; it returns once
    // the sheet is on its way, without waiting for it to close.
    return ::SHObjectProperties(nullptr, SHOP_FILEPATH, win32::Wide(*native).c_str(), nullptr) !=
           FALSE;
}

} // namespace sweepora
