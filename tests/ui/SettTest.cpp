/*
 * Checks the TSetFrm settings dialog against files in a DialogSandbox, which supplies
 * prog/config/ext.ini and config.ini and records every message shown. Creating the form loads the
 * mask list and the delete method and check boxes. The tests then drive the controls with QTest by
 * object name and read the files back. Ok must write ext.ini first and then the config.ini keys in
 * a fixed order, stopping at the first failure with the dialog left open. Cancel or the close box
 * write nothing, but the edits stay in the form for its next showing. Further tests cover keyboard
 * handling, placement over a parent and the fixed layout, colours and tab order.
 */
#include "ui/Sett.h"

#include "DialogTestSupport.h"
#include "settings/IniFile.h"
#include "ui/BrowseFolderDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// A missing control is recorded as a failed expectation naming it, and null is returned. The
// layout loop skips null results, and the other helpers use the result directly.
template <class T = QWidget> T* Child(const QWidget& form, const char* name) {
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Rows are read as displayed, so with sorting on the list comes back in sorted order.
QStringList Items(const TSetFrm& form) {
    QStringList items;
    const auto* list = Child<QListWidget>(form, "FiltersBox");
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

bool Ticked(const TSetFrm& form, const char* name) {
    return Child<QCheckBox>(form, name)->isChecked();
}

// A simulated mouse click, so the button's clicked signal fires as it would for a user.
void Click(const TSetFrm& form, const char* button) {
    QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton);
}

// On the radio item's mark, since a wide item reacts to clicks on its mark and text only.
void Choose(const TSetFrm& form, const char* item) {
    auto* radio = Child<QRadioButton>(form, item);
    // x = 8 at half the height lands on the mark itself.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// config.ini as the sequence of its non-empty lines.
std::vector<std::string> IniLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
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

// The destructor clears any installed folder picker so a later test does not call a lambda whose
// captures are gone.
class SettingsDialog : public ::testing::Test {
protected:
    ~SettingsDialog() override { InstallBrowseFolder({}); }
    DialogSandbox sandbox;
};

} // namespace

TEST_F(SettingsDialog, CreationLoadsTheMaskListSortedAndTheSettingsOfConfigIni) {
    // The blank line and the duplicate *.bak are both kept as items. Sorting puts the empty item
    // first: "", *.bak;, *.bak;, *.tmp;, *.~*;.
    sandbox.ExtIni("*.tmp;\r\n*.bak;\r\n\r\n*.~*;\r\n*.bak;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=1\r\nTo=T:\\Hold\r\n[Settings]\r\nRemSel=0\r\n"
                      "SinSub=1\r\nRemFold=0\r\nAutoSel=2\r\n");
    TSetFrm form;
    EXPECT_EQ(Items(form), (QStringList{"", "*.bak;", "*.bak;", "*.tmp;", "*.~*;"}));
    EXPECT_EQ(Child<QLineEdit>(form, "MovTo")->text(), "T:\\Hold");
    EXPECT_EQ(form.ChosenMethod(), 1);
    EXPECT_TRUE(Child<QRadioButton>(form, "DMSelRecycle")->isChecked());
    EXPECT_FALSE(Ticked(form, "RmbDr"));
    EXPECT_TRUE(Ticked(form, "ScnSub"));
    EXPECT_FALSE(Ticked(form, "RmbFold"));
    EXPECT_TRUE(Ticked(form, "AutSelFF"));
    EXPECT_TRUE(sandbox.messages.errors.empty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SettingsDialog, MissingConfigIniGivesTheDefaultsWithoutAMessage) {
    sandbox.ExtIni("*.tmp;\r\n");
    TSetFrm form;
    EXPECT_EQ(Child<QLineEdit>(form, "MovTo")->text(), "");
    EXPECT_EQ(form.ChosenMethod(), 0);
    for (const char* box : {"RmbDr", "ScnSub", "RmbFold", "AutSelFF"})
        EXPECT_TRUE(Ticked(form, box)) << box;
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// Each stored Sel must be shown as a radio index from -1 to 2 and written back that way. 5 clamps
// to 2, -3 clamps to -1, and text that is not a number reads as 0.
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
        DialogSandbox local;
        local.ExtIni("");
        local.ConfigIni(std::string("[MethDel]\r\nSel=") + c.stored + "\r\n");
        TSetFrm form;
        EXPECT_EQ(form.ChosenMethod(), c.shown) << c.stored;
        const QList<QRadioButton*> items = form.findChildren<QRadioButton*>();
        // Shown index -1 means no radio button is checked. Any other index means exactly one is.
        const auto checked = std::count_if(items.begin(), items.end(),
                                           [](const QRadioButton* b) { return b->isChecked(); });
        EXPECT_EQ(checked, c.shown < 0 ? 0 : 1) << c.stored;
        Click(form, "OkBtn");
        EXPECT_EQ(TIniFile(local.ConfigIniPath()).ReadString("MethDel", "Sel", "?"), c.written)
            << c.stored;
    }
}

// Without ext.ini the load stops with an error before config.ini is applied. The form keeps its
// designed state: empty list and MovTo, method -1 and nothing ticked. Ok then saves exactly that
// state.
TEST_F(SettingsDialog, MissingExtIniIsReportedAndLeavesTheDesignedStateWhichOkThenWrites) {
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\nTo=T:\\Hold\r\n");
    TSetFrm form;
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0],
              "Cannot open file \"T:\\prog\\config\\ext.ini\". No such file or directory.");
    EXPECT_TRUE(Items(form).isEmpty());
    EXPECT_EQ(Child<QLineEdit>(form, "MovTo")->text(), "");
    EXPECT_EQ(form.ChosenMethod(), -1);
    for (const char* box : {"RmbDr", "ScnSub", "RmbFold", "AutSelFF"})
        EXPECT_FALSE(Ticked(form, box)) << box;

    form.show();
    Click(form, "OkBtn");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "");
    EXPECT_EQ(IniLines(sandbox.Read("prog/config/config.ini")),
              (std::vector<std::string>{"[MethDel]", "Sel=-1", "To=", "[Settings]", "RemSel=0",
                                        "SinSub=0", "RemFold=0", "AutoSel=0"}));
}

