// What the About box and Help show, for either window.
#include "session/AboutHelp.h"
#include "session/Texts.h"

#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

namespace sweepora {
namespace {

// Sets English back when the scope ends, so that a failed expectation in a German test does not
// leave later tests in German.
struct EnglishAfter {
    ~EnglishAfter() { SetTextLanguage(""); }
};

TEST(About, TheMakersTextsAndTheAddressesItsLinksOpen) {
    const AboutFacts about = About();
    EXPECT_EQ(about.maker, "Quonel\xC2\xAE Software in WWW");
    EXPECT_EQ(about.pictureHint, "Quonel Software Home page");
    // The three links are checked in order; the German test below reads index 1, the support link,
    // again.
    ASSERT_EQ(about.links.size(), 3u);
    const struct {
        const char* caption;
        const char* text;
        const char* address;
    } links[] = {{"Home page", "www.qsw.example", "https://www.qsw.example/"},
                 {"Tech. support", "help@qsw.example", "mailto:help@qsw.example"},
                 {"Feedback", "ideas@qsw.example", "mailto:ideas@qsw.example"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(about.links[i].caption, links[i].caption);
        EXPECT_EQ(about.links[i].text, links[i].text);
        EXPECT_EQ(about.links[i].address, links[i].address);
    }
    EXPECT_EQ(about.copyright, "\xC2\xA9 Quonel Software. All rights reserved.");
    EXPECT_EQ(about.version, ProgramVersion());
    // The version is checked against the program's own answer and against the
    // SWEEPORA_TEST_VERSION macro given by the build.
    EXPECT_EQ(about.version, SWEEPORA_TEST_VERSION);
}

// The language changes the captions and texts; the mailto address stays the same.
TEST(About, SpeaksTheUsersLanguageButKeepsItsAddresses) {
    const EnglishAfter english;
    SetTextLanguage("de");
    const AboutFacts about = About();
    EXPECT_EQ(about.maker, "Quonel\xC2\xAE Software im Web");
    EXPECT_EQ(about.links[1].caption, "Tech. Support");
    EXPECT_EQ(about.links[1].address, "mailto:help@qsw.example");
    EXPECT_EQ(about.copyright, "\xC2\xA9 Quonel Software. Alle Rechte vorbehalten.");
}

// Bounds read as left, top, width, height with a 335 by 182 box. First case: 100 + 415/2 = 307 and
// 50 + 368/2 = 234. Second: the centre is 475 and 325, and the box goes 170 left and 105 up of it,
// giving 305 and 220. Third: centring would give -417 and -291, which are raised to 0. Last: at
// 192 dpi the offsets double to 340 and 210, and 1501/2 is 750.
TEST(About, OpensCentredTheFirstTimeAndAtTheFixedOffsetAfter) {
    const struct {
        AboutBounds main;
        bool shownBefore;
        int dpi;
        int left, top;
    } cases[] = {
        {{100, 50, 750, 550}, false, 96, 100 + (750 - 335) / 2, 50 + (550 - 182) / 2},
        {{100, 50, 750, 550}, true, 96, 100 + 375 - 170, 50 + 275 - 105},
        // Never at a negative place the first time; the later offset is not held back.
        {{-400, -300, 300, 200}, false, 96, 0, 0},
        {{-400, -300, 300, 200}, true, 96, -400 + 150 - 170, -300 + 100 - 105},
        // The offsets are lengths at the screen's scale; odd halves go toward zero.
        {{0, 0, 1501, 1101}, true, 192, 750 - 340, 550 - 210},
    };
    for (const auto& k : cases) {
        // 335 and 182 are the About box's width and height.
        const AboutPlace place = AboutBoxPlace(k.main, 335, 182, k.shownBefore, k.dpi);
        EXPECT_EQ(place.left, k.left) << k.main.left << " " << k.shownBefore << " " << k.dpi;
        EXPECT_EQ(place.top, k.top) << k.main.left << " " << k.shownBefore << " " << k.dpi;
    }
}

// Only "de" matches, in any case and with a region after an underscore; "deu", "fr" and the empty
// language all get the English guide.
TEST(Help, TheGuideFileForEachLanguage) {
    const struct {
        const char* language;
        const char* file;
    } cases[] = {{"", "user-guide.md"},         {"de", "user-guide.de.md"},
                 {"de_AT", "user-guide.de.md"}, {"DE", "user-guide.de.md"},
                 {"fr", "user-guide.md"},       {"deu", "user-guide.md"}};
    for (const auto& c : cases)
        EXPECT_EQ(UserGuideFileFor(c.language), c.file) << c.language;
}

TEST(Help, NamesTheConfigFolderInUseInTheUsersLanguage) {
    const EnglishAfter english;
    const struct {
        const char* language;
        ConfigPlace place;
        const char* text;
    } cases[] = {
        {"", ConfigPlace::Portable,
         "Your settings are in the config folder beside the program (a portable copy): "},
        {"", ConfigPlace::User, "Your settings are in your own config folder: "},
        {"de", ConfigPlace::User,
         "Ihre Einstellungen liegen in Ihrem eigenen Einstellungsordner: "},
    };
    for (const auto& c : cases) {
        SetTextLanguage(c.language);
        // The folder is appended after the sentence exactly as given, trailing slash included.
        const std::string folder = "/home/ann/.config/sweepora/";
        EXPECT_EQ(ConfigPlaceText({folder, c.place}), c.text + folder) << c.text;
    }

    // The ProgramSandbox makes the run a portable copy, so Help names the config folder beside the
    // program, at prog/config/ in the sandbox.
    test::ProgramSandbox box; // a portable copy
    SetTextLanguage("de");
    const HelpFacts help = Help();
    EXPECT_EQ(help.title, "Sweepora Lite Hilfe");
    EXPECT_EQ(help.guideName, "Benutzerhandbuch");
    EXPECT_EQ(help.guideFile, "user-guide.de.md");
    EXPECT_EQ(help.configPlace, "Ihre Einstellungen liegen im Ordner config neben dem Programm "
                                "(eine tragbare Kopie): " +
                                    box.Path("prog/config/"));
}

} // namespace
} // namespace sweepora
