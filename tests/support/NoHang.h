#pragma once
// Runs a call that might block for good (say, on a named pipe) so that a test fails instead of
// hanging.
#include <chrono>
#include <filesystem>
#include <functional>

namespace sweepora::test {

// Runs call on a thread of its own. True when it ends within limit. When it does not, the pipe
// at fifo (if given) is opened from the other side and closed again, over and over, until the
// call ends, and the result is false.
bool EndsWithin(std::chrono::milliseconds limit, const std::function<void()>& call,
                const std::filesystem::path& fifo = {});

// Makes a named pipe (and its folders).
void MakeFifo(const std::filesystem::path& path);

} // namespace sweepora::test
