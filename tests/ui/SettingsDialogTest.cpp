/*
 * Tests that drive SettingsDialog only through its widgets, against a DialogSandbox that holds
 * ext.ini (the mask list), config.ini (method, holding folder and option keys) and protect.ini
 * (the protected folders). Each test seeds the files, builds a dialog (building it loads
 * everything), clicks or types as a user would, and then checks the widgets, the files on disk and
 * the errors collected in sandbox.messages. Together the tests pin down that Ok writes ext.ini,
 * then protect.ini, then config.ini, and stops at the first failure, keeping the dialog open.
 * Cancel and the close box write nothing, but the edits stay in the same dialog object. A picker
 * function set through InstallBrowseFolder takes the place of the folder dialog, and the fixture
 * removes it again on teardown.
 */
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/SchedulePage.h"

#include "DialogTestSupport.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "support/Unprivileged.h"
#include "ui/qt/BrowseFolderDialog.h"
#include "ui_SettingsDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// Returns the named descendant of any type T, or null; a missing child is recorded as a non-fatal
// failure that carries its name, so callers can skip it and go on checking the rest.
template <class T = QWidget> T* Child(const QWidget& form, const char* name) {
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Reads the mask list row by row, so the result is in the order the list shows, which the tests
// expect to be sorted.
QStringList Items(SettingsDialog& form) {
    QStringList items;
    const auto* list = form.Controls().MaskList;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// The four option boxes.
std::vector<const QCheckBox*> Options(SettingsDialog& form) {
    const Ui::SettingsDialog& c = form.Controls();
    // The same order as the config.ini keys RemSel, SinSub, RemFold and AutoSel, as the first
    // test's expectations tie each key to its box.
    return {c.RememberTicksBox, c.ScanSubfoldersBox, c.RememberFoldersBox, c.AutoTickResultsBox};
}

void Click(QPushButton* button) {
    // A real press and release through QTest, so the button's clicked signal fires as it would for
    // a user, not through a direct call.
    QTest::mouseClick(button, Qt::LeftButton);
}

// On the radio item's mark, since a wide item reacts to clicks on its mark and text only.
void Choose(QRadioButton* radio) {
    // Eight pixels from the left edge at half height lands on the round mark at the start of the
    // radio item.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// The lines each followed by CR LF, as the line-list files hold them.
std::string CrLf(std::initializer_list<std::string> lines) {
    // For example {"a", ""} gives "a\r\n\r\n", and an empty list gives "", which is the byte form
    // the tests expect Ok to write.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The text a widget is expected to show for these bytes; later tests show that bytes which are not
// UTF-8 come out as U+FFFD.
QString Shown(const std::string& bytes) {
    return QString::fromStdString(DisplayText(bytes));
}

// config.ini as the sequence of its non-empty lines.
std::vector<std::string> IniLines(const std::string& text) {
    // Splits on CR LF and drops empty pieces, so blank lines and the final terminator vanish,
    // while a lone LF stays inside its line.
    std::vector<std::string> lines;
    size_t start = 0;
    // Trace for "a\r\n\r\nb": start 0 finds end 1 and keeps "a"; start 3 finds end 3 and skips the
    // empty piece; start 5 finds no CR LF, so end is 6 and "b" is kept; start becomes 8, which
    // ends the loop.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Replaces any picker a test installed with an empty function, because those lambdas capture
    // the test's locals by reference and must not outlive them.
    ~SettingsDialogTest() override { InstallBrowseFolder({}); }
    std::string Path(const std::string& relative) const { return sandbox.Path(relative); }
    // The sandbox's top folder as the picker names it.
    std::string Top() const { return WithoutFinalSeparator(sandbox.Path()); }
    // Declared before the path members, because members are initialised in declaration order and
    // each of those calls Path() on the sandbox.
    DialogSandbox sandbox;
    // The full paths the dialog is expected to name in its error messages and to store.
    const std::string hold = Path("Hold");
    const std::string extIni = Path("prog/config/ext.ini");
    const std::string protectIni = Path("prog/config/protect.ini");
};

} // namespace

// Duplicates and the blank line from ext.ini all become items, and the list sorts them with the
// blank first; Sel=1 selects the second method item, the Recycle one.
TEST_F(SettingsDialogTest, CreationLoadsTheMaskListSortedAndTheSettingsOfConfigIni) {
    sandbox.ExtIni("*.tmp;\r\n*.bak;\r\n\r\n*.~*;\r\n*.bak;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=1\r\nTo=" + hold +
                      "\r\n[Settings]\r\nRemSel=0\r\nSinSub=1\r\nRemFold=0\r\nAutoSel=2\r\n");
    // Construction alone loads the files; the dialog is not shown until a test calls show() or
    // ShowOver().
    SettingsDialog form;
    EXPECT_EQ(Items(form), (QStringList{"", "*.bak;", "*.bak;", "*.tmp;", "*.~*;"}));
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text().toStdString(), hold);
    EXPECT_EQ(form.ChosenMethod(), 1);
    EXPECT_TRUE(form.Controls().DisposalRecycle->isChecked());
    EXPECT_FALSE(form.Controls().RememberTicksBox->isChecked());
    EXPECT_TRUE(form.Controls().ScanSubfoldersBox->isChecked());
    EXPECT_FALSE(form.Controls().RememberFoldersBox->isChecked());
    EXPECT_TRUE(form.Controls().AutoTickResultsBox->isChecked());
    EXPECT_TRUE(sandbox.messages.errors.empty());
    EXPECT_FALSE(form.isVisible());
}

// Without config.ini every option box starts checked, the first method (index 0) is chosen and the
// holding folder is empty, and no error is raised.
TEST_F(SettingsDialogTest, MissingConfigIniGivesTheDefaultsWithoutAMessage) {
    sandbox.ExtIni("*.tmp;\r\n");
    SettingsDialog form;
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text(), "");
    EXPECT_EQ(form.ChosenMethod(), 0);
    for (const QCheckBox* box : Options(form))
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// A stored Sel above 2 is shown and written back as 2, anything below -1 as -1 (no item checked),
// and text that is not a number as 0; the $-prefixed value ends at 2 as well.
TEST(SettingsDialogMethod, IsClampedToTheThreeItemsOrNoneAndOkWritesTheClampedValue) {
    const struct {
        const char* stored;
        int shown;
        const char* written;
    } cases[] = {
        {"5", 2, "2"},    {"2", 2, "2"},         {"0", 0, "0"},    {"-1", -1, "-1"},
        {"-3", -1, "-1"}, {"$7FFFFFFF", 2, "2"}, {"word", 0, "0"},
    };
    for (const auto& c : cases) {
        // Each case gets its own sandbox, so every dialog reads only the config.ini written for
        // that case.
        DialogSandbox local;
        // An empty ext.ini is present, so a missing-file error cannot get in the way of the case.
        local.ExtIni("");
        local.ConfigIni(std::string("[MethDel]\r\nSel=") + c.stored + "\r\n");
        SettingsDialog form;
        EXPECT_EQ(form.ChosenMethod(), c.shown) << c.stored;
        // The first page's methods (the Schedule page has its own).
        const QList<QRadioButton*> items =
            form.Controls().DisposalMethod->findChildren<QRadioButton*>();
        const auto checked = std::count_if(items.begin(), items.end(),
                                           [](const QRadioButton* b) { return b->isChecked(); });
        // -1 is the only shown value that leaves no item checked; every other value checks exactly
        // one item.
        EXPECT_EQ(checked, c.shown < 0 ? 0 : 1) << c.stored;
        // Ok writes even though the dialog was never shown, so what is checked here is the clamped
        // value in the file, not what was stored.
        Click(form.Controls().OkButton);
        EXPECT_EQ(IniFile(local.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), c.written)
            << c.stored;
    }
}

// A missing mask list is reported; the rest is loaded, and Ok creates the list from what the
// page holds, since no file of the user's is replaced.
TEST_F(SettingsDialogTest, MissingExtIniIsReportedAndOkCreatesItFromThePage) {
    // No ExtIni call is made here, so ext.ini does not exist when the dialog loads.
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\nTo=" + hold + "\r\n");
    SettingsDialog form;
    // Only the mask list produces an error: a missing protect.ini is silent, as a later test
    // shows.
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0],
              "Cannot open file \"" + extIni + "\". No such file or directory.");
    EXPECT_TRUE(Items(form).isEmpty());
    // Unlike an ext.ini that exists but cannot be read, a missing one leaves the mask controls on,
    // so a new list can be built.
    EXPECT_TRUE(form.Controls().MaskList->isEnabled());
    EXPECT_TRUE(form.Controls().AddMask->isEnabled());
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text().toStdString(), hold);
    EXPECT_EQ(form.ChosenMethod(), 2);
    for (const QCheckBox* box : Options(form))
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();

    form.show();
    form.Controls().MaskEdit->setText("*.tmp;");
    Click(form.Controls().AddMask);
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    // Ok appends all seven keys, and Confirm=1 and Fresh=0 appear even though no shown check
    // covers them.
    EXPECT_EQ(
        IniLines(sandbox.Read("prog/config/config.ini")),
        (std::vector<std::string>{"[MethDel]", "Sel=2", "To=" + hold, "[Settings]", "RemSel=1",
                                  "SinSub=1", "RemFold=1", "AutoSel=1", "Confirm=1", "Fresh=0"}));
    // Creating ext.ini on Ok adds no second error.
    EXPECT_EQ(sandbox.messages.errors.size(), 1u);
}

