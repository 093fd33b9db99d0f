#pragma once
// A sandbox laid out like a portable copy of the program: the executable at
// T:\prog\sweepora.exe, so the three files live in T:\prog\config\. The current directory is
// T:\cwd, which holds a config folder of its own that must never be used. Both config folders
// exist empty. HOME and the XDG folders point into T:\home, so that nothing reaches the real
// home folder. The config folder is chosen once, as at start-up (PrepareConfigFolder).
#include "platform/Files.h"
#include "settings/ConfigPaths.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sweepora::test {

class ProgramSandbox : public Sandbox {
public:
    ProgramSandbox() : oldCwd_(std::filesystem::current_path()) {
        Folder("prog/config");
        Folder("cwd/config");
        Folder("home");
        std::filesystem::current_path(Native("cwd"));
        OverrideModuleFileName(Win("prog\\sweepora.exe"));
        PrepareConfigFolder(); // the portable folder, for the whole test
    }
    ~ProgramSandbox() {
        ForgetConfigFolder();
        OverrideModuleFileName("");
        std::filesystem::current_path(oldCwd_);
    }

    // Whole content of a sandbox file, byte for byte; "<missing>" when there is none.
    std::string Read(const std::string& relative) const {
        return Exists(relative) ? FileContents(Native(relative)) : "<missing>";
    }
    // The three configuration files.
    void ExtIni(const std::string& content) const { File("prog/config/ext.ini", content); }
    void FoldersIni(const std::string& content) const { File("prog/config/folders.ini", content); }
    void ConfigIni(const std::string& content) const { File("prog/config/config.ini", content); }
    std::string ConfigIniPath() const { return Win("prog\\config\\config.ini"); }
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
