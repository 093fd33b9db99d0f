#pragma once
// A sandbox laid out like a portable copy of the program: the executable at
// prog/sweepora.exe, so the configuration files live in prog/config/. The current
// directory is cwd/, which holds a config folder of its own that must never be used. Both
// config folders exist empty. HOME, the XDG folders, APPDATA and LOCALAPPDATA point into home/,
// so that nothing reaches the real home folder. The config folder is chosen once, as at start-up
// (PrepareConfigFolder).
#include "platform/Files.h"
#include "settings/ConfigPaths.h"
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sweepora::test {

// The user's own config folder and default holding folder inside a ProgramSandbox, relative.
#ifdef _WIN32
inline const std::string SandboxUserConfigFolder = "home/AppData/Roaming/Sweepora/";
inline const std::string SandboxUserHoldingFolder = "home/AppData/Local/Sweepora/Holding";
#else
inline const std::string SandboxUserConfigFolder = "home/.config/sweepora/";
inline const std::string SandboxUserHoldingFolder = "home/.local/share/sweepora/holding";
#endif

class ProgramSandbox : public Sandbox {
public:
    ProgramSandbox() : oldCwd_(std::filesystem::current_path()) {
        Folder("prog/config");
        Folder("cwd/config");
        Folder("home");
        std::filesystem::current_path(Native("cwd"));
        OverrideModuleFileName(Path("prog/sweepora.exe"));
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
    // The configuration files.
    void ExtIni(const std::string& content) const { File("prog/config/ext.ini", content); }
    void ProtectIni(const std::string& content) const { File("prog/config/protect.ini", content); }
    void FoldersIni(const std::string& content) const { File("prog/config/folders.ini", content); }
    void ConfigIni(const std::string& content) const { File("prog/config/config.ini", content); }
    std::string ConfigIniPath() const { return Path("prog/config/config.ini"); }
    // The user's own config folder (with a final separator) and default holding folder.
    std::string UserConfig() const { return Path(SandboxUserConfigFolder); }
    std::string UserHolding() const { return Path(SandboxUserHoldingFolder); }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Native(relative));
    }

private:
    std::filesystem::path oldCwd_;
    ScopedEnv home_{"HOME", (Root() / "home").string()};
    ScopedEnv config_{"XDG_CONFIG_HOME", (Root() / "home/.config").string()};
    ScopedEnv data_{"XDG_DATA_HOME", (Root() / "home/.local/share").string()};
    // Windows takes the user's folders from these (see platform/UserFolders.h).
    ScopedEnv appData_{"APPDATA", (Root() / "home" / "AppData" / "Roaming").string()};
    ScopedEnv localAppData_{"LOCALAPPDATA", (Root() / "home" / "AppData" / "Local").string()};
};

} // namespace sweepora::test