// Add takes the edit's text unchanged, including the leading space, leaves the edit as it is,
// accepts duplicates and an empty text, and sorts the result; since a space sorts before '*', "
// *.log" lands right after the blank.
TEST_F(SettingsDialogTest, AddTakesTheTextAsTypedIntoItsSortedPlace) {
    sandbox.ExtIni("*.bak;\r\n*.tmp;\r\n");
    SettingsDialog form;
    auto* edit = form.Controls().MaskEdit;
    QTest::keyClicks(edit, " *.log");
    Click(form.Controls().AddMask);
    EXPECT_EQ(edit->text(), " *.log");
    edit->setText("*.chk");
    Click(form.Controls().AddMask);
    Click(form.Controls().AddMask);
    edit->clear();
    Click(form.Controls().AddMask);
    EXPECT_EQ(Items(form), (QStringList{"", " *.log", "*.bak;", "*.chk", "*.chk", "*.tmp;"}));
    Click(form.Controls().OkButton);
    // Written in the list's sorted order, each item followed by CR LF, so the blank item becomes
    // the leading "\r\n".
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"),
              "\r\n *.log\r\n*.bak;\r\n*.chk\r\n*.chk\r\n*.tmp;\r\n");
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

TEST_F(SettingsDialogTest, LinesThatAreNotUtf8AreWrittenBackAsTheyWereRead) {
    // The single byte \xE4 is not valid UTF-8, yet the item still loads and Ok writes the original
    // bytes back rather than the shown text.
    sandbox.ExtIni("*.b\xE4k;\r\n*.tmp;\r\n");
    SettingsDialog form;
    ASSERT_EQ(Items(form).size(), 2);
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.b\xE4k;\r\n*.tmp;\r\n");
}

