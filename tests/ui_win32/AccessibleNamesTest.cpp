// What a screen reader names the main window's controls by under Wine: their window text, as the
// accessibility proxy (oleacc) gives it for a control's client area.
#include "WindowTest.h"

#include "session/Texts.h"

#include "ui/win32/Wide.h"

#include <oleacc.h>

#include <optional>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

// IAccessible's interface id (both oleacc and uuid define the symbol IID_IAccessible).
constexpr GUID AccessibleId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

class AccessibleNames : public WindowTest {
protected:
    AccessibleNames() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    ~AccessibleNames() override { ::CoUninitialize(); }

    // The name the accessibility proxy gives the control's client area; nothing when the
    // system has no proxy for it.
    static std::optional<std::string> ProxyName(HWND control) {
        IAccessible* object = nullptr;
        if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                AccessibleId, reinterpret_cast<void**>(&object))) ||
            !object)
            return std::nullopt;
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        const HRESULT result = object->get_accName(self, &name);
        object->Release();
        if (FAILED(result))
            return std::nullopt;
        std::string text = name ? win32ui::Utf8(name) : "";
        ::SysFreeString(name);
        return text;
    }
};

TEST_F(AccessibleNames, EveryControlWithoutTextOfItsOwnIsNamed) {
    MainWindow& window = OpenWindow();
    const auto& controls = window.Controls();
    const struct {
        HWND control;
        std::string name;
    } cases[] = {
        {controls.pages, "Drives and folders"}, // its tab shows a picture only
        {controls.targetList, "Drives and folders"},
        {controls.drivePanel, "Drive information"},
        {controls.splitter, "Splitter"},
        {controls.resultList, "Results"},
        {controls.buttons[0], "&Start"}, // picture and caption: the caption
        {controls.buttons[6], "&Picture"},
    };
    int proxies = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(WindowText(c.control), c.name);
        if (const auto name = ProxyName(c.control)) {
            ++proxies;
            std::string shown = c.name; // the proxy drops the "&" of a mnemonic
            if (const auto at = shown.find('&'); at != std::string::npos)
                shown.erase(at, 1);
            EXPECT_EQ(*name, shown) << c.name;
        }
    }
    EXPECT_GT(proxies, 0); // Wine's oleacc answers for plain windows at least
    // The status bar's parts are read by their texts.
    EXPECT_EQ(window.StatusText(0), " Select drive for scaning.");
}

TEST_F(AccessibleNames, NamesAreInTheUsersLanguage) {
    SetTextLanguage("de");
    MainWindow& window = OpenWindow();
    EXPECT_EQ(WindowText(window.Controls().targetList), "Laufwerke und Ordner");
    EXPECT_EQ(WindowText(window.Controls().resultList), "Ergebnisse");
}

} // namespace
} // namespace sweepora::test
