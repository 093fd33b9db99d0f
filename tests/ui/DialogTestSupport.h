#pragma once
// What the dialog tests share: a sandbox that is drive T:, the current directory and the program
// folder inside it, and a recorder in place of the message boxes.
#include "platform/Files.h"
#include "settings/ConfigPaths.h"
#include "support/Sandbox.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace sweepora::test {

struct MessageRecorder : MessageBoxes {
    std::vector<std::string> errors, messages;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// The program runs as T:\prog\Sweepora.exe, a portable copy: its three files live in
// T:\prog\config\. The current directory is T:\, whose config\ folder must never be used.
// Both config folders exist unless a test removes them.
class DialogSandbox {
public:
    DialogSandbox() : previous_(std::filesystem::current_path()) {
        box.Folder("config");
        box.Folder("prog/config");
        std::filesystem::current_path(box.Root());
        OverrideModuleFileName(box.Win("prog\\Sweepora.exe"));
        PrepareConfigFolder(); // as at start-up: the portable folder, for the whole test
        InstallMessageBoxes(&messages);
    }
    ~DialogSandbox() {
        InstallMessageBoxes(nullptr);
        ForgetConfigFolder();
        OverrideModuleFileName("");
        std::filesystem::current_path(previous_);
    }

    // Whole file content, or "<missing>".
    std::string Read(const std::string& relative) const {
        std::ifstream in(box.Native(relative), std::ios::binary);
        if (!in)
            return "<missing>";
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void ExtIni(const std::string& content) const { box.File("prog/config/ext.ini", content); }
    void ConfigIni(const std::string& content) const {
        box.File("prog/config/config.ini", content);
    }
    std::string ConfigIniPath() const { return box.Win("prog\\config\\config.ini"); }

    Sandbox box;
    MessageRecorder messages;

private:
    std::filesystem::path previous_;
};

// Runs `inside` once the modal loop that `run` starts is going (no timing involved: the zero
// timer fires at the loop's first pass).
inline void WhileModal(const std::function<void()>& run, const std::function<void()>& inside) {
    QTimer::singleShot(0, inside);
    run();
}

} // namespace sweepora::test