// Remove with nothing selected keeps every item; with one selected it removes just that one.
TEST_F(SettingsDialogTest, RemoveTakesOutTheSelectedItemOnlyAndNothingWithoutASelection) {
    sandbox.ExtIni("a;\r\nb;\r\nc;\r\n");
    SettingsDialog form;
    auto* list = form.Controls().MaskList;
    Click(form.Controls().RemoveMask);
    EXPECT_EQ(Items(form), (QStringList{"a;", "b;", "c;"}));

    // A click on the centre of row 1 in the viewport selects "b;" the way a user's click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->selectedItems().size(), 1);
    Click(form.Controls().RemoveMask);
    EXPECT_EQ(Items(form), (QStringList{"a;", "c;"}));
    // No item stays selected, so a second press removes nothing.
    Click(form.Controls().RemoveMask);
    EXPECT_EQ(Items(form), (QStringList{"a;", "c;"}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// The edit is read-only, so only the picker changes it; an empty answer counts as cancel and keeps
// the current text.
TEST_F(SettingsDialogTest, TheFolderButtonAsksThePickerAndKeepsMovToWhenItIsCancelled) {
    sandbox.ExtIni("");
    sandbox.ConfigIni("[MethDel]\r\nTo=" + Path("Old") + "\r\n");
    std::vector<std::pair<std::string, QWidget*>> calls;
    std::string answer = hold;
    // Records each call's title and owner and returns whatever answer holds at that moment.
    InstallBrowseFolder([&](const std::string& title, QWidget* owner) {
        calls.emplace_back(title, owner);
        return answer;
    });
    SettingsDialog form;
    auto* movTo = form.Controls().HoldingFolderEdit;
    Click(form.Controls().BrowseHoldingFolder);
    EXPECT_EQ(movTo->text().toStdString(), hold);
    answer = "";
    Click(form.Controls().BrowseHoldingFolder);
    EXPECT_EQ(movTo->text().toStdString(), hold);
    // The sandbox root without its final separator is accepted like any other folder.
    answer = Top();
    Click(form.Controls().BrowseHoldingFolder);
    EXPECT_EQ(movTo->text().toStdString(), Top());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "Select the Folder:");
    EXPECT_EQ(calls[0].second, nullptr); // the application, not the dialog
    EXPECT_TRUE(movTo->isReadOnly());
}

// An empty holding folder stands for the user's own (Move To uses it); the dialog shows that
// folder greyed in the empty edit and stores the value exactly as it was.
TEST_F(SettingsDialogTest, AnEmptyHoldingFolderShowsTheDefaultWithoutStoringIt) {
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=0\r\nTo=\r\n");
    SettingsDialog form;
    QLineEdit* edit = form.Controls().HoldingFolderEdit;
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->placeholderText().toStdString(), sandbox.UserHolding());
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_EQ(
        IniLines(sandbox.Read("prog/config/config.ini")),
        (std::vector<std::string>{"[MethDel]", "Sel=0", "To=", "[Settings]", "RemSel=1", "SinSub=1",
                                  "RemFold=1", "AutoSel=1", "Confirm=1", "Fresh=0"}));
}

// An ext.ini with bare LF line ends and no final terminator is read as two lines and written back
// sorted with CR LF; an unrelated [WPos] section stays in front of the sections Ok appends.
TEST_F(SettingsDialogTest, OkWritesExtIniThenTheSevenKeysInOrderAndCloses) {
    sandbox.ExtIni("*.tmp;\n*.bak;");
    sandbox.ConfigIni("[WPos]\r\nx=5\r\n");
    InstallBrowseFolder([this](const std::string&, QWidget*) { return hold; });
    SettingsDialog form;
    form.show();
    Click(form.Controls().BrowseHoldingFolder);
    // Choosing DisposalDelete leads to Sel=2, just as Recycle gave 1 in the first test, so the
    // items map to 0, 1 and 2 in the order Move, Recycle, Delete.
    Choose(form.Controls().DisposalDelete);
    form.Controls().ScanSubfoldersBox->setChecked(false);
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.bak;\r\n*.tmp;\r\n");
    EXPECT_EQ(IniLines(sandbox.Read("prog/config/config.ini")),
              (std::vector<std::string>{"[WPos]", "x=5", "[MethDel]", "Sel=2", "To=" + hold,
                                        "[Settings]", "RemSel=1", "SinSub=0", "RemFold=1",
                                        "AutoSel=1", "Confirm=1", "Fresh=0"}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// "Leave files changed in the last N hours": read from Settings/Fresh (a negative value as off),
// written back as the box shows it.
TEST_F(SettingsDialogTest, LeaveFreshHoursIsReadAndWritten) {
    struct Case {
        const char* stored;
        int shown;
        QString text;
    };
    for (const Case& c : {Case{"", 0, "Off"}, Case{"Fresh=24\r\n", 24, "24 hours"},
                          Case{"Fresh=-5\r\n", 0, "Off"}}) {
        // Labels any failure in this loop pass with the stored text it started from.
        SCOPED_TRACE(c.stored);
        // The fixture's single sandbox is rewritten on each pass, so each dialog reads only the
        // files seeded for its own case.
        sandbox.ExtIni("*.tmp;\r\n");
        sandbox.ConfigIni(std::string("[Settings]\r\n") + c.stored);
        SettingsDialog form;
        QSpinBox* box = form.Controls().LeaveFreshHoursBox;
        EXPECT_EQ(box->value(), c.shown);
        EXPECT_EQ(box->text(), c.text);
        box->setValue(c.shown + 1);
        form.show();
        Click(form.Controls().OkButton);
        EXPECT_NE(sandbox.Read("prog/config/config.ini")
                      .find("Fresh=" + std::to_string(c.shown + 1) + "\r\n"),
                  std::string::npos);
    }
}

// A read-only ext.ini makes Ok fail at its first write: config.ini is never created and the dialog
// stays open for another try.
TEST_F(SettingsDialogTest, ExtIniThatCannotBeWrittenStopsOkBeforeConfigIniAndKeepsTheDialogOpen) {
    sandbox.ExtIni("*.tmp;\r\n");
    SettingsDialog form;
    namespace fs = std::filesystem;
    // Changed after construction, so the file was still read normally and only the write fails.
    fs::permissions(sandbox.Native("prog/config/ext.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    form.show();
    Click(form.Controls().OkButton);
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0],
              "Cannot create file \"" + extIni + "\". Permission denied.");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");
    EXPECT_TRUE(form.isVisible());
}

// By the time config.ini is found unwritable, ext.ini already holds the new list; config.ini keeps
// its exact bytes and the dialog stays open.
TEST_F(SettingsDialogTest, ConfigIniThatCannotBeWrittenIsReportedAfterExtIniWasWritten) {
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\n");
    SettingsDialog form;
    namespace fs = std::filesystem;
    fs::permissions(sandbox.Native("prog/config/config.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    form.show();
    form.Controls().MaskEdit->setText("*.old;");
    Click(form.Controls().AddMask);
    Click(form.Controls().OkButton);
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0], "Unable to write to " + sandbox.ConfigIniPath() + ".");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.old;\r\n*.tmp;\r\n");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "[MethDel]\r\nSel=2\r\n");
    EXPECT_TRUE(form.isVisible());
}

// A holding folder whose path holds a line break cannot be written as a key: Sel=0 is already in
// the file, and nothing after To is written.
TEST_F(SettingsDialogTest, AKeyThatCannotBeWrittenKeepsTheKeysBeforeItAndStopsTheRest) {
    sandbox.ExtIni("");
    InstallBrowseFolder([this](const std::string&, QWidget*) { return Path("a\nb"); });
    SettingsDialog form;
    form.show();
    Click(form.Controls().BrowseHoldingFolder);
    Click(form.Controls().OkButton);
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    // Only the start of the message is fixed, since the rest can vary.
    EXPECT_EQ(sandbox.messages.errors[0].rfind("Unable to write to " + sandbox.ConfigIniPath(), 0),
              0u)
        << sandbox.messages.errors[0];
    EXPECT_EQ(IniLines(sandbox.Read("prog/config/config.ini")),
              (std::vector<std::string>{"[MethDel]", "Sel=0"}));
    EXPECT_TRUE(form.isVisible());
}

// Cancel and the close box both hide the dialog without touching the files; the same object keeps
// the added mask, the cleared box and the chosen method, and a later Ok writes all of them.
TEST_F(SettingsDialogTest, CancelAndTheCloseBoxWriteNothingAndKeepTheEditsForLater) {
    sandbox.ExtIni("*.tmp;\r\n");
    const std::string ext = sandbox.Read("prog/config/ext.ini");
    SettingsDialog form;
    form.show();
    form.Controls().MaskEdit->setText("*.bak;");
    Click(form.Controls().AddMask);
    form.Controls().RememberFoldersBox->setChecked(false);
    Click(form.Controls().CancelButton);
    EXPECT_FALSE(form.isVisible());

    form.show();
    Choose(form.Controls().DisposalRecycle);
    // close() returns true, which means the close was accepted rather than ignored.
    EXPECT_TRUE(form.close()); // the caption's close box
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), ext);
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");

    form.show();
    EXPECT_EQ(Items(form), (QStringList{"*.bak;", "*.tmp;"}));
    EXPECT_FALSE(form.Controls().RememberFoldersBox->isChecked());
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.bak;\r\n*.tmp;\r\n");
    const IniFile ini(sandbox.ConfigIniPath());
    EXPECT_EQ(ini.ReadString("Settings", "RemFold", "?"), "0");
    // The Recycle choice made before the close box was used is the one saved here.
    EXPECT_EQ(ini.ReadString("MethDel", "Sel", "?"), "1");
}

// Reads the protected list in the order it shows, which is file order rather than sorted.
QStringList ProtectedItems(SettingsDialog& form) {
    QStringList items;
    const auto* list = form.Controls().ProtectedList;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// The texts a list shows for these lines.
QStringList ShownList(std::initializer_list<std::string> lines) {
    QStringList items;
    for (const std::string& line : lines)
        items << Shown(line);
    return items;
}

// Selects a row by clicking its centre in the viewport, the same way the mask test does.
void SelectRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// protect.ini mixes LF and CR LF endings, keeps a blank line and has no final terminator, yet it
// loads as four items and is written back as four CR LF lines.
TEST_F(SettingsDialogTest, TheSecondPageShowsProtectIniAsStoredAndOkWritesItBackWithCrLf) {
    const std::string srv = Path("srv"), bad = Path("b\xE4r"), root = Path("root");
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ProtectIni(srv + "\n" + bad + "\r\n\r\n" + root);
    SettingsDialog form;
    EXPECT_TRUE(sandbox.messages.errors.empty());
    // File order, blanks kept: not sorted like the masks; bytes that are not UTF-8 shown as U+FFFD.
    EXPECT_EQ(ProtectedItems(form), ShownList({srv, bad, "", root}));
    EXPECT_TRUE(ProtectedItems(form)[1].contains(QChar(0xFFFD)));
    EXPECT_TRUE(form.Controls().ProtectedList->isEnabled());
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv, bad, "", root}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// A missing protect.ini is an empty list with its controls on; Ok creates an empty file.
TEST_F(SettingsDialogTest, MissingProtectIniIsAnEmptyListWithoutAMessageAndOkCreatesIt) {
    sandbox.ExtIni("*.tmp;\r\n");
    SettingsDialog form;
    EXPECT_TRUE(ProtectedItems(form).isEmpty());
    EXPECT_TRUE(sandbox.messages.errors.empty());
    EXPECT_TRUE(form.Controls().AddProtected->isEnabled());
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), "");
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// Add appends the picked folder and makes it current; a folder already listed is made current
// instead of being added again, and a cancelled pick adds nothing.
TEST_F(SettingsDialogTest, AddAsksThePickerAndAppendsTheFolderOnceAndNothingWhenCancelled) {
    const std::string srv = Path("srv"), keep = Path("Keep");
    sandbox.ExtIni("");
    sandbox.ProtectIni(CrLf({srv}));
    std::vector<std::pair<std::string, QWidget*>> calls;
    std::string answer;
    InstallBrowseFolder([&](const std::string& title, QWidget* owner) {
        calls.emplace_back(title, owner);
        return answer;
    });
    SettingsDialog form;
    auto* list = form.Controls().ProtectedList;
    Click(form.Controls().AddProtected); // cancelled
    EXPECT_EQ(ProtectedItems(form), ShownList({srv}));
    answer = keep;
    Click(form.Controls().AddProtected);
    EXPECT_EQ(ProtectedItems(form), ShownList({srv, keep}));
    // The new row becomes the current one, so the freshly added folder is the one selected.
    EXPECT_EQ(list->currentRow(), 1);
    answer = srv; // listed already: selected, not added twice
    Click(form.Controls().AddProtected);
    EXPECT_EQ(ProtectedItems(form), ShownList({srv, keep}));
    EXPECT_EQ(list->currentRow(), 0);
    answer = Top();
    Click(form.Controls().AddProtected);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].first, "Select the Folder:");
    EXPECT_EQ(calls[0].second, nullptr); // the application, not the dialog
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv})); // nothing before Ok
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv, keep, Top()}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// Each stored line is one folder, so a path with a CR or an LF cannot be stored; it is refused
// with an error that names the path, and the list stays as it was.
TEST_F(SettingsDialogTest, AFolderWhosePathHoldsALineBreakIsRefusedWithAnErrorBox) {
    const std::string srv = Path("srv");
    sandbox.ExtIni("");
    sandbox.ProtectIni(CrLf({srv}));
    std::string answer = Path("two\nlines");
    InstallBrowseFolder([&](const std::string&, QWidget*) { return answer; });
    SettingsDialog form;
    Click(form.Controls().AddProtected);
    answer = Path("cr\rhere");
    Click(form.Controls().AddProtected);
    EXPECT_EQ(ProtectedItems(form), ShownList({srv}));
    ASSERT_EQ(sandbox.messages.errors.size(), 2u);
    EXPECT_EQ(sandbox.messages.errors[0],
              "Cannot add the folder \"" + Path("two\nlines") + "\": its path holds a line break.");
    EXPECT_EQ(sandbox.messages.errors[1],
              "Cannot add the folder \"" + Path("cr\rhere") + "\": its path holds a line break.");
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv}));
    // Ok writes only the accepted folder and reports nothing further.
    EXPECT_EQ(sandbox.messages.errors.size(), 2u);
}

