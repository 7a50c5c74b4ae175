// What a plot file costs per line: 200,000 short LINE draws into a
// PostScript file (device 90) and into an HP-GL/2 file (device 93), against
// the same draws on the dummy device 1, which draws nothing. The goal: each
// plot file takes at most 3 times the dummy device. The "ratio" counters of
// BM_PlotFilesAgainstDummy give the two measured in the same run, by the
// wall clock and by processor time.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run plotfile_bench.
#include <benchmark/benchmark.h>

#include "bench/plot_file_timing.h"

namespace {

using vantel::bench::kPlotLines;
using vantel::bench::ratio;
using vantel::bench::Seconds;

const vantel::bench::PlotFile kFile{"VANTEL-PLOTFILE-BENCH", {".PS", ".HPG2"}, 0};

Seconds plot(int device) { return vantel::bench::plot_lines(device, kFile); }

void BM_Dummy(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(1);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_PostScript(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(90);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_PostScript)->Unit(benchmark::kMillisecond);

void BM_Hpgl2(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(93);
    state.SetItemsProcessed(state.iterations() * kPlotLines);
}
BENCHMARK(BM_Hpgl2)->Unit(benchmark::kMillisecond);

void BM_PlotFilesAgainstDummy(benchmark::State& state) {
    vantel::TAVO();
    Seconds dummy, postscript, hpgl2;
    for (auto _ : state) {
        dummy += plot(1);
        postscript += plot(90);
        hpgl2 += plot(93);
    }
    state.counters["ratio_ps"] = ratio(postscript.wall, dummy.wall);
    state.counters["ratio_hpgl2"] = ratio(hpgl2.wall, dummy.wall);
    // Processor time: on a loaded machine the wall clock also counts waiting.
    state.counters["cpu_ratio_ps"] = ratio(postscript.processor, dummy.processor);
    state.counters["cpu_ratio_hpgl2"] = ratio(hpgl2.processor, dummy.processor);
}
BENCHMARK(BM_PlotFilesAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
