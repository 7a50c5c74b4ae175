// Moving elements between superelements at scale: a plate of N x N type-24
// shells with 20 thicknesses in stripes of element columns is made through
// the model database, then its left half (or left quarter) is moved into a
// new superelement 2 as CHANGE SUPERELEMENT moves it: the tags cleared and set
// through a set of the chosen elements, then SELEDT. Each move runs on a
// fresh plate in the same run.
//
// Two checks, exit status 1 when one fails: moving the half takes at most 2
// times making the whole plate; and the time per moved element of the half
// and of the quarter are within a factor 1.5 of each other (no work that grows
// faster than the elements moved).
//
// Run: superelement_move_bench [N] (default 500: 250,000 elements, the half
// 125,000), from a Release configuration with -DVANTEL_BENCH=ON. The model
// files go to $TMPDIR (or /tmp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "bench/plate_model.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/settings.h"
#include "interface/superelements/superelement_move.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "properties/element_tags_loads.h"
#include "support/messages.h"

namespace {

namespace fs = std::filesystem;
using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kStripes = 20;

void require(bool ok, const char* what) { bench::require(ok, "superelement_move_bench", what); }

void no_reset() {}

struct Run {
    double make_seconds = 0.0;
    double move_seconds = 0.0;
    int moved = 0;
};

// A fresh plate in DIR; the elements of its first COLUMNS element columns
// moved into a new superelement 2.
Run plate_and_move(const fs::path& dir, const char* name, int side, int columns) {
    Run run;
    SETDEF();
    bench::new_model(dir, name, 0, no_reset);
    MSGLVL("OFF", 0);
    auto start = Clock::now();
    bench::make_plate(side, require, kStripes);
    run.make_seconds = seconds_since(start);

    // The chosen elements, in a set as the selection input hands them over.
    std::vector<int> chosen;
    int element = NONE(), number = 0;
    for (GFSELM(element); element != NONE(); GNXELM(element, element), ++number) {
        if (number % side < columns) chosen.push_back(element);
    }
    run.moved = static_cast<int>(chosen.size());
    int status = 0, instance = 0;
    CURAUX(1, status);
    int set = NONE();
    NEWSET(set);
    PSETW3(set, 0);
    ADTSET(set, 1, 0, 20, status);
    add_members(set, 1, 0, 20, chosen, status);
    require(status == 0, "set");
    NEWSEL(2, 0, status);
    NEWASU(0, 2, instance, status);
    require(status == 0, "superelement 2");
    CURAUX(1, status);

    start = Clock::now();
    // What the command does before the move: the move's tags cleared everywhere.
    for (const int sel : {1, 2}) {
        CURSEL(sel, 0, status);
        for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
            int tag = 0;
            GELTG(element, 2, tag);
            if (tag != 0) PELTG(element, 2, 0);
        }
    }
    CURAUX(1, status);
    TAGSET(set, 1, 1, 2, 1);
    int error = 0;
    SELEDT(2, 2, 2, 4, GCOTOL(), 123, 6, 0, 1, error, status);
    run.move_seconds = seconds_since(start);
    require(error == 0 && status == 0, "move");

    int moved = 0, left = 0, nodes = 0, idents = 0;
    CURSEL(2, 0, status);
    NUMELM(moved);
    CURSEL(1, 0, status);
    NUMELM(left);
    NUMNOD(nodes, idents);
    require(moved == run.moved && left == side * side - run.moved, "element counts after the move");
    require(nodes == (side + 1) * (side + 1 - columns), "node count of the source after the move");
    CURAUX(1, status);
    DMDEL(set);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 500;
    if (side < 4) return 2;
    const fs::path dir = fs::temp_directory_path() / "vantel_superelement_move_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);

    const Run half = plate_and_move(dir, "HALF", side, side / 2);
    const Run quarter = plate_and_move(dir, "QUARTER", side, side / 4);
    fs::remove_all(dir);

    std::printf("plate %d x %d (%d thicknesses): made in %.2f s\n", side, side, kStripes, half.make_seconds);
    const double ratio = half.move_seconds / half.make_seconds;
    std::printf("moving the left half (%d elements): %.2f s, %.2f times making the plate (at most 2)\n", half.moved,
                half.move_seconds, ratio);
    const double per_half = half.move_seconds / half.moved;
    const double per_quarter = quarter.move_seconds / quarter.moved;
    const double growth = std::max(per_half, per_quarter) / std::min(per_half, per_quarter);
    std::printf("moving the left quarter (%d elements): %.2f s; per element %.2f us (half) and %.2f us (quarter), "
                "ratio %.2f (at most 1.5)\n",
                quarter.moved, quarter.move_seconds, 1e6 * per_half, 1e6 * per_quarter, growth);
    return ratio <= 2.0 && growth <= 1.5 ? 0 : 1;
}
