#pragma once
// The two places where the command line meets the core's path form: every folder argument
// goes through ArgumentToPath, every path shown goes through PrintablePath.
#include <optional>
#include <string>

namespace sweepora::cli {

// A folder given on the command line (native, absolute or relative to the current folder) as
// the core's path; nothing when the core cannot name it. The caller expands it with
// GetFullPathName.
std::optional<std::string> ArgumentToPath(const std::string& argument);

// The native path of a row's file (Path + File as the core gives them) into out, as the bytes
// the system knows it by. Also for a folder alone (file empty).
void PrintablePath(const std::string& path, const std::string& file, std::string& out);

} // namespace sweepora::cli