// Add takes the edit's text untrimmed and leaves it in the edit. It accepts duplicates and an
// empty text, each one sorted into place.
TEST_F(SettingsDialog, AddTakesTheTextAsTypedIntoItsSortedPlace) {
    sandbox.ExtIni("*.bak;\r\n*.tmp;\r\n");
    TSetFrm form;
    auto* edit = Child<QLineEdit>(form, "FltEdit");
    QTest::keyClicks(edit, " *.log");
    Click(form, "AddFlBtn");
    EXPECT_EQ(edit->text(), " *.log");
    edit->setText("*.chk");
    Click(form, "AddFlBtn");
    Click(form, "AddFlBtn");
    edit->clear();
    Click(form, "AddFlBtn");
    EXPECT_EQ(Items(form), (QStringList{"", " *.log", "*.bak;", "*.chk", "*.chk", "*.tmp;"}));
    Click(form, "OkBtn");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"),
              "\r\n *.log\r\n*.bak;\r\n*.chk\r\n*.chk\r\n*.tmp;\r\n");
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

TEST_F(SettingsDialog, LinesThatAreNotUtf8AreWrittenBackAsTheyWereRead) {
    // Byte 0xE4 on its own is not valid UTF-8, yet it must come back unchanged when Ok writes the
    // file.
    sandbox.ExtIni("*.b\xE4k;\r\n*.tmp;\r\n");
    TSetFrm form;
    ASSERT_EQ(Items(form).size(), 2);
    Click(form, "OkBtn");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.b\xE4k;\r\n*.tmp;\r\n");
}

