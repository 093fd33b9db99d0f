#pragma once
// The drive information panel beside the target list: a heading, the drive's path and five
// lines of volume facts, painted as they come from the targets layer.
#include "targets/DrivePanel.h"
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

HWND CreateDrivePanel(HWND parent, int id);
void SetDrivePanelTexts(HWND panel, const DrivePanelTexts& texts);
// The texts it shows (tests).
DrivePanelTexts DrivePanelTextsOf(HWND panel);

} // namespace sweepora::win32ui