TEST_F(SettingsDialogTest, RemoveTakesOutTheSelectedFolderOnlyAndNothingWithoutASelection) {
    const std::string a = Path("a"), b = Path("b"), c = Path("c");
    sandbox.ExtIni("");
    sandbox.ProtectIni(CrLf({a, b, c}));
    SettingsDialog form;
    form.show();
    // The protected list is on the second page.
    form.Controls().SettingsPages->setCurrentIndex(1);
    auto* list = form.Controls().ProtectedList;
    Click(form.Controls().RemoveProtected);
    EXPECT_EQ(ProtectedItems(form), ShownList({a, b, c}));
    SelectRow(list, 1);
    ASSERT_EQ(list->selectedItems().size(), 1);
    Click(form.Controls().RemoveProtected);
    EXPECT_EQ(ProtectedItems(form), ShownList({a, c}));
    Click(form.Controls().RemoveProtected); // nothing selected any more
    EXPECT_EQ(ProtectedItems(form), ShownList({a, c}));
    form.Controls().SettingsPages->setCurrentIndex(0);
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({a, c}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// Cancel leaves protect.ini as it was and does not create one that is missing; the first dialog
// keeps its removal and addition, which the final Ok writes.
TEST_F(SettingsDialogTest, CancelWritesNoProtectIniAndKeepsTheEditsForLater) {
    const std::string a = Path("a"), b = Path("b"), added = Path("New");
    sandbox.ExtIni("");
    sandbox.ProtectIni(CrLf({a, b}));
    InstallBrowseFolder([&](const std::string&, QWidget*) { return added; });
    SettingsDialog form;
    form.show();
    Click(form.Controls().AddProtected);
    SelectRow(form.Controls().ProtectedList, 0);
    Click(form.Controls().RemoveProtected);
    Click(form.Controls().CancelButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({a, b}));

    // Without a protect.ini, Cancel creates none.
    std::filesystem::remove(sandbox.Native("prog/config/protect.ini"));
    SettingsDialog missing;
    missing.show();
    Click(missing.Controls().AddProtected);
    Click(missing.Controls().CancelButton);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), "<missing>");
    // The empty ext.ini seeded at the start is still empty: the second dialog's Cancel wrote
    // nothing.
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");

    form.show();
    EXPECT_EQ(ProtectedItems(form), ShownList({b, added}));
    Click(form.Controls().OkButton);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({b, added}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// A folder in place of protect.ini fails to read: its error is reported, its page is disabled, and
// Ok leaves the folder in place while the other two files are saved as usual.
TEST_F(SettingsDialogTest, UnreadableProtectIniIsReportedAndOkLeavesItAlone) {
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\n");
    sandbox.Folder("prog/config/protect.ini"); // opens, but reads as no file can
    SettingsDialog form;
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    // Only the prefix up to the reason is fixed, because the reason comes from the system.
    EXPECT_EQ(sandbox.messages.errors[0].rfind("Cannot open file \"" + protectIni + "\". ", 0), 0u)
        << sandbox.messages.errors[0];
    // The rest is loaded, the page shows nothing and takes no edits.
    EXPECT_EQ(Items(form), (QStringList{"*.tmp;"}));
    EXPECT_EQ(form.ChosenMethod(), 2);
    EXPECT_TRUE(ProtectedItems(form).isEmpty());
    EXPECT_FALSE(form.Controls().ProtectedList->isEnabled());
    EXPECT_FALSE(form.Controls().AddProtected->isEnabled());
    EXPECT_FALSE(form.Controls().RemoveProtected->isEnabled());
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Native("prog/config/protect.ini")));
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), "2");
}

