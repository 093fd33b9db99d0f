#pragma once
// Settings as a property sheet with three pages: masks and options, Protected Folders, Schedule,
// over the session's SettingsModel (what the pages show, the list rules, what Ok writes).
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

// The controls' ids on the pages (tests drive them).
enum SettingsControl : int {
    IdMaskList = 200,
    IdMaskEdit,
    IdMaskAdd,
    IdMaskRemove,
    IdRememberTicks,
    IdScanSubfolders,
    IdRememberFolders,
    IdAutoTick,
    IdAskFirst,
    IdFreshHours,
    IdMethodMove,
    IdMethodRecycle,
    IdMethodDelete,
    IdHoldingEdit,
    IdHoldingBrowse,
    IdProtectedList = 300,
    IdProtectedAdd,
    IdProtectedRemove,
    IdFrequency = 400,
    IdWeekday,
    IdHour,
    IdMinute,
    IdScheduleMove,
    IdScheduleTrash,
    IdScheduleDays,
    IdScheduleState,
};

// Loads the settings (each error shown in the error box), shows the sheet modal over owner, and
// on Ok writes what the pages show; an error of Ok is shown and the sheet stays. True when saved.
bool ShowSettingsSheet(HWND owner, HFONT font, int dpi);

} // namespace sweepora::win32ui
