// The mesh equations of one rectangular box of side x side cells with a
// distorted boundary, built from the box's cells (EQUGEN kind 1, not timed)
// and solved by conjugate gradients (EQUSOL, timed), at side 80 (6,241
// unknowns: the whole store in memory) and side 400 (159,201 unknowns: the
// store spilled to database arrays).
//
// Counters: cg_iterations, and ns_per_slot_iter, the solve time divided by
// the iterations and the stored coefficient slots. ns_per_slot_iter at side
// 400 should be at most 3 times that at side 80 in the same run. The solve
// time is the processor time of the run (std::clock), so that other work on
// a shared machine does not count; solve_wall_ms gives the elapsed time.
//
// Run: mesh_equations_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "frame/settings.h"
#include "mesh/production/mesh_equations.h"
#include "mesh/surfaces/topology_object.h"
#include "tests/mesh/grid_box.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

void reset_state() {
    reset_topology_objects();
    reset_mesh_equations();
}

// The boundary of the unit square grid, bulged and sheared so that the
// interior is no plain scaled grid: half-step coordinates (I, J) on 2 side.
testing_support::GridPoint distorted(int side, int I, int J) {
    const float u = float(I) / float(2 * side), v = float(J) / float(2 * side);
    const float pi = 3.1415927f;
    const float x = u + 0.08f * std::sin(pi * v) + 0.05f * v;
    const float y = v + 0.06f * std::sin(2.0f * pi * u);
    return {float(side) * x, float(side) * y, 0.0f};
}

void BM_MeshEquations(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_mesh_equations_bench";
    std::filesystem::create_directories(dir);
    double solve_seconds = 0.0;
    double wall_seconds = 0.0;
    int iterations = 0;
    int slots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::new_model(dir, "EQUATIONS" + std::to_string(side), 2000, reset_state);
        SETDEF();
        const testing_support::Grid grid{side, side, 1};
        int buffer = 0, status = 0;
        const int object = testing_support::make_grid_box(
            grid, [side](int I, int J) { return distorted(side, I, J); }, buffer, status);
        if (status != 0) std::abort();
        EQUGEN(buffer, 2, 1, GETR(236), 0.0f);
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        const std::clock_t cpu_start = std::clock();
        EQUSOL(1, 0.001f);
        solve_seconds = double(std::clock() - cpu_start) / double(CLOCKS_PER_SEC);
        wall_seconds = seconds_since(start);

        state.PauseTiming();
        iterations = equation_iterations();
        slots = equation_entries();
        DELEQU(status);
        delete_equation_positions(status);
        CLSTPO(object, buffer, status);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.counters["unknowns"] = double(side - 1) * double(side - 1);
    state.counters["slots"] = slots;
    state.counters["cg_iterations"] = iterations;
    state.counters["solve_wall_ms"] = wall_seconds * 1.0e3;
    state.counters["ns_per_slot_iter"] =
        iterations > 0 && slots > 0 ? solve_seconds * 1.0e9 / (double(iterations) * double(slots)) : 0.0;
}

BENCHMARK(BM_MeshEquations)->Arg(80)->Arg(400)->ArgNames({"side"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
