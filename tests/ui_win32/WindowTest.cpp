/*
 * Helpers shared by the window tests. The fixture points the config folder, APPDATA and
 * LOCALAPPDATA into a sandbox, routes error boxes into its errors_ vector and fixes the text
 * language to English. Other helpers read window and list-view texts, press a key through the
 * window's own pre-translation, and make a call once a posted message is handled. Errors go from
 * the installed box through the file-level errorSink pointer into the current fixture, so only one
 * fixture may be live at a time. Tests call OpenWindow and then Pump after each action, so what it
 * posted is handled before they check.
 */
#include "WindowTest.h"

#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/MessageLoop.h"
#include "ui/win32/Wide.h"

namespace sweepora::test {
namespace {

// Set by the fixture's constructor and cleared by its destructor; while it is null, CollectError
// drops the text.
std::vector<std::string>* errorSink = nullptr;

void CollectError(const std::string& text) {
    if (errorSink)
        errorSink->push_back(text);
}

class CommonControls : public ::testing::Environment {
public:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                           ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
};
// Registered during static initialization, so gtest runs SetUp once before any test; the variable
// exists only to make that call.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new CommonControls);

} // namespace

// One more character is allocated for the terminator, and the string is cut to the count
// GetWindowTextW returns, which can be smaller.
std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return win32ui::Utf8(text);
}

std::vector<std::string> ColumnTexts(HWND list, int column) {
    std::vector<std::string> texts;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row) {
        // Texts longer than 511 characters come back cut to fit the buffer.
        wchar_t buffer[512] = {};
        ListView_GetItemText(list, row, column, buffer, 512);
        texts.push_back(win32ui::Utf8(buffer));
    }
    return texts;
}

std::vector<std::string> ColumnCaptions(HWND list) {
    std::vector<std::string> captions;
    HWND header = ListView_GetHeader(list);
    const int count = Header_GetItemCount(header);
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[128] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = buffer;
        column.cchTextMax = 128;
        ListView_GetColumn(list, i, &column);
        captions.push_back(win32ui::Utf8(buffer));
    }
    return captions;
}

// The three modifiers get the down bit 0x80 in a copy of the keyboard state, so GetKeyState calls
// made while the key is handled see them; the old state is put back afterwards.
void PressKey(win32ui::MainWindow& window, HWND target, WORD key, bool control, bool shift,
              bool alt) {
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    BYTE held[256];
    std::copy(std::begin(state), std::end(state), std::begin(held));
    held[VK_CONTROL] = control ? 0x80 : 0;
    held[VK_SHIFT] = shift ? 0x80 : 0;
    held[VK_MENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(held);
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    // Bit 29 is the context code for Alt held. The repeat count is 1, and key-up also sets bits 30
    // and 31 (previous state down, key released).
    const LPARAM altFlag = alt ? (1 << 29) : 0;
    for (UINT message : {down, up}) {
        MSG msg{};
        msg.hwnd = target;
        msg.message = message;
        msg.wParam = key;
        msg.lParam = 1 | altFlag | (message == up ? (3u << 30) : 0);
        // A message PreTranslate takes (an accelerator or a dialog key) is not dispatched again,
        // as in the run loop.
        if (!window.PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    ::SetKeyboardState(state);
    win32ui::HandlePendingMessages(&window);
}

// The class is registered once per process; WM_APP is posted at once to a message-only window, so
// the call runs whenever a loop on this thread next dispatches it.
PostedCall::PostedCall(std::function<void()> call) : call_(std::move(call)) {
    static const ATOM atom = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = Proc;
        type.hInstance = ::GetModuleHandleW(nullptr);
        type.lpszClassName = L"SweeporaTestPostedCall";
        return ::RegisterClassExW(&type);
    }();
    (void)atom;
    window_ = ::CreateWindowExW(0, L"SweeporaTestPostedCall", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::PostMessageW(window_, WM_APP, 0, 0);
}

PostedCall::~PostedCall() {
    ::DestroyWindow(window_);
}

// called_ keeps the call to one run even if WM_APP comes again.
LRESULT CALLBACK PostedCall::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PostedCall*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_APP && self && !self->called_) {
        self->called_ = true;
        self->call_();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// These members are made from sandbox_, which the header declares before them, so it is built
// first.
WindowTest::WindowTest()
    : appData_("APPDATA", sandbox_.Path("AppData\\Roaming")),
      localAppData_("LOCALAPPDATA", sandbox_.Path("AppData\\Local")) {
    sandbox_.Folder("config");
    sandbox_.File("config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
    sandbox_.File("config/folders.ini", "");
    UseConfigFolder(sandbox_.Path("config"));
    errorSink = &errors_;
    win32ui::InstallErrorBox(CollectError);
    SetTextLanguage("en");
}

// The window is destroyed and its last messages pumped while the error box and config folder are
// still in place; only then are they removed.
WindowTest::~WindowTest() {
    window_.reset();
    Pump();
    win32ui::InstallErrorBox(nullptr);
    errorSink = nullptr;
    ForgetConfigFolder();
    SetTextLanguage("en");
}

win32ui::MainWindow& WindowTest::OpenWindow() {
    window_ = std::make_unique<win32ui::MainWindow>();
    // SW_SHOWNOACTIVATE shows the window without taking the focus.
    window_->Show(SW_SHOWNOACTIVATE);
    Pump();
    return *window_;
}

// window_ is null before OpenWindow and after a reset, and is passed on as it is.
void WindowTest::Pump() {
    win32ui::HandlePendingMessages(window_.get());
}

} // namespace sweepora::test
