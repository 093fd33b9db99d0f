/*
 * Finds the dots per inch to scale a window's lengths by, and the message font at that scale.
 */
#include "ui/win32/Dpi.h"

namespace sweepora::win32ui {

int WindowDpi(HWND window) {
    // Windows 10 1607 has the window's own; before it, the screen's.
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    // Looked up once per process. Where user32 has no GetDpiForWindow, the pointer is null and the
    // screen's LOGPIXELSY is used instead, with 96 if that gives nothing.
    static const auto call = reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (call && window) {
        const UINT dpi = call(window);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

HFONT MessageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // Replaces only the height. A negative value is a character height: -17 pixels at 144 dpi.
    metrics.lfMessageFont.lfHeight = -Scaled(11, dpi);
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace sweepora::win32ui
