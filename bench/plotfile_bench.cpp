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

using vantel::bench::time_against_dummy;
using vantel::bench::time_device;

const vantel::bench::PlotFile kFile{"VANTEL-PLOTFILE-BENCH", {".PS", ".HPG2"}, 0};

void BM_Dummy(benchmark::State& state) { time_device(state, 1, kFile); }
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_PostScript(benchmark::State& state) { time_device(state, 90, kFile); }
BENCHMARK(BM_PostScript)->Unit(benchmark::kMillisecond);

void BM_Hpgl2(benchmark::State& state) { time_device(state, 93, kFile); }
BENCHMARK(BM_Hpgl2)->Unit(benchmark::kMillisecond);

void BM_PlotFilesAgainstDummy(benchmark::State& state) {
    time_against_dummy(state, kFile, {{90, "_ps"}, {93, "_hpgl2"}});
}
BENCHMARK(BM_PlotFilesAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
