#include "targets/ScanTargetFile.h"
#include "platform/Error.h"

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

FakeRows Drives() {
    FakeRows list;
    list.rows = {{"C:", false, "Fixed (HDD)"}, {"D:", false, "Fixed (HDD)"}};
    return list;
}

const std::vector<std::string> Saved = {"C:", "1", "D:", "0", "D:\\Data", "1"};

} // namespace

TEST(ScanTargetFile, SavesCaptionAndFlagPerRow) {
    FakeRows list = Drives();
    list.rows[0].checked = true;
    list.rows.push_back({"D:\\Data", true, MyFolderText, true});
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
        FakeRows list = Drives();
        ApplyScanTargetLines(list, Saved, c.selection, c.folders);
        ASSERT_EQ(list.rows.size(), c.rowCount);
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_EQ(list.rows[i].checked, c.ticks[i]) << i << " " << c.selection << c.folders;
        if (c.folders) {
            EXPECT_EQ(list.rows[2].caption, "D:\\Data");
            EXPECT_EQ(list.rows[2].type, MyFolderText);
            EXPECT_TRUE(list.rows[2].folder);
        }
    }
}

TEST(ScanTargetFile, AbsentDriveAndOddFlagsBecomeFolders) {
    FakeRows list = Drives();
    // E: is gone; "2" and " 1" are not flags, so they are captions of their own; the same
    // folder twice gives two rows.
    ApplyScanTargetLines(list, {"E:", "1", "X", "2", " 1", "0", "F", "0", "F", "1"}, true, true);
    std::vector<std::string> captions;
    for (const Row& r : list.rows)
        captions.push_back(r.caption + (r.checked ? "+" : "-"));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"C:-", "D:-", "E:+", "X-", "2-", " 1-", "F-", "F+"}));
}

TEST(ScanTargetFile, MergedLineIsUsedOnceAndCaseMatters) {
    FakeRows list = Drives();
    list.rows.push_back({"C:", false, "", false}); // the same caption twice
    ApplyScanTargetLines(list, {"C:", "1", "c:", "1"}, true, true);
    EXPECT_TRUE(list.rows[0].checked);
    EXPECT_FALSE(list.rows[2].checked);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[3].caption, "c:");
}

TEST(ScanTargetFile, CaptionWithoutFlagLine) {
    {
        FakeRows list = Drives();
        try {
            ApplyScanTargetLines(list, {"D:\\Data", "1", "Last"}, true, true);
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
        FakeRows list = Drives();
        EXPECT_THROW(ApplyScanTargetLines(list, {"X", "0", "C:"}, true, true), Exception);
        EXPECT_EQ(list.rows.size(), 2u); // the folder pass never ran
        FakeRows quiet = Drives();
        EXPECT_NO_THROW(ApplyScanTargetLines(quiet, {"C:"}, false, false));
    }
    FakeRows empty = Drives();
    EXPECT_NO_THROW(ApplyScanTargetLines(empty, {}, true, true));
    EXPECT_EQ(empty.changes, 0);
}
