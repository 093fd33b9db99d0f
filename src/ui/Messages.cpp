#include "ui/Messages.h"

#include "platform/Error.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace sweepora {
namespace {

class RealMessageBoxes : public MessageBoxes {
public:
    void ShowError(const std::string& text) override { Show(QMessageBox::Critical, text); }
    void ShowMessage(const std::string& text) override { Show(QMessageBox::NoIcon, text); }
    bool AskYesNo(const std::string& text) override {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(AppTitle),
                        QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

private:
    static void Show(QMessageBox::Icon icon, const std::string& text) {
        QMessageBox box(icon, QString::fromUtf8(AppTitle), QString::fromStdString(text),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
};

MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& Messages() {
    static RealMessageBoxes real;
    return installed ? *installed : real;
}

void InstallMessageBoxes(MessageBoxes* boxes) {
    installed = boxes;
}

std::string ErrorBoxText(const std::string& message) {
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
        Messages().ShowError(ErrorBoxText("Unknown error"));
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
