#include "cli/Paths.h"

#include "platform/DriveMap.h"

#include <filesystem>

namespace sweepora::cli {

std::optional<std::string> ArgumentToPath(const std::string& argument) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
    if (error)
        return std::nullopt;
    return ToWindowsPath(absolute.string());
}

void PrintablePath(const std::string& path, const std::string& file, std::string& out) {
    out = path;
    out += file;
    if (auto native = ToNativePath(out))
        out = std::move(*native);
}

} // namespace sweepora::cli
