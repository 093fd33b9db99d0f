/*
 * Shows the program's message boxes and runs event handlers with their exceptions caught.
 * Messages() returns a replacement set through InstallMessageBoxes, or else the built-in boxes,
 * which build each dialog with MakeMessageBox and run it modally. RunHandler turns a thrown
 * exception into an error box, while RunSilently drops it; both return whether the handler
 * finished.
 */
#include "ui/Messages.h"

#include "platform/Error.h"

#include <QApplication>
#include <QMessageBox>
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
        return MakeMessageBox(MessageKind::Question, text)->exec() == QMessageBox::Yes;
    }
};

MessageBoxes* installed = nullptr;

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(MessageKind kind, const std::string& text) {
    // Indexed by the kind's value, so this order has to follow the MessageKind enumerators.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::NoIcon,
                                                  QMessageBox::Question};
    const bool question = kind == MessageKind::Question;
    auto box = std::make_unique<QMessageBox>(
        icons[static_cast<int>(kind)], QString::fromUtf8(AppTitle), QString::fromStdString(text),
        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        QApplication::activeWindow());
    // Questions start on No, so a stray Enter does not answer yes.
    if (question)
        box->setDefaultButton(QMessageBox::No);
    return box;
}

MessageBoxes& Messages() {
    static RealMessageBoxes real;
    // After InstallMessageBoxes(nullptr) the built-in boxes are used again; an installed object is
    // not owned here and has to outlive its use.
    return installed ? *installed : real;
}

void InstallMessageBoxes(MessageBoxes* boxes) {
    installed = boxes;
}

std::string ErrorBoxText(const std::string& message) {
    // Adds a full stop when the last byte sorts after '.': "Disk full" becomes "Disk full.", while
    // "Done." and "Failed!" stay as they are, and an empty message stays empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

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

bool RunSilently(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace sweepora
