#pragma once
// What a window does for the session's runs (Delete, Restore, the start's report): asks their
// questions in its own boxes, shows their messages and the progress of a pass. Plain texts in
// UTF-8, no toolkit types, so that any window can implement it.
#include <string>
#include <string_view>
#include <vector>

namespace sweepora {

class RunView {
public:
    virtual ~RunView() = default;
    // A question with Yes and No (No the default). True for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A question with buttons of its own: the first the default, the last answers Escape and the
    // box's close. The index of the button chosen.
    virtual int AskChoice(const std::string& text, const std::vector<std::string>& buttons) = 0;
    // A plain message with OK.
    virtual void ShowMessage(const std::string& text) = 0;
    // An error with OK.
    virtual void ShowError(const std::string& text) = 0;
};

// A window during a disposal pass, called in this order: PassBegins, then ShowProgress and
// PumpEvents any number of times, then PassEnds once, before any summary of the pass (only the
// request to tick files, when none was ticked, comes before it).
class DisposalView : public RunView {
public:
    // The pass starts: show the progress window; nothing may renumber the rows meanwhile (no
    // search, no second Delete, no sorting).
    virtual void PassBegins() = 0;
    // How far the pass has got: the file (full path, its bytes as the system gives them) and
    // "3 of 5". The last call before PassEnds is the pass's final state.
    virtual void ShowProgress(std::string_view file, const std::string& count) = 0;
    // Lets the window handle what is pending (Stop among it); called at paced passes only.
    virtual void PumpEvents() = 0;
    // The pass is over: hide the progress window, give the commands back, take the rows that went
    // out of the list, and put the focus on focusRow (counted in the rows as they are now; -1:
    // leave it where it is).
    virtual void PassEnds(int focusRow) = 0;
    // The window is going away: the pass's summary is not shown.
    virtual bool Closing() const { return false; }
};

} // namespace sweepora
