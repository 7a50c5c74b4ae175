// What the hidden-line module's modes cost: a closed meshed ellipsoid of
// 1,000, 3,000 and 10,000 quadrilaterals with their edges is captured on the
// dummy device and drawn with first option 2 (whole faces and lines from far
// to near), 0 (faces resolved against each other, lines clipped) and 99
// (lines clipped against the faces, which are not drawn). Back faces are
// kept for options 0 and 99, so that every face takes part. At 10,000 faces
// the edges make about 22,000 line pieces, inside the store's 25,000. The
// goals: from 1,000 to 10,000 faces the time grows at most as n^1.3 (ratio
// 20) in the depth-sorted mode and as n^1.5 (ratio 32) in the resolving
// modes; the "ratio" counter of each *Growth benchmark gives the two
// measured in the same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run hidden_line_bench.
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/graphics_library.h"
#include "graphics/kernel/hidden/hidden_store.h"

namespace {

using Point = std::array<float, 3>;

// The ellipsoid of about FACES quadrilaterals: rings of latitude by meridians,
// turned and placed in the window 0..1; the faces next to the poles have a
// collapsed side.
struct Mesh {
    int rings = 0;
    int meridians = 0;
    std::vector<Point> points;  // (rings + 1) x meridians
    const Point& at(int ring, int meridian) const {
        return points[static_cast<std::size_t>(ring * meridians + meridian % meridians)];
    }
};

Mesh ellipsoid(int faces) {
    Mesh m;
    m.rings = static_cast<int>(std::lround(std::sqrt(faces / 2.0)));
    m.meridians = faces / m.rings;
    const float ca = std::cos(0.5f), sa = std::sin(0.5f), cb = std::cos(0.8f), sb = std::sin(0.8f);
    for (int r = 0; r <= m.rings; ++r) {
        const float phi = -1.5707963f + 3.1415927f * static_cast<float>(r) / static_cast<float>(m.rings);
        for (int k = 0; k < m.meridians; ++k) {
            const float theta = 6.2831853f * static_cast<float>(k) / static_cast<float>(m.meridians);
            const float x = 0.4f * std::cos(phi) * std::cos(theta);
            const float y = 0.3f * std::cos(phi) * std::sin(theta);
            const float z = 0.25f * std::sin(phi);
            // Turned about x, then about y.
            const float y1 = ca * y - sa * z, z1 = sa * y + ca * z;
            const float x2 = cb * x + sb * z1, z2 = -sb * x + cb * z1;
            m.points.push_back({0.5f + x2, 0.5f + y1, 0.5f + z2});
        }
    }
    return m;
}

// Captures the faces (counter-clockwise seen from outside) and, for each
// face, its edges along the ring and along the meridian.
void capture(const Mesh& m, bool back_faces) {
    vantel::NITHID();
    if (back_faces) vantel::BFACEV(1);
    for (int r = 0; r < m.rings; ++r) {
        for (int k = 0; k < m.meridians; ++k) {
            const std::array<Point, 4> q{m.at(r, k), m.at(r, k + 1), m.at(r + 1, k + 1), m.at(r + 1, k)};
            std::array<float, 4> x{}, y{}, z{};
            for (std::size_t i = 0; i < 4; ++i) {
                x[i] = q[i][0];
                y[i] = q[i][1];
                z[i] = q[i][2];
            }
            vantel::COTIND(2 + (r + k) % 6);
            vantel::POLY3(x, y, z, 4, 1);
            vantel::COTIND(1);
            vantel::LINE3(q[3][0], q[3][1], q[3][2], 0);
            vantel::LINE3(q[0][0], q[0][1], q[0][2], 1);
            vantel::LINE3(q[1][0], q[1][1], q[1][2], 1);
        }
    }
}

// Captures the mesh and draws it with first option OPTION.
void draw(const Mesh& m, int option) {
    capture(m, option != 2);
    const std::array<int, 2> options{option, 0};
    vantel::INSHID(options, 2);
}

void open_picture() {
    vantel::TAVO();
    vantel::NITDEV(1);
    vantel::BGNPIC(1);
}

void BM_Mode(benchmark::State& state, int option) {
    const Mesh m = ellipsoid(static_cast<int>(state.range(0)));
    open_picture();
    for (auto _ : state) draw(m, option);
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["polygons"] = vantel::HIDSTO().polygon_count;
    state.counters["line pieces"] = vantel::HIDSTO().line_count;
}
void BM_DepthSorted(benchmark::State& state) { BM_Mode(state, 2); }
void BM_Resolved(benchmark::State& state) { BM_Mode(state, 0); }
void BM_LinesOnly(benchmark::State& state) { BM_Mode(state, 99); }
BENCHMARK(BM_DepthSorted)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resolved)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOnly)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

double seconds_of(const Mesh& m, int option, int repeats) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) draw(m, option);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / repeats;
}

void BM_Growth(benchmark::State& state, int option) {
    const Mesh small = ellipsoid(1000);
    const Mesh large = ellipsoid(10000);
    open_picture();
    double ratio = 0.0;
    for (auto _ : state) ratio = seconds_of(large, option, 2) / seconds_of(small, option, 20);
    vantel::ENDPIC();
    state.counters["ratio"] = ratio;
}
void BM_DepthSortedGrowth(benchmark::State& state) { BM_Growth(state, 2); }
void BM_ResolvedGrowth(benchmark::State& state) { BM_Growth(state, 0); }
void BM_LinesOnlyGrowth(benchmark::State& state) { BM_Growth(state, 99); }
BENCHMARK(BM_DepthSortedGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolvedGrowth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOnlyGrowth)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
