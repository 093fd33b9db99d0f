// About and Help in the Windows window under Wine: the box's texts, picture and links (handed to
// a stand-in shell), Esc and its place; the guide and the config folder's line, in English and
// German.
#include "WindowTest.h"
#include "WindowWatch.h"

#include "session/AboutHelp.h"
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "ui/win32/AboutBox.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/HelpWindow.h"
#include "ui/win32/ShellCommands.h"

#include <set>

namespace sweepora::test {
namespace {

using win32ui::MainWindow;

class AboutHelpWin32 : public WindowTest {
protected:
    AboutHelpWin32() {
        InstallDriveTable({TestDrive('T', sandbox_.Root(), DriveType::Fixed, "SANDBOX")});
        // The first of the three shell hooks records each target it is handed in opened_ and
        // returns 42 instead of opening anything, so a link clicked in the box leaves its address
        // here.
        win32ui::InstallShellStandIns({[this](const std::string& target) {
                                           opened_.push_back(target);
                                           return 42;
                                       },
                                       nullptr, nullptr});
    }
    // Installing an empty set on teardown clears the hooks, so the lambda capturing this cannot be
    // called after the fixture is gone.
    ~AboutHelpWin32() override { win32ui::InstallShellStandIns({}); }

    // Opens About, calls look with the box while it is up, then presses Esc in it; returns
    // whether the box was seen.
    bool WithAboutBox(MainWindow& window, const std::function<void(HWND)>& look) {
        // The watch fires while the About command below is still running. look runs first, then
        // Esc is posted rather than sent, so the box's own message loop handles it after look
        // returns and the command can come back.
        WhenWindowOpens watch(WhenWindowOpens::VisibleDialog, [&](HWND box) {
            look(box);
            ::PostMessageW(::GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
        });
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdAbout, 0);
        // False when no visible dialog appeared during the command; the tests assert on it so a
        // box that never opened cannot pass with empty captures.
        return watch.Called();
    }

    // Targets handed to the shell hook, in call order; each test starts with it empty.
    std::vector<std::string> opened_;
};

// Reads every caption and the OK button in display order, checks the box is topmost, and samples
// the picture's pixels to prove something was drawn.
TEST_F(AboutHelpWin32, AboutShowsTheMakersTextsAndPictureAndEscClosesIt) {
    MainWindow& window = OpenWindow();
    const AboutFacts facts = About();
    std::vector<std::string> texts;
    BITMAP picture{};
    std::set<std::uint32_t> colours;
    bool onTop = false;
    ASSERT_TRUE(WithAboutBox(window, [&](HWND box) {
        for (int id : {int{win32ui::IdAboutMaker}, int{win32ui::IdAboutHomeCaption},
                       int{win32ui::IdAboutSupportCaption}, int{win32ui::IdAboutFeedbackCaption},
                       int{win32ui::IdAboutCopyright}, IDOK})
            texts.push_back(WindowText(::GetDlgItem(box, id)));
        onTop = (::GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        const auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageW(
            ::GetDlgItem(box, win32ui::IdAboutPicture), STM_GETIMAGE, IMAGE_BITMAP, 0));
        DIBSECTION section{};
        // GetObjectW returns the full DIBSECTION size only for a DIB section; for any other bitmap
        // it returns less, so picture stays zeroed and the size checks fail.
        if (bitmap && ::GetObjectW(bitmap, sizeof section, &section) == sizeof section) {
            picture = section.dsBm;
            const auto* pixels = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
            // Every 97th pixel is sampled with its top byte masked off. For 90 by 136 = 12240
            // pixels that gives 127 samples (indices 0 to 12222), enough to tell a picture from a
            // flat fill.
            for (int i = 0; pixels && i < picture.bmWidth * picture.bmHeight; i += 97)
                colours.insert(pixels[i] & 0xFFFFFF);
        }
    }));
    // The last expected text is the OK button's caption, with its mnemonic ampersand.
    EXPECT_EQ(texts,
              (std::vector<std::string>{facts.maker, facts.links[0].caption, facts.links[1].caption,
                                        facts.links[2].caption, facts.copyright, "&Ok"}));
    EXPECT_TRUE(onTop);
    // The compiled-in JPEG, decoded at its own size at 100%: a picture, not a blank.
    EXPECT_EQ(picture.bmWidth, 90);
    EXPECT_EQ(picture.bmHeight, 136);
    // More than ten distinct colours among the samples rules out a blank or single-colour image.
    EXPECT_GT(colours.size(), 10u);
    // Esc closed it: the command returned, nothing stays open, nothing was opened.
    EXPECT_EQ(WhenWindowOpens::VisibleDialog(), nullptr);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// All three links are clicked within one opening, so all three addresses must reach the hook in
// order while the box stays up.
TEST_F(AboutHelpWin32, EachLinkHandsItsAddressToTheShellAndTheBoxStaysOpen) {
    MainWindow& window = OpenWindow();
    std::vector<std::string> shown;
    bool stillOpen = false;
    ASSERT_TRUE(WithAboutBox(window, [&](HWND box) {
        for (int id : {win32ui::IdAboutHomeLink, win32ui::IdAboutSupportLink,
                       win32ui::IdAboutFeedbackLink}) {
            HWND link = ::GetDlgItem(box, id);
            shown.push_back(WindowText(link));
            // A click on the link's text, as the mouse gives it.
            ::SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));
            ::SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 5));
        }
        // Checked after the last click: opening a link must not close the box.
        stillOpen = ::IsWindowVisible(box) != FALSE;
    }));
    const AboutFacts facts = About();
    EXPECT_EQ(opened_, (std::vector<std::string>{facts.links[0].address, facts.links[1].address,
                                                 facts.links[2].address}));
    EXPECT_EQ(opened_[1], "mailto:help@qsw.example");
    ASSERT_EQ(shown.size(), 3u);
    // Only containment is checked here, between each link's shown text and the facts' text, not
    // equality.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(shown[i].find(facts.links[i].text), std::string::npos) << shown[i];
    EXPECT_TRUE(stillOpen);
}

