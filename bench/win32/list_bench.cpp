// The Windows window's result list with a million rows, under Wine or on Windows: the rows handed
// to the virtual list view, its first paint, a scroll to the end and back, and what the list view
// itself costs in memory (the rows' texts are made when drawn, so the figure is the view's own).
#include "session/Texts.h"
#include "settings/ConfigPaths.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace sweepora;
using namespace sweepora::win32ui;

namespace {

constexpr int Rows = 1'000'000;

class MadeRows : public ResultCells {
public:
    int RowCount() const override { return count_; }
    std::string CellText(int row, int column) const override {
        switch (column) {
        case FileColumn:
            return "file" + std::to_string(row) + ".tmp";
        case PathColumn:
            return "C:\\Data\\folder" + std::to_string(row / 100) + "\\";
        case SizeColumn:
            return std::to_string(row % 9000 + 1) + " b";
        default:
            return "A";
        }
    }
    bool IsTicked(int row) const override { return row % 3 == 0; }
    bool IsHeld(int) const override { return false; }
    void ToggleTick(int) override {}
    SortOrder SortBy(int) override { return {}; }
    int count_ = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

PROCESS_MEMORY_COUNTERS_EX Memory() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(),
                           reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters;
}

double MiB(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double WorkingSetMiB() {
    return MiB(Memory().WorkingSetSize);
}

// A million rows as a search gives them: File, a folder per thousand rows, the size; the other
// texts made from the values when drawn.
void FillTable(ResultTable& table) {
    ResultEntry row;
    row.TextsFromValues = true;
    for (int i = 0; i < Rows; ++i) {
        row.File = "file" + std::to_string(i) + ".tmp";
        row.Path = "C:\\Data\\folder" + std::to_string(i / 1000) + "\\";
        row.SizeBytes = i % 9000 + 1;
        row.ModifiedTime = 133000000000000000ull + static_cast<std::uint64_t>(i) * 10'000'000u;
        table.AppendResult(row);
    }
    table.Flush();
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto config = std::filesystem::temp_directory_path() / "sweepora-list-bench";
    std::filesystem::create_directories(config);
    // The window reads its masks and folders at start; without them it shows an error box.
    for (const char* name : {"ext.ini", "folders.ini"})
        std::ofstream(config / name, std::ios::binary) << (name[0] == 'e' ? "*.tmp;\r\n" : "");
    UseConfigFolder(config.string());
    int shown = -1;
    {
        MainWindow window;
        window.Show(SW_SHOWNOACTIVATE);
        HandlePendingMessages(&window);
        HWND list = window.Controls().resultList;

        // The window's own table with a million rows: what the whole window costs in memory.
        const PROCESS_MEMORY_COUNTERS_EX empty = Memory();
        auto start = std::chrono::steady_clock::now();
        FillTable(window.Table());
        const double fill = Seconds(start);
        ::UpdateWindow(list);
        ListView_EnsureVisible(list, Rows - 1, FALSE);
        ::UpdateWindow(list);
        start = std::chrono::steady_clock::now();
        window.Table().SortByHeader(FileColumn);
        ::UpdateWindow(list);
        const double sort = Seconds(start);
        const PROCESS_MEMORY_COUNTERS_EX full = Memory();
        std::printf(
            "the window's table: a million rows appended in %.3f s, sorted by File in %.3f s\n",
            fill, sort);
        // Wine counts no private bytes (0): its commit charge and working set tell more there.
        std::printf("window, no rows: private %.1f MiB, commit %.1f MiB, working set %.1f MiB\n",
                    MiB(empty.PrivateUsage), MiB(empty.PagefileUsage), MiB(empty.WorkingSetSize));
        std::printf("window, a million rows shown: private %.1f MiB, commit %.1f MiB, working "
                    "set %.1f MiB (peak %.1f MiB)\n",
                    MiB(full.PrivateUsage), MiB(full.PagefileUsage), MiB(full.WorkingSetSize),
                    MiB(full.PeakWorkingSetSize));
        window.Table().Clear();

        MadeRows rows;
        // A page of rows first: what painting a page costs whatever the count.
        rows.count_ = 100;
        start = std::chrono::steady_clock::now();
        window.Results().SetCells(&rows);
        ::UpdateWindow(list);
        const double page = Seconds(start);

        const double before = WorkingSetMiB();
        start = std::chrono::steady_clock::now();
        rows.count_ = Rows;
        window.Results().Refresh();
        const double count = Seconds(start);
        ::UpdateWindow(list);
        const double append = Seconds(start);
        const double after = WorkingSetMiB();

        start = std::chrono::steady_clock::now();
        ListView_EnsureVisible(list, Rows - 1, FALSE);
        ::UpdateWindow(list);
        ListView_EnsureVisible(list, 0, FALSE);
        ::UpdateWindow(list);
        const double scroll = Seconds(start);

        std::printf("rows: %d (shown: %d)\n", Rows, static_cast<int>(ListView_GetItemCount(list)));
        std::printf("a page of 100 rows handed over and painted: %.3f s\n", page);
        std::printf("a million rows handed to the list view: %.3f s; with the paint: %.3f s\n",
                    count, append);
        std::printf("scroll to the last row and back, painted: %.3f s\n", scroll);
        std::printf("working set: %.1f MiB before, %.1f MiB with the rows shown\n", before, after);
        window.Results().SetCells(nullptr);
        shown = ListView_GetItemCount(list);
    } // the window saves its place into the config folder as it goes
    std::filesystem::remove_all(config);
    return shown == 0 ? 0 : 1;
}
