#pragma once
// The bar between the target page and the results: dragged with the mouse, it tells its parent
// the new height of the upper area when the button is let go (WM_SPLITTER_MOVED, wParam the
// height asked for, before the parent's limits).
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

inline constexpr UINT WM_SPLITTER_MOVED = WM_APP + 1;

// Makes the splitter as a child of parent; upperTop is the parent's y where the upper area
// starts (the height asked for is measured from there).
HWND CreateSplitter(HWND parent, int id);
void SetSplitterUpperTop(HWND splitter, int upperTop);

} // namespace sweepora::win32ui
