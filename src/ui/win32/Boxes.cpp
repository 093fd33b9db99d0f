/*
 * Shows the program's questions and messages in system boxes captioned with ProgramTitle.
 * MessageBoxW handles yes/no questions and plain messages, and a task dialog handles a question
 * with its own buttons. BoxView passes errors to ShowErrorBox.
 */
#include "ui/win32/Boxes.h"

#include "ui/win32/ErrorBox.h"
#include "ui/win32/Wide.h"

namespace sweepora::win32ui {

// MB_DEFBUTTON2 makes No the default, so Enter answers false; any result other than IDYES is also
// false.
bool AskYesNoBox(HWND owner, const std::string& text) {
    return ::MessageBoxW(owner, Wide(text).c_str(), Wide(ProgramTitle).c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Gives -1 when there are no buttons. Button ids are ChoiceButtonId plus the index, so with three
// buttons, 100, 101 and 102 map back to 0, 1 and 2. IDCANCEL (2) and a failed dialog fall outside
// that range and give the last index, 2.
int AskChoiceBox(HWND owner, const std::string& text, const std::vector<std::string>& buttons) {
    if (buttons.empty())
        return -1;
    // The wide captions live in their own vector so that the pointers stored in items stay valid
    // until the dialog returns.
    std::vector<std::wstring> captions;
    for (const std::string& caption : buttons)
        captions.push_back(Wide(caption));
    std::vector<TASKDIALOG_BUTTON> items;
    for (std::size_t i = 0; i < captions.size(); ++i)
        items.push_back({ChoiceButtonId + static_cast<int>(i), captions[i].c_str()});
    const std::wstring title = Wide(ProgramTitle);
    const std::wstring content = Wide(text);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Esc and the close box answer IDCANCEL: the last button.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(items.size());
    config.pButtons = items.data();
    config.nDefaultButton = ChoiceButtonId;
    int chosen = IDCANCEL;
    if (FAILED(::TaskDialogIndirect(&config, &chosen, nullptr, nullptr)))
        return static_cast<int>(buttons.size()) - 1; // no box: nothing is touched
    const int index = chosen - ChoiceButtonId;
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return static_cast<int>(buttons.size()) - 1;
    return index;
}

void ShowMessageBox(HWND owner, const std::string& text) {
    ::MessageBoxW(owner, Wide(text).c_str(), Wide(ProgramTitle).c_str(),
                  MB_OK | MB_ICONINFORMATION);
}

} // namespace sweepora::win32ui

namespace sweepora::win32ui {

void BoxView::ShowError(const std::string& text) {
    ShowErrorBox(owner_, text);
}

} // namespace sweepora::win32ui
