#pragma once
// Independent work over many items, split into slices run side by side on a few threads. A pass
// over a hundred thousand files spends its time in the system's calls, which scale with cores.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace sweepora {

// Calls work(begin, end) over [0, count) in contiguous slices: on up to four threads when each
// gets at least minPerThread items, else on the calling thread alone. work must be safe to run
// side by side on distinct slices. A slice whose thread cannot be started runs here instead; the
// first exception a slice throws is thrown again once every slice has ended.
template <typename Work> void ForSlices(std::size_t count, std::size_t minPerThread, Work work) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = count / std::max<std::size_t>(1, minPerThread);
    const std::size_t threads = std::clamp<std::size_t>(std::min(cores, wanted), 1, 4);
    if (threads == 1) {
        work(std::size_t{0}, count);
        return;
    }
    const std::size_t slice = (count + threads - 1) / threads;
    std::vector<std::exception_ptr> failures(threads);
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    auto run = [&](std::size_t t) {
        try {
            work(t * slice, std::min(count, (t + 1) * slice));
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(run, t);
        } catch (...) {
            run(t); // no thread to be had: this one does the slice
        }
    }
    run(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace sweepora
