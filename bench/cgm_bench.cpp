// What a CGM metafile costs per line: 200,000 short LINE draws into a binary
// CGM file (device 335), against the same draws on the dummy device 1, which
// draws nothing. The goal: the metafile takes at most 3 times the dummy
// device. The "ratio" counters of BM_CgmAgainstDummy give the two measured
// in the same run, by the wall clock and by processor time; the character
// (235) and clear-text (435) encodings are timed beside them.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run cgm_bench.
#include <benchmark/benchmark.h>

#include "bench/plot_file_timing.h"

namespace {

using vantel::bench::kPlotLines;
using vantel::bench::ratio;
using vantel::bench::Seconds;

// The clear-text encoding writes to a unit of its own.
const vantel::bench::PlotFile kFile{"VANTEL-CGM-BENCH", {".CGM", ".CGMC", ".CGMT"}, 47};

Seconds plot(int device) { return vantel::bench::plot_lines(device, kFile); }

void BM_Dummy(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(1);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_CgmBinary(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(335);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_CgmBinary)->Unit(benchmark::kMillisecond);

void BM_CgmCharacter(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(235);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_CgmCharacter)->Unit(benchmark::kMillisecond);

void BM_CgmClearText(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(435);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_CgmClearText)->Unit(benchmark::kMillisecond);

void BM_CgmAgainstDummy(benchmark::State& state) {
    vantel::TAVO();
    Seconds dummy, binary;
    for (auto _ : state) {
        dummy += plot(1);
        binary += plot(335);
    }
    state.counters["ratio"] = ratio(binary.wall, dummy.wall);
    // Processor time: on a loaded machine the wall clock also counts waiting.
    state.counters["cpu_ratio"] = ratio(binary.processor, dummy.processor);
}
BENCHMARK(BM_CgmAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
