// Disposal benchmark: N ticked rows (default 100,000 files in 100 folders of a sandbox tree)
// disposed of by each method through the result model (DisposeTickedFiles over ResultModelRows,
// with a paced progress callback as the window uses, every pass journaled), against a minimal C
// loop doing the same file work: unlink; rename into a per-folder holding folder; rename into
// the trash plus writing the .trashinfo file. The trash is the sandbox's own (XDG_DATA_HOME).
// Then "restore": a moved pass put back from its journal (RestorePass) against a C loop renaming
// the moved files back.
//   dispose_bench [FILES=100000] [ROUNDS=3] [move|trash|delete|restore]
#include "BenchCommon.h"
#include "disposal/DisposeTickedFiles.h"
#include "disposal/Restore.h"
#include "ui/qt/ResultModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace sweepora;
using namespace sweepora::bench;
namespace fs = std::filesystem;

namespace {

constexpr int Folders = 100;

// The holding subfolder of a source folder: its path made flat ("/tmp/x/src/d1/" ->
// "_tmp_x_src_d1_").
std::string HeldFolder(const std::string& src, const std::string& folder) {
    std::string flat = src + "/" + folder + "/";
    for (char& c : flat)
        if (c == '/')
            c = '_';
    return flat;
}

std::string FolderName(int folder) {
    return "d" + std::to_string(folder);
}

// The tree of empty files src/dK/fI.tmp, made afresh; the holding folder and trash emptied.
void MakeTree(const fs::path& box, int files) {
    fs::remove_all(box / "src");
    fs::remove_all(box / "held");
    fs::remove_all(box / "data");
    fs::remove_all(box / "journal");
    fs::create_directories(box / "held");
    fs::create_directories(box / "data" / "Trash" / "files");
    fs::create_directories(box / "data" / "Trash" / "info");
    for (int k = 0; k < Folders; ++k)
        fs::create_directories(box / "src" / FolderName(k));
    for (int i = 0; i < files; ++i) {
        const std::string path =
            (box / "src" / FolderName(i % Folders)).string() + "/f" + std::to_string(i) + ".tmp";
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    ::sync();
}

// The pass's journal file, when the program wrote one.
std::string lastJournal;

double Program(const fs::path& box, ResultModel& model, int files, int method) {
    model.Clear();
    const std::string src = (box / "src").string() + "/";
    for (int i = 0; i < files; ++i) {
        ResultEntry row{"f" + std::to_string(i) + ".tmp",
                        src + FolderName(i % Folders) + "/",
                        "0 b",
                        "",
                        "",
                        " "};
        model.AppendResult(row);
        model.SetChecked(i, true);
    }
    model.Flush();
    const auto start = Clock::now();
    Clock::time_point next{};
    int passes = 0;
    DisposeResult result;
    {
        ResultModelRows rows(model);
        const DisposeJournal journal{(box / "journal").string(), {}};
        result = DisposeTickedFiles(
            rows, method, (box / "held").string() + "/",
            [&](const DisposeStep&) {
                const auto now = Clock::now();
                if (now >= next) { // where the window would run its message pass
                    ++passes;
                    next = now + std::chrono::milliseconds(25);
                }
                return true;
            },
            &journal);
        rows.Commit();
    }
    const double seconds = Seconds(start);
    lastJournal = result.journalFile;
    if (model.RowCount() != 0 || result.done != files || lastJournal.empty())
        std::fprintf(stderr, "method %d: %d rows left, %d done\n", method, model.RowCount(),
                     result.done);
    return seconds;
}

// The same file work in plain C calls.
double CLoop(const fs::path& box, int files, int method) {
    const auto start = Clock::now();
    const std::string src = (box / "src").string();
    const std::string held = (box / "held").string();
    const std::string trash = (box / "data" / "Trash").string();
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    for (int i = 0; i < files; ++i) {
        const std::string folder = FolderName(i % Folders);
        const std::string name = "f" + std::to_string(i) + ".tmp";
        const std::string path = src + "/" + folder + "/" + name;
        if (method == 2) {
            ::unlink(path.c_str());
        } else if (method == 0) {
            const std::string dir = held + "/" + HeldFolder(src, folder);
            ::mkdir(dir.c_str(), 0755); // fails once it exists, as the program's check would
            ::rename(path.c_str(), (dir + "/" + name).c_str());
        } else {
            const std::string info = trash + "/info/" + name + ".trashinfo";
            const int fd = ::open(info.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
            if (fd < 0)
                continue;
            const std::string text = "[Trash Info]\nPath=" + path + "\nDeletionDate=" + date + "\n";
            if (::write(fd, text.data(), text.size()) < 0)
                std::perror("write");
            ::close(fd);
            ::rename(path.c_str(), (trash + "/files/" + name).c_str());
        }
    }
    return Seconds(start);
}

// The program's restore of the last moved pass: its journal read, every file put back.
double ProgramRestore(int files) {
    const auto start = Clock::now();
    JournalPass pass = ReadJournalFile(lastJournal);
    const RestoreSummary summary = RestorePass(pass);
    const double seconds = Seconds(start);
    if (summary.restored != files)
        std::fprintf(stderr, "restore: %s\n", RestoreSummaryText(summary).c_str());
    return seconds;
}

// The moved files renamed back in plain C calls.
double CRestore(const fs::path& box, int files) {
    const std::string src = (box / "src").string();
    const std::string held = (box / "held").string();
    const auto start = Clock::now();
    for (int i = 0; i < files; ++i) {
        const std::string folder = FolderName(i % Folders);
        const std::string name = "f" + std::to_string(i) + ".tmp";
        ::rename((held + "/" + HeldFolder(src, folder) + "/" + name).c_str(),
                 (src + "/" + folder + "/" + name).c_str());
    }
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    char pattern[] = "/tmp/dispose_bench.XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const fs::path box = fs::canonical(pattern);
    ::setenv("HOME", (box / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (box / "data").c_str(), 1);

    ResultModel model;
    const char* const names[] = {"move within one file system", "trash (sandbox home)", "delete"};
    const int methods[] = {0, 1, 2};
    std::printf("%d files in %d folders, %d rounds (medians)\n", files, Folders, rounds);
    const char* const keys[] = {"move", "trash", "delete"};
    const std::string only = argc > 3 ? argv[3] : "";
    for (int m = 0; m < 3; ++m) {
        if (!only.empty() && only != keys[m])
            continue;
        std::vector<double> ours, theirs;
        for (int r = 0; r < rounds; ++r) {
            MakeTree(box, files);
            ours.push_back(Program(box, model, files, methods[m]));
            MakeTree(box, files);
            theirs.push_back(CLoop(box, files, methods[m]));
        }
        const double a = Median(ours);
        const double b = Median(theirs);
        std::printf("%-30s program %.3f s   C loop %.3f s   ratio %.2f\n", names[m], a, b, a / b);
    }
    if (only.empty() || only == "restore") {
        std::vector<double> ours, theirs;
        for (int r = 0; r < rounds; ++r) {
            // Each restore starts from a disk with nothing left to write back.
            MakeTree(box, files);
            Program(box, model, files, 0);
            ::sync();
            ours.push_back(ProgramRestore(files));
            MakeTree(box, files);
            CLoop(box, files, 0);
            ::sync();
            theirs.push_back(CRestore(box, files));
        }
        const double a = Median(ours);
        const double b = Median(theirs);
        std::printf("%-30s program %.3f s   C loop %.3f s   ratio %.2f\n", "restore a moved pass",
                    a, b, a / b);
    }
    fs::remove_all(box);
    return 0;
}
