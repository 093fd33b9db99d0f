#pragma once
// Image lists of the window's pictures (icons in its resources), drawn at the size a scale asks.
#include "ui/win32/Windows.h"

#include <initializer_list>

namespace sweepora::win32ui {

// A new image list of the icons (resource ids) at size by size pixels, 32-bit with alpha. The
// caller destroys it (or hands it to a control that does).
HIMAGELIST LoadIconList(std::initializer_list<int> iconIds, int size);
// One icon of the resources at size by size pixels; the caller destroys it.
HICON LoadIconAt(int iconId, int size);

} // namespace sweepora::win32ui