// The names of the mask controls that are on ("" when all are off, as for an unreadable ext.ini).
std::string MaskControlsOn(SettingsDialog& form) {
    const Ui::SettingsDialog& c = form.Controls();
    std::string on;
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{c.MaskList, c.MaskEdit, c.AddMask, c.RemoveMask})
        if (control->isEnabled())
            on += control->objectName().toStdString() + " ";
    return on;
}

// An ext.ini that is there but cannot be read is never replaced by the page's (empty) list; the
// other settings and the protected folders load and save as usual.
TEST_F(SettingsDialogTest, AnUnreadableExtIniIsLeftAloneByOkAndItsControlsAreOff) {
    const std::string srv = Path("srv"), root = Path("root");
    sandbox.ProtectIni(CrLf({srv, root}));
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\n");
    sandbox.Folder("prog/config/ext.ini"); // opens, but reads as no file can
    SettingsDialog form;
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0].rfind("Cannot open file \"" + extIni + "\". ", 0), 0u)
        << sandbox.messages.errors[0];
    EXPECT_TRUE(Items(form).isEmpty());
    EXPECT_EQ(MaskControlsOn(form), "");
    EXPECT_EQ(ProtectedItems(form), ShownList({srv, root}));
    EXPECT_EQ(form.ChosenMethod(), 2);
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Native("prog/config/ext.ini")));
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv, root}));
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), "2");
}

