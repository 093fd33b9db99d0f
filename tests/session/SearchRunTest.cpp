// The search run on a small sandbox tree: its rows, progress, Stop, held rows and the automatic
// tick, and its status texts in both languages.
#include "session/SearchRun.h"
#include "session/ResultTable.h"
#include "session/Texts.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sweepora {
namespace {

// Records what a run shows: each status text with its part, each folder passed with the found text
// sent along with it, and the row count when the run starts. onProgress lets a test act in the
// middle of a run, as a click would.
struct Seen : SearchRunView {
    std::vector<std::pair<int, std::string>> status;
    std::vector<std::string> folders;
    std::vector<std::string> found;
    std::function<void()> onProgress;
    int rowsAtStart = -1;
    // Reads table, so table must be set before any Run; the fixture sets it in its constructor.
    void Started() override { rowsAtStart = table->RowCount(); }
    const ResultTable* table = nullptr;
    void StatusText(int part, const std::string& text) override { status.emplace_back(part, text); }
    // Records first, then calls the hook, so a Stop from onProgress already sees this folder
    // counted in folders.
    void Progress(std::string_view folder, const std::string& text) override {
        folders.emplace_back(folder);
        found.push_back(text);
        if (onProgress)
            onProgress();
    }
};

// Each test gets a fresh sandbox with three .tmp files across two roots (10 + 1500 + 1 = 1511
// bytes) and a .txt file that the mask filter excludes.
class SearchRunTest : public ::testing::Test {
protected:
    SearchRunTest() {
        box.SizedFile("data/a.tmp", 10);
        box.SizedFile("data/sub/b.tmp", 1500);
        box.SizedFile("data/c.txt", 7);
        box.SizedFile("other/d.tmp", 1);
        settings.FilterText = "*.tmp;";
        // Needed so data/sub/b.tmp is reached.
        settings.ScanSubfolders = true;
        view.table = &table;
    }
    // Resets the text language so the German test does not change the language of later tests.
    ~SearchRunTest() override { SetTextLanguage(""); }

    std::vector<std::string> Roots() const { return {box.Path("data"), box.Path("other")}; }

    // Gives -1 when no row has that file name.
    int RowOf(const std::string& file) const {
        for (int row = 0; row < table.RowCount(); ++row)
            if (table.File(row) == file)
                return row;
        return -1;
    }

    test::Sandbox box;
    ScanSettingsRecord settings;
    ResultTable table;
    Seen view;
};

TEST_F(SearchRunTest, FindsTheRowsReportsEachFolderAndTheStatus) {
    SearchRun run(table, view);
    // A zero interval reports progress at each folder, which the folder checks below rely on.
    run.SetPacing(std::chrono::milliseconds(0), 10); // a pass at every folder
    // A row left from an earlier search, which the run must drop before Started.
    ResultEntry earlier;
    earlier.File = "earlier.tmp";
    earlier.Path = box.Path();
    table.AppendResult(earlier);
    const SearchOutcome outcome = run.Run(Roots(), settings);
    EXPECT_EQ(view.rowsAtStart, 0); // an earlier search's rows are gone when the run begins
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.rows, 3);
    // 10 + 1500 + 1; c.txt's 7 bytes are not counted.
    EXPECT_EQ(outcome.bytes, 1511);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ShownRows(), 3);
    EXPECT_GE(RowOf("b.tmp"), 0);
    EXPECT_EQ(RowOf("c.txt"), -1);
    // The mask column shows the mask without its trailing semicolon.
    EXPECT_EQ(table.Text(RowOf("b.tmp"), MaskColumn), "*.tmp"); // the masks of the settings
    EXPECT_EQ(table.TickedCount(), 0);                          // no automatic tick
    EXPECT_FALSE(run.Running());
    // Every folder passed, in the walk's order, with what was found before it.
    for (const std::string& folder : {box.Path("data/"), box.Path("data/sub/"), box.Path("other/")})
        EXPECT_NE(std::find(view.folders.begin(), view.folders.end(), folder), view.folders.end())
            << folder;
    ASSERT_FALSE(view.found.empty());
    // The first report comes before any file is found.
    EXPECT_EQ(view.found.front(), "Found 0 objects.  Size: 0 b");
    // Part 0 carries the run state and part 1 the summary, which is blanked while the run goes.
    // 1511 bytes reads as 1.51 Kb.
    EXPECT_EQ(view.status,
              (std::vector<std::pair<int, std::string>>{{0, " Please Wait!"},
                                                        {1, " "},
                                                        {0, " Ready!"},
                                                        {1, " Found 3 objects.  Size: 1.51 Kb"}}));
    EXPECT_EQ(TickedText(2, 1510), " Ticked: 2 file(s), 1.51 Kb");
}

