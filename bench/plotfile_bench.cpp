// What a plot file costs per line: 200,000 short LINE draws into a
// PostScript file (device 90) and into an HP-GL/2 file (device 93), against
// the same draws on the dummy device 1, which draws nothing. The goal: each
// plot file takes at most 3 times the dummy device. The "ratio" counters of
// BM_PlotFilesAgainstDummy give the two measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run plotfile_bench.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/graphics_library.h"

namespace {

constexpr int kLines = 200000;

// A polyline of short steps wandering inside the unit square.
const std::vector<std::array<float, 2>>& points() {
    static const std::vector<std::array<float, 2>> p = [] {
        std::vector<std::array<float, 2>> v;
        v.reserve(kLines + 1);
        float x = 0.5f, y = 0.5f;
        unsigned seed = 12345u;
        for (int i = 0; i <= kLines; ++i) {
            seed = seed * 1103515245u + 12345u;
            const float dx = (static_cast<float>((seed >> 8) % 2001) - 1000.0f) * 1.0e-5f;
            seed = seed * 1103515245u + 12345u;
            const float dy = (static_cast<float>((seed >> 8) % 2001) - 1000.0f) * 1.0e-5f;
            x = x + dx < 0.1f || x + dx > 0.9f ? x - dx : x + dx;
            y = y + dy < 0.1f || y + dy > 0.9f ? y - dy : y + dy;
            v.push_back({x, y});
        }
        return v;
    }();
    return p;
}

void draw() {
    const auto& p = points();
    vantel::BGNPIC(1);
    vantel::LINE(p[0][0], p[0][1], 0);
    for (int i = 1; i <= kLines; ++i) vantel::LINE(p[i][0], p[i][1], 1);
    vantel::ENDPIC();
}

// Draws the lines on DEVICE (a plot file unless it is the dummy device); seconds taken.
double plot(int device) {
    const auto t0 = std::chrono::steady_clock::now();
    int unit = 0;
    int status = 0;
    if (device != 1) {
        std::string extension(40, ' ');
        const std::string prefix = std::filesystem::temp_directory_path().string() + "/";
        vantel::HCPOPN("", device, unit, prefix, "VANTEL-PLOTFILE-BENCH", extension, status);
    }
    vantel::NITDEV(device);
    draw();
    vantel::RLSDEV(device);
    if (device != 1) vantel::HCPCLS(device, unit, status);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Dummy(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(1);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_PostScript(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(90);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PostScript)->Unit(benchmark::kMillisecond);

void BM_Hpgl2(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(93);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Hpgl2)->Unit(benchmark::kMillisecond);

void BM_PlotFilesAgainstDummy(benchmark::State& state) {
    vantel::TAVO();
    double dummy = 0.0, postscript = 0.0, hpgl2 = 0.0;
    for (auto _ : state) {
        dummy += plot(1);
        postscript += plot(90);
        hpgl2 += plot(93);
    }
    state.counters["ratio_ps"] = dummy > 0.0 ? postscript / dummy : 0.0;
    state.counters["ratio_hpgl2"] = dummy > 0.0 ? hpgl2 / dummy : 0.0;
}
BENCHMARK(BM_PlotFilesAgainstDummy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
