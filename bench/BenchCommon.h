#pragma once
// What the scan benchmarks share: the job's masks, a sink that keeps the rows, timing.
#include "engine/ResultEntry.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace sweepora::bench {

using Clock = std::chrono::steady_clock;

inline constexpr const char* FilterText = "*.tmp;*.bak;~*;thumbs.db;";
inline const char* const Masks[] = {"*.tmp", "*.bak", "~*", "thumbs.db"};
inline constexpr int MaskCount = 4;

struct KeepRows : ResultSink {
    std::vector<ResultEntry> rows;
    void AppendResult(const ResultEntry& row) override { rows.push_back(row); }
};

inline double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace sweepora::bench
