/*
 * Tests the help window. The guide compiled into the resources must equal the docs files, and
 * ShowHelp must render it as a document with one line on top naming the config folder in use. A
 * second ShowHelp must bring back the same window with that line recomputed. Each language gets
 * its own guide or falls back to the English one. The German guide is held to the English guide's
 * outline of headings and to the German translations of the windows' texts. InGerman installs the
 * German translations for one scope only, so later tests still see English.
 */
#include "ui/qt/HelpWindow.h"

#include "DialogTestSupport.h"
#include "ui/qt/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// A failed open records a failure naming the path and yields an empty string, so any comparison
// that follows fails as well.
QString ReadSource(const char* path) {
    QFile source(path);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(source.readAll());
}

// The level of each heading (a line starting with #), in order.
std::vector<int> HeadingLevels(const QString& markdown) {
    std::vector<int> levels;
    for (const QString& line : markdown.split('\n'))
        if (line.startsWith('#'))
            levels.push_back(static_cast<int>(line.indexOf(QRegularExpression("[^#]"))));
    return levels;
}

// German for the test's length; the windows' language stays English for the tests after it.
struct InGerman {
    // InstallTranslations returns what it loaded; the tests assert that the list is not empty, so
    // they never run against English by mistake.
    InGerman() { loaded = InstallTranslations(QLocale(QLocale::German, QLocale::Germany)); }
    // The destructor removes the translations even when an ASSERT leaves the test early, so the
    // next test starts in English.
    ~InGerman() { RemoveTranslations(); }
    QStringList loaded;
};

// The guide compiled into the program is docs/user-guide.md as it stands in the source tree.
TEST(HelpWindow, TheCompiledGuideIsTheUserGuide) {
    QFile source(SWEEPORA_USER_GUIDE);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // With no argument, the guide follows the current translation language, which is English here.
    const QString guide = UserGuideMarkdown();
    EXPECT_FALSE(guide.isEmpty());
    EXPECT_EQ(guide, QString::fromUtf8(source.readAll()));
}

// What the guide must tell a user, rendered as a document (headings and tables, not Markdown
// marks).
TEST(HelpWindow, ShowsTheGuideRenderedWithTheConfigFolderInUseOnTop) {
    DialogSandbox sandbox;
    QWidget owner;
    HelpWindow* help = ShowHelp(&owner);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    // The first block is the config-place line and the second is the guide's level-1 title. The
    // line therefore sits in front of the rendered Markdown and is not part of it.
    const QTextDocument* document = help->Text()->document();
    const QString text = document->toPlainText();
    EXPECT_EQ(document->firstBlock().text().toStdString(),
              "Your settings are in the config folder beside the program (a portable copy): " +
                  sandbox.Path("prog/config/"));
    EXPECT_EQ(document->firstBlock().next().text(), "Sweepora Lite user guide");
    EXPECT_EQ(document->firstBlock().next().blockFormat().headingLevel(), 1);
    // The names of the masks, the methods and the options, and both platforms' folders, must all
    // appear, whichever platform runs the test.
    for (const char* needed :
         {"*.tmp", "~*", "[!a-z]*", "thumbs.db", "Move To", "Move to Trash", "Move to Recycle Bin",
          "Delete from disk", "Restore", "Search files in subfolders.",
          "Remember selected drives and folders.", "Remember My Folders.",
          "Automatically select all found files.", "~/.config/sweepora", "%APPDATA%\\Sweepora",
          "~/.local/share/sweepora/holding", "%LOCALAPPDATA%\\Sweepora\\Holding"})
        EXPECT_TRUE(text.contains(needed)) << needed;
    // Table pipes or heading hashes in the plain text would mean the Markdown was shown without
    // being rendered.
    EXPECT_FALSE(text.contains("| Mask |")) << "a table was left as Markdown";
    EXPECT_FALSE(text.contains("## ")) << "a heading was left as Markdown";
}

TEST(HelpWindow, ASecondHelpReusesTheWindowAndNamesTheFolderAfresh) {
    DialogSandbox sandbox;
    QWidget owner;
    HelpWindow* first = ShowHelp(&owner);
    // Closing does not destroy the window: ShowHelp later returns this same pointer.
    first->close();
    ConfigLocation user{sandbox.UserConfig(), ConfigPlace::User};
    // ShowConfigPlace rewrites the top line in place; a User location names the user config
    // folder.
    first->ShowConfigPlace(user);
    EXPECT_EQ(first->Text()->document()->firstBlock().text().toStdString(),
              "Your settings are in your own config folder: " + sandbox.UserConfig());
    // Reopening works out the place again from the sandbox, so the line goes back to the portable
    // prog/config/ folder.
    HelpWindow* second = ShowHelp(&owner);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->Text()->document()->firstBlock().text().toStdString().ends_with(
        ": " + sandbox.Path("prog/config/")));
    EXPECT_EQ(second->Text()->document()->firstBlock().next().text(),
              "Sweepora Lite user guide"); // one line on top, not one per opening
}

