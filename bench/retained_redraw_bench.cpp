// What a redraw from the picture store costs: REDRAW of 100,000 retained
// pictures of two short lines each, with priorities 0 to 9, on the screen
// device (device 72 on the virtual display), against drawing the same
// 200,000 lines with LINE in one picture that is not retained. The goal: the
// redraw takes at most 2 times the plain drawing. The "ratio" counter of
// BM_RedrawAgainstLines gives the two measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run retained_redraw_bench.
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/device_windows.h"
#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/store/stored_pictures.h"

namespace {

constexpr int kPictures = 100000;
constexpr int kLinesEach = 2;
// Lines of about 20 pixels (612 pixels to the unit).
constexpr float kLength = 20.0f / 612.0f;

// Start and end of line k, spread over the unit square.
std::array<float, 4> line(int k) {
    const float a = 2.39996323f * static_cast<float>(k);
    const float x = 0.05f + 0.9f * std::fmod(0.618034f * static_cast<float>(k), 1.0f);
    const float y = 0.05f + 0.9f * std::fmod(0.381966f * static_cast<float>(k) + 0.5f * std::sin(a), 1.0f);
    const float fy = y < 0.05f ? y + 0.9f : y;
    return {x, fy, x + kLength * std::cos(a), fy + kLength * std::sin(a)};
}

void draw_lines(int first, int count) {
    for (int k = first; k < first + count; ++k) {
        const std::array<float, 4> l = line(k);
        vantel::LINE(l[0], l[1], 0);
        vantel::LINE(l[2], l[3], 1);
    }
}

// The screen with 100,000 retained pictures.
void open_store() {
    vantel::TAVO();
    vantel::NITDEV(72);
    vantel::RETAIN(1);
    int address = 0;
    vantel::ALOBUF(4000000, 0, 0, address);
    for (int n = 1; n <= kPictures; ++n) {
        vantel::BGNPIC(n);
        draw_lines((n - 1) * kLinesEach, kLinesEach);
        vantel::ENDPIC();
        vantel::PRIPIC(n, n % 10);
    }
}

// The same lines in one picture that is not retained.
void plain_lines() {
    vantel::RETAIN(0);
    vantel::BGNPIC(kPictures + 1);
    draw_lines(0, kPictures * kLinesEach);
    vantel::ENDPIC();
}

void BM_Redraw(benchmark::State& state) {
    open_store();
    for (auto _ : state) vantel::REDRAW();
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kPictures * kLinesEach);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

void BM_PlainLines(benchmark::State& state) {
    vantel::TAVO();
    vantel::NITDEV(72);
    for (auto _ : state) plain_lines();
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kPictures * kLinesEach);
}
BENCHMARK(BM_PlainLines)->Unit(benchmark::kMillisecond);

void BM_RedrawAgainstLines(benchmark::State& state) {
    open_store();
    double redraw = 0.0, plain = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        vantel::REDRAW();
        const auto t1 = std::chrono::steady_clock::now();
        plain_lines();
        const auto t2 = std::chrono::steady_clock::now();
        vantel::RETAIN(1);
        redraw += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::CLSALL();
    state.counters["ratio"] = plain > 0.0 ? redraw / plain : 0.0;
}
BENCHMARK(BM_RedrawAgainstLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
