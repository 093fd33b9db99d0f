#pragma once
// A sandbox laid out like a portable copy of the program: the executable at
// T:\prog\sweepora.exe, so the three files live in T:\prog\config\. The current directory is
// T:\cwd, which holds a config folder of its own that must never be used. Both config folders
// exist empty. HOME and the XDG folders point into T:\home, so that nothing reaches the real
// home folder.
#include "platform/Files.h"
#include "settings/ConfigPaths.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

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
        Folder("home");
        std::filesystem::current_path(Native("cwd"));
        OverrideModuleFileName(Win("prog\\sweepora.exe"));
        PrepareConfigFolder(); // as at start-up: the portable folder, for the whole test
    }
    ~ConfigSandbox() {
        ForgetConfigFolder();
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
    ScopedEnv home_{"HOME", (Root() / "home").string()};
    ScopedEnv config_{"XDG_CONFIG_HOME", (Root() / "home/.config").string()};
    ScopedEnv data_{"XDG_DATA_HOME", (Root() / "home/.local/share").string()};
};

} // namespace sweepora::test
