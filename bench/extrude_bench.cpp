// EXTRUDE SURFACE-TO-BODY against GENERATE BODY over the same cells, both
// driven through their commands' dialogues.
//
// The work: a grid of 10 x 10 surfaces (GENERATE SURFACE, not timed) swept
// by EXTRUDE SURFACE-TO-BODY in 40 GLOBAL steps of 1 along z, with a name
// prefix: 4,000 bodies, each step copying 100 surfaces with their lines and
// points and joining them by lines, side surfaces and bodies. Against it
// GENERATE BODY over 10 x 10 x 40 cells, which makes the same 4,961 points,
// 13,860 lines, 12,900 surfaces and 4,000 bodies, each in a model file of its
// own. The sweep must take at most 3 times as long as the generation. The
// program prints the figures and ends with status 1 when it does not (or
// when either command makes another number of items).
//
// Run: extrude_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_model.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "cmdinput/command_readers.h"
#include "frame/main_loop.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/extrude.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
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
constexpr int kCells = 10;
constexpr int kSteps = 40;

void reset_state() {
    reset_generation_grid();
    reset_name_counters();
    reset_sets();
    reset_item_stacks();
    WRKINI();
}

void new_model(const std::filesystem::path& dir, const std::string& name) {
    bench::new_model(dir, name, 4000, reset_state);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    static constexpr const char* kPrefixes[] = {"PO", "LI", "SU", "BO", "SH", "TR"};
    for (int kind = 1; kind <= 6; ++kind) CNMPUT(kind, kPrefixes[kind - 1], 2, 0);
    CMDINI(3, 2147483647, kInput, kTerminal);
    open_text(kTerminal, dir / "terminal.txt", UnitStatus::Replace);
    regreset();
    start_readers();
    reset_menu_state();
}

// The next command reads LINE.
void input(const std::filesystem::path& dir, const std::string& line) {
    {
        std::ofstream in(dir / "input.txt", std::ios::trunc);
        in << line << "\n";
    }
    open_text(kInput, dir / "input.txt", UnitStatus::Old);
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;
}

void close_model() {
    WRKFRE();
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
}

// Ends the run when the model does not hold COUNT records of TYPE.
void expect(int type, int count, const char* what) {
    int n = 0;
    ANTDAT(type, n);
    if (n == count) return;
    std::printf("%s made %d records of type %d, not %d\n", what, n, type, count);
    std::exit(1);
}

void expect_cells(const char* what) {
    const int n = kCells + 1, m = kSteps + 1;
    expect(120, n * n * m, what);
    expect(130, 2 * kCells * n * m + n * n * kSteps, what);
    expect(140, kCells * kCells * m + 2 * kCells * n * kSteps, what);
    expect(150, kCells * kCells * kSteps, what);
}

std::string range(int high) { return "1 " + std::to_string(high) + " 1 1 "; }

// Seconds that GENERATE BODY over the cells takes in a new model.
double generate(const std::filesystem::path& dir) {
    new_model(dir, "GENBODY");
    input(dir, "BODY G&IJK " + range(kCells + 1) + range(kCells + 1) + range(kSteps + 1) +
                   "CARTESIAN 0 0 0 1 0 0 END 0 1 0 END 0 0 1 END");
    const Clock::time_point start = Clock::now();
    COMGEN();
    const double seconds = seconds_since(start);
    expect_cells("GENERATE BODY");
    close_model();
    return seconds;
}

// Seconds that EXTRUDE SURFACE-TO-BODY of the surface grid takes in a new model.
double extrude(const std::filesystem::path& dir) {
    new_model(dir, "EXTBODY");
    input(dir, "SURFACE G&IJ " + range(kCells + 1) + range(kCells + 1) + "END CARTESIAN 0 0 0 1 0 0 END 0 1 0 END");
    COMGEN();
    expect(140, kCells * kCells, "GENERATE SURFACE");
    input(dir, "END GU* X GLOBAL " + std::to_string(kSteps) + " REPEAT " + std::to_string(kSteps) +
                   " 0 0 1 SURFACE-TO-BODY");
    const Clock::time_point start = Clock::now();
    COMEXT();
    const double seconds = seconds_since(start);
    expect_cells("EXTRUDE SURFACE-TO-BODY");
    close_model();
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_extrude_bench";
    std::filesystem::create_directories(dir);
    const double generated = generate(dir);
    const double extruded = extrude(dir);
    const double ratio = extruded / generated;
    std::printf("GENERATE BODY, %d cells:                      %.3f s\n", kCells * kCells * kSteps, generated);
    std::printf("EXTRUDE SURFACE-TO-BODY, %d x %d by %d steps: %.3f s\n", kCells, kCells, kSteps, extruded);
    std::printf("EXTRUDE against GENERATE: %.2f (limit 3)\n", ratio);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ratio <= 3.0 ? 0 : 1;
}
