#include "ui/win32/ErrorBox.h"

#include "platform/Error.h"
#include "session/Texts.h"
#include "ui/win32/Wide.h"

#include <exception>

namespace sweepora::win32ui {
namespace {

ErrorBoxStandIn standIn = nullptr;

} // namespace

void InstallErrorBox(ErrorBoxStandIn box) {
    standIn = box;
}

void ShowErrorBox(HWND owner, const std::string& text) {
    if (standIn) {
        standIn(text);
        return;
    }
    ::MessageBoxW(owner, Wide(text).c_str(), Wide(ProgramTitle).c_str(),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// Must be called inside a catch block: the bare throw rethrows the current exception so its type
// can be tested. A std::exception shows its what() text, and anything else shows a translated
// unknown-error text.
void ShowEscapedError(HWND owner) {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(owner, error.what());
    } catch (...) {
        ShowErrorBox(owner, Tr("Messages", "Unknown error"));
    }
}

} // namespace sweepora::win32ui
