// Sorting the result list by its column headers, and the column widths kept in config.ini.
#include "MainWindowFixture.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <QHeaderView>
#include <QTest>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

class Sorting : public test::MainForms {
protected:
    QHeaderView* Header() const { return w->Controls().ResultList->header(); }

    void ClickHeader(int column) {
        QHeaderView* h = Header();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                        h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The File of every row, in list order; ticked ones marked with "*".
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (int i = 0; i < w->Results->RowCount(); ++i)
            out.push_back(std::string(w->Results->File(i)) + (w->Results->IsChecked(i) ? "*" : ""));
        return out;
    }
    // The File column as the view shows it, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (int i = 0; i < w->Results->rowCount(); ++i)
            out.push_back(w->Results->data(w->Results->index(i, 0)).toString().toStdString());
        return out;
    }

    void Modified(const std::string& relative, int hoursAgo) {
        fs::last_write_time(box.Native(relative),
                            fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }
};

TEST_F(Sorting, AHeaderClickSortsByTheColumnAndTheNextReverses) {
    // Sizes and times run against the names, so each column gives its own order.
    box.SizedFile("data/a10.tmp", 1500); // 1.50 Kb
    box.SizedFile("data/A2.tmp", 20);    // 20 b
    box.SizedFile("data/b1.tmp", 300);   // 300 b: as text "300 b" > "20 b" > "1.50 Kb"
    box.SizedFile("data/x/b01.tmp", 7);
    Modified("data/a10.tmp", 1);
    Modified("data/A2.tmp", 30);
    Modified("data/b1.tmp", 200);
    Modified("data/x/b01.tmp", 5);
    Target(box.Path("data"));
    w->StartClick();
    ASSERT_EQ(w->Results->RowCount(), 4);

    struct Case {
        int column;
        std::vector<std::string> ascending;
    };
    const Case cases[] = {
        {0, {"A2.tmp", "a10.tmp", "b1.tmp", "b01.tmp"}}, // natural, case-insensitive
        {1, {"A2.tmp", "a10.tmp", "b1.tmp", "b01.tmp"}}, // data/ before data/x/ ...
        {2, {"b01.tmp", "A2.tmp", "b1.tmp", "a10.tmp"}}, // by bytes, not by text
        {4, {"b1.tmp", "A2.tmp", "b01.tmp", "a10.tmp"}}, // oldest first
    };
    for (const Case& c : cases) {
        ClickHeader(c.column);
        EXPECT_EQ(Header()->sortIndicatorSection(), c.column);
        EXPECT_EQ(Header()->sortIndicatorOrder(), Qt::AscendingOrder);
        EXPECT_TRUE(Header()->isSortIndicatorShown());
        std::vector<std::string> expected = c.ascending;
        if (c.column == 1) { // the three rows of data/ keep their order among themselves
            std::vector<std::string> got = Files();
            ASSERT_EQ(got.size(), 4u);
            EXPECT_EQ(got.back(), "b01.tmp");
        } else {
            EXPECT_TRUE(test::SameLines(Files(), expected)) << c.column;
            EXPECT_TRUE(test::SameLines(Shown(), expected)) << c.column;
        }
        ClickHeader(c.column);
        EXPECT_EQ(Header()->sortIndicatorOrder(), Qt::DescendingOrder);
        if (c.column != 1) {
            std::reverse(expected.begin(), expected.end());
            EXPECT_TRUE(test::SameLines(Files(), expected)) << c.column;
        } else {
            EXPECT_EQ(Files().front(), "b01.tmp");
        }
    }
}

TEST_F(Sorting, TicksAndTheSelectionStayWithTheirRows) {
    for (const char* name : {"c.tmp", "a.tmp", "b.tmp"})
        box.File(std::string("data/") + name);
    Target(box.Path("data"));
    w->StartClick();
    w->Results->SetChecked(RowOf("b.tmp"), true);
    SelectRow(RowOf("c.tmp"));
    ClickHeader(0);
    EXPECT_TRUE(test::SameLines(Files(), {"a.tmp", "b.tmp*", "c.tmp"}));
    EXPECT_EQ(w->SelectedResultRow(), 2);
    ClickHeader(0);
    EXPECT_TRUE(test::SameLines(Files(), {"c.tmp", "b.tmp*", "a.tmp"}));
    EXPECT_EQ(w->SelectedResultRow(), 0);
}

