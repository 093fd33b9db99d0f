#pragma once
// The run-time settings: one process-wide record, refilled from the configuration files by
// LoadScanSettings before each start-up restore, scan and disposal.
#include <cstdint>
#include <string>
#include <vector>

namespace sweepora {

struct ScanSettingsRecord {
    std::string FilterText; // all lines of config\ext.ini joined; the search splits it at ";"
    // MethDel/To, or the default holding folder when To is empty; always ending in "\", or
    // empty when To is empty and the default cannot be named (no home folder).
    std::string MoveTarget;
    std::int32_t DeleteMethod = 0;  // MethDel/Sel: 0 move, 1 recycle, 2 delete; not range-checked
    bool ScanSubfolders = false;    // Settings/SinSub
    bool AutoSelectFound = false;   // Settings/AutoSel
    bool RememberSelection = false; // Settings/RemSel
    bool RememberFolders = false;   // Settings/RemFold
    bool ConfirmDisposal = false;   // Settings/Confirm: Delete asks first
    // The lines of protect.ini that are not empty: folders a scan never enters from above
    // (besides the system's own, the holding folder and the Trash folders; see ProtectedFolders.h
    // of the engine).
    std::vector<std::string> ProtectedFolders;
    std::int32_t FreshHours = 0; // Settings/Fresh: files changed in as many hours are left
};

extern ScanSettingsRecord ScanSettings;

// Empties FilterText, then fills it from ext.ini and the other fields from config.ini, both in
// the config folder (ConfigPaths.h), with the defaults of SettingsKeys.h for anything missing
// (an empty To gives DefaultHoldingFolder()), and last ProtectedFolders from protect.ini in the
// same folder (a missing file gives an empty list). When ext.ini cannot be opened it raises the
// open error of LoadLines and leaves FilterText empty and every other field as it was. When
// protect.ini exists but cannot be read it raises that file's open error, with ProtectedFolders
// left empty: a scan must not run without the user's protection.
void LoadScanSettings();

// What a scan protects besides the system's folders and the Trash folders, read as
// LoadScanSettings reads it: MoveTarget from config.ini and ProtectedFolders from
// protect.ini (same failures); every other field keeps its default. For tools that search
// as the window does without its mask list.
ScanSettingsRecord LoadProtectionSettings();

} // namespace sweepora
