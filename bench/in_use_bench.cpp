// The look at the processes: 500 child processes holding 20,000 open files in all (spawned
// here), then FindFilesInUse over the 20,000 files and over as many free ones, by the ids a
// search gives and by paths, in rounds; medians.
//   in_use_bench [PROCESSES=500] [FILES=20000] [ROUNDS=7]
#include "BenchCommon.h"
#include "platform/FilesInUse.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace sweepora;
using namespace sweepora::bench;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int processes = argc > 1 ? std::atoi(argv[1]) : 500;
    const int files = argc > 2 ? std::atoi(argv[2]) : 20000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
    // Requiring files >= processes gives every child at least one file, since perChild = files /
    // processes.
    if (processes <= 0 || files < processes) {
        std::fprintf(stderr, "usage: in_use_bench [PROCESSES] [FILES] [ROUNDS]\n");
        return 2;
    }
    // mkdtemp overwrites the XXXXXX in templ's own buffer, so afterwards templ names the directory
    // it created.
    std::string templ = (fs::temp_directory_path() / "sweepora-inuse-XXXXXX").string();
    if (!::mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path box = templ;
    // Held files and as many free ones, the ids as a search would give them.
    std::vector<std::string> held, free;
    std::vector<FileId> heldIds, freeIds;
    // Each index makes held-i.tmp and free-i.tmp as empty files, and the stat (device, inode) pair
    // of each goes into the id list matching its path list, in the same order.
    for (int i = 0; i < files; ++i)
        for (auto* list : {&held, &free}) {
            const std::string path =
                (box / ((list == &held ? "held-" : "free-") + std::to_string(i) + ".tmp")).string();
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            ::close(fd);
            struct stat st {};
            ::stat(path.c_str(), &st);
            list->push_back(path);
            (list == &held ? heldIds : freeIds)
                .push_back(
                    {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
        }

    // Each child opens its share of the held files, says so through the pipe, and waits.
    std::vector<pid_t> children;
    int ready[2];
    if (::pipe(ready) != 0)
        return 2;
    // With 20,000 files and 500 processes, child p opens files 40p to 40p+39. The last child also
    // takes any remainder: 7 files over 3 processes gives 2, 2 and 3.
    const int perChild = files / processes;
    for (int p = 0; p < processes; ++p) {
        const int first = p * perChild;
        const int last = p + 1 == processes ? files : first + perChild;
        const pid_t pid = ::fork();
        // The child keeps every descriptor it opens, writes one byte once all are open, then
        // pauses until it is killed.
        if (pid == 0) {
            ::close(ready[0]);
            for (int i = first; i < last; ++i)
                if (::open(held[static_cast<std::size_t>(i)].c_str(), O_RDONLY) < 0)
                    ::_exit(1);
            (void)!::write(ready[1], "1", 1);
            for (;;)
                ::pause();
        }
        // When fork fails, spawning stops and the children already started are kept.
        if (pid < 0) {
            std::perror("fork");
            break;
        }
        children.push_back(pid);
    }
    ::close(ready[1]);
    char c;
    std::size_t holding = 0;
    while (holding < children.size() && ::read(ready[0], &c, 1) == 1)
        ++holding;

    std::vector<double> heldById, heldByPath, freeById;
    std::size_t foundHeld = 0, foundFree = 0;
    // This makes rounds + 1 passes; round 0 is a warm-up whose times are not recorded.
    for (int round = 0; round <= rounds; ++round) {
        auto t = Clock::now();
        const auto a = FindFilesInUse(
            FilesAsked{heldIds.size(), [&](std::size_t i) { return heldIds[i]; }, {}});
        const double x = Seconds(t);
        t = Clock::now();
        const auto b = FindFilesInUse(held);
        const double y = Seconds(t);
        t = Clock::now();
        const auto f = FindFilesInUse(
            FilesAsked{freeIds.size(), [&](std::size_t i) { return freeIds[i]; }, {}});
        const double z = Seconds(t);
        // The found counts keep the last round's values for the summary and the exit status.
        foundHeld = a.size();
        foundFree = f.size();
        if (b.size() != a.size())
            std::fprintf(stderr, "by path %zu, by id %zu\n", b.size(), a.size());
        if (round > 0) {
            heldById.push_back(x);
            heldByPath.push_back(y);
            freeById.push_back(z);
        }
    }
    // Each child is killed and then reaped before the sandbox is removed.
    for (const pid_t pid : children)
        ::kill(pid, SIGKILL);
    for (const pid_t pid : children)
        ::waitpid(pid, nullptr, 0);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(box, ec);

    std::printf("processes holding: %zu of %d; files held: %d; found: %zu held, %zu free\n",
                holding, processes, files, foundHeld, foundFree);
    std::printf("%-46s %8s\n", "job (median of rounds)", "seconds");
    std::printf("%-46s %8.4f\n", "look + 20,000 held files by id", Median(heldById));
    std::printf("%-46s %8.4f\n", "look + 20,000 held files by path (lstat each)",
                Median(heldByPath));
    std::printf("%-46s %8.4f\n", "look + 20,000 free files by id", Median(freeById));
    // Exits 0 only when every held file was found and no free file was.
    return foundHeld == static_cast<std::size_t>(files) && foundFree == 0 ? 0 : 1;
}
