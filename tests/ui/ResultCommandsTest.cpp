// The result list's shell commands, the properties dialog of our own and the row stripes.
#include "MainWindowFixture.h"
#include "platform/FileTime.h"
#include "ui/qt/PropertiesDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace sweepora;

namespace {

using ResultCommands = test::MainForms;

// Whether a file without write permission is read-only to this process: root writes it all the
// same on Linux, so it shows no R there.
bool WriteBitsHold() {
#ifdef _WIN32
    return true;
#else
    // Root writes past a missing write bit on Linux, so only a non-root effective user sees such a
    // file as read-only.
    return ::geteuid() != 0;
#endif
}

TEST_F(ResultCommands, ShellCommandsActOnTheSelectedRowWithWholePaths) {
    // A 90-character folder name checks that the shell commands get whole paths. Each trigger is
    // recorded in order, the folder command with the row's folder and the file command with the
    // folder plus the name.
    const std::string top = box.Path(), deep = box.Path(std::string(90, 'd') + "/");
    AddRow(top, "root.tmp");
    AddRow(deep, "far.tmp");
    SelectRow(1);
    w->Controls().OpenResultFolder->trigger();
    w->Controls().OpenResultFile->trigger();
    SelectRow(0);
    w->Controls().OpenResultFolder->trigger();
    w->Controls().OpenResultFile->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{deep + "|||5", deep + "far.tmp|||5", top + "|||5",
                                                top + "root.tmp|||5"}));
}

