/*
 * Runs the window's messages: each is first offered to the main window's PreTranslate, which may
 * consume it, and otherwise is translated and dispatched. The pending-message pump posts WM_QUIT
 * again, so that the run loop still ends.
 */
#include "ui/win32/MessageLoop.h"

#include "ui/win32/MainWindow.h"

namespace sweepora::win32ui {
namespace {

void Dispatch(MainWindow* window, MSG& message) {
    if (window && window->PreTranslate(message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

} // namespace

int RunMessageLoop(MainWindow& window) {
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
        Dispatch(&window, message);
    return static_cast<int>(message.wParam);
}

void HandlePendingMessages(MainWindow* window) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) { // for the run loop to see
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(window, message);
    }
}

} // namespace sweepora::win32ui
