/*
 * The Output and Console that main builds over stdout, stderr and the terminal and hands to RunCli
 * through Io.
 */
#pragma once
// The real streams and console of the process.
#include "cli/Io.h"

#include <cstdio>

namespace sweepora::cli {

class StdioOutput : public Output {
public:
    explicit StdioOutput(std::FILE* file) : file_(file) {}
    bool Write(std::string_view text) override;
    bool Flush() override;
    bool ReaderGone() const override { return readerGone_; }
    std::string Failure() const override { return failure_; }

private:
    bool Failed();
    std::FILE* file_;
    // Both stick once set; Failure stays empty while only the reader is gone.
    bool readerGone_ = false;
    std::string failure_;
};

class SystemConsole : public Console {
public:
    bool IsTerminal(StandardStream stream) const override;
    bool InterruptRequested() const override;
    std::optional<std::string> ReadAnswer() override;
};

} // namespace sweepora::cli
