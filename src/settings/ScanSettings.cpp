/*
 * Fills the process-wide ScanSettings record from the config folder in a fixed order: ext.ini,
 * then config.ini, then protect.ini. A failure on a later file leaves the earlier fields already
 * updated. LoadProtectionSettings reads only the move target and the protected folders into a
 * fresh record, through the same two helpers, and leaves the global record untouched.
 */
#include "settings/ScanSettings.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"

#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

#include <algorithm>

namespace sweepora {

ScanSettingsRecord ScanSettings;

namespace {

std::string ReadMoveTarget(const IniFile& ini) {
    std::string target = PathFromEarlierForm(ini.ReadString(keys::To));
    // Never "\" alone for an empty To: that is the root of whatever drive the current
    // directory is on.
    if (target.empty())
        target = DefaultHoldingFolder();
    return WithFinalSeparator(target);
}

std::vector<std::string> LoadProtectedFolders() {
    std::vector<std::string> folders;
    const std::string path = ProtectIniPath();
    // Only a missing file counts as an empty list; any other failure reaches LoadLines and throws.
    if (GetFileKind(path) == FileKind::Missing)
        return folders; // a config folder from before the list existed: no folders of the user's
    for (std::string& line : LoadLines(path))
        if (!line.empty())
            folders.push_back(PathFromEarlierForm(line));
    return folders;
}

} // namespace

void LoadScanSettings() {
    ScanSettings.FilterText.clear();
    // Lines are joined with no separator, so the lines "*.tmp;" and "*.bak" give "*.tmp;*.bak".
    for (const std::string& line : LoadLines(ExtIniPath()))
        ScanSettings.FilterText += line;

    const IniFile ini(ConfigIniPath());
    ScanSettings.MoveTarget = ReadMoveTarget(ini);
    ScanSettings.DeleteMethod = ini.ReadInteger(keys::Sel);
    ScanSettings.RememberSelection = ini.ReadBool(keys::RemSel);
    ScanSettings.ScanSubfolders = ini.ReadBool(keys::SinSub);
    ScanSettings.RememberFolders = ini.ReadBool(keys::RemFold);
    ScanSettings.AutoSelectFound = ini.ReadBool(keys::AutoSel);
    ScanSettings.ConfirmDisposal = ini.ReadBool(keys::Confirm);
    // A negative count such as -5 is raised to 0.
    ScanSettings.FreshHours = std::max(0, ini.ReadInteger(keys::Fresh));

    // Cleared first, so a throw from LoadProtectedFolders leaves the list empty rather than
    // holding the previous folders.
    ScanSettings.ProtectedFolders.clear();
    ScanSettings.ProtectedFolders = LoadProtectedFolders();
}

ScanSettingsRecord LoadProtectionSettings() {
    ScanSettingsRecord settings;
    settings.MoveTarget = ReadMoveTarget(IniFile(ConfigIniPath()));
    settings.ProtectedFolders = LoadProtectedFolders();
    return settings;
}

} // namespace sweepora
