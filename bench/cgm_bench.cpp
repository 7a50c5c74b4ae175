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

using vantel::bench::time_against_dummy;
using vantel::bench::time_device;

// The clear-text encoding writes to a unit of its own.
const vantel::bench::PlotFile kFile{"VANTEL-CGM-BENCH", {".CGM", ".CGMC", ".CGMT"}, 47};

void BM_Dummy(benchmark::State& state) { time_device(state, 1, kFile); }
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_CgmBinary(benchmark::State& state) { time_device(state, 335, kFile); }
BENCHMARK(BM_CgmBinary)->Unit(benchmark::kMillisecond);

void BM_CgmCharacter(benchmark::State& state) { time_device(state, 235, kFile); }
BENCHMARK(BM_CgmCharacter)->Unit(benchmark::kMillisecond);

void BM_CgmClearText(benchmark::State& state) { time_device(state, 435, kFile); }
BENCHMARK(BM_CgmClearText)->Unit(benchmark::kMillisecond);

void BM_CgmAgainstDummy(benchmark::State& state) { time_against_dummy(state, kFile, {{335, ""}}); }
BENCHMARK(BM_CgmAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
