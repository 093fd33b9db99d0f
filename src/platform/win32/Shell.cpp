#include "platform/Shell.h"

#include "platform/DriveMap.h"
#include "platform/win32/Win32.h"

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
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.lpVerb = "properties";
    info.lpFile = native->c_str();
    info.nShow = 0;
    return ::ShellExecuteExA(&info) != 0;
}

} // namespace sweepora