#ifndef _WIN32
// The same for a file the user may not read (as root, checked as the user nobody).
TEST_F(SettingsDialogTest, AnExtIniWithoutReadPermissionIsLeftAloneByOk) {
    namespace fs = std::filesystem;
    sandbox.ExtIni("*.tmp;\r\n");
    // No permissions at all, so opening the file for reading fails for the unprivileged user.
    fs::permissions(sandbox.Native("prog/config/ext.ini"), fs::perms::none);
    fs::permissions(sandbox.Native("prog/config"), fs::perms::all); // config.ini stays writable
    EXPECT_EXIT(ExitWithoutPrivileges(
                    sandbox,
                    [&] {
                        SettingsDialog form;
                        const auto& errors = sandbox.messages.errors;
                        if (errors.size() != 1u)
                            return std::string("not one error");
                        if (errors[0] != "Cannot open file \"" + extIni + "\". Permission denied.")
                            return errors[0];
                        if (!MaskControlsOn(form).empty())
                            return "on: " + MaskControlsOn(form);
                        Click(form.Controls().OkButton);
                        return errors.size() == 1u ? std::string() : errors.back();
                    }),
                testing::ExitedWithCode(0), "");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    // Sel=0 shows that Ok in the child did write config.ini even though ext.ini was left alone.
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), "0");
}
#endif

// protect.ini is swapped for a folder after loading, so only the write fails; ext.ini is written
// first, config.ini is not written, and the dialog stays open.
TEST_F(SettingsDialogTest, ProtectIniThatCannotBeWrittenStopsOkAfterExtIniAndBeforeConfigIni) {
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ProtectIni(CrLf({Path("srv")}));
    SettingsDialog form;
    std::filesystem::remove(sandbox.Native("prog/config/protect.ini"));
    sandbox.Folder("prog/config/protect.ini");
    form.show();
    form.Controls().MaskEdit->setText("*.old;");
    Click(form.Controls().AddMask);
    Click(form.Controls().OkButton);
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0].rfind("Cannot create file \"" + protectIni + "\". ", 0),
              0u)
        << sandbox.messages.errors[0];
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.old;\r\n*.tmp;\r\n");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");
    EXPECT_TRUE(form.isVisible());
}

#ifndef _WIN32
// Paths an earlier build stored in the Windows form ("/" was C:, the sandbox T:, "\" and bytes
// that were not UTF-8 escaped into U+F000..U+F0FF) are shown native, and Ok stores them native.
TEST_F(SettingsDialogTest, PathsInTheEarlierFormAreShownAndSavedNative) {
    sandbox.ExtIni("");
    sandbox.ConfigIni("[MethDel]\r\nTo=T:\\Hold\\a\xEF\x81\x9C"
                      "b\xEF\x83\xBF\r\n");
    sandbox.ProtectIni("C:\\srv\r\nT:\\Keep\r\n");
    // The path the stored value is expected to turn into, and the one Ok writes back.
    const std::string to = Path("Hold/a\\b\xFF");
    SettingsDialog form;
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text(), Shown(to));
    EXPECT_EQ(ProtectedItems(form), ShownList({"/srv", Path("Keep")}));
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "To", "?"), to);
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({"/srv", Path("Keep")}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// A holding folder is its bytes: shown decoded, written back as it was while the edit is left as
// it is, and a picked one is stored as the picker gave it.
TEST_F(SettingsDialogTest, AHoldingFolderThatIsNotUtf8KeepsItsBytes) {
    const std::string stored = Path("b\xE4r"), picked = Path("p\xFF");
    sandbox.ExtIni("");
    sandbox.ConfigIni("[MethDel]\r\nTo=" + stored + "\r\n");
    InstallBrowseFolder([&](const std::string&, QWidget*) { return picked; });
    SettingsDialog form;
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text(), Shown(stored));
    EXPECT_TRUE(form.Controls().HoldingFolderEdit->text().contains(QChar(0xFFFD)));
    form.show();
    Click(form.Controls().OkButton);
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "To", "?"), stored);

    form.show();
    Click(form.Controls().BrowseHoldingFolder);
    EXPECT_EQ(form.Controls().HoldingFolderEdit->text(), Shown(picked));
    Click(form.Controls().OkButton);
    EXPECT_EQ(IniFile(sandbox.ConfigIniPath()).ReadString("MethDel", "To", "?"), picked);
    EXPECT_TRUE(sandbox.messages.errors.empty());
}
#endif

