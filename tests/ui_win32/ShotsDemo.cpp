// The Windows window in states that a screenshot cannot reach by keys alone (scripts/
// win-screenshots): a search of a big tree under way, the Restore window with a pass, and the
// question before Delete naming a file a program holds (the Restart Manager stood in for, as
// in the tests). Its files live in a folder of the temporary folder, shown as drive B:.
//   window_shots_demo progress TREE | restore | held
#include "platform/DriveMap.h"
#include "platform/win32/RestartManager.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace sweepora;
using namespace sweepora::win32ui;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The first file of the folder is held by a word processor.
class HeldFirstFile : public win32::RestartManager {
public:
    explicit HeldFirstFile(std::string file) : file_(std::move(file)) {
        win32::InstallRestartManager(this);
    }
    ~HeldFirstFile() override { win32::InstallRestartManager(nullptr); }
    std::optional<std::vector<FileHolder>> Holders(const std::vector<std::string>& files) override {
        std::vector<FileHolder> holders;
        for (const std::string& file : files)
            if (file == file_)
                holders.push_back({"WINWORD.EXE", 4120});
        return holders;
    }

private:
    std::string file_;
};

void Post(MainWindow& window, Command command) {
    ::PostMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "restore" && mode != "held" && !(mode == "progress" && argc > 2)) {
        std::fprintf(stderr, "usage: window_shots_demo progress TREE | restore | held\n");
        return 2;
    }
    SetTextLanguage("en");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const fs::path box = fs::temp_directory_path() / "sweepora-shots";
    fs::remove_all(box);
    const fs::path data = box / "Data";
    for (const char* file : {"Reports/budget.tmp", "Reports/old/budget 2025.bak",
                             "Photos/~thumbs.tmp", "Projects/build.tmp", "Projects/site/old.bak"})
        Write(data / file, std::string(1500, 'x'));
    // The window's place and options as the caller's config.ini has them (the shots' size).
    std::string config;
    if (std::ifstream in{"config\\config.ini", std::ios::binary})
        config.assign(std::istreambuf_iterator<char>(in), {});
    Write(box / "config/config.ini",
          config +
              "[Settings]\r\nAutoSel=1\r\nSinSub=1\r\nConfirm=" + (mode == "held" ? "1" : "0") +
              "\r\n[MethDel]\r\nSel=0\r\nTo=" + (box / "hold").string() + "\r\n");
    Write(box / "config/ext.ini", "*.tmp;\r\n*.bak;\r\n~*;\r\nthumbs.db;\r\n");
    Write(box / "config/folders.ini", "");
    fs::create_directories(box / "hold");
    UseConfigFolder((box / "config").string());
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", (box / "AppData").wstring().c_str());

    DriveInfo drive;
    drive.letter = 'B';
    drive.root = mode == "progress" ? fs::canonical(argv[2]).string() : data.string();
    DriveInfo system;
    system.letter = 'C';
    system.root = "C:\\";
    InstallDriveTable({drive, system});
    HeldFirstFile holder("B:\\Reports\\budget.tmp");

    int status = 0;
    {
        MainWindow window;
        window.OnClosed([] { ::PostQuitMessage(0); });
        window.Show(SW_SHOWNORMAL);
        HandlePendingMessages(&window);
        ListView_SetCheckState(window.Controls().targetList, 0, TRUE);
        HandlePendingMessages(&window);
        if (mode == "progress") {
            Post(window, CmdStart); // the progress window stays while the big tree is searched
        } else {
            ::SendMessageW(window.Handle(), WM_COMMAND, CmdStart, 0);
            if (mode == "held") { // ticked by hand: Delete asks about it
                for (int row = 0; row < window.Table().RowCount(); ++row)
                    window.Table().SetChecked(row, true);
                Post(window, CmdDelete);
            } else { // one pass moved to the holding folder, then Restore
                ::SendMessageW(window.Handle(), WM_COMMAND, CmdDelete, 0);
                Post(window, CmdRestore);
            }
        }
        status = RunMessageLoop(window);
    }
    ::CoUninitialize();
    return status;
}
