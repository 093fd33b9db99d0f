/*
 * Checks the line-list helpers. SplitLines and JoinLines turn text into lines and back. LoadLines
 * and SaveLines read and write such lists in files, resolving relative names against the current
 * directory. Their error messages give the full path and the system's reason. TrimErrorTail cleans
 * the end of that reason text.
 */
#include "settings/LineList.h"
#include "platform/Error.h"
#include "platform/PathRules.h"
#include "platform/SysErrorText.h"
#include "settings/ConfigPaths.h"
#include "support/ProgramSandbox.h"
#include "support/SystemErrors.h"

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

// Lets a failing parameter be shown by its text alone.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, LineEndsAndNul) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// CR, LF and CRLF each end a line, so "\n\r" is two line ends and "\r\r\n" is a CR and then a
// CRLF. A final line end adds no empty line. Text from a NUL on is dropped. Spaces, tabs and the
// bytes before the first mask stay part of their line.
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

// Every item, including the last and any empty one, gets CRLF after it. An empty list gives empty
// text.
TEST(JoinLines, CrLfAfterEveryItem) {
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({"*.tmp;", "", " b "}), "*.tmp;\r\n\r\n b \r\n");
}

// A relative name is resolved against the current directory at each call, for both loading and
// saving.
TEST(LineList, RelativeNameFollowsTheCurrentDirectory) {
    test::ProgramSandbox box;
    box.File("cwd/lists/a.txt", "one\r\n");
    box.File("other/lists/a.txt", "two\n");
    EXPECT_EQ(LoadLines(JoinPath("lists", "a.txt")), Lines{"one"});
    std::filesystem::current_path(box.Native("other"));
    EXPECT_EQ(LoadLines(JoinPath("lists", "a.txt")), Lines{"two"});
    SaveLines(JoinPath("lists", "b.txt"), {box.Path(), "1"});
    EXPECT_EQ(box.Read("other/lists/b.txt"), box.Path() + "\r\n1\r\n");
    EXPECT_FALSE(box.Exists("cwd/lists/b.txt"));
}

// Saving writes each item with CRLF, and loading gives the same items back. Saving the loaded list
// again gives the same bytes.
TEST(LineList, SaveThenLoadGivesTheSameItemsAndBytes) {
    test::ProgramSandbox box;
    const Lines items{"*.bak;", "", "  spaced  ", "\xC3\xA4*.tmp;", box.Path("My Folder"), "\t"};
    SaveLines(ExtIniPath(), items);
    const std::string bytes = box.Read("prog/config/ext.ini");
    EXPECT_EQ(bytes, "*.bak;\r\n\r\n  spaced  \r\n\xC3\xA4*.tmp;\r\n" + box.Path("My Folder") +
                         "\r\n\t\r\n");
    EXPECT_EQ(LoadLines(ExtIniPath()), items);
    SaveLines(ExtIniPath(), LoadLines(ExtIniPath()));
    EXPECT_EQ(box.Read("prog/config/ext.ini"), bytes);
}

// Saving an empty list leaves an existing but empty file, which loads as no items.
TEST(LineList, SavingNothingTruncatesToAnEmptyFile) {
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n*.bak;\r\n");
    SaveLines(ExtIniPath(), {});
    EXPECT_TRUE(box.Exists("prog/config/ext.ini"));
    EXPECT_EQ(box.Read("prog/config/ext.ini"), "");
    EXPECT_EQ(LoadLines(ExtIniPath()), Lines{});
}

// Runs a lambda without captures, passed as a function pointer, and gives its error message or "no
// error".
std::string ErrorOf(void (*action)()) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

// The message is "Cannot open file \"<full path>\". " followed by the system's text. A missing
// file, a missing folder and a folder in the file's place each give their own reason.
TEST(LineList, OpenErrorNamesTheFullPathAndTheReason) {
    test::ProgramSandbox box;
    EXPECT_EQ(ErrorOf([] { LoadLines(ExtIniPath()); }),
              "Cannot open file \"" + box.Path("prog/config/ext.ini") + "\". " +
                  test::ErrorText(test::FileNotFound));
    std::filesystem::remove(box.Native("prog/config"));
    EXPECT_EQ(ErrorOf([] { LoadLines(FoldersIniPath()); }),
              "Cannot open file \"" + box.Path("prog/config/folders.ini") + "\". " +
                  test::ErrorText(test::PathNotFound));
    box.Folder("cwd/config/ext.ini");
    // The relative "config/./ext.ini" is reported as a full path under the current directory, with
    // the "." removed.
    EXPECT_EQ(ErrorOf([] { LoadLines(JoinPath(JoinPath("config", "."), "ext.ini")); }),
              "Cannot open file \"" + box.Path("cwd/config/ext.ini") + "\". " +
                  test::ErrorText(test::IsAFolder));
}

// A create error has the same form. Saving into a missing folder does not make the folder.
TEST(LineList, CreateErrorNamesTheFullPathAndCreatesNoFolder) {
    test::ProgramSandbox box;
    std::filesystem::remove(box.Native("prog/config"));
    EXPECT_EQ(ErrorOf([] { SaveLines(ExtIniPath(), {"*.tmp;"}); }),
              "Cannot create file \"" + box.Path("prog/config/ext.ini") + "\". " +
                  test::ErrorText(test::PathNotFound));
    EXPECT_FALSE(box.Exists("prog/config"));
    box.Folder("prog/config/folders.ini");
    EXPECT_EQ(ErrorOf([] { SaveLines(FoldersIniPath(), {}); }),
              "Cannot create file \"" + box.Path("prog/config/folders.ini") + "\". " +
                  test::ErrorText(test::IsAFolder));
}

// An item holding CR, LF or NUL is refused before the file is opened, so the old content stays.
TEST(LineList, ItemWithALineBreakIsRefusedBeforeTheFileIsTouched) {
    test::ProgramSandbox box;
    const std::string old = box.Path() + "\r\n1\r\n";
    box.File("prog/config/folders.ini", old);
    for (const std::string& bad : {box.Path("new\nline"), "a\rb"s, "a\r\n"s, "a\0b"s}) {
        const Lines lines{box.Path(), "1", bad, "0"};
        try {
            SaveLines(FoldersIniPath(), lines);
            ADD_FAILURE() << "no error for " << testing::PrintToString(bad);
        } catch (const Exception& e) {
            EXPECT_EQ(e.what(), "Cannot create file \"" + box.Path("prog/config/folders.ini") +
                                    "\". An item holds a line break or NUL");
        }
    }
    EXPECT_EQ(box.Read("prog/config/folders.ini"), old);
}

// Trailing blanks, control characters and periods are removed, while periods inside the text stay.
// Text made only of these becomes empty.
TEST(SysErrorText, TrailingBlanksControlsAndPeriodsGo) {
    EXPECT_EQ(TrimErrorTail("Access is denied.\r\n"), "Access is denied");
    EXPECT_EQ(TrimErrorTail("The system cannot find the file specified. \t.."),
              "The system cannot find the file specified");
    EXPECT_EQ(TrimErrorTail("v1.2 failed"), "v1.2 failed");
    EXPECT_EQ(TrimErrorTail(" ...\n"), "");
    EXPECT_EQ(TrimErrorTail("No such file or directory"), "No such file or directory");
}

} // namespace
