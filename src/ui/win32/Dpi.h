#pragma once
// Lengths given at 96 dots per inch, at the window's own scale.
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

// The dots per inch of the monitor the window is on (96 at 100%).
int WindowDpi(HWND window);
inline int Scaled(int length, int dpi) {
    return ::MulDiv(length, dpi, 96);
}
// The windows' font: the system's message font, 11 pixels high at 96 dots per inch. The caller
// deletes it.
HFONT MessageFont(int dpi);

} // namespace sweepora::win32ui
