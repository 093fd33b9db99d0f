#pragma once
// Runs a program with an argument vector (no shell) and waits for it.
#include <string>
#include <vector>

namespace sweepora::posix {

// Runs program (looked up in PATH when it holds no "/") with args, stdin from /dev/null,
// stdout and stderr together into output. The exit status, or -1 when it could not be started
// or did not exit normally (output then says why when it can).
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string& output);

} // namespace sweepora::posix