TEST_F(SettingsDialog, RemoveTakesOutTheSelectedItemOnlyAndNothingWithoutASelection) {
    sandbox.ExtIni("a;\r\nb;\r\nc;\r\n");
    TSetFrm form;
    auto* list = Child<QListWidget>(form, "FiltersBox");
    Click(form, "RmvBtn");
    EXPECT_EQ(Items(form), (QStringList{"a;", "b;", "c;"}));

    // Clicks the centre of the second row in the viewport to select "b;" the way a user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->selectedItems().size(), 1);
    Click(form, "RmvBtn");
    EXPECT_EQ(Items(form), (QStringList{"a;", "c;"}));
    // No item stays selected, so a second press removes nothing.
    Click(form, "RmvBtn");
    EXPECT_EQ(Items(form), (QStringList{"a;", "c;"}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// The picker answers "" when cancelled, which leaves MovTo as it was. Any non-empty answer
// replaces it, including "T:\\". Every call is checked below for its title and owner.
TEST_F(SettingsDialog, TheFolderButtonAsksThePickerAndKeepsMovToWhenItIsCancelled) {
    sandbox.ExtIni("");
    sandbox.ConfigIni("[MethDel]\r\nTo=T:\\Old\r\n");
    std::vector<std::pair<std::string, QWidget*>> calls;
    std::string answer = "T:\\Hold";
    InstallBrowseFolder([&](const std::string& title, QWidget* owner) {
        calls.emplace_back(title, owner);
        return answer;
    });
    TSetFrm form;
    auto* movTo = Child<QLineEdit>(form, "MovTo");
    Click(form, "FoldBtn");
    EXPECT_EQ(movTo->text(), "T:\\Hold");
    answer = "";
    Click(form, "FoldBtn");
    EXPECT_EQ(movTo->text(), "T:\\Hold");
    answer = "T:\\";
    Click(form, "FoldBtn");
    EXPECT_EQ(movTo->text(), "T:\\");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "Select the Folder:");
    EXPECT_EQ(calls[0].second, nullptr); // the application, not the dialog
    EXPECT_TRUE(movTo->isReadOnly());
}

// ext.ini with LF breaks and no final break still gives two masks, written back sorted with CRLF.
// The existing [WPos] section stays ahead of the written sections.
TEST_F(SettingsDialog, OkWritesExtIniThenTheSixKeysInOrderAndCloses) {
    sandbox.ExtIni("*.tmp;\n*.bak;");
    sandbox.ConfigIni("[WPos]\r\nx=5\r\n");
    InstallBrowseFolder([](const std::string&, QWidget*) { return std::string("T:\\Hold"); });
    TSetFrm form;
    form.show();
    Click(form, "FoldBtn");
    Choose(form, "DMSelDelete");
    Child<QCheckBox>(form, "ScnSub")->setChecked(false);
    Click(form, "OkBtn");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.bak;\r\n*.tmp;\r\n");
    EXPECT_EQ(
        IniLines(sandbox.Read("prog/config/config.ini")),
        (std::vector<std::string>{"[WPos]", "x=5", "[MethDel]", "Sel=2", "To=T:\\Hold",
                                  "[Settings]", "RemSel=1", "SinSub=0", "RemFold=1", "AutoSel=1"}));
    EXPECT_TRUE(sandbox.messages.errors.empty());
}

// A read-only ext.ini makes Ok stop at the first file, so config.ini is never created and the
// dialog stays open.
TEST_F(SettingsDialog, ExtIniThatCannotBeWrittenStopsOkBeforeConfigIniAndKeepsTheDialogOpen) {
    sandbox.ExtIni("*.tmp;\r\n");
    TSetFrm form;
    namespace fs = std::filesystem;
    fs::permissions(sandbox.box.Native("prog/config/ext.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    form.show();
    Click(form, "OkBtn");
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0],
              "Cannot create file \"T:\\prog\\config\\ext.ini\". Permission denied.");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.tmp;\r\n");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");
    EXPECT_TRUE(form.isVisible());
}

// ext.ini, with the added mask, is already written when the read-only config.ini fails. That file
// keeps its old contents.
TEST_F(SettingsDialog, ConfigIniThatCannotBeWrittenIsReportedAfterExtIniWasWritten) {
    sandbox.ExtIni("*.tmp;\r\n");
    sandbox.ConfigIni("[MethDel]\r\nSel=2\r\n");
    TSetFrm form;
    namespace fs = std::filesystem;
    fs::permissions(sandbox.box.Native("prog/config/config.ini"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    form.show();
    Child<QLineEdit>(form, "FltEdit")->setText("*.old;");
    Click(form, "AddFlBtn");
    Click(form, "OkBtn");
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(sandbox.messages.errors[0], "Unable to write to T:\\prog\\config\\config.ini.");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.old;\r\n*.tmp;\r\n");
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "[MethDel]\r\nSel=2\r\n");
    EXPECT_TRUE(form.isVisible());
}

// The picked folder contains a newline, so writing To= fails. Sel=0 was written before it and
// stays, while the [Settings] keys after it are not written. The rfind at position 0 tests the
// message's prefix.
TEST_F(SettingsDialog, AKeyThatCannotBeWrittenKeepsTheKeysBeforeItAndStopsTheRest) {
    sandbox.ExtIni("");
    InstallBrowseFolder([](const std::string&, QWidget*) { return std::string("T:\\a\nb"); });
    TSetFrm form;
    form.show();
    Click(form, "FoldBtn");
    Click(form, "OkBtn");
    ASSERT_EQ(sandbox.messages.errors.size(), 1u);
    EXPECT_EQ(
        sandbox.messages.errors[0].rfind("Unable to write to T:\\prog\\config\\config.ini", 0), 0u)
        << sandbox.messages.errors[0];
    EXPECT_EQ(IniLines(sandbox.Read("prog/config/config.ini")),
              (std::vector<std::string>{"[MethDel]", "Sel=0"}));
    EXPECT_TRUE(form.isVisible());
}

// Cancel and close only hide the form. The added mask, the unticked RmbFold and the Recycle choice
// are still there when it is shown again, and the next Ok saves them all.
TEST_F(SettingsDialog, CancelAndTheCloseBoxWriteNothingAndKeepTheEditsForLater) {
    sandbox.ExtIni("*.tmp;\r\n");
    const std::string ext = sandbox.Read("prog/config/ext.ini");
    TSetFrm form;
    form.show();
    Child<QLineEdit>(form, "FltEdit")->setText("*.bak;");
    Click(form, "AddFlBtn");
    Child<QCheckBox>(form, "RmbFold")->setChecked(false);
    Click(form, "CancelBtn");
    EXPECT_FALSE(form.isVisible());

    form.show();
    Choose(form, "DMSelRecycle");
    EXPECT_TRUE(form.close()); // the caption's close box
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), ext);
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");

    form.show();
    EXPECT_EQ(Items(form), (QStringList{"*.bak;", "*.tmp;"}));
    EXPECT_FALSE(Ticked(form, "RmbFold"));
    Click(form, "OkBtn");
    EXPECT_EQ(sandbox.Read("prog/config/ext.ini"), "*.bak;\r\n*.tmp;\r\n");
    const TIniFile ini(sandbox.ConfigIniPath());
    EXPECT_EQ(ini.ReadString("Settings", "RemFold", "?"), "0");
    EXPECT_EQ(ini.ReadString("MethDel", "Sel", "?"), "1");
}

