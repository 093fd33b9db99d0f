// The worst mask for a backtracking matcher: "*a" thirty times against 255 "a"s and a "b".
#include "engine/Mask.h"

#include <benchmark/benchmark.h>

using namespace sweepora;

namespace {

std::string WorstMask() {
    std::string mask;
    for (int i = 0; i < 30; ++i)
        mask += "*a";
    return mask;
}

const std::string Name = std::string(255, 'a') + "b";

void NameMatchesMaskWorst(benchmark::State& state) {
    const std::string mask = WorstMask();
    for (auto _ : state)
        benchmark::DoNotOptimize(NameMatchesMask(Name, mask));
}
BENCHMARK(NameMatchesMaskWorst)->Unit(benchmark::kMicrosecond);

void CompiledMaskWorst(benchmark::State& state) {
    const CompiledMask mask(WorstMask());
    for (auto _ : state)
        benchmark::DoNotOptimize(mask.Matches(Name));
}
BENCHMARK(CompiledMaskWorst)->Unit(benchmark::kMicrosecond);

// The name ends in "a", so the anchored ends do not reject it and the stars must search.
void CompiledMaskWorstMiddle(benchmark::State& state) {
    const CompiledMask mask(WorstMask());
    const std::string name = std::string(254, 'a') + "ba";
    for (auto _ : state)
        benchmark::DoNotOptimize(mask.Matches(name));
}
BENCHMARK(CompiledMaskWorstMiddle)->Unit(benchmark::kMicrosecond);

// No match possible, found only after every star has been tried at every place.
void CompiledMaskNoMatchInMiddle(benchmark::State& state) {
    std::string mask;
    for (int i = 0; i < 28; ++i)
        mask += "*a";
    mask += "*b*c"; // thirty stars in all
    const CompiledMask compiled(mask);
    const std::string name = std::string(255, 'a') + "c";
    for (auto _ : state)
        benchmark::DoNotOptimize(compiled.Matches(name));
}
BENCHMARK(CompiledMaskNoMatchInMiddle)->Unit(benchmark::kMicrosecond);

void TypicalName(benchmark::State& state) {
    const CompiledMask mask("*.tmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(mask.Matches("Document 12 (final).docx"));
}
BENCHMARK(TypicalName)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
