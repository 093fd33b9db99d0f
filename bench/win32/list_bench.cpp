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

double WorkingSetMiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto config = std::filesystem::temp_directory_path() / "sweepora-list-bench";
    std::filesystem::create_directories(config);
    UseConfigFolder(config.string());
    MainWindow window;
    window.Show(SW_SHOWNOACTIVATE);
    HandlePendingMessages(&window);
    HWND list = window.Controls().resultList;

    MadeRows rows;
    // A page of rows first: what painting a page costs whatever the count.
    rows.count_ = 100;
    auto start = std::chrono::steady_clock::now();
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
    std::printf("a million rows handed to the list view: %.3f s; with the paint: %.3f s\n", count,
                append);
    std::printf("scroll to the last row and back, painted: %.3f s\n", scroll);
    std::printf("working set: %.1f MiB before, %.1f MiB with the rows shown\n", before, after);
    window.Results().SetCells(nullptr);
    std::filesystem::remove_all(config);
    return ListView_GetItemCount(list) == 0 ? 0 : 1;
}
