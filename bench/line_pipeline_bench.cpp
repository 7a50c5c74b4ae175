// What the line pipeline costs per line: one million LINE calls to the dummy
// device, with a window set and clipping on, a third of the segments
// crossing the window edge, against a plain loop clipping the same segments
// with the segment clipper. The goal: the pipeline takes at most 10 times
// the plain clipping loop. The "ratio" counter of BM_PipelineAgainstClipping
// gives the two measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run line_pipeline_bench.
#include <array>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/kernel_geometry.h"

namespace {

constexpr int kLines = 1000000;
constexpr std::array<float, 4> kWindow{0.0f, 1.0f, 0.0f, 1.0f};

// End points: two of every three segments stay inside the window, the third
// leaves it (and the one after comes back in).
const std::vector<std::array<float, 2>>& points() {
    static const std::vector<std::array<float, 2>> p = [] {
        std::vector<std::array<float, 2>> v;
        v.reserve(kLines + 1);
        for (int i = 0; i <= kLines; ++i) {
            const float f = static_cast<float>(i % 97) / 97.0f;
            if (i % 3 == 2) {
                v.push_back({1.5f + f, 0.25f + 0.5f * f});
            } else {
                v.push_back({0.1f + 0.8f * f, 0.9f - 0.8f * f});
            }
        }
        return v;
    }();
    return p;
}

void open_picture() {
    vantel::TAVO();
    vantel::NITDEV(1);  // the dummy device: nothing is drawn
    vantel::WINDW(kWindow[0], kWindow[1], kWindow[2], kWindow[3]);
    vantel::CLICTL(1);
    vantel::BGNPIC(1);
}

void run_lines() {
    const auto& p = points();
    vantel::LINE(p[0][0], p[0][1], 0);
    for (int i = 1; i <= kLines; ++i) vantel::LINE(p[i][0], p[i][1], 1);
}

int run_clipping() {
    const auto& p = points();
    int visible = 0;
    for (int i = 1; i <= kLines; ++i) {
        std::array<float, 3> a{p[i - 1][0], p[i - 1][1], 0.0f};
        std::array<float, 3> b{p[i][0], p[i][1], 0.0f};
        visible += vantel::CLPSEG(a, b, kWindow) != 4 ? 1 : 0;
    }
    return visible;
}

void BM_LineCalls(benchmark::State& state) {
    open_picture();
    for (auto _ : state) run_lines();
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LineCalls)->Unit(benchmark::kMillisecond);

void BM_SegmentClipping(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(run_clipping());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SegmentClipping)->Unit(benchmark::kMillisecond);

void BM_PipelineAgainstClipping(benchmark::State& state) {
    open_picture();
    double pipeline = 0.0;
    double clipping = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run_lines();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run_clipping());
        const auto t2 = std::chrono::steady_clock::now();
        pipeline += std::chrono::duration<double>(t1 - t0).count();
        clipping += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::ENDPIC();
    state.counters["ratio"] = clipping > 0.0 ? pipeline / clipping : 0.0;
}
BENCHMARK(BM_PipelineAgainstClipping)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
