#pragma once
// Shared pieces of the widget tests: one QApplication per process with HOME and the XDG
// folders in a temporary folder, and a recorder for the message boxes.
#include "ui/qt/Messages.h"

#include <QApplication>
#include <string>
#include <vector>

namespace sweepora::test {

// The process's QApplication, created on first use.
QApplication& TestApp();

// Records what the message boxes would have shown; installed for its lifetime.
struct MessageRecorder : MessageBoxes {
    std::vector<std::string> errors, messages, questions;
    bool answer = true;                            // what AskYesNo answers
    int choice = 0;                                // what AskChoice answers
    std::vector<std::vector<std::string>> choices; // the buttons of each AskChoice
    MessageRecorder() { InstallMessageBoxes(this); }
    ~MessageRecorder() override { InstallMessageBoxes(nullptr); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        questions.push_back(text);
        choices.push_back(buttons);
        return choice;
    }
};

} // namespace sweepora::test
