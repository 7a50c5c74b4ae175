// The uncracked block of MESH CRACK: the block check (CHKCSE), the node index
// of the block with the bricks and inner nodes taken away (CAVLCR) and the
// removal of the index (DAVLCR).
//
// At size n the block is 2 x n x n / 4 twenty-node bricks of 10 x 10 x 10,
// made through the record layer in the mesh selection of a new model file,
// across the crack plane x = 0 between the plate planes BOT (z = 0) and TOP
// (z = 10 n / 4) with their crack surface records. The three steps run on a
// fresh block three times for n = 40 and n = 160 (800 and 12,800 bricks);
// the best run counts. Figure: the seconds per brick. Goal: at n = 160 at
// most 1.5 times that at n = 40 (the work per brick does not grow with the
// block).
//
// The regions of the cracked mesh: on a block of 2 x N2 x 1 bricks made the
// same way, with the plate crack scaled to it (a front of N2 elements, no
// extra layers, 6 crack-tip elements), the box layout and meshing of the
// refinement ring, the crack region and the crack-tip region (CTOPRF to
// CMSHCT, called as the driver calls them after CAVLCR) for N2 = 24 and 96,
// best of three runs each. Figure: the seconds per element made. Goal: at 96
// at most 1.5 times that at 24.
//
// The program prints the figures and ends with status 1 when a goal is missed.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run crack_mesh_bench.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "crack/mesher/block_check.h"
#include "crack/mesher/crack_region.h"
#include "crack/mesher/crack_tip_region.h"
#include "crack/mesher/refinement_region.h"
#include "frame/name_counters.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "support/text.h"
#include "tests/crack/mesher/brick_block.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "crack_mesh_bench: failed: %s\n", what);
    std::exit(1);
}

void reset_naming() { reset_name_counters(); }

int point(const std::string& name, float x, float y, float z) {
    std::string text = padded(name, 8);
    int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = 0;
    const std::array<float, 3> xyz{x, y, z};
    CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
    require(status == 0 && ipnt != NONE(), "a point of the plate");
    return ipnt;
}

// A crack surface record on the plane through three new points with the
// orientation sign SIGN (BOT -1, TOP 1 here, as the planes' points turn them).
int crack_plane(const std::string& name, float z, int sign) {
    const std::array<int, 3> p{point(name + "1", -5, 0, z), point(name + "2", 5, 0, z), point(name + "3", 5, 60, z)};
    std::string text = padded(name, 8);
    int nchar = static_cast<int>(name.size()), equal = 0, shape = NONE(), status = 0;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<int, 10> items{};
    items.fill(NONE());
    std::copy(p.begin(), p.end(), items.begin());
    std::array<float, 10> pars{};
    CRESHP(text, 8, nchar, 1, iw3, items, pars, equal, shape, status);
    require(status == 0 && shape != NONE(), "a plane of the plate");
    const int record = NEW510(1, shape, NONE(), NONE(), NONE(), sign, status);
    require(status == 0, "a crack surface record");
    return record;
}

// Seconds of CHKCSE, CAVLCR and DAVLCR on a fresh 2 x n x n / 4 block.
double one_run(int n) {
    const fs::path dir = fs::temp_directory_path() / "vantel_crack_mesh_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::new_mesh_model(dir, "BLOCK", reset_naming);
    const int n3 = n / 4;
    const int bot = crack_plane("BOT", 0.0f, -1);
    const int top = crack_plane("TOP", 10.0f * static_cast<float>(n3), 1);
    int status = 0;
    CURSEL(1, 0, status);
    require(status == 0, "the mesh selection");
    testing_support::BrickBlock block;
    require(testing_support::make_brick_block(block, n, n3, {-10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f}),
            "the block of bricks");
    const std::array<float, 12> csys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    const bench::Clock::time_point start = bench::Clock::now();
    std::array<int, 8> corner{};
    int n1 = 0, n2 = 0, m3 = 0, ok = 0;
    CHKCSE(1, corner, n1, n2, m3, ok, status);
    require(status == 0 && ok == 1 && n2 == n && m3 == n3, "the block check");
    CAVLCR(1, bot, top, csys, corner, n1, n2, m3, status);
    require(status == 0, "the node index");
    DAVLCR(1, status);
    require(status == 0, "the removal of the index");
    const double seconds = bench::seconds_since(start);
    CURAUX(1, status);
    return seconds;
}

double per_brick(int n) {
    double best = 1.0e30;
    for (int run = 0; run < 3; ++run) best = std::min(best, one_run(n));
    return best / static_cast<double>(2 * n * (n / 4));
}

