// sweepora.exe: the window in Windows' own controls. The language, the config folder, the main
// window and its run loop.
#include "platform/UserLanguage.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/Wide.h"

#include <objbase.h>

#include <cstdio>
#include <string_view>

using namespace sweepora;
using namespace sweepora::win32ui;

namespace {

// --version answers on the console that started the program (scripts, the installer's test);
// the window is not made.
bool AnswerVersion(std::wstring_view commandLine) {
    if (commandLine.find(L"--version") == std::wstring_view::npos)
        return false;
    const std::string text = "Sweepora Lite " SWEEPORA_VERSION "\n";
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (!out || out == INVALID_HANDLE_VALUE) {
        ::AttachConsole(ATTACH_PARENT_PROCESS);
        out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    }
    DWORD written = 0;
    if (out && out != INVALID_HANDLE_VALUE)
        ::WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand) {
    if (AnswerVersion(commandLine ? commandLine : L""))
        return 0;
    SetTextLanguage(ChooseTextLanguage(UserLanguages()));
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The shell's dialogs (folder picker, properties) want a single-threaded apartment.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RunHandler(nullptr, [] { PrepareConfigFolder(); });
    int status = 0;
    {
        MainWindow window;
        window.OnClosed([] { ::PostQuitMessage(0); });
        window.Show(showCommand);
        status = RunMessageLoop(window);
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return status;
}