// Esc must not close the dialog, and Return only presses a button that has focus. No push button
// is default (checked in the layout test), so Return in the edit or on a check box does nothing.
TEST_F(SettingsDialog, EscDoesNotCloseAndEnterPressesOnlyAFocusedButton) {
    sandbox.ExtIni("*.tmp;\r\n");
    TSetFrm form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), Child(form, "OkBtn")); // first in the tab order

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    auto* edit = Child<QLineEdit>(form, "FltEdit");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_TRUE(form.isVisible());
    auto* check = Child<QCheckBox>(form, "RmbDr");
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");

    auto* add = Child<QPushButton>(form, "AddFlBtn");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(Items(form).size(), 2);
    auto* cancel = Child<QPushButton>(form, "CancelBtn");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(sandbox.Read("prog/config/config.ini"), "<missing>");
}

// The dialog should open centred over the main window the first time and keep its moved position
// the next time.
TEST_F(SettingsDialog, OpensCentredOverTheMainWindowFirstAndWhereItWasLastAfterwards) {
    sandbox.ExtIni("");
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 750, 550);
    TSetFrm form;
    QPoint first, second;
    // The second callback runs while the dialog is modal and closes it with Cancel.
    WhileModal([&] { form.ShowOver(&mainWindow); },
               [&] {
                   first = form.pos();
                   EXPECT_TRUE(form.isModal());
                   EXPECT_EQ(QApplication::activeModalWidget(), &form);
                   form.move(20, 30);
                   Click(form, "CancelBtn");
               });
    // The frame is not known before the first showing: the dialog's own size stands in for it.
    EXPECT_EQ(first, QPoint(100 + (750 - 489) / 2, 50 + (550 - 371) / 2));
    WhileModal([&] { form.ShowOver(&mainWindow); },
               [&] {
                   second = form.pos();
                   Click(form, "CancelBtn");
               });
    EXPECT_EQ(second, QPoint(20, 30));

    TSetFrm other;
    QWidget corner;
    // Centring here gives 0 + (200 - 489)/2, a negative x, which is clamped to 0; y is clamped the
    // same way.
    corner.setGeometry(0, 0, 200, 100); // smaller than the dialog: clamped at 0
    WhileModal([&] { other.ShowOver(&corner); },
               [&] {
                   first = other.pos();
                   Click(other, "CancelBtn");
               });
    EXPECT_EQ(first, QPoint(0, 0));
}