TEST_F(Sorting, ANewScanListsInScanOrderUntilTheUserSortsAgain) {
    for (const char* name : {"k3.tmp", "k1.tmp", "k20.tmp", "k2.tmp"})
        box.File(std::string("data/") + name);
    Target(box.Path("data"));
    w->StartClick();
    const std::vector<std::string> scanOrder = Files();
    ClickHeader(0);
    ASSERT_TRUE(test::SameLines(Files(), {"k1.tmp", "k2.tmp", "k3.tmp", "k20.tmp"}));
    w->StartClick();
    EXPECT_TRUE(test::SameLines(Files(), scanOrder));
    EXPECT_EQ(Header()->sortIndicatorSection(), -1);
    ClickHeader(0); // a first click on the column sorts ascending again
    EXPECT_TRUE(test::SameLines(Files(), {"k1.tmp", "k2.tmp", "k3.tmp", "k20.tmp"}));
}

TEST_F(Sorting, SortedRowsAreDisposedOfCorrectly) {
    Settings("[MethDel]\r\nSel=2\r\n[Settings]\r\nSinSub=1\r\nAutoSel=0\r\n");
    for (const char* name : {"d.tmp", "b.tmp", "a.tmp", "c.tmp", "e.tmp"})
        box.File(std::string("data/") + name);
    Target(box.Path("data"));
    w->StartClick();
    ClickHeader(0);
    for (const char* name : {"b.tmp", "d.tmp"})
        w->Results->SetChecked(RowOf(name), true);
    w->Controls().DisposeTicked->trigger();
    EXPECT_TRUE(test::SameLines(Files(), {"a.tmp", "c.tmp", "e.tmp"}));
    EXPECT_FALSE(box.Exists("data/b.tmp"));
    EXPECT_FALSE(box.Exists("data/d.tmp"));
    EXPECT_TRUE(box.Exists("data/c.tmp"));
}

TEST_F(Sorting, FileAndPathFitTheirContentsAfterAScanWithinTheView) {
    const std::string longName = std::string(25, 'n') + ".tmp";
    box.File("data/" + longName);
    box.File("data/a.tmp");
    box.File("data/sub/WWWW.tmp");
    Target(box.Path("data"));
    // The room the Mask column takes, and more, so that File is not held at half of what is left.
    w->resize(w->width() + 100, w->height());
    QApplication::processEvents();
    w->StartClick();
    const int file = Header()->sectionSize(0);
    const int path = Header()->sectionSize(1);
    const QFontMetrics metrics(w->Controls().ResultList->font());
    EXPECT_GE(file, metrics.horizontalAdvance(QString::fromStdString(longName)));
    EXPECT_LE(file + path, w->Controls().ResultList->viewport()->width());
    EXPECT_LT(path, 280); // data/sub/ is short: narrower than the default
    // The view's own fitting measures every row of a list this short: the same widths.
    w->Controls().ResultList->resizeColumnToContents(0);
    w->Controls().ResultList->resizeColumnToContents(1);
    EXPECT_EQ(Header()->sectionSize(0), file);
    EXPECT_EQ(Header()->sectionSize(1), path);

    const std::string hugeName = std::string(250, 'h') + ".tmp";
    box.File("data/" + hugeName);
    w->StartClick();
    EXPECT_LE(Header()->sectionSize(0), w->Controls().ResultList->viewport()->width() / 2);
}

TEST_F(Sorting, WidthsTheUserSetsAreKeptInConfigIniAcrossRuns) {
    box.File("data/" + std::string(40, 'n') + ".tmp");
    Target(box.Path("data"));
    Header()->resizeSection(0, 111); // as a drag on the header does
    Header()->resizeSection(3, 95);
    w->StartClick();
    EXPECT_EQ(Header()->sectionSize(0), 111); // not fitted: the user chose it
    DestroyForms();
    const IniFile ini(box.ConfigIniPath());
    EXPECT_EQ(ini.ReadInteger(keys::ColumnFile), 111);
    EXPECT_EQ(ini.ReadInteger(keys::ColumnCreation), 95);
    EXPECT_EQ(ini.ReadInteger(keys::ColumnPath), 0); // never set by the user: not written

    CreateForms();
    w = MainForm;
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(Header()->sectionSize(0), 111);
    EXPECT_EQ(Header()->sectionSize(3), 95);
    EXPECT_EQ(Header()->sectionSize(2), 70); // the program's own
}

TEST_F(Sorting, NoColumnsSectionLeavesTheDefaultWidths) {
    const int defaults[] = {120, 280, 70, 70, 70, 60};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Header()->sectionSize(i), defaults[i]) << i;
    DestroyForms();
    EXPECT_EQ(box.Read("prog/config/config.ini").find("[Columns]"), std::string::npos);
    CreateForms();
    w = MainForm;
}

} // namespace
