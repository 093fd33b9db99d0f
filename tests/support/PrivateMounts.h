#pragma once
// Mounts made by a test without touching the machine: the body runs in a child process with a
// user and mount namespace of its own, where it may mount and unmount at will.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sweepora::test {

// Runs body in a forked child inside private namespaces and returns the text it returned.
// Nothing when the machine does not let us make the namespaces (the caller then skips). The
// child ends with the body; nothing it mounts is seen outside. Call it from a single thread.
std::optional<std::string> InPrivateMounts(const std::function<std::string()>& body);

// Inside InPrivateMounts: mounts a fresh tmpfs on the folder, or binds source onto it.
// False on failure.
bool MountTmpfs(const std::filesystem::path& folder);
bool BindMount(const std::filesystem::path& source, const std::filesystem::path& folder);

} // namespace sweepora::test
