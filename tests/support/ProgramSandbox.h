#pragma once
// A sandbox laid out like an installed program: the executable at T:\prog\sweepora.exe (its
// config.ini at T:\prog\config\config.ini) and the current directory at T:\cwd, where the
// relative config\ext.ini, config\folders.ini and config\protect.ini resolve. Both config folders
// exist empty.
#include "platform/Files.h"
#include "support/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sweepora::test {

class ProgramSandbox : public Sandbox {
public:
    ProgramSandbox() : oldCwd_(std::filesystem::current_path()) {
        Folder("prog/config");
        Folder("cwd/config");
        std::filesystem::current_path(Native("cwd"));
        OverrideModuleFileName(Win("prog/sweepora.exe"));
    }
    ~ProgramSandbox() {
        OverrideModuleFileName("");
        std::filesystem::current_path(oldCwd_);
    }

    // Whole content of a sandbox file, byte for byte; "<missing>" when there is none.
    std::string Read(const std::string& relative) const {
        return Exists(relative) ? FileContents(Native(relative)) : "<missing>";
    }
    // The configuration files.
    void ExtIni(const std::string& content) const { File("cwd/config/ext.ini", content); }
    void ProtectIni(const std::string& content) const { File("cwd/config/protect.ini", content); }
    void FoldersIni(const std::string& content) const { File("cwd/config/folders.ini", content); }
    void ConfigIni(const std::string& content) const { File("prog/config/config.ini", content); }
    std::string ConfigIniPath() const { return Win("prog\\config\\config.ini"); }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(Native(relative));
    }

private:
    std::filesystem::path oldCwd_;
};

} // namespace sweepora::test
