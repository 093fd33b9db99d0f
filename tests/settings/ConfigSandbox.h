#pragma once
// A sandbox laid out like an installed program: the executable at T:\prog\sweepora.exe (its
// config.ini at T:\prog\config\config.ini) and the current directory at T:\cwd, where the
// relative config\ext.ini and config\folders.ini resolve. Both config folders exist empty.
#include "platform/Files.h"
#include "support/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sweepora::test {

class ConfigSandbox : public Sandbox {
public:
    ConfigSandbox() : oldCwd_(std::filesystem::current_path()) {
        Folder("prog/config");
        Folder("cwd/config");
        std::filesystem::current_path(Native("cwd"));
        OverrideModuleFileName(Win("prog/sweepora.exe"));
    }
    ~ConfigSandbox() {
        OverrideModuleFileName("");
        std::filesystem::current_path(oldCwd_);
    }

    // Whole content of a sandbox file, byte for byte.
    std::string Read(const std::string& relative) const {
        std::ifstream in(Native(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Native(relative));
    }

private:
    std::filesystem::path oldCwd_;
};

} // namespace sweepora::test
