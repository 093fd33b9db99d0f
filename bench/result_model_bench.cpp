// Result model benchmark: appends N rows (default 1,000,000) as a search would, 16 rows per
// folder with ProcessMessages after each folder, and reports the time and the process memory
// (VmRSS, VmHWM) before and after; then ticks every row (Select All) and unticks them again, with
// the ticked count and size kept in a status label as the main window does.
//   result_model_bench [--view] [--append-only] [ROWS]
// Then sorts by every column both ways (time and growth of VmHWM each).
// --view shows the rows in a QTreeView (offscreen) as the main window does, with the message
// pump running at the main window's rate, so that layout and painting are counted too.
#include "ProcStatus.h"
#include "engine/DisplayTexts.h"
#include "platform/FileTime.h"
#include "targets/CheckList.h"
#include "ui/qt/ResultModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace sweepora;
using Clock = std::chrono::steady_clock;

using bench::StatusMiB;

namespace {} // namespace

int main(int argc, char** argv) {
    bool view = false;
    bool appendOnly = false; // for profiling the append alone
    int rows = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--view") == 0)
            view = true;
        else if (std::strcmp(argv[i], "--append-only") == 0)
            appendOnly = true;
        else
            rows = std::atoi(argv[i]);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QStringList columns = {"File", "Path", "Size", "Creation", "Modiefied", "Attributes"};

    ResultModel model;
    model.SetColumns(columns);
    QTreeView tree;
    if (view) {
        tree.setRootIsDecorated(false);
        tree.setUniformRowHeights(true);
        tree.setSelectionBehavior(QAbstractItemView::SelectRows);
        tree.setModel(&model);
        tree.resize(750, 400);
        tree.show();
        QApplication::processEvents();
        model.SetMessagePump([] { QApplication::processEvents(); }, std::chrono::milliseconds(25));
    }
    const double rssBefore = StatusMiB("VmRSS");
    const double hwmBefore = StatusMiB("VmHWM");

    const auto start = Clock::now();
    // As a search makes them: the texts of Size, dates and attributes are made when shown.
    ResultEntry row;
    row.TextsFromValues = true;
    row.AttributeBits = faHidden;
    for (int i = 0; i < rows; ++i) {
        if (i % 16 == 0) {
            model.ProcessMessages();
            // As long as the earlier "B:\projects\..." texts, so that figures compare.
            row.Path = "/b/projects/sweepora/cache/folder_" + std::to_string(i / 16) + "/";
        }
        // Into the row's own storage, as the search copies each name into its one row.
        char digits[16];
        const char* const end = std::to_chars(digits, digits + sizeof digits, i).ptr;
        row.File.assign("junk_file_");
        row.File.append(digits, static_cast<size_t>(end - digits));
        row.File.append(".tmp");
        // Sizes and times in no order, so that sorting has work to do.
        const std::uint64_t mixed = static_cast<std::uint64_t>(i) * 2654435761u % 1000003u;
        row.SizeBytes = static_cast<std::int64_t>(mixed * 37);
        row.CreationTime = 133000000000000000u + mixed * 10000000u;
        row.ModifiedTime = row.CreationTime + (mixed % 977) * 10000000u;
        model.AppendResult(row);
    }
    model.Flush();
    if (view)
        QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("rows %d%s: %.3f s\n", model.rowCount(), view ? " (shown in a view)" : "", seconds);
    std::printf("VmRSS %.1f MiB -> %.1f MiB; VmHWM %.1f MiB -> %.1f MiB\n", rssBefore,
                StatusMiB("VmRSS"), hwmBefore, StatusMiB("VmHWM"));
    if (appendOnly)
        return 0;

    // Sorting by each column, as header clicks do: time, and what the process's high-water
    // mark grows by (the first sort of a column allocates its buffers).
    const char* const names[] = {"File", "Path", "Size", "Creation", "Modified", "Attributes"};
    for (int column : {0, 1, 2, 3, 4, 5, 0}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const double hwm = StatusMiB("VmHWM");
            const auto sortStart = Clock::now();
            model.sort(column, order);
            if (view)
                QApplication::processEvents();
            std::printf("sort by %-10s %s: %.3f s, VmHWM +%.1f MiB\n", names[column],
                        order == Qt::AscendingOrder ? "up  " : "down",
                        std::chrono::duration<double>(Clock::now() - sortStart).count(),
                        StatusMiB("VmHWM") - hwm);
        }
    }
    std::printf("VmHWM after sorting %.1f MiB\n", StatusMiB("VmHWM"));
    // Select All and Select None, as the result toolbar does them, until the status label shows
    // the new sums (the model's one queued notice).
    QLabel status;
    QObject::connect(&model, &ResultModel::TickedChanged, &status, [&] {
        status.setText(QString::fromStdString(" Ticked: " + std::to_string(model.TickedCount()) +
                                              " file(s), " + FormatSizeText(model.TickedBytes())));
    });
    for (const bool tick : {true, false}) {
        const auto tickStart = Clock::now();
        if (tick)
            CheckAllItems(model);
        else
            UncheckAllItems(model);
        const auto ticked = Clock::now();
        QApplication::processEvents();
        std::printf("%s: %.3f s (ticks %.3f s, then view and status %.3f s), status \"%s\"\n",
                    tick ? "Select All" : "Select None",
                    std::chrono::duration<double>(Clock::now() - tickStart).count(),
                    std::chrono::duration<double>(ticked - tickStart).count(),
                    std::chrono::duration<double>(Clock::now() - ticked).count(),
                    status.text().toStdString().c_str());
    }

    // Removing every other row (a Delete of scattered ticks) in one pass.
    std::vector<int> odd;
    for (int i = 1; i < model.RowCount(); i += 2)
        odd.push_back(i);
    const auto removeStart = Clock::now();
    model.RemoveRows(std::move(odd));
    if (view)
        QApplication::processEvents();
    std::printf("removing every other row: %.3f s, %d rows left\n",
                std::chrono::duration<double>(Clock::now() - removeStart).count(),
                model.rowCount());
    return 0;
}
