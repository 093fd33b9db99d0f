// Scan benchmark through the real main window: MainWindow::StartClick on a tree (offscreen),
// against the bare search (FindJunkFiles into a plain vector) and the minimal C walker, in one run,
// pinned to one CPU, interleaved rounds, medians and ratios.
//   window_scan_bench [--picture] TREE [ROUNDS=7] [PUMP_MS]
// PUMP_MS overrides the main window's pump interval (0: a message pass at every folder).
// --picture shows the picture of the results beside the list during the scans.
// BENCH_ALL_CPUS=1 leaves the process on every CPU, where the search's helper threads can run
// beside the window's thread (both searches use the program's own choice of threads).
// The program's configuration lives in a temporary folder (removed at the end): the masks
// *.tmp;*.bak;~*;thumbs.db; with subfolders on and auto-select off; the tree is the first drive
// of an injected drive table, listed by its folder.
#include "BenchCommon.h"
#include "app/FormLifetime.h"
#include "engine/JunkSearch.h"
#include "engine/ProtectedFolders.h"
#include "minwalk.h"
#include "platform/DriveMap.h"
#include "platform/Files.h"
#include "platform/FilesInUse.h"
#include "settings/ScanSettings.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ResultModel.h"

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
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
    const bool picture = argc > 1 && std::string(argv[1]) == "--picture";
    if (picture) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_scan_bench [--picture] TREE [ROUNDS] [PUMP_MS]\n");
        return 2;
    }
    const fs::path tree = fs::canonical(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    if (!std::getenv("BENCH_ALL_CPUS"))
        sched_setaffinity(0, sizeof one, &one);

    // A program folder and a current directory of our own; HOME and XDG there too.
    std::string templ = (fs::temp_directory_path() / "sweepora-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path box = templ;
    Write(box / "prog/config/config.ini", "[Settings]\r\nSinSub=1\r\nAutoSel=0\r\nRemSel=0\r\n");
    Write(box / "prog/config/ext.ini", "*.tmp;\r\n*.bak;\r\n~*;\r\nthumbs.db;\r\n");
    Write(box / "prog/config/folders.ini", ""); // no saved targets
    fs::create_directories(box / "cwd");
    fs::create_directories(box / "home");
    ::setenv("HOME", (box / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (box / "home").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (box / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (box / "home").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fs::current_path(box / "cwd");

    // The tree first (the table goes in letter order); the second drive holds the program.
    DriveInfo bench;
    bench.letter = 'B';
    bench.root = tree.string();
    DriveInfo config;
    config.letter = 'T';
    config.root = box.string();
    InstallDriveTable({bench, config});
    OverrideModuleFileName((box / "prog" / "sweepora").string());

    QApplication app(argc, argv);
    CreateForms();
    MainForm->show();
    QApplication::processEvents();
    QTreeWidgetItem* target = MainForm->Controls().TargetList->topLevelItem(0);
    if (!target || target->text(0) != QString::fromStdString(tree.string())) {
        std::fprintf(stderr, "the tree's drive is not listed first\n");
        return 1;
    }
    target->setCheckState(0, Qt::Checked);
    if (argc > 3)
        MainForm->PumpInterval = std::chrono::milliseconds(std::atoi(argv[3]));
    std::printf("pump interval: %lld ms\n", static_cast<long long>(MainForm->PumpInterval.count()));
    MainForm->PictureCommand->setChecked(picture);
    std::printf("picture: %s\n", picture ? "shown" : "hidden");

    // The search as the window runs it, without the window: into a result model, past the
    // folders the window protects, with no message passes.
    LoadScanSettings();
    const ProtectedFolderSet protectedFolders =
        ScanProtectedFolders(ScanSettings.MoveTarget, ScanSettings.ProtectedFolders);
    ResultModel model;
    std::vector<double> window, engine, walker, modelOnly, look;
    int windowRows = 0;
    std::size_t heldRows = 0;
    size_t engineRows = 0;
    long long walkerRows = 0;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the cache
        auto t = Clock::now();
        MainForm->StartClick();
        const double g = Seconds(t);
        windowRows = MainForm->Results->rowCount();

        t = Clock::now();
        KeepRows rows;
        TotalFoundSize = 0;
        FindJunkFiles(tree.string() + "/", FilterText, rows, true);
        const double e = Seconds(t);
        engineRows = rows.rows.size();

        // The look the window makes at the end of its search: every process once, then a hash
        // lookup per row by the identity the search found.
        t = Clock::now();
        const std::vector<FileInUse> held = FindFilesInUse(
            FilesAsked{rows.rows.size(), [&](std::size_t i) { return rows.rows[i].Id; }, {}});
        const double l = Seconds(t);
        heldRows = held.size();

        t = Clock::now();
        model.Clear();
        TotalFoundSize = 0;
        FindJunkFiles(tree.string() + "/", FilterText, model, true, protectedFolders);
        model.Flush();
        const double m = Seconds(t);

        // The application switched to the user's locale, where fnmatch takes its slow multibyte
        // path; the walker gets the plain "C" locale it has in scan_bench.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        t = Clock::now();
        minwalk_result result{};
        const std::string root = tree.string();
        minwalk(root.c_str(), Masks, 4, &result);
        const double w = Seconds(t);
        std::setlocale(LC_ALL, locale.c_str());
        walkerRows = result.rows;
        if (round > 0) {
            window.push_back(g);
            engine.push_back(e);
            walker.push_back(w);
            modelOnly.push_back(m);
            look.push_back(l);
        }
    }
    const std::string summary = MainForm->StatusText(1);
    DestroyForms();
    OverrideModuleFileName("");
    std::error_code ec;
    fs::remove_all(box, ec);

    const double w = Median(walker);
    std::printf("rows: window %d, FindJunkFiles %zu, minimal walker %lld\n", windowRows, engineRows,
                walkerRows);
    std::printf("status:%s\n", summary.c_str());
    std::printf("%-32s %8s %8s\n", "job (median of rounds)", "seconds", "ratio");
    std::printf("%-32s %8.3f %8.2f\n", "minimal C walker", w, 1.0);
    std::printf("%-32s %8.3f %8.2f\n", "FindJunkFiles (rows kept)", Median(engine),
                Median(engine) / w);
    std::printf("%-32s %8.3f %8.2f\n", "the same into the result model", Median(modelOnly),
                Median(modelOnly) / w);
    std::printf("%-32s %8.3f %8.2f\n", "MainWindow::StartClick", Median(window),
                Median(window) / w);
    std::printf("%-32s %8.3f %8.2f  (%zu rows in use)\n", "the look at the processes", Median(look),
                Median(look) / w, heldRows);
    // The window's search, with the look at the processes at its end, against the bare search.
    std::printf("StartClick / FindJunkFiles: %.2f\n", Median(window) / Median(engine));
    return 0;
}
