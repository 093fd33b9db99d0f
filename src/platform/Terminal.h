#pragma once
// What a command-line program needs of its console: whether a standard stream is a terminal,
// Ctrl+C as a request to stop, and a closed pipe reported as a write error instead of a signal.
namespace sweepora {

enum class StandardStream { Input, Output, Error };

// Whether the stream is connected to a terminal (a console on Windows).
bool IsTerminal(StandardStream stream);

// From now on the first Ctrl+C only sets a flag (see InterruptRequested); a second one ends the
// process as usual, so a program stuck in a call can still be stopped. A wait for input
// returns early when Ctrl+C is pressed (Linux: no automatic restart of the read). A process
// that was started with Ctrl+C ignored (Linux: a background job of a shell) keeps ignoring it.
void CatchInterrupts();
// Whether Ctrl+C was pressed since CatchInterrupts.
bool InterruptRequested();

// Writes to a pipe whose reader has gone fail with an error instead of ending the process
// (Linux: SIGPIPE ignored; Windows has no such signal).
void ReportBrokenPipes();

} // namespace sweepora