// Information and Properties both ask for the selected file's full path, while a row whose file is
// gone asks for nothing and reports no error.
TEST_F(ResultCommands, InformationAndPropertiesAskForTheSameSheet) {
    box.File("data/a.tmp", "abc");
    AddRow(box.Path("data/"), "a.tmp");
    AddRow(box.Path("data/"), "gone.tmp"); // removed since the scan
    SelectRow(0);
    w->EnableResultCommands(true);
    w->Controls().ResultInfo->trigger();
    w->Controls().ResultProperties->trigger();
    SelectRow(1);
    w->Controls().ResultProperties->trigger(); // a path that is gone shows nothing
    EXPECT_EQ(properties,
              (std::vector<std::string>{box.Path("data/a.tmp"), box.Path("data/a.tmp")}));
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ResultCommands, WithoutASelectedRowTheShellCommandsDoNothing) {
    box.File("data/a.tmp");
    AddRow(box.Path("data/"), "a.tmp");
    // With the selection cleared, none of the four commands asks the shell or shows an error, even
    // though the commands are enabled.
    w->Controls().ResultList->selectionModel()->clearSelection();
    w->EnableResultCommands(true);
    for (QAction* a : {w->Controls().OpenResultFolder, w->Controls().OpenResultFile,
                       w->Controls().ResultProperties, w->Controls().ResultInfo})
        a->trigger();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(properties.empty());
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(ResultCommands, WithNoFileManagerOurOwnDialogShowsTheFile) {
    box.SizedFile("data/a.tmp", 2048);
    // Removing the owner write bit makes the file read-only to a non-root user, which the ReadOnly
    // box must reflect.
    std::filesystem::permissions(box.Native("data/a.tmp"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    AddRow(box.Path("data/"), "a.tmp");
    SelectRow(0);
    // The file manager refuses, so after asking it once the window opens its own non-modal
    // PropertiesDialog.
    fileManagerAnswers = false;
    w->Controls().ResultProperties->trigger();
    ASSERT_EQ(properties.size(), 1u); // the file manager was asked first
    PropertiesDialog* dialog = nullptr;
    // The dialog is looked up among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<PropertiesDialog*>(top))
            dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "a.tmp Properties");
    EXPECT_EQ(dialog->Name->text(), "a.tmp");
    EXPECT_EQ(dialog->Folder->text(), QString::fromStdString(box.Path("data/")));
    EXPECT_EQ(dialog->Kind->text(), "File");
    // 2048 bytes show as 2.05 Kb: a Kb here is 1000 bytes, so 2.048 is rounded to two decimals.
    EXPECT_EQ(dialog->Size->text(), "2.05 Kb (2048 bytes)");
    EXPECT_FALSE(dialog->Modified->text().isEmpty());
    EXPECT_EQ(dialog->ReadOnly->isChecked(), WriteBitsHold());
    EXPECT_FALSE(dialog->Hidden->isChecked());
    // The attribute boxes only show the state: ReadOnly cannot be changed from the dialog.
    EXPECT_FALSE(dialog->ReadOnly->isEnabled());
#ifdef _WIN32
    EXPECT_TRUE(dialog->Archive->isChecked());
    EXPECT_FALSE(dialog->Archive->isHidden());
#else
    // Linux knows no archive or system attribute: their boxes are not shown.
    EXPECT_TRUE(dialog->Archive->isHidden());
    EXPECT_TRUE(dialog->System->isHidden());
    EXPECT_FALSE(dialog->ReadOnly->isHidden());
    EXPECT_FALSE(dialog->Hidden->isHidden());
#endif
    dialog->close(); // deletes itself
    QApplication::processEvents();
}

TEST(ReadItemProperties, FilesFoldersAndDriveRoots) {
    test::TestApp();
    test::Sandbox box;
    box.SizedFile("data/a.tmp", 7);
    box.File("data/.hidden");
    box.Folder("data/sub");
#ifdef _WIN32
    // A plain file and a dot-file carry different attributes only on Linux, where the leading dot
    // sets faHidden.
    const std::uint32_t file = faArchive; // what a new file carries
    const std::uint32_t dotFile = file;   // a leading "." hides nothing on Windows
#else
    const std::uint32_t file = 0;
    const std::uint32_t dotFile = faHidden;
    // Linux allows a backslash and a byte that is not valid UTF-8 in a name, and both must be read
    // back byte for byte.
    box.File("data/a\\b.tmp");
    box.File("data/bad\xFF.tmp");
#endif
    const std::string data = box.Path("data/");
    struct Case {
        std::string path;
        bool exists;
        std::string name;
        std::string folder;
        bool isFolder;
        std::uint64_t size;
        std::uint32_t attributes;
    };
    // Each case gives a path and what must be read for it. An empty path, a missing file or
    // folder, a path that is not full, or on Linux one that differs only in letter case, is not
    // found.
    const Case cases[] = {
        {box.Path("data/a.tmp"), true, "a.tmp", data, false, 7, file},
        {box.Path("data/.hidden"), true, ".hidden", data, false, 0, dotFile},
        {box.Path("data/sub/"), true, "sub", data, true, 0, faDirectory},
        {box.Path("data"), true, "data", box.Path(), true, 0, faDirectory},
#ifdef _WIN32
        {box.Caption(), true, box.Path(), "", true, 0, faDirectory},
        {box.Path(), true, box.Path(), "", true, 0, faDirectory},
        {"Q:\\a.tmp", false, "", "", false, 0, 0},
#else
        {"/", true, "/", "", true, 0, faDirectory},
        {box.Path("data/a\\b.tmp"), true, "a\\b.tmp", data, false, 0, file}, // names as bytes
        {box.Path("data/bad\xFF.tmp"), true, "bad\xFF.tmp", data, false, 0, file},
        {box.Path("data/bad\xEF\xBF\xBD.tmp"), false, "", "", false, 0, 0}, // the shown text
        {"data/a.tmp", false, "", "", false, 0, 0},                         // not a full path
        {box.Path("data/A.TMP"), false, "", "", false, 0, 0},               // names are matched exactly
#endif
        {box.Path("data/missing.tmp"), false, "", "", false, 0, 0},
        {box.Path("nowhere/a.tmp"), false, "", "", false, 0, 0},
        {"", false, "", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto item = ReadItemProperties(c.path);
        // ASSERT stops the test when presence is wrong, so a missing item is never dereferenced.
        ASSERT_EQ(item.has_value(), c.exists) << c.path;
        if (!item)
            continue;
        EXPECT_EQ(item->name, c.name) << c.path;
        EXPECT_EQ(item->folder, c.folder) << c.path;
        EXPECT_EQ(item->isFolder, c.isFolder) << c.path;
        EXPECT_EQ(item->size, c.size) << c.path;
        // Only the archive, hidden, folder and read-only bits are compared, so any other bits the
        // platform sets do not matter.
        EXPECT_EQ(item->attributes & (faArchive | faHidden | faDirectory | faReadOnly),
                  c.attributes)
            << c.path;
    }
}

TEST(StripeColour, EachComponentLessFifteenModulo256) {
    // Worked numbers: 255 - 15 = 240, while 0 - 15 wraps to 241, and 14, 15 and 16 become 255, 0
    // and 1.
    const std::pair<QColor, QColor> cases[] = {
        {QColor(255, 255, 255), QColor(240, 240, 240)},
        {QColor(0, 0, 0), QColor(241, 241, 241)},
        {QColor(14, 15, 16), QColor(255, 0, 1)},
        {QColor(200, 100, 30), QColor(185, 85, 15)},
    };
    for (const auto& [window, stripe] : cases)
        EXPECT_EQ(StripeColour(window), stripe) << window.name().toStdString();
}

// The colour painted in the empty right part of the Attributes cell of a row.
QColor PaintedBackground(MainWindow* w, int row) {
    // Grabs what the list's viewport actually painted, so the check sees the drawn stripe rather
    // than the model's data.
    const QImage image = w->Controls().ResultList->viewport()->grab().toImage();
    const QRect cell = w->Controls().ResultList->visualRect(w->Results->index(row, 5));
    // Samples inside the cell, 4 pixels from its right edge and at its vertical middle.
    return image.pixelColor(cell.right() - 4, cell.center().y());
}

TEST_F(ResultCommands, RowsAreStripedFromTheWindowColourInForceAtEachPaint) {
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        AddRow(box.Path("x/"), name);
    // Clearing the selection keeps the selected-row highlight from covering the stripe.
    w->Controls().ResultList->selectionModel()->clearSelection();
    QPalette palette = w->Controls().ResultList->palette();
    palette.setColor(QPalette::Base, Qt::white);
    w->Controls().ResultList->setPalette(palette);
    // Rows 0 and 2 get the stripe, white less 15 per component, and row 1 gets the plain window
    // colour.
    EXPECT_EQ(PaintedBackground(w, 0), QColor(240, 240, 240));
    EXPECT_EQ(PaintedBackground(w, 1), QColor(Qt::white));
    EXPECT_EQ(PaintedBackground(w, 2), QColor(240, 240, 240));

    // After a removal the row that is now first is striped.
    w->Results->RemoveRows({0});
    // Removing row 0 renumbers the rest, and the stripe follows the new row numbers rather than
    // the rows themselves.
    EXPECT_EQ(PaintedBackground(w, 0), QColor(240, 240, 240));
    EXPECT_EQ(PaintedBackground(w, 1), QColor(Qt::white));

    // A new window colour applies at the next paint.
    palette.setColor(QPalette::Base, Qt::black);
    w->Controls().ResultList->setPalette(palette);
    // Black wraps to 241 per component.
    EXPECT_EQ(PaintedBackground(w, 0), QColor(241, 241, 241));
    EXPECT_EQ(PaintedBackground(w, 1), QColor(Qt::black));

    QColor background;
    // The draw hook gives the stripe for an even row such as 4 and the window colour for an odd
    // one such as 7.
    w->ResultListCustomDrawItem(4, background);
    EXPECT_EQ(background, QColor(241, 241, 241));
    w->ResultListCustomDrawItem(7, background);
    EXPECT_EQ(background, QColor(Qt::black));
}

TEST_F(ResultCommands, TheListShowsTicksWholeRowsAndUniformRows) {
    AddRow(box.Path("x/"), "a.tmp");
    // Whole rows are selected one at a time, all rows share one height, and a new row starts
    // unticked.
    EXPECT_EQ(w->Controls().ResultList->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(w->Controls().ResultList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(w->Controls().ResultList->uniformRowHeights());
    EXPECT_FALSE(w->Controls().ResultList->alternatingRowColors()); // the stripes are our own
    EXPECT_EQ(w->Results->data(w->Results->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

} // namespace
