#include "ui/HelpWindow.h"

#include "DialogTestSupport.h"

#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// The guide compiled into the program is docs/user-guide.md as it stands in the source tree.
TEST(HelpWindow, TheCompiledGuideIsTheUserGuide) {
    QFile source(SWEEPORA_USER_GUIDE);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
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
    const QTextDocument* document = help->Text()->document();
    const QString text = document->toPlainText();
    EXPECT_EQ(document->firstBlock().text().toStdString(),
              "Your settings are in the config folder beside the program (a portable copy): " +
                  sandbox.Path("prog/config/"));
    EXPECT_EQ(document->firstBlock().next().text(), "Sweepora Lite user guide");
    EXPECT_EQ(document->firstBlock().next().blockFormat().headingLevel(), 1);
    for (const char* needed :
         {"*.tmp", "~*", "[!a-z]*", "thumbs.db", "Move To", "Move to Trash", "Move to Recycle Bin",
          "Delete from disk", "Restore", "Search files in subfolders.",
          "Remember selected drives and folders.", "Remember My Folders.",
          "Automatically select all found files.", "~/.config/sweepora", "%APPDATA%\\Sweepora",
          "~/.local/share/sweepora/holding", "%LOCALAPPDATA%\\Sweepora\\Holding"})
        EXPECT_TRUE(text.contains(needed)) << needed;
    EXPECT_FALSE(text.contains("| Mask |")) << "a table was left as Markdown";
    EXPECT_FALSE(text.contains("## ")) << "a heading was left as Markdown";
}

TEST(HelpWindow, ASecondHelpReusesTheWindowAndNamesTheFolderAfresh) {
    DialogSandbox sandbox;
    QWidget owner;
    HelpWindow* first = ShowHelp(&owner);
    first->close();
    ConfigLocation user{sandbox.UserConfig(), ConfigPlace::User};
    first->ShowConfigPlace(user);
    EXPECT_EQ(first->Text()->document()->firstBlock().text().toStdString(),
              "Your settings are in your own config folder: " + sandbox.UserConfig());
    HelpWindow* second = ShowHelp(&owner);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->Text()->document()->firstBlock().text().toStdString().ends_with(
        ": " + sandbox.Path("prog/config/")));
    EXPECT_EQ(second->Text()->document()->firstBlock().next().text(),
              "Sweepora Lite user guide"); // one line on top, not one per opening
}

} // namespace
