#pragma once
// The program's message boxes, behind one seam so that tests can see what would have been shown
// without a modal loop.
#include "session/RunView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace sweepora {

// The application title: caption of every message box.
inline constexpr const char* AppTitle = "Sweepora";

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // The standard error box: the text as given (see ErrorBoxText), an error icon, one OK button.
    virtual void ShowError(const std::string& text) = 0;
    // The plain message box: the text, no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question: the text, a question icon, Yes and No (No is the default). True for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A question with buttons of its own (at least two): the first is the default, the last
    // answers Escape and the window's close. The index of the button chosen.
    virtual int AskChoice(const std::string& text, const std::vector<std::string>& buttons) = 0;
};

// The real boxes, as they are built before being shown: the error box (error icon, OK), the
// plain message box (no icon, OK) and the question (question icon, Yes and No, No the default),
// each captioned with AppTitle and owned by the active window.
enum class MessageKind { Error, Message, Question };
std::unique_ptr<QMessageBox> MakeMessageBox(MessageKind kind, const std::string& text);
// The question of AskChoice as it is built before being shown: question icon, the buttons in
// their order, the first the default, the last the escape button.
std::unique_ptr<QMessageBox> MakeChoiceBox(const std::string& text,
                                           const std::vector<std::string>& buttons);

// The boxes in use; real QMessageBoxes unless a test installed its own.
MessageBoxes& Messages();
// Installs a replacement (not owned); nullptr goes back to the real boxes.
void InstallMessageBoxes(MessageBoxes* boxes);

// The session's questions and messages in the boxes in use (Messages()).
RunView& MessageBoxView();

// The error text as the error box shows it: a "." is appended when the last character's code
// lies above that of ".".
std::string ErrorBoxText(const std::string& message);

// Runs an event handler; an error escaping it ends the handler and is shown in the error box.
// Returns false when an error was shown.
bool RunHandler(const std::function<void()>& handler);
// Runs a handler under a silent catch-all. Returns false when it failed.
bool RunSilently(const std::function<void()>& handler);

} // namespace sweepora
