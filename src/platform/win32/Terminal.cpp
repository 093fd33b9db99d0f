/*
 * Tells whether a standard stream is a console and turns Ctrl+C or Ctrl+Break into a flag that the
 * program polls.
 */
#include "platform/Terminal.h"

#include "platform/win32/Win32.h"

#include <atomic>
#include <cstdio>
#include <io.h>

namespace sweepora {
namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI OnControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    // The first event sets the flag and is handled; any later one returns FALSE, so the default
    // handler ends the process.
    if (interrupted.exchange(true))
        return FALSE; // the second one ends the process
    return TRUE;
}

} // namespace

bool IsTerminal(StandardStream stream) {
    std::FILE* file = stream == StandardStream::Input    ? stdin
                      : stream == StandardStream::Output ? stdout
                                                         : stderr;
    return _isatty(_fileno(file)) != 0;
}

void CatchInterrupts() {
    SetConsoleCtrlHandler(OnControl, TRUE);
}

bool InterruptRequested() {
    return interrupted.load();
}

void ReportBrokenPipes() {}

} // namespace sweepora
