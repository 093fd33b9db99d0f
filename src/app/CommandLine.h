#pragma once
// The window's command line, read before any display is opened: --help and --version answer
// without one, and a mistyped option stops with a usage line instead of opening the window.
#include <string>
#include <vector>

namespace sweepora {

struct WindowCommandLine {
    bool exit = false; // answered: write out and err, end with status
    int status = 0;
    std::string out;
    std::string err;
};

// Reads the arguments after the program name. Qt's own options (-platform NAME, -style NAME,
// -reverse ...) are left for Qt; anything else but --help and --version is a usage error
// (status 2).
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args);

} // namespace sweepora
