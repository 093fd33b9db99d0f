#pragma once
// sweepora-cli run in the test's own process: its arguments, what it writes, what its console
// answers.
#include "cli/Io.h"
#include "cli/Run.h"

#include <optional>
#include <string>
#include <vector>

namespace sweepora::test {

// Collects what is written. With closeAfter set, it behaves as a pipe whose reader goes after
// that many bytes: the write that would pass it fails, and every one after it.
class TextOutput : public cli::Output {
public:
    bool Write(std::string_view text) override {
        if (gone_ || (closeAfter && text_.size() + text.size() > *closeAfter)) {
            gone_ = true;
            return false;
        }
        text_ += text;
        return true;
    }
    bool ReaderGone() const override { return gone_; }
    const std::string& Text() const { return text_; }
    std::optional<std::size_t> closeAfter;

private:
    std::string text_;
    bool gone_ = false;
};

// terminal: what every stream is; interruptAt: Ctrl+C is pressed at that call of
// InterruptRequested (1 = the first); answers: the lines typed, in order.
class FakeConsole : public cli::Console {
public:
    bool IsTerminal(StandardStream) const override { return terminal; }
    bool InterruptRequested() const override {
        ++calls_;
        return interruptAt > 0 && calls_ >= interruptAt;
    }
    std::optional<std::string> ReadAnswer() override {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool terminal = false;
    int interruptAt = 0;
    std::vector<std::string> answers;
    int asked = 0;

private:
    mutable int calls_ = 0;
};

// Standard error without the progress line's drawings ("\r" text "\x1b[K").
inline std::string WithoutProgress(std::string err) {
    for (std::size_t at; (at = err.find('\r')) != std::string::npos;) {
        const std::size_t end = err.find("\x1b[K", at);
        err.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
    }
    return err;
}

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun RunCli(const std::vector<std::string>& args, FakeConsole console = {},
                     std::optional<std::size_t> closeOutAfter = std::nullopt) {
    TextOutput out;
    out.closeAfter = closeOutAfter;
    TextOutput err;
    cli::Io io{out, err, console};
    CliRun run;
    run.status = cli::RunCli(args, io);
    run.out = out.Text();
    run.err = err.Text();
    return run;
}

} // namespace sweepora::test
