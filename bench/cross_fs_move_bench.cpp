// A Move pass to another file system, three ways, in interleaved rounds: as built (each batch of
// copies flushed before its sources go), the same pass without flushes (the writing left to the
// system's writeback), and a plain C loop that copies each file, fsyncs it and unlinks its source.
// The files are made afresh in SOURCE/data before each job and everything is synced outside the
// timed part; the holding folder is DESTINATION/held. The pass is journaled in SOURCE/journal, as
// the program's are.
//   cross_fs_move_bench SOURCE DESTINATION [small|large] [ROUNDS=3] [BATCH_FILES BATCH_MB [built]]
//     small: 10,000 files of 4 KiB; large: 100 files of 10 MiB
#include "BenchCommon.h"
#include "disposal/DisposeTickedFiles.h"
#include "disposal/FileOperations.h"
#include "disposal/MoveBatch.h"
#include "platform/PathRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

class Rows : public ResultRows {
public:
    explicit Rows(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    int RowCount() const override { return static_cast<int>(paths_.size()); }
    bool IsChecked(int) const override { return true; }
    std::string File(int row) const override { return NameOf(paths_.at(row)); }
    std::string Path(int row) const override { return FolderOf(paths_.at(row)); }
    void RemoveRow(int row) override { paths_.erase(paths_.begin() + row); }
    int Count() const { return static_cast<int>(paths_.size()); }

private:
    std::vector<std::string> paths_;
};

// The source files, made afresh and synced; the holding folder emptied.
std::vector<std::string> MakeFiles(const fs::path& source, const fs::path& destination, int count,
                                   std::size_t size) {
    // Leftovers from the previous job, including its journal, are cleared first; each job reuses
    // the names f0.tmp, f1.tmp and so on, and the C loop's O_EXCL open would fail on any file
    // still in the holding folder.
    fs::remove_all(source / "data");
    fs::remove_all(source / "journal");
    fs::remove_all(destination / "held");
    fs::create_directories(source / "data");
    fs::create_directories(destination / "held");
    // Byte i is i*7+3 truncated to char (3, 10, 17, ...), so the files are not all zeros.
    std::vector<char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::string path = (source / "data").string() + "/f" + std::to_string(i) + ".tmp";
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        // A failed open or short write is only reported; the path is still listed, so the list
        // always has `count` entries.
        if (fd < 0 || ::write(fd, bytes.data(), size) != static_cast<ssize_t>(size))
            std::perror(path.c_str());
        if (fd >= 0)
            ::close(fd);
        paths.push_back(path);
    }
    ::sync();
    return paths;
}

// Runs the program's method 0 (Move) over the paths and returns the seconds spent in
// DisposeTickedFiles alone; with flushed false, MoveBatch skips its flushes and leaves the writing
// to writeback.
double Program(const fs::path& source, const fs::path& destination, std::vector<std::string> paths,
               bool flushed) {
    // The switch is static, so it is set back to false after the pass; otherwise later built
    // passes would also run unflushed.
    MoveBatch::SkipFlushForTests(!flushed);
    Rows rows(std::move(paths));
    const DisposeJournal journal{(source / "journal").string(), {}};
    const auto start = Clock::now();
    // WithFinalSeparator gives the holding folder a trailing separator, and the empty callback
    // means no progress is reported.
    const DisposeResult result = DisposeTickedFiles(
        rows, 0, WithFinalSeparator((destination / "held").string()), {}, &journal);
    const double seconds = Seconds(start);
    MoveBatch::SkipFlushForTests(false);
    // Either a non-zero not-disposed count or rows still present gets a message, but the time is
    // returned all the same.
    if (result.notDisposed != 0 || rows.Count() != 0)
        std::fprintf(stderr, "program: %d files left\n", result.notDisposed);
    return seconds;
}

