#pragma once
// The drive information panel beside the target list: a picture, the heading, the drive's path
// and five lines of volume facts, in the user's language as the session splits them
// (session/DriveInfoPanel.h). Each line is a control of its own whose text is what a screen
// reader says ("Free Space: 12.3 Gb"); it is drawn with the captions lined up.
#include "session/DriveInfoPanel.h"
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

HWND CreateDrivePanel(HWND parent, int id);
void SetDrivePanel(HWND panel, const DriveInfoPanel& info);
// What it shows (tests).
DriveInfoPanel DrivePanelOf(HWND panel);
// The line controls, top to bottom: the heading, the path, the five facts.
inline constexpr int DrivePanelLineCount = 7;
HWND DrivePanelLineControl(HWND panel, int index);

} // namespace sweepora::win32ui
