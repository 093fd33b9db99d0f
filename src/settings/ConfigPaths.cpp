#include "settings/ConfigPaths.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/UserFolders.h"
#include "settings/SysErrorText.h"

#include <optional>

namespace sweepora {
namespace {

std::optional<ConfigLocation> remembered;

constexpr const char* FileNames[] = {"config.ini", "ext.ini", "folders.ini", "protect.ini"};

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

void Seed(const std::string& folder) {
    const std::string sources[] = {PortableConfigFolder(), WithBackslash(ShippedConfigFolder())};
    for (const char* name : FileNames) {
        const std::string target = folder + name;
        if (GetFileAttributes(target) != InvalidFileAttributes || !IsNotFoundError(LastError()))
            continue; // there already (or unreadable): never replaced
        for (const std::string& source : sources) {
            if (source.empty() || source == folder)
                continue;
            std::string text;
            if (!ReadWholeFile(source + name, text))
                continue;
            if (!ReplaceFileContents(target, text))
                throw Exception(
                    Format("Cannot create file \"%s\". %s", target, LastErrorDescription()));
            break;
        }
    }
}

} // namespace

std::string ProgramFolder() {
    const std::string module = GetModuleFileName();
    const size_t cut = module.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : module.substr(0, cut + 1);
}

std::string PortableConfigFolder() {
    const std::string program = ProgramFolder();
    return program.empty() ? std::string() : program + "config\\";
}

ConfigLocation FindConfigFolder() {
    const std::string portable = PortableConfigFolder();
    if (!portable.empty() && FolderIsWritable(portable))
        return {portable, ConfigPlace::Portable};
    const std::string user = UserConfigFolder();
    if (user.empty())
        return {portable, ConfigPlace::Portable};
    return {WithBackslash(user), ConfigPlace::User};
}

ConfigLocation PrepareConfigFolder() {
    remembered = FindConfigFolder();
    if (remembered->place == ConfigPlace::User) {
        if (!CreateFolderPath(remembered->folder))
            throw Exception(Format("Cannot create folder \"%s\". %s",
                                   remembered->folder.substr(0, remembered->folder.size() - 1),
                                   LastErrorDescription()));
        Seed(remembered->folder);
    }
    return *remembered;
}

void UseConfigFolder(const std::string& folder) {
    remembered = ConfigLocation{WithBackslash(folder), ConfigPlace::User};
}

ConfigLocation ConfigFolder() {
    return remembered ? *remembered : FindConfigFolder();
}

void ForgetConfigFolder() {
    remembered.reset();
}

std::string ConfigIniPath() {
    return ConfigFolder().folder + "config.ini";
}

std::string ExtIniPath() {
    return ConfigFolder().folder + "ext.ini";
}

std::string FoldersIniPath() {
    return ConfigFolder().folder + "folders.ini";
}

std::string ProtectIniPath() {
    return ConfigFolder().folder + "protect.ini";
}

std::string DefaultHoldingFolder() {
    return UserHoldingFolder();
}

} // namespace sweepora
