#pragma once
// Child controls laid out in 96-dpi units and their texts, for the dialogs built by hand.
#include "ui/win32/Windows.h"

#include <string>

namespace sweepora::win32ui {

// A visible child control at x, y, width, height (96-dpi units, scaled to dpi), with the font.
HWND ScaledControl(HWND parent, HFONT font, int dpi, const wchar_t* type, const std::string& text,
                   DWORD style, int id, int x, int y, int width, int height, DWORD exStyle = 0);
// The control's text in UTF-8.
std::string WindowTextOf(HWND control);

} // namespace sweepora::win32ui
