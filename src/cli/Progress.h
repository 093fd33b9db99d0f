#pragma once
// One line of progress on a terminal's stderr, redrawn a few times a second, never per file.
#include "cli/Io.h"

#include <chrono>
#include <string>

namespace sweepora::cli {

class Progress {
public:
    // enabled: stderr is a terminal. Nothing is ever written otherwise.
    Progress(Output& err, bool enabled) : err_(err), enabled_(enabled) {}
    // Whether a new text is due (a quarter second since the last one).
    bool Due();
    // Replaces the line with text, shortened from the left to fit 79 columns.
    void Show(const std::string& text);
    // Erases the line, so that other output starts on a clean line.
    void Clear();

private:
    Output& err_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point next_{};
};

} // namespace sweepora::cli
