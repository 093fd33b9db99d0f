// Every window as a screen reader meets it: names and roles of what the keyboard reaches, the
// two lists told apart, ticks as checkable states, captioned drive values, decorative pictures
// passed over, and the progress and status texts announced as they are painted.
#include "ui/qt/Accessibility.h"
#include "AccessibleTree.h"
#include "DialogTestSupport.h"
#include "MainWindowFixture.h"
#include "platform/PathRules.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/BrowseFolderDialog.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/Messages.h"
#include "ui/qt/PropertiesDialog.h"
#include "ui/qt/SettingsDialog.h"
#include "ui_SettingsDialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <map>

using namespace sweepora;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += "  " + line + "\n";
    return out;
}

// Walks the window; a fault fails the test with the list of everything walked.
std::vector<test::AccessibleNode> ExpectUsable(QWidget* window, const std::string& what) {
    const auto nodes = test::WalkAccessible(window);
    const auto faults = test::AccessibilityFaults(nodes);
    EXPECT_TRUE(faults.empty()) << what << ":\n"
                                << Joined(faults) << "walked:\n"
                                << test::Listing(nodes);
    EXPECT_GT(nodes.size(), 1u) << what;
    return nodes;
}

class Accessibility : public test::MainForms {
protected:
    Accessibility() { w->PumpInterval = std::chrono::milliseconds(0); }

    // A scan of two junk files under data/, one of them ticked, and the sandbox drive selected.
    void ScannedWithADriveSelected() {
        box.File("data/a.tmp", "x");
        box.File("data/b.tmp", "yy");
        Target(WithoutFinalSeparator(box.Path("data")));
        w->StartClick();
        w->Results->SetChecked(0, true);
        QTreeWidget* targets = w->Controls().TargetList;
        for (int i = 0; i < targets->topLevelItemCount(); ++i)
            if (targets->topLevelItem(i)->text(0) == QString::fromStdString(box.Caption()))
                targets->setCurrentItem(targets->topLevelItem(i));
        QApplication::processEvents();
    }
};

TEST_F(Accessibility, TheMainWindowNamesItsListsTicksAndPanels) {
    ScannedWithADriveSelected();
    const auto nodes = ExpectUsable(w, "main window");

    const std::pair<const char*, const char*> named[] = {{"/TargetList", "Drives and folders"},
                                                         {"/ResultList", "Results"}};
    for (const auto& [path, name] : named) {
        const test::AccessibleNode* list = test::FindNode(nodes, path);
        ASSERT_TRUE(list) << path;
        EXPECT_EQ(list->name, name);
        EXPECT_TRUE(list->role == QAccessible::Tree || list->role == QAccessible::Table) << path;
    }
    // The ticks are the rows' checkable states, ticked or not as the rows are.
    std::map<std::string, bool> ticks;
    for (const test::AccessibleNode& node : nodes)
        if (node.checkable && node.path.find("/ResultList/") != std::string::npos)
            ticks[node.name] = node.checked;
    EXPECT_EQ(ticks, (std::map<std::string, bool>{{"a.tmp", true}, {"b.tmp", false}}))
        << test::Listing(nodes);
    bool dataTicked = false;
    for (const test::AccessibleNode& node : nodes)
        if (node.path.find("/TargetList/") != std::string::npos &&
            node.name == WithoutFinalSeparator(box.Path("data")))
            dataTicked = node.checkable && node.checked;
    EXPECT_TRUE(dataTicked) << test::Listing(nodes);

    // The drive values carry their captions, as one reads them.
    const test::AccessibleNode* free = test::FindNode(nodes, "/FreeSpaceText");
    ASSERT_TRUE(free);
    EXPECT_EQ(free->name.rfind("Free Space: ", 0), 0u) << free->name;
    EXPECT_EQ(free->name.find("  "), std::string::npos) << free->name;
    const test::AccessibleNode* drive = test::FindNode(nodes, "/DriveText");
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->name, "Drive: " + box.Caption());
    // The status bar panels read as text.
    const test::AccessibleNode* summary = test::FindNode(nodes, "/StatusSummary");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->role, QAccessible::StaticText);
    EXPECT_EQ(summary->name, " Found 2 objects.  Size: 3 b");
    // The pie picture of the drive panel is decoration: not met at all.
    EXPECT_FALSE(test::FindNode(nodes, "/DrivePanelPicture")) << test::Listing(nodes);
}

