#pragma once
// The error box captioned "Sweepora", and handlers run through it: an error that escapes a
// handler is shown, never carried out of the window procedure.
#include "ui/win32/Windows.h"

#include <string>

namespace sweepora::win32ui {

inline constexpr char ProgramTitle[] = "Sweepora";

// Shows the text in the system's error box over owner (nullptr for none).
void ShowErrorBox(HWND owner, const std::string& text);

// Shows an installed stand-in instead of the box (tests): it receives each text. nullptr puts
// the system's box back.
using ErrorBoxStandIn = void (*)(const std::string& text);
void InstallErrorBox(ErrorBoxStandIn standIn);

// Runs handler; an exception escaping it is shown in the error box.
template <typename Handler> void RunHandler(HWND owner, Handler&& handler);

void ShowEscapedError(HWND owner); // the current exception, from a catch block

template <typename Handler> void RunHandler(HWND owner, Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ShowEscapedError(owner);
    }
}

} // namespace sweepora::win32ui
