/*
 * Shows the program's message boxes through one replaceable set: Messages() returns the boxes
 * passed to InstallMessageBoxes, or the QMessageBox-based ones when none are installed.
 * MessageBoxView passes the RunView questions and messages on to that same set. RunHandler and
 * RunSilently run a UI handler so that an exception ends the handler instead of leaving it: the
 * first shows the exception's text in an error box, the second drops it.
 */
#include "ui/qt/Messages.h"

#include "platform/Error.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace sweepora {
namespace {

class RealMessageBoxes : public MessageBoxes {
public:
    void ShowError(const std::string& text) override {
        MakeMessageBox(MessageKind::Error, text)->exec();
    }
    void ShowMessage(const std::string& text) override {
        MakeMessageBox(MessageKind::Message, text)->exec();
    }
    bool AskYesNo(const std::string& text) override {
        // Any answer but Yes, including closing the box, counts as no.
        return MakeMessageBox(MessageKind::Question, text)->exec() == QMessageBox::Yes;
    }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        const auto box = MakeChoiceBox(text, buttons);
        box->exec();
        // The clicked button is matched by its text. If the box closed with no button clicked, the
        // result is the last index. For example, {"Move", "Delete", "Cancel"} closed with Escape
        // gives 2.
        const QAbstractButton* clicked = box->clickedButton();
        for (int i = 0; clicked && i < static_cast<int>(buttons.size()); ++i)
            if (clicked->text() == QString::fromStdString(buttons[i]))
                return i;
        return static_cast<int>(buttons.size()) - 1;
    }
};

MessageBoxes* installed = nullptr;

class MessageBoxRunView : public RunView {
public:
    bool AskYesNo(const std::string& text) override { return Messages().AskYesNo(text); }
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override {
        return Messages().AskChoice(text, buttons);
    }
    void ShowMessage(const std::string& text) override { Messages().ShowMessage(text); }
    void ShowError(const std::string& text) override { Messages().ShowError(text); }
};

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(MessageKind kind, const std::string& text) {
    // Indexed by the kind's integer value.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::NoIcon,
                                                  QMessageBox::Question};
    const bool question = kind == MessageKind::Question;
    // The active window is the parent, so the box opens over it.
    auto box = std::make_unique<QMessageBox>(
        icons[static_cast<int>(kind)], QString::fromUtf8(AppTitle), QString::fromStdString(text),
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        QApplication::activeWindow());
    if (question)
        box->setDefaultButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> MakeChoiceBox(const std::string& text,
                                           const std::vector<std::string>& buttons) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromUtf8(AppTitle),
                                             QString::fromStdString(text), QMessageBox::NoButton,
                                             QApplication::activeWindow());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The first button is the default for Enter. The last button is the reject and Escape
        // button.
        const bool last = i + 1 == buttons.size();
        QPushButton* button =
            box->addButton(QString::fromStdString(buttons[i]),
                           last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (i == 0)
            box->setDefaultButton(button);
        if (last)
            box->setEscapeButton(button);
    }
    return box;
}

MessageBoxes& Messages() {
    static RealMessageBoxes real;
    // A set installed with InstallMessageBoxes takes over from the real boxes until it is
    // replaced.
    return installed ? *installed : real;
}

RunView& MessageBoxView() {
    static MessageBoxRunView view;
    return view;
}

void InstallMessageBoxes(MessageBoxes* boxes) {
    installed = boxes;
}

std::string ErrorBoxText(const std::string& message) {
    // Adds a full stop unless the last byte is '.' or sorts below it. For example, "Disk full"
    // becomes "Disk full.", while "Failed!" stays, since '!' is below '.'. An empty message stays
    // empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

// Returns true only when the handler returned normally.
bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        Messages().ShowError(ErrorBoxText(e.what()));
    } catch (...) {
        Messages().ShowError(
            ErrorBoxText(QCoreApplication::translate("Messages", "Unknown error").toStdString()));
    }
    return false;
}

// Every exception is dropped without a message, and the call returns false.
bool RunSilently(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace sweepora
