// What the screen driver costs per line: 200,000 LINE draws of about 100
// pixels each into window 1 of the screen device (device 72 on the virtual
// display), against the platform's line routine drawing the same pixel
// segments into one raster of the same size. The goal: the driver takes at
// most 4 times the plain line routine. The "ratio" counter of
// BM_DriverAgainstRaster gives the two measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run screen_lines_bench.
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/graphics_library.h"
#include "platform/virtual_display.h"
#include "platform/windows.h"

namespace {

constexpr int kLines = 200000;
// Window 1 opens with a client area of 818 x 613 pixels, 612 pixels to the unit.
constexpr float kUnit = 612.0f;
constexpr int kWidth = 818, kHeight = 613;

// End points in the unit square (the default window), each 100 pixels from
// the one before, turning by a golden angle and folded back into the square.
const std::vector<std::array<float, 2>>& points() {
    static const std::vector<std::array<float, 2>> p = [] {
        std::vector<std::array<float, 2>> v;
        v.reserve(kLines + 1);
        float x = 0.5f, y = 0.5f, a = 0.0f;
        const float step = 100.0f / kUnit;
        v.push_back({x, y});
        for (int i = 1; i <= kLines; ++i) {
            a += 2.39996323f;
            x += step * std::cos(a);
            y += step * std::sin(a);
            if (x < 0.0f || x > 1.3f) x -= 2.0f * step * std::cos(a);
            if (y < 0.0f || y > 1.0f) y -= 2.0f * step * std::sin(a);
            v.push_back({x, y});
        }
        return v;
    }();
    return p;
}

void run_driver() {
    const auto& p = points();
    vantel::LINE(p[0][0], p[0][1], 0);
    for (int i = 1; i <= kLines; ++i) vantel::LINE(p[static_cast<std::size_t>(i)][0], p[static_cast<std::size_t>(i)][1], 1);
}

// The same segments as window pixels, and the plain raster they go into.
void run_raster(vantel::SurfaceHandle raster, const std::vector<int>& xs, const std::vector<int>& rows) {
    vantel::draw_polyline(raster, xs, rows, {255, 255, 255}, 1, vantel::PenStyle::Solid);
}

void pixel_segments(std::vector<int>& xs, std::vector<int>& rows) {
    for (const auto& q : points()) {
        xs.push_back(static_cast<int>(kUnit * q[0] + 0.5f));
        rows.push_back(kHeight - 1 - static_cast<int>(kUnit * q[1] + 0.5f));
    }
}

void open_picture() {
    vantel::TAVO();
    vantel::NITDEV(72);
    vantel::BGNPIC(1);
}

void close_device() {
    vantel::ENDPIC();
    vantel::CLSALL();
}

void BM_DriverLines(benchmark::State& state) {
    open_picture();
    for (auto _ : state) run_driver();
    close_device();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DriverLines)->Unit(benchmark::kMillisecond);

void BM_RasterLines(benchmark::State& state) {
    std::vector<int> xs, rows;
    pixel_segments(xs, rows);
    const vantel::SurfaceHandle raster = vantel::create_bitmap(kWidth, kHeight);
    for (auto _ : state) run_raster(raster, xs, rows);
    vantel::delete_surface(raster);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RasterLines)->Unit(benchmark::kMillisecond);

void BM_DriverAgainstRaster(benchmark::State& state) {
    std::vector<int> xs, rows;
    pixel_segments(xs, rows);
    const vantel::SurfaceHandle raster = vantel::create_bitmap(kWidth, kHeight);
    open_picture();
    double driver = 0.0, plain = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run_driver();
        const auto t1 = std::chrono::steady_clock::now();
        run_raster(raster, xs, rows);
        const auto t2 = std::chrono::steady_clock::now();
        driver += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    close_device();
    vantel::delete_surface(raster);
    state.counters["ratio"] = plain > 0.0 ? driver / plain : 0.0;
}
BENCHMARK(BM_DriverAgainstRaster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