// For each file: open the source without following links, create the target exclusively with mode
// 0600, copy it in CopyChunkSize pieces, copy the mode and times, fsync, then unlink the source. A
// failed open or fstat ends the whole loop and returns -1.
double CLoop(const fs::path& destination, const std::vector<std::string>& paths) {
    const auto start = Clock::now();
    const std::string held = (destination / "held").string() + "/";
    std::vector<char> buffer(CopyChunkSize);
    for (const std::string& path : paths) {
        const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // The target keeps the source's last component, so ".../data/f12.tmp" becomes held +
        // "f12.tmp".
        const std::string to = held + path.substr(path.find_last_of('/') + 1);
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        struct stat st;
        if (in < 0 || out < 0 || ::fstat(in, &st) != 0) {
            std::perror(path.c_str());
            return -1;
        }
        ssize_t n;
        while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
            if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n)
                std::perror(to.c_str());
        ::fchmod(out, st.st_mode & 07777);
        // The access time comes first and the modification time second, the order futimens
        // expects.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        if (::fsync(out) != 0)
            std::perror(to.c_str());
        ::close(out);
        ::close(in);
        ::unlink(path.c_str());
    }
    return Seconds(start);
}

// Times a full sync. After the unflushed pass this measures the writeback that pass left behind;
// elsewhere the value is thrown away and only keeps the next job from paying for earlier writes.
double Synced() {
    const auto start = Clock::now();
    ::sync();
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cross_fs_move_bench SOURCE DESTINATION [small|large] "
                             "[ROUNDS] [BATCH_FILES BATCH_MB]\n");
        return 2;
    }
    const fs::path source = argv[1], destination = argv[2];
    // Any third argument other than "large", or none at all, picks the small job.
    const bool large = argc > 3 && std::strcmp(argv[3], "large") == 0;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;
    std::size_t batchFiles = MoveBatch::DefaultFiles;
    std::uint64_t batchBytes = MoveBatch::DefaultBytes;
    if (argc > 6) {
        batchFiles = static_cast<std::size_t>(std::atoll(argv[5]));
        // MiB become bytes by a shift of 20, so 64 gives 67,108,864. The limits change only when
        // both numbers are given.
        batchBytes = static_cast<std::uint64_t>(std::atoll(argv[6])) << 20;
        MoveBatch::SetLimitsForTests(batchFiles, batchBytes);
    }
    std::printf("batches of %zu files or %llu MiB\n", batchFiles,
                static_cast<unsigned long long>(batchBytes >> 20));
    const int count = large ? 100 : 10000;
    // 10 << 20 is 10,485,760 bytes per file.
    const std::size_t size = large ? std::size_t{10} << 20 : 4096;
    std::printf("%d files of %zu bytes, %s -> %s, %d rounds\n", count, size, source.c_str(),
                destination.c_str(), rounds);
    // "built" as a seventh argument times the built pass alone (to compare batch sizes).
    const bool builtOnly = argc > 7 && std::strcmp(argv[7], "built") == 0;
    std::vector<double> built, unflushed, unflushedSync, loop;
    // In each round the jobs run in order: built, sync, unflushed, timed sync, C loop, sync.
    // MakeFiles rebuilds the sources before each job.
    for (int round = 0; round < rounds; ++round) {
        built.push_back(
            Program(source, destination, MakeFiles(source, destination, count, size), true));
        Synced();
        if (builtOnly) {
            std::printf("round %d: built %.3f s\n", round + 1, built.back());
            continue;
        }
        unflushed.push_back(
            Program(source, destination, MakeFiles(source, destination, count, size), false));
        unflushedSync.push_back(Synced());
        loop.push_back(CLoop(destination, MakeFiles(source, destination, count, size)));
        Synced();
        std::printf("round %d: built %.3f s, unflushed %.3f s (+ sync %.3f s), C loop %.3f s\n",
                    round + 1, built.back(), unflushed.back(), unflushedSync.back(), loop.back());
        // Each round's line is flushed at once, so it shows up even when stdout is piped.
        std::fflush(stdout);
    }
    if (builtOnly) {
        std::printf("median: built %.3f s\n", Median(built));
        return 0;
    }
    const double b = Median(built), u = Median(unflushed), s = Median(unflushedSync),
                 l = Median(loop);
    std::printf("median: built %.3f s, unflushed %.3f s (+ the sync after it %.3f s), "
                "C loop (fsync each) %.3f s\n",
                b, u, s, l);
    // For example, b = 2.0 and l = 4.0 print 0.50, meaning the built pass took half the C loop's
    // time.
    std::printf("built / C loop = %.2f, built / unflushed = %.2f, built / (unflushed + sync) = "
                "%.2f\n",
                b / l, b / u, b / (u + s));
    fs::remove_all(source / "data");
    fs::remove_all(source / "journal");
    fs::remove_all(destination / "held");
    return 0;
}
