#pragma once
// The Windows window's tests: a sandbox drive T: and config folder, the window created for real
// (hidden from the user's files), messages handled as the run loop would.
#include "support/Sandbox.h"
#include "support/ScopedEnv.h"
#include "ui/win32/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sweepora::test {

// The texts a list view shows in a column, row by row.
std::vector<std::string> ColumnTexts(HWND list, int column);
std::vector<std::string> ColumnCaptions(HWND list);
// A key pressed and let go through the run loop's path (accelerators, dialog keys), with the
// modifiers held meanwhile.
void PressKey(win32ui::MainWindow& window, HWND target, WORD key, bool control = false,
              bool shift = false, bool alt = false);
std::string WindowText(HWND window);

// A call made when a message posted now is handled: at the next pass of a run loop (a search's or
// a Delete's), to look at the windows or click them meanwhile.
class PostedCall {
public:
    explicit PostedCall(std::function<void()> call);
    ~PostedCall();
    PostedCall(const PostedCall&) = delete;
    PostedCall& operator=(const PostedCall&) = delete;
    bool Called() const { return called_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    std::function<void()> call_;
    bool called_ = false;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;
    // Makes the window and shows it (not activated), its messages handled.
    win32ui::MainWindow& OpenWindow();
    void Pump();

    Sandbox sandbox_{'T'};
    ScopedEnv appData_;
    ScopedEnv localAppData_;
    std::vector<std::string> errors_;
    std::unique_ptr<win32ui::MainWindow> window_;
};

} // namespace sweepora::test
