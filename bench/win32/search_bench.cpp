// The Windows window's search against the bare search, under Wine or on Windows, in one process
// and interleaved rounds (the first only warms the cache): Start clicked in the real window on a
// tree (the first drive of an injected drive table), the session's SearchRun into a table with no
// window, and FindJunkFiles into a plain vector. Prints medians and the window's ratio.
//   win32_search_bench TREE [ROUNDS=7]
// BENCH_ALL_CPUS=1 leaves the process on every CPU; else it runs on the first one only.
#include "../BenchCommon.h"
#include "engine/JunkSearch.h"
#include "platform/DriveMap.h"
#include "session/SearchRun.h"
#include "settings/ConfigPaths.h"
#include "settings/ScanSettings.h"
#include "ui/win32/CommandIds.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageLoop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace sweepora;
using namespace sweepora::bench;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: win32_search_bench TREE [ROUNDS]\n");
        return 2;
    }
    const fs::path tree = fs::canonical(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    if (!std::getenv("BENCH_ALL_CPUS"))
        ::SetProcessAffinityMask(::GetCurrentProcess(), 1);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    const fs::path config = fs::temp_directory_path() / "sweepora-search-bench";
    fs::remove_all(config);
    Write(config / "config.ini", "[Settings]\r\nSinSub=1\r\nAutoSel=0\r\nRemSel=0\r\n");
    Write(config / "ext.ini", "*.tmp;\r\n*.bak;\r\n~*;\r\nthumbs.db;\r\n");
    Write(config / "folders.ini", "");
    UseConfigFolder(config.string());
    // The tree first (the table goes in letter order); C: holds the configuration.
    DriveInfo drive;
    drive.letter = 'B';
    drive.root = tree.string();
    DriveInfo system;
    system.letter = 'C';
    system.root = "C:\\";
    InstallDriveTable({drive, system});

    std::vector<double> window, session, engine;
    int windowRows = 0, sessionRows = 0;
    std::size_t engineRows = 0;
    {
        win32ui::MainWindow main;
        main.Show(SW_SHOWNOACTIVATE);
        win32ui::HandlePendingMessages(&main);
        ListView_SetCheckState(main.Controls().targetList, 0, TRUE);
        win32ui::HandlePendingMessages(&main);
        if (!::IsWindowEnabled(main.Controls().buttons[0])) {
            std::fprintf(stderr, "the tree's drive could not be ticked\n");
            return 1;
        }
        LoadScanSettings();
        const std::string root = DriveRootPath(drive);
        struct NoView : SearchRunView {
        } noView;
        ResultTable table;
        for (int round = 0; round <= rounds; ++round) {
            auto t = Clock::now();
            ::SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(win32ui::CmdStart, BN_CLICKED), 0);
            const double w = Seconds(t);
            windowRows = main.Table().RowCount();
            win32ui::HandlePendingMessages(&main);

            t = Clock::now();
            SearchRun run(table, noView);
            sessionRows = run.Run({root}, ScanSettings).rows;
            const double s = Seconds(t);

            t = Clock::now();
            KeepRows rows;
            TotalFoundSize = 0;
            FindJunkFiles(root, FilterText, rows, true);
            const double e = Seconds(t);
            engineRows = rows.rows.size();
            if (round > 0) {
                window.push_back(w);
                session.push_back(s);
                engine.push_back(e);
            }
        }
        std::printf("status:%s\n", main.StatusText(1).c_str());
    }
    ForgetConfigFolder();
    fs::remove_all(config);

    std::printf("rows: window %d, SearchRun %d, FindJunkFiles %zu\n", windowRows, sessionRows,
                engineRows);
    std::printf("%-36s %8s %8s\n", "job (median of rounds)", "seconds", "ratio");
    const double e = Median(engine);
    std::printf("%-36s %8.3f %8.2f\n", "FindJunkFiles (rows kept)", e, 1.0);
    std::printf("%-36s %8.3f %8.2f\n", "SearchRun into a table, no window", Median(session),
                Median(session) / e);
    std::printf("%-36s %8.3f %8.2f\n", "Start in the window", Median(window), Median(window) / e);
    std::printf("window / FindJunkFiles: %.3f\n", Median(window) / e);
    return windowRows == static_cast<int>(engineRows) ? 0 : 1;
}
