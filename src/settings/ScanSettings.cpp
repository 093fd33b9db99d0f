#include "settings/ScanSettings.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"

namespace sweepora {

ScanSettingsRecord ScanSettings;

void LoadScanSettings() {
    ScanSettings.FilterText.clear();
    for (const std::string& line : LoadLines(ExtIniPath()))
        ScanSettings.FilterText += line;

    const IniFile ini(ConfigIniPath());
    std::string target = ini.ReadString(keys::To);
    // Never "\" alone for an empty To: that is the root of whatever drive the current
    // directory is on.
    if (target.empty())
        target = DefaultHoldingFolder();
    if (!target.empty() && target.back() != '\\')
        target += '\\';
    ScanSettings.MoveTarget = target;
    ScanSettings.DeleteMethod = ini.ReadInteger(keys::Sel);
    ScanSettings.RememberSelection = ini.ReadBool(keys::RemSel);
    ScanSettings.ScanSubfolders = ini.ReadBool(keys::SinSub);
    ScanSettings.RememberFolders = ini.ReadBool(keys::RemFold);
    ScanSettings.AutoSelectFound = ini.ReadBool(keys::AutoSel);
}

} // namespace sweepora
