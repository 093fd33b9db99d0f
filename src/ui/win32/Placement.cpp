/*
 * Centres a window of a given size over its owner, inside the work area of the monitor nearest the
 * owner, after shrinking the size to fit that area.
 */
#include "ui/win32/Placement.h"

#include <algorithm>

namespace sweepora::win32ui {

RECT PlaceOverOwner(HWND owner, SIZE size) {
    RECT over{};
    ::GetWindowRect(owner, &over);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const LONG width = std::min(size.cx, area.right - area.left);
    const LONG height = std::min(size.cy, area.bottom - area.top);
    // The width was first capped at the area's width, so the clamp's low bound never passes its
    // high bound. For example, with an area of 0..1920, a width of 800 and an owner at 1600..2000,
    // the centre gives 1400, which is clamped to 1120.
    const LONG left =
        std::clamp(over.left + (over.right - over.left - width) / 2, area.left, area.right - width);
    const LONG top = std::clamp(over.top + (over.bottom - over.top - height) / 2, area.top,
                                area.bottom - height);
    return {left, top, left + width, top + height};
}

} // namespace sweepora::win32ui
