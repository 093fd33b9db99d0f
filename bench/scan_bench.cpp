// Scan benchmark: FindJunkFiles against a minimal C walker and GNU find on the same tree, in one
// run, pinned to one CPU, interleaved rounds, medians and ratios.
//   scan_bench TREE [ROUNDS=7] [SWEEPORA_CLI]
// With the path of sweepora-cli it also times its listing of the tree (paths to /dev/null) as a
// child process, against FindJunkFiles. The one-thread jobs run pinned to CPU 0; the search with
// its pool of threads (SCAN_THREADS, default: the program's own choice) runs on every CPU.
#include "BenchCommon.h"
#include "engine/JunkSearch.h"
#include "minwalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace sweepora;
using namespace sweepora::bench;

namespace {

// User and system CPU seconds of this process so far.
std::pair<double, double> CpuTimes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scan_bench TREE [ROUNDS] [SWEEPORA_CLI]\n");
        return 2;
    }
    char* real = ::realpath(argv[1], nullptr);
    if (!real) {
        std::perror(argv[1]);
        return 2;
    }
    const std::string tree = real;
    std::free(real);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one); // children (find) inherit it
    const char* threadsText = std::getenv("SCAN_THREADS");
    const unsigned threads =
        threadsText ? static_cast<unsigned>(std::atoi(threadsText)) : DefaultSearchThreads();

    const std::string findCommand = "find '" + tree +
                                    "' \\( -iname '*.tmp' -o -iname '*.bak' -o -iname '~*' -o "
                                    "-iname thumbs.db \\) ! -type d -printf '%s %T@ %p\\n' "
                                    ">/dev/null";
    const std::string cliCommand = argc > 3 ? "'" + std::string(argv[3]) + "' -j1 -m '" +
                                                  FilterText + "' '" + tree + "' >/dev/null 2>&1"
                                            : std::string();

    std::vector<double> engine, walker, find, cli, pool;
    size_t poolRows = 0;
    double engineUser = 0, engineSys = 0, walkerUser = 0, walkerSys = 0;
    size_t engineRows = 0;
    long long walkerRows = 0;
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the cache
        auto cpu0 = CpuTimes();
        auto t = Clock::now();
        KeepRows rows;
        TotalFoundSize = 0;
        FindJunkFiles(tree + "/", FilterText, rows, true, {}, 1);
        const double e = Seconds(t);
        engineRows = rows.rows.size();
        auto cpu1 = CpuTimes();

        t = Clock::now();
        minwalk_result result{};
        minwalk(tree.c_str(), Masks, 4, &result);
        const double w = Seconds(t);
        walkerRows = result.rows;
        auto cpu2 = CpuTimes();
        if (round > 0) {
            engineUser += cpu1.first - cpu0.first, engineSys += cpu1.second - cpu0.second;
            walkerUser += cpu2.first - cpu1.first, walkerSys += cpu2.second - cpu1.second;
        }

        t = Clock::now();
        if (std::system(findCommand.c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
        const double f = Seconds(t);
        if (round > 0) {
            engine.push_back(e);
            walker.push_back(w);
            find.push_back(f);
        }
        sched_setaffinity(0, sizeof all, &all); // the pool's threads start here, on every CPU
        t = Clock::now();
        KeepRows pooled;
        TotalFoundSize = 0;
        FindJunkFiles(tree + "/", FilterText, pooled, true, {}, threads);
        if (round > 0)
            pool.push_back(Seconds(t));
        poolRows = pooled.rows.size();
        sched_setaffinity(0, sizeof one, &one);
        if (!cliCommand.empty()) {
            t = Clock::now();
            if (std::system(cliCommand.c_str()) != 0)
                std::fprintf(stderr, "sweepora-cli failed\n");
            if (round > 0)
                cli.push_back(Seconds(t));
        }
    }
    const double w = Median(walker);
    std::printf("rows: FindJunkFiles %zu (with the pool %zu), minimal walker %lld\n", engineRows,
                poolRows, walkerRows);
    std::printf("%-28s %8s %8s\n", "job (median of rounds)", "seconds", "ratio");
    std::printf("%-28s %8.3f %8.2f\n", "minimal C walker", w, 1.0);
    std::printf("%-28s %8.3f %8.2f\n", "FindJunkFiles, 1 thread", Median(engine),
                Median(engine) / w);
    const std::string poolName = "FindJunkFiles, " + std::to_string(threads) + " threads";
    std::printf("%-28s %8.3f %8.2f\n", poolName.c_str(), Median(pool), Median(pool) / w);
    std::printf("%-28s %8.3f %8.2f\n", "GNU find -printf", Median(find), Median(find) / w);
    if (!cli.empty())
        std::printf("%-28s %8.3f %8.2f  (%.2f of FindJunkFiles)\n", "sweepora-cli (a process)",
                    Median(cli), Median(cli) / w, Median(cli) / Median(engine));
    std::printf("cpu per round: FindJunkFiles user %.3f sys %.3f; walker user %.3f sys %.3f\n",
                engineUser / rounds, engineSys / rounds, walkerUser / rounds, walkerSys / rounds);
    return 0;
}
