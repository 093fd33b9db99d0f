#pragma once
// The outcome of a form's command that may fail: the text the user reads when it did.
#include <string>

namespace sweepora {

struct FormResult {
    bool ok = true;
    std::string error; // as the error box shows it (the box ends the sentence)

    static FormResult Failed(std::string text) { return {false, std::move(text)}; }
};

} // namespace sweepora