// The box is opened twice. The first place must match AboutBoxPlace for a first opening and the
// second its later-opening place, both computed from the main window's outer rectangle.
TEST_F(AboutHelpWin32, OpensCentredThenAtTheOffsetOfTheMainWindowsMiddle) {
    MainWindow& window = OpenWindow();
    RECT main{};
    ::GetWindowRect(window.Handle(), &main);
    // AboutBounds takes left, top, width and height, so the RECT's right and bottom edges are
    // turned into sizes.
    const AboutBounds bounds{main.left, main.top, main.right - main.left, main.bottom - main.top};
    std::vector<RECT> places;
    for (int opening = 0; opening < 2; ++opening)
        ASSERT_TRUE(WithAboutBox(window, [&](HWND box) {
            RECT place{};
            ::GetWindowRect(box, &place);
            places.push_back(place);
        }));
    const int width = places[0].right - places[0].left;
    const int height = places[0].bottom - places[0].top;
    // The size is pinned, and the first opening's measured width and height are reused when
    // computing both expected places.
    EXPECT_EQ(width, 335);
    EXPECT_EQ(height, 182);
    for (int opening = 0; opening < 2; ++opening) {
        // opening > 0 selects the later-opening placement for the second pass.
        const AboutPlace expected = AboutBoxPlace(bounds, width, height, opening > 0);
        EXPECT_EQ(places[static_cast<std::size_t>(opening)].left, expected.left) << opening;
        EXPECT_EQ(places[static_cast<std::size_t>(opening)].top, expected.top) << opening;
    }
}

// Each language gets a fresh main window. Help creates its window on first use and shows the
// translated title, the config folder line and the rendered guide; on close the window is hidden
// and kept.
TEST_F(AboutHelpWin32, HelpShowsTheGuideUnderTheConfigFolderLine) {
    const struct {
        const char* language;
        const char* title;
        const char* heading;
        const char* section;
        const char* place;
    } cases[] = {
        {"en", "Sweepora Lite Help", "Sweepora Lite user guide", "The main window",
         "Your settings are in "},
        {"de", "Sweepora Lite Hilfe", "Sweepora Lite Benutzerhandbuch", "Das Hauptfenster",
         "Ihre Einstellungen liegen "},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(SetTextLanguage(k.language) == (std::string(k.language) == "de"));
        MainWindow& window = OpenWindow();
        // No help window exists before the first Help command.
        EXPECT_EQ(window.Helper(), nullptr);
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdHelp, 0);
        // Messages are pumped so whatever Help set off has run before Helper() is read.
        Pump();
        win32ui::HelpWindow* help = window.Helper();
        ASSERT_NE(help, nullptr) << k.language;
        EXPECT_TRUE(::IsWindowVisible(help->Handle())) << k.language;
        EXPECT_EQ(WindowText(help->Handle()), k.title);
        const std::string line = WindowText(help->ConfigLine());
        EXPECT_EQ(line, ConfigPlaceText(ConfigFolder())) << k.language;
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(line.rfind(k.place, 0), 0u) << line;
        const std::string guide = help->GuideText();
        EXPECT_EQ(guide.rfind(k.heading, 0), 0u) << guide.substr(0, 80);
        EXPECT_NE(guide.find(k.section), std::string::npos) << k.language;
        // Rendered, not shown as Markdown: no heading marks, no bold marks, no backticks.
        EXPECT_EQ(guide.find("## "), std::string::npos) << k.language;
        EXPECT_EQ(guide.find("**"), std::string::npos) << k.language;
        EXPECT_EQ(guide.find('`'), std::string::npos) << k.language;
        // Closed, it is kept and comes back at the next Help.
        ::SendMessageW(help->Handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(::IsWindowVisible(help->Handle()));
        ::SendMessageW(window.Handle(), WM_COMMAND, win32ui::CmdHelp, 0);
        // The same object comes back, so Help reused the hidden window rather than making a new
        // one.
        EXPECT_EQ(window.Helper(), help);
        EXPECT_TRUE(::IsWindowVisible(help->Handle()));
        // The main window is destroyed between languages so the next pass opens one in the new
        // language; the pump lets its teardown run.
        window_.reset();
        Pump();
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Each guide language the session offers must have embedded Markdown that is non-empty and differs
// from the English guide. An unknown file such as the French name falls back to the English text.
TEST_F(AboutHelpWin32, TheGuideCarriesEveryLanguageTheSessionChooses) {
    for (const std::string& language : UserGuideLanguages()) {
        const std::string_view translated = win32ui::UserGuideMarkdown(UserGuideFileFor(language));
        EXPECT_FALSE(translated.empty()) << language;
        EXPECT_NE(translated, win32ui::UserGuideMarkdown("user-guide.md")) << language;
    }
    EXPECT_EQ(win32ui::UserGuideMarkdown("user-guide.fr.md"),
              win32ui::UserGuideMarkdown("user-guide.md"));
    // The English guide opens with its level-one heading, which is exactly 26 characters long.
    EXPECT_EQ(win32ui::UserGuideMarkdown("user-guide.md").substr(0, 26),
              "# Sweepora Lite user guide");
}

} // namespace
} // namespace sweepora::test
