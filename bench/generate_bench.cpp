// GENERATE BODY over a cube of cells, driven through the command's dialogue.
//
// The work: GENERATE BODY with three index ranges of N + 1 positions each and
// unit steps makes (N + 1)^3 points, 3 N (N + 1)^2 lines, 3 N^2 (N + 1)
// surfaces and N^3 bodies, each named from the pattern, in a model file of
// its own. Timed for N = 10 and N = 20: the time per body of the larger grid
// must stay within 1.5 times that of the smaller. The program prints the
// figures and ends with status 1 when it does not.
//
// Run: generate_bench, from a Release configuration with -DVANTEL_BENCH=ON.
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
#include "geometry/commands/generate.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/file_units.h"
#include "platform/units.h"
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
    reset_name_counters();
    WRKINI();
}

// Seconds that GENERATE BODY over N x N x N cells takes in a new model.
double generate_cells(const std::filesystem::path& dir, int n) {
    bench::new_model(dir, "GEN" + std::to_string(n), 4000, reset_generation);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    for (int kind = 1; kind <= 4; ++kind) CNMPUT(kind, "A", 1, 0);
    CMDINI(3, 2147483647, kInput, kTerminal);
    open_text(kTerminal, dir / "terminal.txt", UnitStatus::Replace);
    regreset();
    start_readers();
    reset_menu_state();
    const std::string range = "1 " + std::to_string(n + 1) + " 1 1 ";
    {
        std::ofstream in(dir / "input.txt", std::ios::trunc);
        in << "BODY G&IJK " << range << range << range << "CARTESIAN 0 0 0 1 0 0 END 0 1 0 END 0 0 1 END\n";
    }
    open_text(kInput, dir / "input.txt", UnitStatus::Old);
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;
    const Clock::time_point start = Clock::now();
    COMGEN();
    const double seconds = seconds_since(start);
    int bodies = 0;
    ANTDAT(150, bodies);
    if (bodies != n * n * n) {
        std::printf("GENERATE BODY over %d cells made %d bodies\n", n * n * n, bodies);
        std::exit(1);
    }
    WRKFRE();
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
    return seconds;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_generate_bench";
    std::filesystem::create_directories(dir);
    const double small = generate_cells(dir, 10);
    const double large = generate_cells(dir, 20);
    const double per_small = small / 1000.0;
    const double per_large = large / 8000.0;
    const double ratio = per_large / per_small;
    std::printf("GENERATE BODY 10 x 10 x 10: %.3f s, %.1f us per body\n", small, 1e6 * per_small);
    std::printf("GENERATE BODY 20 x 20 x 20: %.3f s, %.1f us per body\n", large, 1e6 * per_large);
    std::printf("time per body, 20^3 against 10^3: %.2f (limit 1.5)\n", ratio);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ratio <= 1.5 ? 0 : 1;
}
