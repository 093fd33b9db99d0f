// The program's side of the power-cut test (power_cut.sh): a Move pass over every file of a
// folder into a holding folder on another file system, stopped dead at a chosen moment, and the
// way back afterwards.
//   powercut_driver pass SOURCE HOLDING JOURNAL STOP [--unflushed]
//     STOP: copies:K   killed before the K-th file is treated (K-1 files copied, none removed)
//           removal:K  killed before the K-th removal of a source (the copies are flushed)
//           end        the pass runs to its end
//     --unflushed: copies are not flushed before their sources go (the old way)
//   powercut_driver restore JOURNAL
//     settles broken passes, then restores every pass; prints what it did
#include "disposal/DisposeTickedFiles.h"
#include "disposal/MoveBatch.h"
#include "disposal/Restore.h"
#include "disposal/SettlePasses.h"
#include "platform/Files.h"
#include "platform/PathRules.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace sweepora;

namespace {

class Rows : public ResultRows {
public:
    explicit Rows(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    int RowCount() const override { return static_cast<int>(paths_.size()); }
    bool IsChecked(int) const override { return true; }
    std::string File(int row) const override { return NameOf(paths_.at(row)); }
    std::string Path(int row) const override { return FolderOf(paths_.at(row)); }
    void RemoveRow(int row) override { paths_.erase(paths_.begin() + row); }

private:
    std::vector<std::string> paths_;
};

// Dies, as a power cut would stop the program, at the K-th removal of a source.
struct KillAtRemoval : FileIoHook {
    int left;
    explicit KillAtRemoval(int k) : left(k) { SetFileIoHook(this); }
    ~KillAtRemoval() override { SetFileIoHook(nullptr); }
    int BeforeRemove() override {
        if (--left == 0)
            std::raise(SIGKILL);
        return 0;
    }
};

int Pass(int argc, char** argv) {
    if (argc < 6)
        return 2;
    const std::string source = argv[2], holding = argv[3], journalFolder = argv[4];
    const std::string stop = argv[5];
    if (argc > 6 && std::strcmp(argv[6], "--unflushed") == 0)
        MoveBatch::SkipFlushForTests(true);
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.is_regular_file())
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    int killBefore = 0, killAtRemoval = 0;
    if (stop.rfind("copies:", 0) == 0)
        killBefore = std::stoi(stop.substr(7));
    else if (stop.rfind("removal:", 0) == 0)
        killAtRemoval = std::stoi(stop.substr(8));
    else if (stop != "end")
        return 2;
    std::optional<KillAtRemoval> hook;
    if (killAtRemoval > 0)
        hook.emplace(killAtRemoval);
    Rows rows(paths);
    const DisposeJournal journal{journalFolder, {}};
    const DisposeResult result = DisposeTickedFiles(
        rows, 0, WithFinalSeparator(holding),
        [&](const DisposeStep& step) {
            if (killBefore > 0 && step.done + 1 == killBefore)
                std::raise(SIGKILL);
            return true;
        },
        &journal);
    std::printf("pass: %zu files, %d left, journal %s\n", paths.size(), result.notDisposed,
                result.journalFile.c_str());
    return result.aborted || result.notDisposed != 0 ? 1 : 0;
}

int RestoreAll(const std::string& journalFolder) {
    const SettleSummary settled = SettleBrokenPasses(journalFolder);
    std::printf("settled: %d passes, %d moves finished, %d undone\n", settled.passes,
                settled.finished, settled.undone);
    int failed = 0;
    for (JournalPass& pass : ReadJournal(journalFolder)) {
        if (!pass.readable) {
            std::printf("unreadable journal %s: %s\n", pass.path.c_str(), pass.problem.c_str());
            ++failed;
            continue;
        }
        const RestoreSummary summary = RestorePass(pass);
        std::printf("restore: %s\n", RestoreSummaryText(summary).c_str());
        failed += summary.failed + summary.gone + summary.changed;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "pass") == 0)
        return Pass(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "restore") == 0)
        return RestoreAll(argv[2]);
    std::fprintf(stderr, "usage: powercut_driver pass SOURCE HOLDING JOURNAL STOP [--unflushed]\n"
                         "       powercut_driver restore JOURNAL\n");
    return 2;
}
