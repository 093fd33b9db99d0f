#include "settings/ScanSettings.h"

#include "settings/ConfigPaths.h"
#include "settings/IniFile.h"
#include "settings/LineList.h"

namespace sweepora {

ScanSettingsRecord ScanSettings;

void LoadScanSettings() {
    ScanSettings.FilterText.clear();
    for (const std::string& line : LoadLines(ExtIniName))
        ScanSettings.FilterText += line;

    const IniFile ini(ConfigIniPath());
    ScanSettings.MoveTarget = ini.ReadString(keys::To);
    if (ScanSettings.MoveTarget.empty() || ScanSettings.MoveTarget.back() != '\\')
        ScanSettings.MoveTarget += '\\';
    ScanSettings.DeleteMethod = ini.ReadInteger(keys::Sel);
    ScanSettings.RememberSelection = ini.ReadBool(keys::RemSel);
    ScanSettings.ScanSubfolders = ini.ReadBool(keys::SinSub);
    ScanSettings.RememberFolders = ini.ReadBool(keys::RemFold);
    ScanSettings.AutoSelectFound = ini.ReadBool(keys::AutoSel);
}

} // namespace sweepora
