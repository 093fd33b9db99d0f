#include "targets/ScanTargetFile.h"
#include "platform/Error.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

using namespace sweepora;

namespace {

struct Row {
    std::string caption;
    bool checked = false;
    std::string type;
    bool folder = false;
};

// A target list in memory that also counts change notifications.
struct FakeRows : TargetRows {
    std::vector<Row> rows;
    int changes = 0;
    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::string Caption(int r) const override { return rows[r].caption; }
    bool IsChecked(int r) const override { return rows[r].checked; }
    void SetChecked(int r, bool c) override {
        rows[r].checked = c;
        ++changes;
    }
    int AppendFolderRow(const std::string& caption) override {
        rows.push_back({caption, false, "", true});
        ++changes;
        return RowCount() - 1;
    }
    void SetTypeText(int r, const std::string& t) override { rows[r].type = t; }
};

// Captions of two drive rows, a folder on the second drive, another case of the second drive's
// caption and a drive that is gone, as each system writes them.
#ifdef _WIN32
const std::string C = "C:", D = "D:", DData = "D:\\Data", DOtherCase = "d:", Gone = "E:";
#else
const std::string C = "/", D = "/media/d", DData = "/media/d/Data", DOtherCase = "/media/D",
                  Gone = "/media/e";
#endif

FakeRows DriveRowList() {
    FakeRows list;
    list.rows = {{C, false, "Fixed (HDD)"}, {D, false, "Fixed (HDD)"}};
    return list;
}

const std::vector<std::string> Saved = {C, "1", D, "0", DData, "1"};

} // namespace

TEST(ScanTargetFile, SavesCaptionAndFlagPerRow) {
    FakeRows list = DriveRowList();
    list.rows[0].checked = true;
    list.rows.push_back({DData, true, MyFolderText, true});
    EXPECT_EQ(ScanTargetLines(list), Saved);
    EXPECT_TRUE(ScanTargetLines(FakeRows{}).empty());
}

TEST(ScanTargetFile, RestoreUnderBothSettings) {
    struct Case {
        bool selection, folders;
        std::vector<bool> ticks; // C:, D:, then restored folders
        size_t rowCount;
    };
    const Case cases[] = {
        {true, true, {true, false, true}, 3},
        {false, true, {false, false, true}, 3}, // folders keep their ticks regardless
        {true, false, {true, false}, 2},
        {false, false, {false, false}, 2},
    };
    for (const Case& c : cases) {
        FakeRows list = DriveRowList();
        ApplyScanTargetLines(list, Saved, c.selection, c.folders);
        ASSERT_EQ(list.rows.size(), c.rowCount);
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_EQ(list.rows[i].checked, c.ticks[i]) << i << " " << c.selection << c.folders;
        if (c.folders) {
            EXPECT_EQ(list.rows[2].caption, DData);
            EXPECT_EQ(list.rows[2].type, MyFolderText);
            EXPECT_TRUE(list.rows[2].folder);
        }
    }
}

TEST(ScanTargetFile, AbsentDriveAndOddFlagsBecomeFolders) {
    FakeRows list = DriveRowList();
    // Gone is no drive now; "2" and " 1" are not flags, so they are captions of their own; the
    // same folder twice gives two rows.
    ApplyScanTargetLines(list, {Gone, "1", "X", "2", " 1", "0", "F", "0", "F", "1"}, true, true);
    std::vector<std::string> captions;
    for (const Row& r : list.rows)
        captions.push_back(r.caption + (r.checked ? "+" : "-"));
    EXPECT_EQ(captions, (std::vector<std::string>{C + "-", D + "-", Gone + "+", "X-", "2-", " 1-",
                                                  "F-", "F+"}));
}

TEST(ScanTargetFile, MergedLineIsUsedOnceAndCaseMatters) {
    FakeRows list = DriveRowList();
    list.rows.push_back({D, false, "", false}); // the same caption twice
    ApplyScanTargetLines(list, {D, "1", DOtherCase, "1"}, true, true);
    EXPECT_TRUE(list.rows[1].checked);
    EXPECT_FALSE(list.rows[2].checked);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[3].caption, DOtherCase);
}

TEST(ScanTargetFile, CaptionWithoutFlagLine) {
    {
        FakeRows list = DriveRowList();
        try {
            ApplyScanTargetLines(list, {DData, "1", "Last"}, true, true);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds (3)");
        }
        ASSERT_EQ(list.rows.size(), 4u); // the row for the last caption is there, bare
        EXPECT_EQ(list.rows[3].caption, "Last");
        EXPECT_EQ(list.rows[3].type, "");
        EXPECT_FALSE(list.rows[3].checked);
    }
    {
        // In the merge pass the flag is read only for a matching caption under the setting.
        FakeRows list = DriveRowList();
        EXPECT_THROW(ApplyScanTargetLines(list, {"X", "0", C}, true, true), Exception);
        EXPECT_EQ(list.rows.size(), 2u); // the folder pass never ran
        FakeRows quiet = DriveRowList();
        EXPECT_NO_THROW(ApplyScanTargetLines(quiet, {C}, false, false));
    }
    FakeRows empty = DriveRowList();
    EXPECT_NO_THROW(ApplyScanTargetLines(empty, {}, true, true));
    EXPECT_EQ(empty.changes, 0);
}

#ifndef _WIN32 // earlier builds wrote Linux paths in the Windows form, over drive letters
// Lines in that form are read through the letters the drives had ("/" was C:): a drive merges
// into its row, a folder becomes a My Folder row at its native path with its tick, and a letter
// no drive has now stays as it was written.
TEST(ScanTargetFile, LinesInTheEarlierFormAreReadNatively) {
    InstallDriveTable({test::TestDrive('C', "/"), test::TestDrive('D', "/media/d")});
    FakeRows list = DriveRowList();
    ApplyScanTargetLines(list,
                         {"C:", "1", "D:", "0", "C:\\tmp\\x", "1", "d:\\Data\\", "0",
                          "C:\\a\\..\\b\\x\xEF\x81\x9Cy\xEF\x83\xBF.tmp", "1", "Q:\\y", "1"},
                         true, true);
    InstallDriveTable({});
    std::vector<std::string> rows;
    for (const Row& r : list.rows)
        rows.push_back(r.caption + (r.checked ? "+" : "-") + r.type);
    EXPECT_EQ(rows, (std::vector<std::string>{"/+Fixed (HDD)", "/media/d-Fixed (HDD)",
                                              "/tmp/x+My Folder", "/media/d/Data/-My Folder",
                                              "/b/x\\y\xFF.tmp+My Folder", "Q:\\y+My Folder"}));
}
#endif
