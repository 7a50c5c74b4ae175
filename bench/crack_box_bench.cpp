// The chinese boxes of the crack mesh: a row of N kind-2 boxes made in a
// superelement (NEWCBX), each joined face 5 to face 3 of the next with code 0
// (TPSCCB) and then meshed one after another (CMSHCB), each box taking over
// the 16 nodes of the face it shares with the box before it.
//
// The row is made and meshed on a fresh model three times for N = 200 and
// N = 3200; the best run counts. Figure: the seconds per box. Goal: at 3200
// at most 1.5 times that at 200 (boxes are found through the block tree and
// a box's work does not grow with the row); the program prints the figures
// and ends with status 1 when the goal is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run crack_box_bench.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/bench_model.h"
#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "frame/name_counters.h"
#include "modeldb/crack_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;

constexpr int kKind = 2;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "crack_box_bench: failed: %s\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

// Seconds to make, join and mesh a row of N boxes on a fresh model.
double one_run(int n) {
    const fs::path dir = fs::temp_directory_path() / "vantel_crack_box_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::new_mesh_model(dir, "BOXES", reset_naming);
    int status = 0;
    CURSEL(1, 0, status);
    require(status == 0, "the mesh selection");

    const bench::Clock::time_point start = bench::Clock::now();
    int before = NONE();
    for (int i = 1; i <= n; ++i) {
        const std::array<int, 4> key{1, 1, i, 1};
        NEWCBX(key, kKind, box_element_faces(kKind), box_nodes(kKind), status);
        require(status == 0, "a box");
        int box = NONE();
        GIPACB(key, box);
        require(box != NONE(), "the box found again");
        if (before != NONE()) TPSCCB(before, kKind, 5, 0, box, kKind, 3);
        before = box;
    }
    for (int i = 1; i <= n; ++i) {
        const std::array<int, 4> key{1, 1, i, 1};
        int box = NONE();
        GIPACB(key, box);
        CMSHCB(box, 1, -1, NONE(), 1, NONE(), status);
        require(status == 0, "a box meshed");
    }
    const double seconds = bench::seconds_since(start);
    int nodes = 0, ids = 0;
    NUMNOD(nodes, ids);
    require(nodes == 39 * n - 16 * (n - 1), "the nodes of the row");
    CURAUX(1, status);
    fs::remove_all(dir);
    return seconds;
}

double per_box(int n) {
    double best = 1.0e30;
    for (int run = 0; run < 3; ++run) best = std::min(best, one_run(n));
    return best / static_cast<double>(n);
}

}  // namespace

int main() {
    const double small = per_box(200);
    const double large = per_box(3200);
    std::printf("crack_box_bench: kind-2 boxes made, joined and meshed, seconds per box (best of 3)\n");
    std::printf("   200 boxes: %.3e\n", small);
    std::printf("  3200 boxes: %.3e  (%.2f times, goal at most 1.50)\n", large, large / small);
    return large > 1.5 * small ? 1 : 0;
}
