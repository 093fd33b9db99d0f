// The picture of a million results: the sums per folder and mask (PictureTree::Build), the
// treemap's layout and painting at a window's size, a resize, a zoom into a folder and back,
// and the ticked sums counted anew; time of each and the process memory the picture adds.
//   picture_bench [ROWS=1000000] [ROUNDS=5]
// Rows as a search appends them: 16 per folder, in root/dNN/eNN/fNN/ (100 x 25 x 25 folders
// for a million), sizes spread over seven decades, four masks.
#include "ProcStatus.h"
#include "session/PictureTree.h"
#include "ui/qt/PictureView.h"
#include "ui/qt/ResultModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <time.h>
#include <vector>

using namespace sweepora;
using Clock = std::chrono::steady_clock;

using bench::StatusMiB;

namespace {

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The CPU time of this thread: on a machine shared with other work, what the step itself cost.
double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Lays the view out and paints it into image: what a resize or a zoom costs on screen.
double LayOutAndPaint(PictureView& view, QImage& image) {
    const double t = CpuSeconds();
    view.Tiles();
    QPainter painter(&image);
    view.render(&painter);
    return CpuSeconds() - t;
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    ResultModel model;
    model.SetMaskTexts({"*.tmp", "*.bak", "~*", "thumbs.db"});
    std::mt19937 random(1);
    std::uniform_real_distribution<double> decade(0, 7);
    std::uniform_int_distribution<int> mask(0, 3);
    ResultEntry row;
    row.TextsFromValues = true;
    for (int i = 0; i < rows; ++i) {
        if (i % 16 == 0) {
            const int folder = i / 16;
            row.Path = "/bench/root/d" + std::to_string(folder / 625) + "/e" +
                       std::to_string(folder / 25 % 25) + "/f" + std::to_string(folder % 25) + "/";
        }
        row.File = "junk_file_" + std::to_string(i) + ".tmp";
        row.SizeBytes = static_cast<std::int64_t>(std::pow(10.0, decade(random)));
        row.MaskIndex = mask(random);
        model.AppendResult(row);
    }
    model.Flush();
    for (int i = 0; i < rows; i += 3)
        model.SetChecked(i, true);
    std::printf("rows: %d, folders: %d\n", rows, rows / 16);

    PictureTree tree;
    PictureView view;
    view.resize(1000, 700);
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    const double rssBefore = StatusMiB("VmRSS");
    const double hwmBefore = StatusMiB("VmHWM");
    auto t = Clock::now();
    double cpu = CpuSeconds();
    tree.Build(model.Table());
    const double build = Seconds(t);
    const double buildCpu = CpuSeconds() - cpu;
    t = Clock::now();
    cpu = CpuSeconds();
    view.SetSource(&tree, &model.Table());
    const std::size_t tiles = view.Tiles().size();
    const double layout = Seconds(t);
    const double layoutCpu = CpuSeconds() - cpu;
    const double rssAfter = StatusMiB("VmRSS");
    const double hwmAfter = StatusMiB("VmHWM");
    const double paint = LayOutAndPaint(view, image);
    std::printf("sum per folder and mask (Build): %.3f s (CPU %.3f s)\n", build, buildCpu);
    std::printf("first layout (%zu tiles at 1000x700): %.3f s (CPU %.3f s)\n", tiles, layout,
                layoutCpu);
    std::printf("Build + layout: %.3f s, CPU %.3f s (target 0.5 s)\n", build + layout,
                buildCpu + layoutCpu);
    std::printf("first paint: CPU %.3f s\n", paint);
    std::printf("memory: VmRSS %.1f -> %.1f MiB (+%.1f), VmHWM %.1f -> %.1f MiB (+%.1f; "
                "target +60)\n",
                rssBefore, rssAfter, rssAfter - rssBefore, hwmBefore, hwmAfter,
                hwmAfter - hwmBefore);

    std::vector<double> builds, resizes, zooms, outs, ticks;
    const int top = tree.Root();
    const int biggest = tree.At(top).subfolders.front();
    for (int round = 0; round < rounds; ++round) {
        cpu = CpuSeconds();
        tree.Build(model.Table());
        view.TreeChanged();
        builds.push_back(CpuSeconds() - cpu + LayOutAndPaint(view, image));
        view.resize(round % 2 ? 1000 : 1200, round % 2 ? 700 : 800);
        QImage resized(view.size(), QImage::Format_ARGB32_Premultiplied);
        resizes.push_back(LayOutAndPaint(view, resized));
        cpu = CpuSeconds();
        view.EnterFolder(biggest);
        zooms.push_back(CpuSeconds() - cpu + LayOutAndPaint(view, resized));
        cpu = CpuSeconds();
        view.LeaveFolder();
        outs.push_back(CpuSeconds() - cpu + LayOutAndPaint(view, resized));
        cpu = CpuSeconds();
        tree.CountTicks(model.Table());
        ticks.push_back(CpuSeconds() - cpu + LayOutAndPaint(view, resized));
    }
    std::printf("median of %d rounds, CPU time of the thread:\n", rounds);
    std::printf("  rows changed (Build, layout, paint): %.3f s\n", Median(builds));
    std::printf("  resize (layout, paint): %.4f s (target 0.050)\n", Median(resizes));
    std::printf("  zoom into the largest folder: %.4f s (target 0.050)\n", Median(zooms));
    std::printf("  back out: %.4f s (target 0.050)\n", Median(outs));
    std::printf("  ticks changed (sums, paint): %.4f s\n", Median(ticks));
    return 0;
}
