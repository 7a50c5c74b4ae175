// Points made through CREPNT against nodes made by a mesher, in the same run.
//
// The work: N points (100,000 by default) on a jittered grid, each made by
// CREPNT with its own name (the coincidence search over the point shells, the
// name record, the point record with its search key and the model extents),
// against as many nodes at the same positions, each looked for with FNDNOD
// before NEWNOD, in a model file of its own. CREPNT must stay within 3 times
// the nodes' time; the program prints the figures and ends with status 1 when
// it does not. Points with automatic names (a second name, the automatic
// external name, for each) are timed as well, for information.
//
// Run: points_bench [points], from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/file_units.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;
using Position = std::array<float, 3>;

// Positions 1 apart, jittered by up to 0.3: no two within the tolerance 0.1.
std::vector<Position> jittered_grid(int n) {
    int side = 1;
    while (side * side * side < n) ++side;
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<Position> positions;
    positions.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int i = k % side, j = (k / side) % side, l = k / (side * side);
        positions.push_back({static_cast<float>(i) + jitter(random), static_cast<float>(j) + jitter(random),
                             static_cast<float>(l) + jitter(random)});
    }
    return positions;
}

void reset_points() {
    reset_sets();
    reset_name_counters();
    CNMPUT(1, "PO", 2, 0);
}

void new_model(const std::filesystem::path& dir, const char* name) {
    std::filesystem::remove(dir / (std::string(name) + ".MOD"));
    bench::new_model(dir, name, 2000, reset_points);
    int status = 0;
    PDBVDT(0, 6, 0.0f, 0, status);
    SETDEF();
    CNMPUT(1, "PO", 2, 0);
}

void close_model() {
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
}

double make_points(const std::vector<Position>& positions, bool automatic) {
    const auto start = Clock::now();
    std::string name(8, ' ');
    for (std::size_t k = 0; k < positions.size(); ++k) {
        int nchar = 0;
        if (!automatic) {
            char text[16];
            nchar = std::snprintf(text, sizeof text, "P%zu", k + 1);
            name.assign(8, ' ');
            name.replace(0, static_cast<std::size_t>(nchar), text);
        }
        int point = NONE(), aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, positions[k], 0, point, aux, existed, status);
        if (status != 0 || existed != 0) std::abort();
    }
    return seconds_since(start);
}

double make_nodes(const std::vector<Position>& positions) {
    int status = 0;
    NTRBLD(status);
    if (status != 0) std::abort();
    const auto start = Clock::now();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        int node = NONE(), key = 0, lower = 0, upper = 0, tie = 0;
        float dist = 0.0f;
        FNDNOD(positions[k], node, dist, key, lower, upper, tie);
        if (node != NONE()) std::abort();
        const std::array<int, 3> ident{0, 0, static_cast<int>(k) + 1};
        NEWNOD(ident, positions[k], node, status);
        if (status != 0) std::abort();
    }
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n < 100) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_points_bench";
    std::filesystem::create_directories(dir);
    const std::vector<Position> positions = jittered_grid(n);

    // Each measured twice, the better time kept, alternating.
    double nodes = 1e30, named = 1e30, automatic = 1e30;
    for (int round = 0; round < 2; ++round) {
        new_model(dir, "NODES");
        nodes = std::min(nodes, make_nodes(positions));
        close_model();
        new_model(dir, "POINTS");
        named = std::min(named, make_points(positions, false));
        close_model();
        new_model(dir, "AUTO");
        automatic = std::min(automatic, make_points(positions, true));
        close_model();
    }
    std::filesystem::remove_all(dir);
    const double ratio = named / nodes;
    std::printf("%d nodes (FNDNOD + NEWNOD): %.3f s\n", n, nodes);
    std::printf("%d named points (CREPNT): %.3f s, ratio %.2f (at most 3)\n", n, named, ratio);
    std::printf("%d automatically named points (CREPNT): %.3f s, ratio %.2f\n", n, automatic, automatic / nodes);
    return ratio <= 3.0 ? 0 : 1;
}
