#pragma once
// What a run of sweepora-cli writes to and asks of its surroundings, behind interfaces so
// that tests run it in the process with their own streams and console.
#include "platform/Terminal.h"

#include <optional>
#include <string>
#include <string_view>

namespace sweepora::cli {

class Output {
public:
    virtual ~Output() = default;
    // False when the text could not be written whole; see ReaderGone and Failure.
    virtual bool Write(std::string_view text) = 0;
    // Writes out what is buffered; false as for Write.
    virtual bool Flush() { return true; }
    // After a failed write: the reader of a pipe has gone (nothing to report).
    virtual bool ReaderGone() const { return false; }
    // After a failed write that is not ReaderGone: the system's description of the cause.
    virtual std::string Failure() const { return {}; }
};

class Console {
public:
    virtual ~Console() = default;
    virtual bool IsTerminal(StandardStream stream) const = 0;
    // Ctrl+C was pressed.
    virtual bool InterruptRequested() const = 0;
    // One line typed by the user, without its line end; nothing at the end of input or when
    // Ctrl+C ended the wait.
    virtual std::optional<std::string> ReadAnswer() = 0;
};

struct Io {
    Output& out;
    Output& err;
    Console& console;
};

} // namespace sweepora::cli
