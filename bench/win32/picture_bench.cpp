// The Windows window's picture pane with 100,000 rows, under Wine or on Windows: rows coming in
// as a search brings them (a flush per batch) with the picture shown, against the same with it
// hidden; the whole picture summed and drawn; ticks counted anew; a click on a tile that selects
// a tenth of the rows in the list.
#include "platform/DriveMap.h"
#include "session/ResultTable.h"
#include "settings/ConfigPaths.h"
#include "targets/CheckList.h"
#include "ui/win32/ErrorBox.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace sweepora;
using namespace sweepora::win32ui;

namespace {

constexpr int Rows = 100'000;
constexpr int Batch = 2'000; // rows per flush, as a search's paced passes show them

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The rows in folders of 100 subfolders each, five masks; flushed per batch, the
// window's messages handled after each as a search's pump does.
double Append(ResultTable& table, MainWindow& window) {
    table.Clear();
    const auto start = std::chrono::steady_clock::now();
    ResultEntry e;
    e.TextsFromValues = true;
    for (int row = 0; row < Rows; ++row) {
        const int folder = row / 100;
        e.File = "file" + std::to_string(row) + ".tmp";
        e.Path = "C:\\Data\\f" + std::to_string(folder / 100) + "\\g" +
                 std::to_string(folder % 100) + "\\";
        e.SizeBytes = 1 + (row * 7919) % 90'000;
        e.MaskIndex = row % 5;
        table.AppendResult(e);
        if ((row + 1) % Batch == 0) {
            table.Flush();
            HandlePendingMessages(&window);
        }
    }
    table.Flush();
    HandlePendingMessages(&window);
    return Seconds(start);
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const auto config = std::filesystem::temp_directory_path() / "sweepora-picture-bench";
    std::filesystem::create_directories(config);
    std::ofstream(config / "ext.ini") << "*.tmp;\r\n";
    std::ofstream(config / "folders.ini") << "";
    UseConfigFolder(config.string());
    // An error box would wait for a click: printed instead.
    InstallErrorBox(
        [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); });
    // One drive of its own: the machine's drives are not this benchmark's business.
    DriveInfo drive;
    drive.letter = 'T';
    drive.root = config.string();
    InstallDriveTable({drive});
    MainWindow window;
    ::SetWindowPos(window.Handle(), nullptr, 0, 0, 1000, 700, SWP_NOZORDER | SWP_NOMOVE);
    window.Show(SW_SHOWNOACTIVATE);
    HandlePendingMessages(&window);
    ResultTable& table = window.Table();
    table.SetMaskTexts({"*.tmp", "*.bak", "~*", "thumbs.db", "*.temp"});
    HFONT font =
        reinterpret_cast<HFONT>(::SendMessageW(window.Controls().resultList, WM_GETFONT, 0, 0));
    // The window's own pane stays hidden; this one believes a search runs while rows come in.
    bool searching = true;
    PicturePane pane(window.Handle(), 9999, font, table, window.Results(),
                     [&searching] { return searching; });
    ::MoveWindow(pane.Handle(), 600, 150, 400, 450, TRUE);

    const double hidden = Append(table, window);
    auto sortStart = std::chrono::steady_clock::now();
    table.Sort(SizeColumn);
    HandlePendingMessages(&window);
    const double sortHidden = Seconds(sortStart);
    pane.SetVisible(true);
    const int before = pane.Refreshes();
    const double shown = Append(table, window);
    const int refreshes = pane.Refreshes() - before;

    searching = false;
    auto start = std::chrono::steady_clock::now();
    table.Sort(SizeColumn); // rows moved: summed and drawn anew at once
    ::UpdateWindow(pane.Controls().canvas);
    const double whole = Seconds(start);

    start = std::chrono::steady_clock::now();
    CheckAllItems(table);
    ::UpdateWindow(pane.Controls().canvas);
    const double ticks = Seconds(start);

    PictureCanvas& canvas = pane.Canvas();
    const std::vector<int> top = canvas.Layout().TopTiles();
    start = std::chrono::steady_clock::now();
    canvas.Choose(top.front());
    ::UpdateWindow(window.Controls().resultList);
    const double click = Seconds(start);
    int selected = ListView_GetSelectedCount(window.Controls().resultList);

    std::printf("rows: %d, flushed every %d\n", table.RowCount(), Batch);
    std::printf("rows coming in, picture hidden: %.3f s; shown: %.3f s (%.2fx), %d refreshes "
                "for %d flushes\n",
                hidden, shown, shown / hidden, refreshes, Rows / Batch);
    std::printf("a sort alone: %.3f s; with the picture summed, laid out and drawn: %.3f s\n",
                sortHidden, whole);
    std::printf("Select All: ticks counted anew and drawn: %.3f s\n", ticks);
    std::printf("a click on the largest tile: %d rows selected in the list: %.3f s\n", selected,
                click);
    std::filesystem::remove_all(config);
    return refreshes < Rows / Batch ? 0 : 1;
}