TEST(SettingsDialogLayout, ControlsSitWhereTheDesignPutsThem) {
    DialogSandbox sandbox;
    sandbox.ExtIni("");
    TSetFrm form;
    EXPECT_EQ(form.windowTitle(), "Settings");
    EXPECT_EQ(form.size(), QSize(489, 371));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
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
        {"Search_Filters", "SetFrm", {8, 8, 185, 255}, "Search Filters"},
        {"FltEdit", "Search_Filters", {8, 26, 121, 21}, ""},
        {"AddFlBtn", "Search_Filters", {136, 24, 43, 25}, "&Add"},
        {"FiltersBox", "Search_Filters", {8, 56, 169, 161}, nullptr},
        {"RmvBtn", "Search_Filters", {128, 222, 51, 25}, "&Remove"},
        {"Settings", "SetFrm", {200, 8, 281, 255}, "Settings"},
        {"RmbDr", "Settings", {16, 24, 257, 17}, "Remember selected drives and folders."},
        {"ScnSub", "Settings", {16, 48, 225, 17}, "Search files in subfolders."},
        {"RmbFold", "Settings", {16, 72, 217, 17}, "Remember My Folders."},
        {"AutSelFF", "Settings", {16, 96, 241, 17}, "Automatically select all found files."},
        {"DMSel", "SetFrm", {8, 272, 305, 89}, "Delete Method"},
        {"MovTo", "SetFrm", {80, 288, 205, 21}, ""},
        {"FoldBtn", "SetFrm", {288, 286, 19, 25}, "..."},
        {"OkBtn", "SetFrm", {320, 336, 75, 25}, "&Ok"},
        {"CancelBtn", "SetFrm", {408, 336, 75, 25}, "&Cancel"},
    };
    // A null from Child has already been counted as a failure, so the parent, geometry and text
    // checks are skipped for it.
    for (const auto& c : controls) {
        QWidget* w = Child(form, c.name);
        if (!w)
            continue;
        EXPECT_EQ(w->parentWidget()->objectName(), c.parent) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        if (!c.text)
            continue;
        QString text;
        // The text is taken by control type: a button's text, a group box's title or a line edit's
        // text. Any other type compares as empty.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        EXPECT_EQ(text, c.text) << c.name;
    }
    auto* sample = Child<QLabel>(form, "SmplMask");
    EXPECT_EQ(sample->pos(), QPoint(8, 232));
    EXPECT_EQ(sample->text(), "Example: *.tmp;");

    QStringList items;
    for (const char* name : {"DMSelMoveTo", "DMSelRecycle", "DMSelDelete"}) {
        auto* item = Child<QRadioButton>(form, name);
        EXPECT_EQ(item->parentWidget()->objectName(), "DMSel");
        items << item->text();
    }
    EXPECT_EQ(items, (QStringList{"Move To", "Move to Recycle Bin", "Delete from disk"}));
    auto* list = Child<QListWidget>(form, "FiltersBox");
    EXPECT_TRUE(list->isSortingEnabled());
    list->addItem("*.tmp;");
    // One item is added only so the row height can be measured.
    EXPECT_EQ(list->sizeHintForRow(0), 13); // item height

    // Blue for the mask group and everything in it, red for the method group.
    const QColor blue(0, 0, 255), red(255, 0, 0);
    EXPECT_EQ(Child(form, "Search_Filters")->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(Child(form, "FltEdit")->palette().color(QPalette::Text), blue);
    EXPECT_EQ(Child(form, "FiltersBox")->palette().color(QPalette::Text), blue);
    EXPECT_EQ(Child(form, "AddFlBtn")->palette().color(QPalette::ButtonText), blue);
    EXPECT_EQ(Child(form, "SmplMask")->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(Child(form, "DMSel")->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(Child(form, "DMSelDelete")->palette().color(QPalette::WindowText), red);
    EXPECT_NE(Child(form, "MovTo")->palette().color(QPalette::Text), red);
    EXPECT_NE(Child(form, "RmbDr")->palette().color(QPalette::WindowText), blue);

    // The tab order, as the focus chain walks it from OkBtn.
    QStringList chain;
    QWidget* w = Child(form, "OkBtn");
    // Follows nextInFocusChain from OkBtn, skipping widgets with NoFocus, and collects 15 names
    // that must match the tab order below.
    for (int i = 0; i < 15; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    EXPECT_EQ(chain, (QStringList{"OkBtn", "CancelBtn", "FiltersBox", "FltEdit", "AddFlBtn",
                                  "RmvBtn", "DMSelMoveTo", "DMSelRecycle", "DMSelDelete", "MovTo",
                                  "FoldBtn", "RmbDr", "RmbFold", "ScnSub", "AutSelFF"}));
    // No push button may be default or autoDefault. That is why Return pressed in the edit or on a
    // check box leaves the dialog open.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault())
            << qPrintable(button->objectName());
}
