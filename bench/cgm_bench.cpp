// What a CGM metafile costs per line: 200,000 short LINE draws into a binary
// CGM file (device 335), against the same draws on the dummy device 1, which
// draws nothing. The goal: the metafile takes at most 3 times the dummy
// device. The "ratio" counters of BM_CgmAgainstDummy give the two measured
// in the same run, by the wall clock and by processor time; the character
// (235) and clear-text (435) encodings are timed beside them.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run cgm_bench.
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/drivers/device_table.h"
#include "graphics/kernel/graphics_library.h"

namespace {

constexpr int kLines = 200000;
constexpr int kClearTextUnit = 47;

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

// A new plot file each time, as a program makes one: rewriting the same file
// over and over would add the file system's work of replacing its blocks.
void remove_plot_files(const std::string& prefix) {
    std::error_code ignored;
    for (const char* extension : {".CGM", ".CGMC", ".CGMT"})
        std::filesystem::remove(prefix + "VANTEL-CGM-BENCH" + extension, ignored);
}

void draw() {
    const auto& p = points();
    vantel::BGNPIC(1);
    vantel::LINE(p[0][0], p[0][1], 0);
    for (int i = 1; i <= kLines; ++i) vantel::LINE(p[i][0], p[i][1], 1);
    vantel::ENDPIC();
}

struct Seconds {
    double wall = 0.0;
    double processor = 0.0;
    Seconds& operator+=(const Seconds& t) {
        wall += t.wall;
        processor += t.processor;
        return *this;
    }
};

// Draws the lines on DEVICE (a metafile unless it is the dummy device); the
// wall-clock and processor seconds taken.
Seconds plot(int device) {
    const std::string prefix = std::filesystem::temp_directory_path().string() + "/";
    if (device != 1) remove_plot_files(prefix);
    const std::clock_t c0 = std::clock();
    const auto t0 = std::chrono::steady_clock::now();
    int unit = kClearTextUnit;
    int status = 0;
    if (device != 1) {
        std::string extension(40, ' ');
        vantel::HCPOPN("", device, unit, prefix, "VANTEL-CGM-BENCH", extension, status);
    }
    vantel::NITDEV(device);
    draw();
    vantel::RLSDEV(device);
    if (device != 1) vantel::HCPCLS(device, unit, status);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC};
}

double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

void BM_Dummy(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(1);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Dummy)->Unit(benchmark::kMillisecond);

void BM_CgmBinary(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(335);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CgmBinary)->Unit(benchmark::kMillisecond);

void BM_CgmCharacter(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(235);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CgmCharacter)->Unit(benchmark::kMillisecond);

void BM_CgmClearText(benchmark::State& state) {
    vantel::TAVO();
    for (auto _ : state) plot(435);
    state.SetItemsProcessed(state.iterations() * kLines);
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
