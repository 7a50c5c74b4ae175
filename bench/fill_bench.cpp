// What a hatch made by the kernel costs: 20,000 polygons of 20 vertices
// hatched at a spacing of 0.002 on the dummy device, against drawing the
// same hatch lines with LINE. The goal: the polygons take at most 4 times
// the lines. The "ratio" counter of BM_FillAgainstLines gives the two
// measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run fill_bench.
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"

namespace {

constexpr int kPolygons = 20000;
constexpr int kVertices = 20;
constexpr int kDummySlot = 2;  // device type 1

struct Polygon {
    std::array<float, kVertices> x;
    std::array<float, kVertices> y;
};

// Twenty-cornered stars of radius 0.02 to 0.04 spread over the window.
const std::vector<Polygon>& polygons() {
    static const std::vector<Polygon> all = [] {
        std::vector<Polygon> v(kPolygons);
        for (int p = 0; p < kPolygons; ++p) {
            const float cx = 0.1f + 0.8f * static_cast<float>(p % 97) / 97.0f;
            const float cy = 0.1f + 0.8f * static_cast<float>(p % 89) / 89.0f;
            for (int i = 0; i < kVertices; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kVertices;
                const float r = (i % 2 == 0 ? 0.04f : 0.02f) * (1.0f + 0.1f * static_cast<float>(p % 7));
                v[static_cast<std::size_t>(p)].x[static_cast<std::size_t>(i)] = cx + r * std::cos(a);
                v[static_cast<std::size_t>(p)].y[static_cast<std::size_t>(i)] = cy + r * std::sin(a);
            }
        }
        return v;
    }();
    return all;
}

void open_picture() {
    vantel::TAVO();
    vantel::NITDEV(1);
    vantel::PITYP(1);
    vantel::PISIZ(0.0f, 0.0f, 0.002f);
    vantel::BGNPIC(1);
}

void run_polygons() {
    for (const Polygon& p : polygons()) vantel::POLY(p.x, p.y, kVertices, 3);
}

// The hatch lines the polygons make: move and draw points in turn.
std::vector<std::array<float, 3>> captured;

void capture(int& function) {
    const vantel::GraphicsOrderBlock& o = vantel::GORDER();
    const int order = o.word & 0xFF;
    if (function != 2 || (order != 5 + 16 * 1 && order != 5 + 16 * 3)) return;
    captured.push_back({std::bit_cast<float>(o.params[0]), std::bit_cast<float>(o.params[1]),
                        std::bit_cast<float>(o.params[2])});
}

const std::vector<std::array<float, 3>>& hatch_lines() {
    static const bool done = [] {
        vantel::set_driver_entry(kDummySlot, capture);
        open_picture();
        run_polygons();
        vantel::ENDPIC();
        vantel::set_driver_entry(kDummySlot, nullptr);
        return true;
    }();
    (void)done;
    return captured;
}

void run_lines() {
    const auto& points = hatch_lines();
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        vantel::LINE(points[i][0], points[i][1], 0);
        vantel::LINE(points[i + 1][0], points[i + 1][1], 1);
    }
}

void BM_HatchedPolygons(benchmark::State& state) {
    open_picture();
    for (auto _ : state) run_polygons();
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * kPolygons);
}
BENCHMARK(BM_HatchedPolygons)->Unit(benchmark::kMillisecond);

void BM_HatchLinesWithLine(benchmark::State& state) {
    const std::size_t lines = hatch_lines().size() / 2;
    open_picture();
    for (auto _ : state) run_lines();
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
}
BENCHMARK(BM_HatchLinesWithLine)->Unit(benchmark::kMillisecond);

void BM_FillAgainstLines(benchmark::State& state) {
    const std::size_t lines = hatch_lines().size() / 2;
    open_picture();
    double fill = 0.0;
    double plain = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run_polygons();
        const auto t1 = std::chrono::steady_clock::now();
        run_lines();
        const auto t2 = std::chrono::steady_clock::now();
        fill += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::ENDPIC();
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["ratio"] = plain > 0.0 ? fill / plain : 0.0;
}
BENCHMARK(BM_FillAgainstLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