// Esc is ignored, and Return or Enter in an edit or a check box does nothing; only a focused push
// button reacts to it.
TEST_F(SettingsDialogTest, EscDoesNotCloseAndEnterPressesOnlyAFocusedButton) {
    sandbox.ExtIni("*.tmp;\r\n");
    SettingsDialog form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Ok gets focus first because it leads the tab order checked in the layout test.
    EXPECT_EQ(QApplication::focusWidget(), form.Controls().OkButton); // first in the tab order

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    auto* edit = form.Controls().MaskEdit;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_TRUE(form.isVisible());
    auto* check = form.Controls().RememberTicksBox;
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");

    auto* add = form.Controls().AddMask;
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    // The edit is empty here, so the focused AddMask adds a blank item next to "*.tmp;".
    EXPECT_EQ(Items(form).size(), 2);
    auto* cancel = form.Controls().CancelButton;
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");
}

// The first showing is centred over the given window; later showings return to the last place the
// dialog was moved to; when centring would go negative the position is clamped at 0.
TEST_F(SettingsDialogTest, OpensCentredOverTheMainWindowFirstAndWhereItWasLastAfterwards) {
    sandbox.ExtIni("");
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 750, 550);
    SettingsDialog form;
    QPoint first, second;
    // The first function opens the dialog modally; the second runs while it is open, checks it,
    // and ends it with Cancel.
    WhileModal([&] { form.ShowOver(&mainWindow); },
               [&] {
                   first = form.pos();
                   EXPECT_TRUE(form.isModal());
                   EXPECT_EQ(QApplication::activeModalWidget(), &form);
                   form.move(20, 30);
                   Click(form.Controls().CancelButton);
               });
    // The frame is not known before the first showing: the dialog's own size stands in for it.
    const QSize own = form.size();
    // Worked: a dialog 489 wide over the 750-wide window gives x = 100 + 261 / 2 = 230.
    EXPECT_EQ(first, QPoint(100 + (750 - own.width()) / 2, 50 + (550 - own.height()) / 2));
    WhileModal([&] { form.ShowOver(&mainWindow); },
               [&] {
                   second = form.pos();
                   Click(form.Controls().CancelButton);
               });
    EXPECT_EQ(second, QPoint(20, 30));

    SettingsDialog other;
    QWidget corner;
    // Here (200 - width) / 2 is negative for any dialog wider than 200, so both coordinates clamp
    // to 0.
    corner.setGeometry(0, 0, 200, 100); // smaller than the dialog: clamped at 0
    WhileModal([&] { other.ShowOver(&corner); },
               [&] {
                   first = other.pos();
                   Click(other.Controls().CancelButton);
               });
    EXPECT_EQ(first, QPoint(0, 0));
}

// Checks the fixed layout: three pages each 489 by 371, a fixed-size window with only a close
// button, each control's parent, place and text, the colours, the tab order, and that no button is
// a default button.
TEST(SettingsDialogLayout, ControlsSitWhereTheDesignPutsThem) {
    DialogSandbox sandbox;
    sandbox.ExtIni("");
    SettingsDialog form;
    EXPECT_EQ(form.windowTitle(), "Settings");
    // Three pages of the old 489 x 371 client area each; the dialog is the tab widget's size.
    auto* pages = form.Controls().SettingsPages;
    EXPECT_EQ(pages->parentWidget(), &form);
    EXPECT_EQ(pages->geometry(), QRect(QPoint(0, 0), form.size()));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.minimumSize(), form.size());
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->widget(0), form.Controls().SettingsPage);
    EXPECT_EQ(pages->tabText(0), "Settings");
    EXPECT_EQ(pages->widget(1), form.Controls().ProtectedPage);
    EXPECT_EQ(pages->tabText(1), "Protected Folders");
    EXPECT_EQ(pages->widget(2), form.Schedule);
    EXPECT_EQ(pages->tabText(2), "Schedule");
    EXPECT_EQ(pages->currentIndex(), 0);
    // The pages sit below the tab bar, so the window must be at least the page height plus the tab
    // bar's height.
    EXPECT_GE(form.height(), 371 + pages->tabBar()->sizeHint().height());
    form.show();
    // Each page is checked while it is the one shown, so its real size and place are measured.
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentIndex(page);
        QWidget* shown = pages->currentWidget();
        EXPECT_EQ(shown->size(), QSize(489, 371)) << page;
        // The whole page is inside the tab widget's frame, not cut by it.
        const QRect inForm(shown->mapTo(&form, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(pages->contentsRect().contains(inForm)) << page;
        // The page's top may not rise above the bottom of the tab bar.
        EXPECT_GE(inForm.top(), pages->tabBar()->geometry().bottom()) << page;
    }
    pages->setCurrentIndex(0);
    form.hide();
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));

    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* text;
    } controls[] = {
        {"MaskGroup", "SettingsPage", {8, 8, 185, 255}, "Search Filters"},
        {"MaskEdit", "MaskGroup", {8, 26, 121, 21}, ""},
        {"AddMask", "MaskGroup", {136, 24, 43, 25}, "&Add"},
        {"MaskList", "MaskGroup", {8, 56, 169, 161}, nullptr},
        {"RemoveMask", "MaskGroup", {128, 222, 51, 25}, "&Remove"},
        {"OptionsGroup", "SettingsPage", {200, 8, 281, 255}, "Settings"},
        {"RememberTicksBox",
         "OptionsGroup",
         {16, 24, 257, 17},
         "Remember selected drives and folders."},
        {"ScanSubfoldersBox", "OptionsGroup", {16, 48, 225, 17}, "Search files in subfolders."},
        {"RememberFoldersBox", "OptionsGroup", {16, 72, 217, 17}, "Remember My Folders."},
        {"AutoTickResultsBox",
         "OptionsGroup",
         {16, 96, 241, 17},
         "Automatically select all found files."},
        {"DisposalMethod", "SettingsPage", {8, 272, 305, 89}, "Delete Method"},
        {"HoldingFolderEdit", "SettingsPage", {80, 288, 205, 21}, ""},
        {"BrowseHoldingFolder", "SettingsPage", {288, 286, 19, 25}, "..."},
        {"OkButton", "SettingsPage", {320, 336, 75, 25}, "&Ok"},
        {"CancelButton", "SettingsPage", {408, 336, 75, 25}, "&Cancel"},
        {"ProtectedCaption",
         "ProtectedPage",
         {8, 8, 473, 17},
         "Folders a scan never enters from a folder above them:"},
        {"ProtectedList", "ProtectedPage", {8, 32, 473, 297}, nullptr},
        {"AddProtected", "ProtectedPage", {8, 336, 75, 25}, "&Add..."},
        {"RemoveProtected", "ProtectedPage", {96, 336, 75, 25}, "&Remove"},
    };
    for (const auto& c : controls) {
        QWidget* w = Child(form, c.name);
        // Child has already recorded the failure; skipping the rest avoids using a null pointer.
        if (!w)
            continue;
        EXPECT_EQ(w->parentWidget()->objectName(), c.parent) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        if (!c.text)
            continue;
        QString text;
        // The text is read according to the widget kind: a group's title, and a label's or edit's
        // text.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        EXPECT_EQ(text, c.text) << c.name;
    }
    auto* sample = form.Controls().MaskExample;
    EXPECT_EQ(sample->pos(), QPoint(8, 232));
    EXPECT_EQ(sample->text(), "Example: *.tmp;");

    QStringList items;
    for (const char* name : {"DisposalMove", "DisposalRecycle", "DisposalDelete"}) {
        auto* item = Child<QRadioButton>(form, name);
        EXPECT_EQ(item->parentWidget()->objectName(), "DisposalMethod");
        items << item->text();
    }
