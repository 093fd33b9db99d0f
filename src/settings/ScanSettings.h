#pragma once
// The run-time settings: one process-wide record, refilled from the configuration files by
// LoadScanSettings before each start-up restore, scan and disposal.
#include <cstdint>
#include <string>

namespace sweepora {

struct ScanSettingsRecord {
    std::string FilterText; // all lines of config\ext.ini joined; the search splits it at ";"
    std::string MoveTarget; // MethDel/To, always ending in "\"
    std::int32_t DeleteMethod = 0;  // MethDel/Sel: 0 move, 1 recycle, 2 delete; not range-checked
    bool ScanSubfolders = false;    // Settings/SinSub
    bool AutoSelectFound = false;   // Settings/AutoSel
    bool RememberSelection = false; // Settings/RemSel
    bool RememberFolders = false;   // Settings/RemFold
};

extern ScanSettingsRecord ScanSettings;

// Empties FilterText, then fills it from config\ext.ini (relative to the current directory) and
// the other fields from config.ini of the program's folder, with the defaults of SettingsKeys.h
// for anything missing. When ext.ini cannot be opened it raises the open error of LoadLines and
// leaves FilterText empty and every other field as it was.
void LoadScanSettings();

} // namespace sweepora
