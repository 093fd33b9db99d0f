#pragma once
// Where a window of its own goes when it opens: over its owner, on the owner's monitor.
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

// The place of a window of the size centred over the owner, made smaller where the monitor's
// work area is smaller and moved inside it (nothing off screen at a large scale).
RECT PlaceOverOwner(HWND owner, SIZE size);

} // namespace sweepora::win32ui