// Seconds per element of the three regions on a fresh 2 x N2 x 1 block.
double regions_run(int n2) {
    const fs::path dir = fs::temp_directory_path() / "vantel_crack_mesh_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::new_mesh_model(dir, "BLOCK", reset_naming);
    const int bot = crack_plane("BOT", 0.0f, -1);
    const int top = crack_plane("TOP", 10.0f, 1);
    int status = 0;
    CURSEL(1, 0, status);
    require(status == 0, "the mesh selection");
    testing_support::BrickBlock block;
    require(testing_support::make_brick_block(block, n2, 1, {-10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f}),
            "the block of bricks");
    const std::array<float, 12> csys{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<int, 8> corner{};
    int n1 = 0, m2 = 0, n3 = 0, ok = 0;
    CHKCSE(1, corner, n1, m2, n3, ok, status);
    require(status == 0 && ok == 1 && m2 == n2 && n3 == 1, "the block check");
    CAVLCR(1, bot, top, csys, corner, n1, m2, n3, status);
    require(status == 0, "the node index");
    std::array<int, 4> boxes{}, slots{};
    for (std::size_t k = 0; k < 4; ++k) {
        NWNARR(230, boxes[k], 100, 0, status);
        require(status == 0, "a box-list array");
        FIXARR(230, boxes[k], slots[k], status);
        require(status == 0, "a box-list array fixed");
    }
    int before = 0;
    NUMELM(before);

    // The plate crack's counts: NCR = NFRONT = N2, no extra layers, 6 crack-tip elements.
    const int ncr = n2, ntip = 6, ktip = 2, tiptype = 1, contact = 0;
    int nbox = 0, nover = 0, nunder = 0, nrefl = 0;
    std::vector<int> hcount(100, 0), arr988(988, 0);
    hcount[0] = nover + ncr + 2;
    std::array<int, kPatternLength> pattern{};
    const bench::Clock::time_point start = bench::Clock::now();
    CTOPRF(boxes, slots, nbox, n2, ncr, 0, 1, hcount, nover, nunder, pattern, arr988, nrefl, bot, bot, top, top,
           status);
    if (status == 0) RFBNOD(n2, 1, 1, status);
    if (status == 0) CMSHRF(n2, nrefl, hcount, 1, NONE(), NONE(), status);
    require(status == 0, "the refinement region");
    CRGBOX(boxes, slots, nbox, ncr, ntip, nunder, nover, bot, bot, top, top, status);
    require(status == 0, "the crack region's boxes");
    CNRFCR(n2, nrefl, pattern, ncr, nunder, nover, ntip);
    CMSHCR(ncr, nover + nunder + 2, nover, ktip, 1, NONE(), NONE(), status);
    require(status == 0, "the crack region");
    CTPBOX(boxes, slots, nbox, ncr, nover, nunder, ntip, 1, bot, bot, top, top, status);
    if (status == 0) CMSHCT(ncr, nover, ntip, tiptype, contact, 1, NONE(), NONE(), NONE(), status);
    require(status == 0, "the crack-tip region");
    const double seconds = bench::seconds_since(start);
    int after = 0;
    NUMELM(after);
    require(after > before, "elements made");
    for (std::size_t k = 0; k < 4; ++k) RELARR(boxes[k], slots[k], status);
    DAVLCR(1, status);
    CURAUX(1, status);
    return seconds / static_cast<double>(after - before);
}

double per_element(int n2) {
    double best = 1.0e30;
    for (int run = 0; run < 3; ++run) best = std::min(best, regions_run(n2));
    return best;
}

}  // namespace

int main() {
    const double small = per_brick(40);
    const double large = per_brick(160);
    std::printf("crack_mesh_bench: block check and node index, seconds per brick (best of 3)\n");
    std::printf("  2 x  40 x 10 bricks: %.3e\n", small);
    std::printf("  2 x 160 x 40 bricks: %.3e  (%.2f times, goal at most 1.50)\n", large, large / small);
    const double few = per_element(24);
    const double many = per_element(96);
    std::printf("crack_mesh_bench: refinement, crack and crack-tip regions, seconds per element made (best of 3)\n");
    std::printf("  2 x 24 x 1 bricks: %.3e\n", few);
    std::printf("  2 x 96 x 1 bricks: %.3e  (%.2f times, goal at most 1.50)\n", many, many / few);
    return large > 1.5 * small || many > 1.5 * few ? 1 : 0;
}
