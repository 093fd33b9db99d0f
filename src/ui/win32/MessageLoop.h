#pragma once
// The run loop of the window: every message first offered to the main window's keys (accelerator
// table, then the dialog keys), then translated and dispatched.
#include "ui/win32/Windows.h"

namespace sweepora::win32ui {

class MainWindow;

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop(MainWindow& window);
// Handles the messages waiting now, then returns (a search's progress, tests).
void HandlePendingMessages(MainWindow* window);

} // namespace sweepora::win32ui