TEST_F(Accessibility, TheProgressWindowWhileItShows) {
    box.Folder("data");
    Target(WithoutFinalSeparator(box.Path("data")));
    std::vector<test::AccessibleNode> nodes;
    DuringScan([&] {
        nodes = ExpectUsable(ProgressForm, "progress window");
        return true;
    });
    w->StartClick();
    const test::AccessibleNode* stop = test::FindNode(nodes, "/StopButton");
    ASSERT_TRUE(stop) << test::Listing(nodes);
    EXPECT_EQ(stop->role, QAccessible::Button);
    EXPECT_EQ(stop->name, "Stop");
}

TEST_F(Accessibility, TheSettingsDialogOnBothPages) {
    QTabWidget* pages = SettingsForm->Controls().SettingsPages;
    SettingsForm->show();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        ExpectUsable(SettingsForm, "settings page " + std::to_string(page));
    }
    SettingsForm->hide();
}

TEST_F(Accessibility, TheAboutBoxTheHelpAndThePropertiesDialog) {
    AboutForm->show();
    const auto about = ExpectUsable(AboutForm, "About box");
    AboutForm->hide();

    HelpWindow* help = ShowHelp(w);
    ExpectUsable(help, "help window");
    help->close();

    box.File("data/a.tmp", "x");
    const auto item = ReadItemProperties(box.Path("data/a.tmp"));
    ASSERT_TRUE(item);
    PropertiesDialog dialog(*item, w);
    dialog.show();
    ExpectUsable(&dialog, "properties dialog");
}

TEST_F(Accessibility, TheFolderPicker) {
    InstallBrowseFolder(nullptr);
    bool walked = false;
    test::WhileModal([&] { w->MyFolderPicker->BrowseFolder("Select the Folder:", nullptr); },
                     [&] {
                         QWidget* picker = QApplication::activeModalWidget();
                         if (!picker)
                             return;
                         ExpectUsable(picker, "folder picker");
                         walked = true;
                         picker->close();
                     });
    EXPECT_TRUE(walked);
}

TEST_F(Accessibility, TheMessageBoxes) {
    for (const MessageKind kind :
         {MessageKind::Error, MessageKind::Message, MessageKind::Question}) {
        const auto messageBox = MakeMessageBox(kind, "Please select the file(s) for delete!");
        messageBox->show();
        const auto nodes = ExpectUsable(messageBox.get(), "message box");
        bool saysIt = false;
        for (const test::AccessibleNode& node : nodes)
            saysIt = saysIt || node.name == "Please select the file(s) for delete!" ||
                     node.description == "Please select the file(s) for delete!";
        EXPECT_TRUE(saysIt) << test::Listing(nodes);
    }
}

// Announcements per control, counted while a scan of many folders runs.
struct Announcements {
    std::map<std::string, int> count;
    Announcements() {
        InstallAnnouncementWatcher(
            [this](QObject* control) { ++count[control->objectName().toStdString()]; });
    }
    ~Announcements() { InstallAnnouncementWatcher({}); }
};

TEST_F(Accessibility, ProgressAndStatusTextsAreAnnouncedAsOftenAsTheyArePainted) {
    for (int i = 0; i < 30; ++i)
        box.File("data/d" + std::to_string(i) + "/a.tmp", "x");
    Target(WithoutFinalSeparator(box.Path("data")));
    struct Case {
        std::chrono::milliseconds interval;
        bool everyFolder;
    };
    for (const Case c :
         {Case{std::chrono::milliseconds(0), true}, Case{std::chrono::hours(1), false}}) {
        w->PumpInterval = c.interval;
        Announcements heard;
        int painted = 0; // passes in which the folder line changed
        std::string last;
        DuringScan([&] {
            const QString now = ProgressForm->Controls().DetailText->text();
            if (!now.isEmpty() && now.toStdString() != last) {
                ++painted;
                last = now.toStdString();
            }
            return false;
        });
        w->StartClick();
        SCOPED_TRACE(c.interval.count());
        EXPECT_EQ(heard.count["DetailText"], painted);
        if (c.everyFolder) {
            EXPECT_GE(painted, 30);
            EXPECT_GE(heard.count["CountText"], 1);
        } else { // a pass at most: the scan is over before the pause is
            EXPECT_LE(heard.count["DetailText"], 1);
        }
        EXPECT_LE(heard.count["CountText"], heard.count["DetailText"]);
        // The status bar: the state and the summary at the start and at the end, no more.
        EXPECT_EQ(heard.count["StatusState"], 2);
        EXPECT_EQ(heard.count["StatusSummary"], 2);
    }
}

} // namespace