TEST_F(SearchRunTest, StopEndsTheSearchKeepsItsRowsAndIsForgottenAfter) {
    SearchRun run(table, view);
    run.SetPacing(std::chrono::milliseconds(0), 10);
    // Stop asked once the second folder is reached (from the view, as a click on Stop).
    view.onProgress = [&] {
        if (view.folders.size() == 2)
            run.Stop();
    };
    SearchOutcome outcome = run.Run(Roots(), settings);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_LT(outcome.rows, 3);
    EXPECT_EQ(view.folders.size(), 2u); // no folder listed after the stop
    // " Stopped." takes the place of " Ready!" at index 2.
    EXPECT_EQ(view.status.at(2), (std::pair<int, std::string>{0, " Stopped."}));
    // The stop request is cleared when the run ends, so the next Run is not stopped at once.
    EXPECT_FALSE(table.StopRequested());
    run.Stop(); // not running: nothing to stop
    EXPECT_FALSE(table.StopRequested());

    // The same SearchRun object runs again and finds all three rows.
    view.onProgress = nullptr;
    outcome = run.Run(Roots(), settings);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.rows, 3);
}

TEST_F(SearchRunTest, TheAutomaticTickLeavesHeldRows) {
    // a.tmp changed two days ago; the others just now.
    const auto twoDaysAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    // Only a.tmp gets an old modification time.
    std::filesystem::last_write_time(box.Native("data/a.tmp"), twoDaysAgo);
    // freshHours 0 holds nothing. 24 holds b and d, which were just written, but not a at 48
    // hours. 72 holds all three. Rows are still held when the automatic tick is off, and a held
    // row is never ticked.
    const struct {
        bool autoTick;
        int freshHours;
        int held;
        std::vector<std::string> ticked;
    } cases[] = {
        {false, 0, 0, {}},        {true, 0, 0, {"a.tmp", "b.tmp", "d.tmp"}},
        {true, 24, 2, {"a.tmp"}}, // b and d are fresh: held, not ticked
        {true, 72, 3, {}},        // all three within three days
        {false, 24, 2, {}},
    };
    for (const auto& c : cases) {
        settings.AutoSelectFound = c.autoTick;
        settings.FreshHours = c.freshHours;
        // A new run on the same table each case; the previous case's rows are cleared when it
        // starts.
        SearchRun run(table, view);
        const SearchOutcome outcome = run.Run(Roots(), settings);
        EXPECT_EQ(outcome.held, c.held) << c.autoTick << " " << c.freshHours;
        std::vector<std::string> ticked;
        int held = 0;
        for (int row = 0; row < table.RowCount(); ++row) {
            if (table.IsChecked(row))
                ticked.emplace_back(table.File(row));
            held += table.IsHeld(row) ? 1 : 0;
            // Every held row in these cases is held as fresh.
            if (const HeldMark* mark = table.Held(row)) {
                EXPECT_EQ(mark->kind, HeldMark::Kind::Fresh);
            }
        }
        // Sorted because the walk's order is not fixed.
        std::sort(ticked.begin(), ticked.end());
        EXPECT_EQ(ticked, c.ticked) << c.autoTick << " " << c.freshHours;
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(table.TickedCount(), static_cast<int>(c.ticked.size()));
    }
}

TEST_F(SearchRunTest, StatusTextsInGermanFromTheWindowsOwnTranslations) {
    ASSERT_TRUE(SetTextLanguage("de"));
    SearchRun run(table, view);
    run.Run(Roots(), settings);
    // The context the translations are looked up under.
    const char* const context = "sweepora::MainWindow";
    for (const char* source : {" Please Wait!", " Ready!"}) {
        const std::string german = TrIn("de", context, source);
        // Shows the translation differs, so the search below cannot match the English text.
        EXPECT_NE(german, source); // the translation has it
        EXPECT_NE(std::find(view.status.begin(), view.status.end(),
                            std::pair<int, std::string>{0, german}),
                  view.status.end())
            << german;
    }
    // The summary is built from the translated pattern with %1 and %2 filled in.
    EXPECT_EQ(view.status.back().second,
              Format(TrIn("de", context, " Found %1 objects.  Size: %2"), {"3", "1.51 Kb"}));
    EXPECT_NE(view.status.back().second, " Found 3 objects.  Size: 1.51 Kb");
    // TickedText is translated as well.
    EXPECT_NE(TickedText(1, 10), " Ticked: 1 file(s), 10 b");
}

} // namespace
} // namespace sweepora
