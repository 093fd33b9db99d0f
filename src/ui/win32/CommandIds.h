#pragma once
// The commands of the main window (WM_COMMAND ids: tool bar, buttons, menus, keys) and the ids of
// its controls.
#include <cstdint>

namespace sweepora::win32ui {

enum Command : std::uint16_t {
    CmdRestore = 100,
    CmdSettings,
    CmdHelp,
    CmdAbout,
    CmdExit,
    CmdStart,
    CmdDelete,
    CmdInformation,
    CmdSelectAll,
    CmdUnselectAll,
    CmdInvert,
    CmdPicture,
    // The target list's menu.
    CmdTargetsSelectAll,
    CmdTargetsUnselectAll,
    CmdTargetsInvert,
    CmdAddFolder,
    CmdRemoveFolder,
    CmdTargetProperties,
    // The result list's menu.
    CmdOpenFolder,
    CmdOpenFile,
    CmdResultProperties,
    // Keys that act on the focused list.
    CmdTickAllFocused,
    CmdTickNoneFocused,
    CmdInvertFocused,
    CmdPropertiesFocused,
    CmdStop,
    CmdRestoreLast, // Ctrl+Z
};

enum ControlId : std::uint16_t {
    IdRebar = 1000,
    IdToolBar,
    IdPages,
    IdTargetList,
    IdDrivePanel,
    IdSplitter,
    IdResultList,
    IdStatus,
    IdPicture,
    // The buttons under the result list carry their command as id.
};

} // namespace sweepora::win32ui
