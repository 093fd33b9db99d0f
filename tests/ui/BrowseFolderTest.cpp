/*
 * Checks that PickedFolderPath turns a native folder path into the program's form, and that
 * BrowseFolderDialog::BrowseFolder either calls a hook set with InstallBrowseFolder or runs a
 * modal QFileDialog. The real-dialog tests use WhileModal: a zero timer runs an answering lambda
 * inside the dialog's loop, which checks the dialog's setup, selects a sandbox folder and accepts
 * or rejects it. The string BrowseFolder returns is then compared with the sandbox's own form of
 * that path, where the sandbox root shows as drive T: on Windows.
 */
#include "ui/qt/BrowseFolderDialog.h"

#include "DialogTestSupport.h"
#include "platform/PathRules.h"

#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

#ifdef _WIN32
// A drive root keeps its backslash whether or not it was given one, deeper folders lose a final
// backslash, and a relative path answers "", e.g. root + "\\Junk\\Old\\" gives "T:\\Junk\\Old".
TEST(PickedFolderPath, DriveRootsKeepTheirBackslashOtherFoldersHaveNone) {
    Sandbox sandbox;
    sandbox.Folder("Junk/Old");
    const std::string root = sandbox.Root().string();
    const struct {
        std::string native;
        std::string picked;
    } cases[] = {
        {root, "T:\\"},
        {root + "\\", "T:\\"},
        {root + "\\Junk", "T:\\Junk"},
        {root + "\\Junk\\Old\\", "T:\\Junk\\Old"},
        {"C:\\", "C:\\"},
        {"relative\\folder", ""},
    };
    // Streaming c.native names the input of a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(PickedFolderPath(c.native), c.picked) << c.native;
}
#else
// The folder as the system names it, byte for byte (a name need not be UTF-8, may hold "\" or
// private-use characters), without a final "/" but for the root itself.
TEST(PickedFolderPath, KeepsTheNativeBytesAndDropsAFinalSlashButForTheRoot) {
    // "//" collapses to "/", repeated final slashes all go, a backslash is an ordinary name byte
    // here and stays, and both a relative and an empty path answer "".
    const struct {
        std::string native;
        std::string picked;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/usr/share", "/usr/share"},
        {"/usr/share/", "/usr/share"},
        {"/media/ann/STICK//", "/media/ann/STICK"},
        {"/tmp/bad\xFF", "/tmp/bad\xFF"},
        {"/tmp/b\xE4r/", "/tmp/b\xE4r"},
        {"/tmp/back\\slash\\", "/tmp/back\\slash\\"},
        {"/tmp/\xEF\x81\x9C", "/tmp/\xEF\x81\x9C"}, // U+F05C, once the escape of "\"
        {"relative/folder", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFolderPath(c.native), c.picked) << c.native;
}
#endif

// The hook must get the title and owner exactly once, and its return value comes back from
// BrowseFolder unchanged.
TEST(BrowseFolder, AnInstalledAnswerStandsInForTheDialog) {
    QWidget owner;
    std::vector<std::pair<std::string, QWidget*>> asked;
    InstallBrowseFolder([&](const std::string& title, QWidget* who) {
        asked.emplace_back(title, who);
        return std::string("picked");
    });
    const BrowseFolderDialog picker;
    EXPECT_EQ(picker.BrowseFolder("Select the Folder:", &owner), "picked");
    // Clearing the hook before the ASSERTs means an early return from a failed assertion cannot
    // leave it installed for the later tests that need the real dialog.
    InstallBrowseFolder({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "Select the Folder:");
    EXPECT_EQ(asked[0].second, &owner);
}

namespace {

// Runs the real dialog and lets `answer` act on it once it is up.
std::string RunRealDialog(QWidget* owner, const std::function<void(QFileDialog&)>& answer) {
    std::string result;
    // BrowseFolder blocks in the dialog's modal loop, and the second lambda runs once that loop is
    // going, so `result` is set only after `answer` has closed the dialog.
    WhileModal([&] { result = BrowseFolderDialog().BrowseFolder("Select the Folder:", owner); },
               [&] {
                   auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                   ASSERT_NE(dialog, nullptr);
                   answer(*dialog);
               });
    return result;
}

} // namespace

TEST(BrowseFolder, TheRealDialogPicksFoldersOnlyFromTheTopAndAnswersTheirPaths) {
    Sandbox sandbox;
    sandbox.Folder("Junk/Old");
    sandbox.File("Junk/file.tmp");
    QWidget owner;

    std::string result = RunRealDialog(&owner, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select the Folder:");
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
        EXPECT_EQ(dialog.directory().absolutePath(), "/"); // the top of the file system
        dialog.selectFile(QString::fromStdString(sandbox.Native("Junk/Old").string()));
        static_cast<QDialog&>(dialog).accept(); // as the Choose button does
    });
    // The native path is selected, but the answer is compared with sandbox.Path, the program's
    // form of the same folder.
    EXPECT_EQ(result, sandbox.Path("Junk/Old"));

    // With no owner the dialog gets no parent.
    result = RunRealDialog(nullptr, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        dialog.selectFile(QString::fromStdString(sandbox.Root().string()));
        static_cast<QDialog&>(dialog).accept(); // as the Choose button does
    });
    // Choosing the sandbox root answers its path without a final separator.
    EXPECT_EQ(result, WithoutFinalSeparator(sandbox.Path()));

    result = RunRealDialog(nullptr, [&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(sandbox.Native("Junk").string()));
        // Rejecting answers an empty string, which is the only sign of a cancel.
        dialog.reject();
    });
    EXPECT_EQ(result, "");
}
