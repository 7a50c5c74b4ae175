// What the neutral plot file costs per line: 200,000 short LINE draws into a
// neutral plot file (device 13, unit 13), against the same draws on the dummy
// device 1, which draws nothing. The goal: the plot file takes at most 3
// times the dummy device. The "ratio" counters of BM_NeutralAgainstDummy give
// the two measured in the same run, by the wall clock and by processor time.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run neutral_plot_bench.
#include <benchmark/benchmark.h>

#include "bench/plot_file_timing.h"

namespace {

using vantel::bench::kPlotLines;
using vantel::bench::ratio;
using vantel::bench::Seconds;

const vantel::bench::PlotFile kFile{"VANTEL-NEUTRAL-BENCH", {".PLO", ".PLO.bak"}, 13};

Seconds plot(int device) { return vantel::bench::plot_lines(device, kFile); }

void BM_Dummy(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(1);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_Neutral(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(13);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_Neutral)->Unit(benchmark::kMillisecond);

void BM_NeutralAgainstDummy(benchmark::State& state) {
    vantel::TAVO();
    Seconds dummy, neutral;
    for (auto _ : state) {
        dummy += plot(1);
        neutral += plot(13);
    }
    state.counters["ratio"] = ratio(neutral.wall, dummy.wall);
    // Processor time: on a loaded machine the wall clock also counts waiting.
    state.counters["cpu_ratio"] = ratio(neutral.processor, dummy.processor);
}
BENCHMARK(BM_NeutralAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