#ifdef _WIN32
    EXPECT_EQ(items, (QStringList{"Move To", "Move to Recycle Bin", "Delete from disk"}));
#else
    EXPECT_EQ(items, (QStringList{"Move To", "Move to Trash", "Delete from disk"}));
#endif
    auto* list = form.Controls().MaskList;
    EXPECT_TRUE(list->isSortingEnabled());
    list->addItem("*.tmp;");
    // An item is 13 pixels high, measured once a row exists.
    EXPECT_EQ(list->sizeHintForRow(0), 13); // item height

    // Blue for the mask group and everything in it, red for the method group.
    const QColor blue(0, 0, 255), red(255, 0, 0);
    EXPECT_EQ(form.Controls().MaskGroup->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(form.Controls().MaskEdit->palette().color(QPalette::Text), blue);
    EXPECT_EQ(form.Controls().MaskList->palette().color(QPalette::Text), blue);
    EXPECT_EQ(form.Controls().AddMask->palette().color(QPalette::ButtonText), blue);
    EXPECT_EQ(form.Controls().MaskExample->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(form.Controls().DisposalMethod->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(form.Controls().DisposalDelete->palette().color(QPalette::WindowText), red);
    // The holding edit and the option boxes keep their usual colours, which shows that the
    // colouring stops at the two groups.
    EXPECT_NE(form.Controls().HoldingFolderEdit->palette().color(QPalette::Text), red);
    EXPECT_NE(form.Controls().RememberTicksBox->palette().color(QPalette::WindowText), blue);

    // The tab order, as the focus chain walks it from OkButton; the second page follows the
    // first, the third the second, and the tabs themselves come last.
    QStringList chain;
    QWidget* w = form.Controls().OkButton;
    // Twenty-seven steps, one for each expected name; the inner loop skips widgets that take no
    // focus before each name is taken.
    for (int i = 0; i < 27; ++i, w = w->nextInFocusChain()) {
        // Passed over: what takes no focus, and a spin box's own line edit (it stands for the box).
        while (w->focusPolicy() == Qt::NoFocus || w->objectName() == "qt_spinbox_lineedit")
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    EXPECT_EQ(chain, (QStringList{"OkButton",
                                  "CancelButton",
                                  "MaskList",
                                  "MaskEdit",
                                  "AddMask",
                                  "RemoveMask",
                                  "DisposalMove",
                                  "DisposalRecycle",
                                  "DisposalDelete",
                                  "HoldingFolderEdit",
                                  "BrowseHoldingFolder",
                                  "RememberTicksBox",
                                  "RememberFoldersBox",
                                  "ScanSubfoldersBox",
                                  "AutoTickResultsBox",
                                  "AskBeforeDisposingBox",
                                  "LeaveFreshHoursBox",
                                  "ProtectedList",
                                  "AddProtected",
                                  "RemoveProtected",
                                  "ScheduleFrequencyBox",
                                  "ScheduleDayBox",
                                  "ScheduleTimeEdit",
                                  "ScheduleMoveButton",
                                  "ScheduleTrashButton",
                                  "ScheduleDaysBox",
                                  "SettingsPages"}));
    // No push button is default or auto-default, so Return triggers only a button that has focus,
    // as the key test checks.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault())
            << qPrintable(button->objectName());
}

// Ok and Cancel can be pressed from the second page too: they follow the page shown, in the same
// corner, and Ok still writes both lists.
TEST_F(SettingsDialogTest, OkAndCancelFollowThePageShown) {
    const std::string srv = Path("srv");
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ProtectIni(CrLf({srv}));
    SettingsDialog form;
    form.show();
    Ui::SettingsDialog& c = form.Controls();
    const QRect okPlace = c.OkButton->geometry();
    c.SettingsPages->setCurrentWidget(c.ProtectedPage);
    for (QPushButton* button : {c.OkButton, c.CancelButton}) {
        EXPECT_EQ(button->parentWidget(), c.ProtectedPage);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(c.OkButton->geometry(), okPlace);
    Click(c.OkButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/protect.ini"), CrLf({srv}));
    c.SettingsPages->setCurrentWidget(c.SettingsPage);
    EXPECT_EQ(c.OkButton->parentWidget(), c.SettingsPage);
}