// The German guide compiled in is docs/user-guide.de.md; a language without a guide of its own
// gets the English one.
TEST(HelpWindow, EachLanguageGetsItsOwnGuideOrTheEnglishOne) {
    // German has a resource of its own; English and French share the untranslated one.
    EXPECT_EQ(UserGuideResourceFor(QLocale::German), ":/help/user-guide.de.md");
    EXPECT_EQ(UserGuideResourceFor(QLocale::English), ":/help/user-guide.md");
    EXPECT_EQ(UserGuideResourceFor(QLocale::French), ":/help/user-guide.md");
    const QString german = UserGuideMarkdown(QLocale::German);
    EXPECT_FALSE(german.isEmpty());
    EXPECT_EQ(german, ReadSource(SWEEPORA_USER_GUIDE_DE));
    EXPECT_EQ(UserGuideMarkdown(QLocale::French), ReadSource(SWEEPORA_USER_GUIDE));
}

// The translation keeps the guide's outline, so that a section added to one shows up missing in
// the other.
TEST(HelpWindow, TheGermanGuideHasTheEnglishGuidesHeadings) {
    // Only the sequence of heading levels is compared, not their words, so a section added to or
    // dropped from either file changes the result.
    const std::vector<int> english = HeadingLevels(ReadSource(SWEEPORA_USER_GUIDE));
    const std::vector<int> german = HeadingLevels(ReadSource(SWEEPORA_USER_GUIDE_DE));
    // Requiring at least five headings stops the check from passing on two empty or unreadable
    // files, which would both give no levels.
    EXPECT_GE(english.size(), 5u);
    EXPECT_EQ(german.size(), english.size());
    EXPECT_EQ(german, english);
}

TEST(HelpWindow, InGermanShowsTheGermanGuideInEnglishTheEnglishOne) {
    // The sandbox outlives the inner scope, so both openings name the same folder.
    DialogSandbox sandbox;
    {
        InGerman german;
        ASSERT_FALSE(german.loaded.isEmpty());
        EXPECT_EQ(TranslationLanguage(), QLocale::German);
        QWidget owner;
        // Both the top line and the title must come from the German translation and the German
        // guide.
        const QTextDocument* document = ShowHelp(&owner)->Text()->document();
        EXPECT_EQ(document->firstBlock().text().toStdString(),
                  "Ihre Einstellungen liegen im Ordner config neben dem Programm (eine tragbare "
                  "Kopie): " +
                      sandbox.Path("prog/config/"));
        EXPECT_EQ(document->firstBlock().next().text(), "Sweepora Lite Benutzerhandbuch");
        EXPECT_EQ(document->firstBlock().next().blockFormat().headingLevel(), 1);
        const QString text = document->toPlainText();
        EXPECT_TRUE(text.contains("Arten des Entfernens")) << "a German heading";
        EXPECT_FALSE(text.contains("Disposal methods")) << "an English heading";
    }
    // Leaving the scope removed the translations, so this help shows the English guide and none of
    // the German heading.
    EXPECT_EQ(TranslationLanguage(), QLocale::English);
    QWidget owner;
    const QTextDocument* document = ShowHelp(&owner)->Text()->document();
    EXPECT_EQ(document->firstBlock().next().text(), "Sweepora Lite user guide");
    EXPECT_FALSE(document->toPlainText().contains("Arten des Entfernens"));
}

// The guide calls the buttons and options by the names the German windows give them.
TEST(HelpWindow, TheGermanGuideNamesButtonsAndOptionsAsTheGermanWindowsDo) {
    InGerman german;
    ASSERT_FALSE(german.loaded.isEmpty());
    // With no language argument, the guide follows the installed German translation.
    const QString guide = UserGuideMarkdown();
    // Each pair is a context and a source text exactly as the windows pass them to translate; a
    // text that does not match would come back unchanged.
    const std::pair<const char*, const char*> names[] = {
        {"MainWindow", "&Start"},
        {"MainWindow", "Delete"},
        {"MainWindow", "Settings"},
        {"MainWindow", "Help"},
        {"MainWindow", "About"},
        {"MainWindow", "Exit"},
        {"MainWindow", "Select All"},
        {"MainWindow", "Uneselect All"},
        {"MainWindow", "Invert Selection"},
        {"MainWindow", "Add My Folder"},
        {"MainWindow", "Remove from list"},
        {"MainWindow", "Properties"},
        {"MainWindow", "Information"},
        {"ProgressWindow", "Stop"},
        {"SettingsDialog", "Search Filters"},
        {"SettingsDialog", "&Add"},
        {"SettingsDialog", "&Remove"},
        {"SettingsDialog", "Remember selected drives and folders."},
        {"SettingsDialog", "Search files in subfolders."},
        {"SettingsDialog", "Remember My Folders."},
        {"SettingsDialog", "Automatically select all found files."},
        {"SettingsDialog", "Delete Method"},
        {"SettingsDialog", "Move to Trash"},
        {"SettingsDialog", "Delete from disk"},
        {"SettingsDialog", "&Ok"},
        {"SettingsDialog", "&Cancel"},
        {"sweepora::MainWindow", " Stopped."},
    };
    for (const auto& [context, source] : names) {
        // Ampersands mark shortcut letters and some texts carry padding, so both are stripped; "
        // Stopped." becomes "Stopped.".
        const QString english = QString(source).remove('&').trimmed();
        const QString shown = QCoreApplication::translate(context, source).remove('&').trimmed();
        // An untranslated text would let the next check pass on English words alone.
        EXPECT_NE(shown, english) << source << ": not translated";
        EXPECT_TRUE(guide.contains(shown)) << source << " -> " << shown.toStdString();
        // A bold English name in the German guide means a button or option was left untranslated
        // there.
        EXPECT_FALSE(guide.contains("**" + english + "**")) << source << " left in English";
    }
}

} // namespace
