// CREATE CONNECTOR of a 3D pin, driven through the command's dialogue.
//
// The work: the thread profile of five marked points, then a pin of radii
// 50 and 60 with two threads, eight elements round and profile length 10,
// from z 0 to z 100 (10 turns) and to z 400 (40 turns), each in a model file
// of its own: the points, lines, surfaces and bodies of the central part,
// the thread start and the thread end. Best of three runs each; the time per
// generated item (point, line, surface and body) at 40 turns must stay within
// 1.5 times that at 10 turns, so the cost of a turn does not grow with the
// turns made before it. The program prints the figures and ends with status
// 1 when it does not.
//
// Run: connector_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_model.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_command.h"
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

// The seconds CREATE CONNECTOR takes for the pin up to ZEND in a new model,
// and the number of items it made.
Result make_pin(const std::filesystem::path& dir, int zend) {
    bench::new_model(dir, "CNC" + std::to_string(zend), 4000, reset_generation);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    CMDINI(3, 2147483647, kInput, kTerminal);
    open_text(kTerminal, dir / "terminal.txt", UnitStatus::Replace);
    regreset();
    start_readers();
    reset_menu_state();
    {
        const std::string mark = "SPLITPOINT BREAKPOINT ";
        std::ofstream in(dir / "input.txt", std::ios::trunc);
        in << "3D-MODEL THREAD 1 0 " << mark << "2 1 " << mark << "2.5 1.5 TOPPOINT BREAKPOINT 3 1 " << mark << "4 0 "
           << mark << "5 0 ENDPOINT PIN 50 50 60 60 0 " << zend
           << " 2 10 PIN ABRUPT NO-CUT 2 8 1 1 1 1 1 2 2 END\n";
    }
    open_text(kInput, dir / "input.txt", UnitStatus::Old);
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;
    const Clock::time_point start = Clock::now();
    COMCNC();
    Result r;
    r.seconds = seconds_since(start);
    for (const int type : {120, 130, 140, 150}) {
        int n = 0;
        ANTDAT(type, n);
        r.items += n;
    }
    int bodies = 0;
    ANTDAT(150, bodies);
    const int turns = zend / 10;
    if (bodies != 2 * 2 * turns) {
        std::printf("CREATE CONNECTOR of %d turns made %d bodies\n", turns, bodies);
        std::exit(1);
    }
    WRKFRE();
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
    return r;
}

// The best of three runs.
Result best_of_three(const std::filesystem::path& dir, int zend) {
    Result best = make_pin(dir, zend);
    for (int k = 0; k < 2; ++k) {
        const Result r = make_pin(dir, zend);
        if (r.seconds < best.seconds) best = r;
    }
    return best;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_connector_bench";
    std::filesystem::create_directories(dir);
    const Result small = best_of_three(dir, 100);
    const Result large = best_of_three(dir, 400);
    const double per_small = small.seconds / small.items;
    const double per_large = large.seconds / large.items;
    const double ratio = per_large / per_small;
    std::printf("pin of 10 turns: %.3f s, %d items, %.1f us per item\n", small.seconds, small.items, 1e6 * per_small);
    std::printf("pin of 40 turns: %.3f s, %d items, %.1f us per item\n", large.seconds, large.items, 1e6 * per_large);
    std::printf("time per item, 40 turns against 10: %.2f (limit 1.5)\n", ratio);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ratio <= 1.5 ? 0 : 1;
}
