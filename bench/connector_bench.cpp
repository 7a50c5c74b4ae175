// CREATE CONNECTOR and DELETE CONNECTOR of a pin, driven through the
// commands' dialogues.
//
// The work: the thread profile of five marked points, then a pin of radii
// 50 and 60 and profile length 10 from z 0 to z 100 (10 turns) and to z 400
// (40 turns), each in a model file of its own:
// - a 3D pin of two threads and eight elements round: the points, lines,
//   surfaces and bodies of the central part, the thread start and the
//   thread end;
// - DELETE CONNECTOR of that 3D pin: its records and every item made;
// - an axisymmetric pin: the points, lines and surfaces of every turn.
// Best of three runs each; for each the time per item (made or deleted) at
// 40 turns must stay within 1.5 times that at 10 turns, so the cost of a
// turn does not grow with the turns before it. The program prints the
// figures and ends with status 1 when one does not.
//
// Run: connector_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "bench/bench_model.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_deletion.h"
#include "crack/definitions/connector_generation.h"
#include "frame/main_loop.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/generate.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/file_units.h"
#include "support/registry.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::open_text;
using bench::seconds_since;

constexpr int kInput = 15;
constexpr int kTerminal = 16;

void reset_generation() {
    reset_generation_grid();
    reset_connector_generation();
    reset_name_counters();
    WRKINI();
}

struct Result {
    double seconds = 0.0;
    int items = 0;
};

enum class Work { kPin3D, kDelete3D, kPinPlane };

int geometry_items() {
    int items = 0;
    for (const int type : {120, 130, 140, 150}) {
        int n = 0;
        ANTDAT(type, n);
        items += n;
    }
    return items;
}

// The command input from the text TEXT.
void give(const std::filesystem::path& dir, const std::string& text) {
    close_unit(kInput);
    {
        std::ofstream in(dir / "input.txt", std::ios::trunc);
        in << text << "\n";
    }
    open_text(kInput, dir / "input.txt", UnitStatus::Old);
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;
}

// The seconds WORK takes for the pin up to ZEND in a new model, and the
// number of items it made or deleted.
Result run(const std::filesystem::path& dir, int zend, Work work) {
    bench::new_model(dir, "CNC" + std::to_string(zend), 4000, reset_generation);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    CMDINI(3, 2147483647, kInput, kTerminal);
    open_text(kTerminal, dir / "terminal.txt", UnitStatus::Replace);
    regreset();
    start_readers();
    reset_menu_state();
    const std::string mark = "SPLITPOINT BREAKPOINT ";
    const std::string thread = "THREAD 1 0 " + mark + "2 1 " + mark + "2.5 1.5 TOPPOINT BREAKPOINT 3 1 " + mark +
                               "4 0 " + mark + "5 0 ENDPOINT ";
    const std::string z = std::to_string(zend);
    const bool plane = work == Work::kPinPlane;
    give(dir, plane ? "AXISYMMETRIC-MODEL " + thread + "PIN 50 50 60 60 0 " + z + " 10 PIN NO-CUT 2 1 1 1 1 1 2 2 END"
                    : "3D-MODEL " + thread + "PIN 50 50 60 60 0 " + z + " 2 10 PIN ABRUPT NO-CUT 2 8 1 1 1 1 1 2 2 END");
    Clock::time_point start = Clock::now();
    COMCNC();
    Result r;
    r.seconds = seconds_since(start);
    r.items = geometry_items();
    const int turns = zend / 10;
    if (!plane) {
        int bodies = 0;
        ANTDAT(150, bodies);
        if (bodies != 2 * 2 * turns) {
            std::printf("CREATE CONNECTOR of %d turns made %d bodies\n", turns, bodies);
            std::exit(1);
        }
    } else {
        int surfaces = 0;
        ANTDAT(140, surfaces);
        if (surfaces != 2 * turns) {
            std::printf("CREATE CONNECTOR of an axisymmetric pin of %d turns made %d surfaces\n", turns, surfaces);
            std::exit(1);
        }
    }
    if (work == Work::kDelete3D) {
        give(dir, "3D-MODEL PIN END");
        start = Clock::now();
        DLMGEO();
        r.seconds = seconds_since(start);
        const int left = geometry_items();
        r.items -= left;
        // The axis points of the cones stay.
        if (left > 8) {
            std::printf("DELETE CONNECTOR of %d turns left %d items\n", turns, left);
            std::exit(1);
        }
    }
    WRKFRE();
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
    return r;
}

// The best of three runs.
Result best_of_three(const std::filesystem::path& dir, int zend, Work work) {
    Result best = run(dir, zend, work);
    for (int k = 0; k < 2; ++k) {
        const Result r = run(dir, zend, work);
        if (r.seconds < best.seconds) best = r;
    }
    return best;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_connector_bench";
    std::filesystem::create_directories(dir);
    bool within = true;
    for (const auto& [work, what] : {std::pair{Work::kPin3D, "3D pin"}, std::pair{Work::kDelete3D, "deleted 3D pin"},
                                     std::pair{Work::kPinPlane, "axisymmetric pin"}}) {
        const Result small = best_of_three(dir, 100, work);
        const Result large = best_of_three(dir, 400, work);
        const double per_small = small.seconds / small.items;
        const double per_large = large.seconds / large.items;
        const double ratio = per_large / per_small;
        std::printf("%s of 10 turns: %.3f s, %d items, %.1f us per item\n", what, small.seconds, small.items,
                    1e6 * per_small);
        std::printf("%s of 40 turns: %.3f s, %d items, %.1f us per item\n", what, large.seconds, large.items,
                    1e6 * per_large);
        std::printf("%s: time per item, 40 turns against 10: %.2f (limit 1.5)\n", what, ratio);
        within = within && ratio <= 1.5;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return within ? 0 : 1;
}
