/*
 * Writes to a C stdio stream and keeps its first failure: a broken pipe marks the reader gone, any
 * other errno becomes a message, and from then on every Write and Flush returns false without
 * touching the stream.
 */
#include "cli/StdIo.h"

#include <cerrno>
#include <iostream>
#include <system_error>

namespace sweepora::cli {

bool StdioOutput::Failed() {
    const int code = errno;
    if (code == static_cast<int>(std::errc::broken_pipe))
        readerGone_ = true;
    else
        failure_ = std::generic_category().message(code);
    return false;
}

bool StdioOutput::Write(std::string_view text) {
    if (readerGone_ || !failure_.empty())
        return false;
    // Cleared first so the code Failed reads belongs to this call.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        return Failed();
    return true;
}

bool StdioOutput::Flush() {
    if (readerGone_ || !failure_.empty())
        return false;
    errno = 0;
    return std::fflush(file_) == 0 || Failed();
}

bool SystemConsole::IsTerminal(StandardStream stream) const {
    return sweepora::IsTerminal(stream);
}

bool SystemConsole::InterruptRequested() const {
    return sweepora::InterruptRequested();
}

std::optional<std::string> SystemConsole::ReadAnswer() {
    std::string line;
    // End of input, or Ctrl+C during the read, gives no answer.
    if (!std::getline(std::cin, line) || sweepora::InterruptRequested())
        return std::nullopt;
    return line;
}

} // namespace sweepora::cli
