// What the model's 3-D line routine costs on top of the graphics library:
// one million DRWL3D draws in one viewport (a rotated, scaled view, the
// points of each item collected into the item-extent cache between BGNEXT
// and ENDEXT), against LINE3 of the same points already transformed, on the
// dummy device in the same picture. The goal: DRWL3D takes at most 3 times
// the plain LINE3 drawing. The "ratio" counter of BM_Drwl3dAgainstLine3
// gives the two measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run draw3d_bench.
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"

namespace {

constexpr int kItems = 100000;
constexpr int kDrawsPerItem = 10;
constexpr int kPointsPerItem = kDrawsPerItem + 1;

using Point = std::array<float, 3>;

// Item k: a short polyline somewhere in a model box of 100 x 60 x 40.
std::vector<Point> model_points() {
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(kItems * kPointsPerItem));
    for (int k = 0; k < kItems; ++k) {
        const float x = 100.0f * std::fmod(0.618034f * static_cast<float>(k), 1.0f);
        const float y = 60.0f * std::fmod(0.381966f * static_cast<float>(k), 1.0f);
        const float z = 40.0f * std::fmod(0.7548777f * static_cast<float>(k), 1.0f);
        for (int i = 0; i < kPointsPerItem; ++i) {
            const float a = 0.3f * static_cast<float>(i);
            points.push_back({x + std::cos(a), y + std::sin(a), z + 0.1f * static_cast<float>(i)});
        }
    }
    return points;
}

// Viewport 1 alone: a view from (1, 1, 1) scaled into the unit square, lines unclipped.
void set_up() {
    vantel::TAVO();
    constexpr std::array<int, 10> styles{1, 5, 3, 1, 1, 1, 4, 1, 1, 1};
    vantel::PICINI(styles, 1);
    vantel::NITDEV(1);
    const float c = 0.7071068f, s = 0.4082483f;
    // Rows: screen x, screen y, depth (by columns in the array), scale 0.008, centred at 0.5.
    const float k = 0.008f;
    const std::array<float, 16> m{
        k * c, -k * s, k * 0.5773503f, 0.0f,  // column 1
        -k * c, -k * s, k * 0.5773503f, 0.0f,  // column 2
        0.0f, k * 2.0f * s, k * 0.5773503f, 0.0f,  // column 3
        0.5f, 0.2f, 0.0f, 1.0f,  // translation
    };
    vantel::PUTTRN(1, m);
    vantel::PUTUCF(1, 1);
    vantel::PUTCVP(1);
    vantel::EXTNEW();
}

void with_drwl3d(const std::vector<Point>& points) {
    vantel::BGNPIC(1);
    for (int k = 0; k < kItems; ++k) {
        vantel::BGNEXT(130, k + 1);
        const std::size_t first = static_cast<std::size_t>(k * kPointsPerItem);
        for (int i = 0; i < kPointsPerItem; ++i)
            vantel::DRWL3D(points[first + static_cast<std::size_t>(i)], i == 0 ? 0 : 1);
        vantel::ENDEXT();
    }
    vantel::ENDPIC();
}

void with_line3(const std::vector<Point>& transformed) {
    vantel::BGNPIC(1);
    for (int k = 0; k < kItems; ++k) {
        const std::size_t first = static_cast<std::size_t>(k * kPointsPerItem);
        for (int i = 0; i < kPointsPerItem; ++i) {
            const Point& p = transformed[first + static_cast<std::size_t>(i)];
            vantel::LINE3(p[0], p[1], p[2], i == 0 ? 0 : 1);
        }
    }
    vantel::ENDPIC();
}

std::vector<Point> transformed(const std::vector<Point>& points) {
    std::array<float, 16> m{};
    vantel::viewport_transformation(1, m);
    std::vector<Point> out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) vantel::TRNPNT(m, points[i], out[i]);
    return out;
}

void BM_Drwl3d(benchmark::State& state) {
    const std::vector<Point> points = model_points();
    set_up();
    for (auto _ : state) with_drwl3d(points);
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kItems * kDrawsPerItem);
}
BENCHMARK(BM_Drwl3d)->Unit(benchmark::kMillisecond);

void BM_Line3(benchmark::State& state) {
    const std::vector<Point> points = model_points();
    set_up();
    const std::vector<Point> screen = transformed(points);
    for (auto _ : state) with_line3(screen);
    vantel::CLSALL();
    state.SetItemsProcessed(state.iterations() * kItems * kDrawsPerItem);
}
BENCHMARK(BM_Line3)->Unit(benchmark::kMillisecond);

void BM_Drwl3dAgainstLine3(benchmark::State& state) {
    const std::vector<Point> points = model_points();
    set_up();
    const std::vector<Point> screen = transformed(points);
    double drwl3d = 0.0, line3 = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        with_drwl3d(points);
        const auto t1 = std::chrono::steady_clock::now();
        with_line3(screen);
        const auto t2 = std::chrono::steady_clock::now();
        drwl3d += std::chrono::duration<double>(t1 - t0).count();
        line3 += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::CLSALL();
    state.counters["ratio"] = line3 > 0.0 ? drwl3d / line3 : 0.0;
}
BENCHMARK(BM_Drwl3dAgainstLine3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
