/*
 * Decides and remembers the folder that holds the four configuration files. PrepareConfigFolder
 * runs FindConfigFolder once and stores the result in remembered. For a user folder it also
 * creates the folder and fills in missing files through Seed. UseConfigFolder replaces the choice,
 * and ConfigFolder and the path getters read it, or find the folder afresh while nothing is
 * remembered.
 */
#include "settings/ConfigPaths.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "platform/UserFolders.h"
#include "settings/BuiltInDefaults.h"

#include <optional>
#include <string_view>

namespace sweepora {
namespace {

std::optional<ConfigLocation> remembered;

// The files Seed fills, each copied from the first source that has it, or else from
// BuiltInDefault.
constexpr const char* FileNames[] = {"config.ini", "ext.ini", "folders.ini", "protect.ini"};

std::optional<std::string> BuiltInDefault(std::string_view name) {
    if (name == "ext.ini")
        return DefaultMasksText;
    if (name == "protect.ini")
        return DefaultProtectedFoldersText;
    if (name == "folders.ini")
        return std::string(); // no targets ticked yet
    return std::nullopt;
}

void Seed(const std::string& folder) {
    const std::string sources[] = {PortableConfigFolder(),
                                   WithFinalSeparator(ShippedConfigFolder())};
    for (const char* name : FileNames) {
        const std::string target = folder + name;
        // A not-found error from GetFileAttributes is the only case that goes on to write the
        // file.
        if (GetFileAttributes(target) != InvalidFileAttributes || !IsNotFoundError(LastError()))
            continue; // there already (or unreadable): never replaced
        std::optional<std::string> text;
        for (const std::string& source : sources) {
            std::string read;
            // An empty source, or the config folder itself, is skipped, so a file is never copied
            // onto itself.
            if (!source.empty() && source != folder && ReadWholeFile(source + name, read)) {
                text = std::move(read);
                break;
            }
        }
        // Without any shipped copy (the program alone), the built-in defaults; config.ini is
        // made by the first save.
        if (!text)
            text = BuiltInDefault(name);
        if (text && !ReplaceFileContents(target, *text))
            throw Exception(
                Format("Cannot create file \"%s\". %s", target, LastErrorDescription()));
    }
}

} // namespace

std::string ProgramFolder() {
    return FolderOf(GetModuleFileName());
}

std::string PortableConfigFolder() {
    const std::string program = ProgramFolder();
    // program ends in a separator, or in ":" for "D:program.exe": a join would add one there.
    return program.empty() ? std::string() : program + "config" + PathSeparator;
}

ConfigLocation FindConfigFolder() {
    const std::string portable = PortableConfigFolder();
    if (!portable.empty() && FolderIsWritable(portable))
        return {portable, ConfigPlace::Portable};
    const std::string user = UserConfigFolder();
    // Without a user folder, the portable path is returned even when it is not writable. That path
    // is empty when the program folder is unknown.
    if (user.empty())
        return {portable, ConfigPlace::Portable};
    return {WithFinalSeparator(user), ConfigPlace::User};
}

ConfigLocation PrepareConfigFolder() {
    // Remembered before anything is made, so a thrown error still leaves the choice in place for
    // the rest of the run. A portable folder is neither made nor seeded.
    remembered = FindConfigFolder();
    if (remembered->place == ConfigPlace::User) {
        // Creates the folder with any missing parents. The error message names the folder without
        // its final separator.
        if (!CreateFolderPath(remembered->folder))
            throw Exception(Format("Cannot create folder \"%s\". %s",
                                   remembered->folder.substr(0, remembered->folder.size() - 1),
                                   LastErrorDescription()));
        Seed(remembered->folder);
    }
    return *remembered;
}

void UseConfigFolder(const std::string& folder) {
    remembered = ConfigLocation{WithFinalSeparator(folder), ConfigPlace::User};
}

ConfigLocation ConfigFolder() {
    // While nothing is remembered, every call inspects the disk again, so the answer can change
    // between calls.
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
