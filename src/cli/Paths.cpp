/*
 * Keeps paths as given: an empty argument yields nothing, and PrintablePath simply concatenates
 * path and file.
 */
#include "cli/Paths.h"

namespace sweepora::cli {

std::optional<std::string> ArgumentToPath(const std::string& argument) {
    if (argument.empty())
        return std::nullopt;
    return argument;
}

void PrintablePath(const std::string& path, const std::string& file, std::string& out) {
    out = path;
    out += file;
}

} // namespace sweepora::cli
