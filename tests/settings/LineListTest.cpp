#include "settings/LineList.h"
#include "support/ProgramSandbox.h"
#include "platform/Error.h"
#include "settings/ConfigPaths.h"
#include "settings/SysErrorText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sweepora;
using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {

struct SplitCase {
    std::string text;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, LineEndsAndNul) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                    SplitCase{"a\r\nb\r\n", {"a", "b"}}, SplitCase{"a\nb\n", {"a", "b"}},
                    SplitCase{"a\rb\r", {"a", "b"}},
                    SplitCase{"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"a\r\n\r\n", {"a", ""}}, SplitCase{"\r\n", {""}},
                    SplitCase{"\n\r", {"", ""}}, SplitCase{"\r\n\r\na", {"", "", "a"}},
                    SplitCase{" a \t\r\n  ", {" a \t", "  "}},
                    SplitCase{"a\r\nb\0c\r\nd"s, {"a", "b"}}, SplitCase{"\0a"s, {}},
                    SplitCase{"\xEF\xBB\xBF*.tmp;", {"\xEF\xBB\xBF*.tmp;"}}));

TEST(JoinLines, CrLfAfterEveryItem) {
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({"*.tmp;", "", " b "}), "*.tmp;\r\n\r\n b \r\n");
}

TEST(LineList, RelativeNameFollowsTheCurrentDirectory) {
    test::ProgramSandbox box;
    box.File("cwd/config/ext.ini", "one\r\n");
    box.File("other/config/ext.ini", "two\n");
    EXPECT_EQ(LoadLines(ExtIniName), Lines{"one"});
    std::filesystem::current_path(box.Native("other"));
    EXPECT_EQ(LoadLines(ExtIniName), Lines{"two"});
    SaveLines(FoldersIniName, {"T:\\", "1"});
    EXPECT_EQ(box.Read("other/config/folders.ini"), "T:\\\r\n1\r\n");
    EXPECT_FALSE(box.Exists("cwd/config/folders.ini"));
}

TEST(LineList, SaveThenLoadGivesTheSameItemsAndBytes) {
    test::ProgramSandbox box;
    const Lines items{"*.bak;", "", "  spaced  ", "\xC3\xA4*.tmp;", "T:\\My Folder", "\t"};
    SaveLines(ExtIniName, items);
    const std::string bytes = box.Read("cwd/config/ext.ini");
    EXPECT_EQ(bytes, "*.bak;\r\n\r\n  spaced  \r\n\xC3\xA4*.tmp;\r\nT:\\My Folder\r\n\t\r\n");
    EXPECT_EQ(LoadLines(ExtIniName), items);
    SaveLines(ExtIniName, LoadLines(ExtIniName));
    EXPECT_EQ(box.Read("cwd/config/ext.ini"), bytes);
}

TEST(LineList, SavingNothingTruncatesToAnEmptyFile) {
    test::ProgramSandbox box;
    box.File("cwd/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
    SaveLines(ExtIniName, {});
    EXPECT_TRUE(box.Exists("cwd/config/ext.ini"));
    EXPECT_EQ(box.Read("cwd/config/ext.ini"), "");
    EXPECT_EQ(LoadLines(ExtIniName), Lines{});
}

std::string ErrorOf(void (*action)()) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(LineList, OpenErrorNamesTheFullPathAndTheReason) {
    test::ProgramSandbox box;
    EXPECT_EQ(ErrorOf([] { LoadLines(ExtIniName); }),
              "Cannot open file \"T:\\cwd\\config\\ext.ini\". No such file or directory");
    std::filesystem::remove(box.Native("cwd/config"));
    EXPECT_EQ(ErrorOf([] { LoadLines(FoldersIniName); }),
              "Cannot open file \"T:\\cwd\\config\\folders.ini\". No such file or directory");
    box.Folder("cwd/config/ext.ini");
    EXPECT_EQ(ErrorOf([] { LoadLines("config\\.\\ext.ini"); }),
              "Cannot open file \"T:\\cwd\\config\\ext.ini\". Is a directory");
}

TEST(LineList, CreateErrorNamesTheFullPathAndCreatesNoFolder) {
    test::ProgramSandbox box;
    std::filesystem::remove(box.Native("cwd/config"));
    EXPECT_EQ(ErrorOf([] { SaveLines(ExtIniName, {"*.tmp;"}); }),
              "Cannot create file \"T:\\cwd\\config\\ext.ini\". No such file or directory");
    EXPECT_FALSE(box.Exists("cwd/config"));
    box.Folder("cwd/config/folders.ini");
    EXPECT_EQ(ErrorOf([] { SaveLines(FoldersIniName, {}); }),
              "Cannot create file \"T:\\cwd\\config\\folders.ini\". Is a directory");
}

TEST(LineList, ItemWithALineBreakIsRefusedBeforeTheFileIsTouched) {
    test::ProgramSandbox box;
    box.File("cwd/config/folders.ini", "T:\\\r\n1\r\n");
    for (const std::string& bad : {"T:\\new\nline"s, "a\rb"s, "a\r\n"s, "a\0b"s}) {
        const Lines lines{"C:\\", "1", bad, "0"};
        try {
            SaveLines(FoldersIniName, lines);
            ADD_FAILURE() << "no error for " << testing::PrintToString(bad);
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Cannot create file \"T:\\cwd\\config\\folders.ini\". An item "
                                   "holds a line break or NUL");
        }
    }
    EXPECT_EQ(box.Read("cwd/config/folders.ini"), "T:\\\r\n1\r\n");
}

TEST(SysErrorText, TrailingBlanksControlsAndPeriodsGo) {
    EXPECT_EQ(TrimErrorTail("Access is denied.\r\n"), "Access is denied");
    EXPECT_EQ(TrimErrorTail("The system cannot find the file specified. \t.."),
              "The system cannot find the file specified");
    EXPECT_EQ(TrimErrorTail("v1.2 failed"), "v1.2 failed");
    EXPECT_EQ(TrimErrorTail(" ...\n"), "");
    EXPECT_EQ(TrimErrorTail("No such file or directory"), "No such file or directory");
}

} // namespace
