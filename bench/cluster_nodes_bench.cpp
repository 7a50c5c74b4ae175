// CHECK CLUSTERED-NODES on large meshes: the work of the check after its
// dialogue, timed at two sizes in one run.
//
// A model holds a line whose node array lists N nodes of a square grid of
// spacing 1 in the mesh selection (made through the record layer, no
// elements). The timed work is what CHECK CLUSTERED-NODES does with that
// line chosen: the distinct nodes gathered in key order (CNDNOD), their
// coordinates and external numbers read once (tree_nodes) and the pairs
// within the tolerance 0.001 found (close_pairs): none. N is 250,000 and
// 1,000,000; the goal is the larger at most 5 times the smaller (a check of
// every pair would take 16 times). The program prints both times and ends
// with status 1 when the goal is missed or a pair is found.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run
// cluster_nodes_bench.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "frame/name_counters.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "mesh/commands/check_nodes.h"
#include "modeldb/sets.h"

namespace {

using namespace vantel;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "cluster_nodes_bench: %s failed\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

int point(float x, float y) {
    std::string name(8, ' ');
    int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
    const std::array<float, 3> xyz{x, y, 0.0f};
    CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
    return ipnt;
}

// A model with a line carrying N grid nodes; SET the selection of the line.
void model_of_nodes(const std::filesystem::path& dir, int n, int& set) {
    std::filesystem::remove(dir / "CLUSTER.MOD");
    bench::new_mesh_model(dir, "CLUSTER", reset_naming);
    BSPTOL(0.1f);
    for (int kind = 1; kind <= 4; ++kind) CNMPUT(kind, "A", 1, 0);
    int status = 0;
    CURAUX(1, status);
    std::string text(8, ' ');
    int nchar = 0, line = NONE(), f1 = 0, f2 = 0;
    CRESTL(text, 8, nchar, point(0, -10), point(10, -10), 0, 1, line, f1, f2);
    require(line != NONE(), "line");

    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
    std::vector<int> nodes;
    nodes.reserve(static_cast<std::size_t>(n));
    CURSEL(1, 0, status);
    for (int k = 0; k < n; ++k) {
        const std::array<int, 3> ident{0, 0, k + 1};
        const std::array<float, 3> xyz{static_cast<float>(k % side), static_cast<float>(k / side), 0.0f};
        int node = NONE();
        NEWNOD(ident, xyz, node, status);
        require(status == 0, "node");
        nodes.push_back(node);
    }
    CURAUX(1, status);
    int array = NONE(), slot = 0, released = 0;
    NWIARR(230, array, n, NONE(), status);
    if (status == 0) FIXARR(230, array, slot, status);
    if (status == 0) PARARR(slot, 1, nodes, n, status);
    RELARR(array, slot, released);
    require(status == 0 && released == 0, "node array");
    PNPLIN(line, 1, array, n, status);
    require(status == 0, "node pointer");
    NEWSET(set);
    ADTSET(set, 0, 0, 130, status);
    ADMSET(set, 0, 0, 130, line, status);
    require(status == 0, "selection");
}

// Seconds of the check's work on N nodes.
double check(const std::filesystem::path& dir, int n) {
    int set = NONE();
    model_of_nodes(dir, n, set);
    const auto start = bench::Clock::now();
    int tree = 0, count = 0;
    CNDNOD(tree, set, count);
    std::vector<std::array<float, 3>> xyz;
    std::vector<int> numbers;
    require(tree_nodes(tree, count, xyz, numbers), "node reads");
    const std::size_t pairs = close_pairs(xyz, 0.001f).size();
    BTMFRE(tree);
    const double seconds = bench::seconds_since(start);
    require(count == n && static_cast<int>(xyz.size()) == n, "every node gathered");
    require(pairs == 0, "no pair");
    DMDEL(set);
    int status = 0;
    SAVFIL();
    CLSUNT(bench::kModelUnit, status);
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_cluster_nodes_bench";
    std::filesystem::create_directories(dir);
    const double small = check(dir, 250000);
    const double large = check(dir, 1000000);
    std::filesystem::remove_all(dir);
    const double ratio = large / small;
    std::printf("CHECK CLUSTERED-NODES   250,000 nodes %8.3f s\n", small);
    std::printf("CHECK CLUSTERED-NODES 1,000,000 nodes %8.3f s   ratio %.2f (goal at most 5)\n", large, ratio);
    return ratio <= 5.0 ? 0 : 1;
}
