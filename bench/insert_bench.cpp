// What drawing a stored picture costs: INSERT of a picture of 100,000 short
// lines kept on the buffer device (device 0) into a picture on the dummy
// device (device 1), against drawing the same lines with LINE into such a
// picture. The goal: the insertion takes at most 2 times the plain drawing.
// The "ratio" counter of BM_InsertAgainstLines gives the two measured in the
// same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run insert_bench.
#include <array>
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace {

constexpr int kLines = 100000;
constexpr float kLength = 0.03f;

// Start and end of line k, spread over the unit square.
std::array<float, 4> line(int k) {
    const float a = 2.39996323f * static_cast<float>(k);
    const float x = 0.05f + 0.9f * std::fmod(0.618034f * static_cast<float>(k), 1.0f);
    const float y = 0.05f + 0.9f * std::fmod(0.381966f * static_cast<float>(k), 1.0f);
    return {x, y, x + kLength * std::cos(a), y + kLength * std::sin(a)};
}

void draw_lines() {
    for (int k = 0; k < kLines; ++k) {
        const std::array<float, 4> l = line(k);
        vantel::LINE(l[0], l[1], 0);
        vantel::LINE(l[2], l[3], 1);
    }
}

// The buffer device with the stored picture 1; the dummy device current.
void open_devices() {
    vantel::TAVO();
    vantel::NITDEV(0);
    int address = 0;
    vantel::ALOBUF(2000000, 0, 0, address);
    vantel::BGNPIC(1);
    draw_lines();
    vantel::ENDPIC();
    vantel::NITDEV(1);
}

void inserted() {
    vantel::BGNPIC(2);
    vantel::INSERT(1);
    vantel::ENDPIC();
}

void plain() {
    vantel::BGNPIC(3);
    draw_lines();
    vantel::ENDPIC();
}

void BM_Insert(benchmark::State& state) {
    open_devices();
    for (auto _ : state) inserted();
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond);

void BM_PlainLines(benchmark::State& state) {
    open_devices();
    for (auto _ : state) plain();
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlainLines)->Unit(benchmark::kMillisecond);

void BM_InsertAgainstLines(benchmark::State& state) {
    open_devices();
    double insert = 0.0, lines = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        inserted();
        const auto t1 = std::chrono::steady_clock::now();
        plain();
        const auto t2 = std::chrono::steady_clock::now();
        insert += std::chrono::duration<double>(t1 - t0).count();
        lines += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::CLSALL();
    state.counters["ratio"] = lines > 0.0 ? insert / lines : 0.0;
}
BENCHMARK(BM_InsertAgainstLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
