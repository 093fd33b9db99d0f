#pragma once
// The program's questions and messages in the system's boxes captioned "Sweepora": Yes/No (No the
// default), a question with buttons of its own (a task dialog), and a plain message.
#include "ui/win32/Windows.h"

#include <string>
#include <vector>

namespace sweepora::win32ui {

// True for Yes.
bool AskYesNoBox(HWND owner, const std::string& text);
// The index of the button chosen; the first is the default, the last answers Esc and the box's
// close.
int AskChoiceBox(HWND owner, const std::string& text, const std::vector<std::string>& buttons);
void ShowMessageBox(HWND owner, const std::string& text);

// The ids of a choice box's buttons: ChoiceButtonId + their index.
inline constexpr int ChoiceButtonId = 100;

} // namespace sweepora::win32ui

#include "session/RunView.h"

namespace sweepora::win32ui {

// The session's questions and messages in these boxes, over owner (Restore, Ctrl+Z).
class BoxView : public RunView {
public:
    explicit BoxView(HWND owner) : owner_(owner) {}
    bool AskYesNo(const std::string& text) override { return AskYesNoBox(owner_, text); }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        return AskChoiceBox(owner_, text, buttons);
    }
    void ShowMessage(const std::string& text) override { ShowMessageBox(owner_, text); }
    void ShowError(const std::string& text) override;

private:
    HWND owner_;
};

} // namespace sweepora::win32ui
