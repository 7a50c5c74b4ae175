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

using vantel::bench::time_against_dummy;
using vantel::bench::time_device;

const vantel::bench::PlotFile kFile{"VANTEL-NEUTRAL-BENCH", {".PLO", ".PLO.bak"}, 13};

void BM_Dummy(benchmark::State& state) { time_device(state, 1, kFile); }
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_Neutral(benchmark::State& state) { time_device(state, 13, kFile); }
BENCHMARK(BM_Neutral)->Unit(benchmark::kMillisecond);

void BM_NeutralAgainstDummy(benchmark::State& state) { time_against_dummy(state, kFile, {{13, ""}}); }
BENCHMARK(BM_NeutralAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
