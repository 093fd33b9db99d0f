#pragma once
// Where the command line meets the core's paths: every folder argument goes through
// ArgumentToPath, every path shown goes through PrintablePath. Both are the system's own.
#include <optional>
#include <string>

namespace sweepora::cli {

// A folder given on the command line (absolute or relative to the current folder) as the core
// takes it; nothing for an empty argument. The caller expands it with GetFullPathName.
std::optional<std::string> ArgumentToPath(const std::string& argument);

// The path of a row's file (Path + File as the core gives them) into out, as the bytes the
// system knows it by. Also for a folder alone (file empty).
void PrintablePath(const std::string& path, const std::string& file, std::string& out);

} // namespace sweepora::cli
