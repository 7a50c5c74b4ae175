// ADD-DISPLAY LOAD of a normal pressure on every element of a plate of N x N
// four-node shells (default 300 x 300): the load drawing of the display set
// (DRWLD1: the largest load found, then each element's row of arrows joined at
// their tips, in its own picture) against DISPLAY MESH of the same plate
// (DRWELS, wire), both on the dummy device in the same run. The load drawing
// must take at most 3 times the mesh drawing; the program prints the figures
// and ends with status 1 when it takes more.
//
// Run: load_display_bench [n] (default 300), from a Release configuration
// with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "bench/bench_model.h"
#include "bench/plate_view.h"
#include "bench/plate_model.h"
#include "display/drawing/display_state.h"
#include "display/drawing/mesh_drawing.h"
#include "frame/settings.h"
#include "frame/load_drawing.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"
#include "support/messages.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

void require(bool ok, const char* what) { bench::require(ok, "load_display_bench", what); }

// A normal pressure on the top face (side 3) of every element in load case 1,
// growing along the plate so that the arrows differ in length and colour.
void load_every_element() {
    constexpr std::array<int, 1> kSideLoads{1};
    constexpr std::array<int, 7> kWords{0, 1, 0, 0, 0, 3, 0};
    int elem = NONE(), k = 0;
    for (GFSELM(elem); elem != NONE(); GNXELM(elem, elem)) {
        const float p = 1.0f + static_cast<float>(++k % 97);
        const std::array<float, 4> values{p, p, p, p};
        int record = NONE(), status = 0;
        NEWLOD(1, 4, elem, 2, kSideLoads, 7, 4, record, status);
        require(status == 0, "load");
        PLODAR(record, 7, kWords, 4, values);
    }
}

// The 10 x 10 plate scaled into the unit square of viewport 1.
void set_up_picture() { bench::set_up_plate_view(0.05f); }

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 300;
    if (n < 10) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_load_display_bench";
    std::filesystem::create_directories(dir);
    SETDEF();
    bench::new_model(dir, "PLATE", 0, reset_sets);
    MSGLVL("OFF", 0);
    bench::make_plate(n, require);
    load_every_element();
    int status = 0, set = NONE();
    CURAUX(1, status);
    NEWSET(set);
    ADTSET(set, 1, 0, 20, status);
    ADWSET(set, 1, 0, 20, status);
    ADTSET(set, 1, 0, 10, status);
    ADWSET(set, 1, 0, 10, status);
    set_up_picture();
    DisplayState state = get_display_state();
    state.display_set = set;
    state.load_options = {1, 1, 1, 1};
    state.load_case_shown = 1;
    put_display_state(state);

    // Each measured five times, the best time kept, in turn: on a busy
    // machine the best of a few is the figure least disturbed by others.
    double mesh = 1e30, loads = 1e30, mesh_cpu = 1e30, loads_cpu = 1e30;
    const auto cpu = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    for (int round = 0; round < 5; ++round) {
        Clock::time_point start = Clock::now();
        double c0 = cpu();
        DRWELS(0, 1);
        mesh = std::min(mesh, seconds_since(start));
        mesh_cpu = std::min(mesh_cpu, cpu() - c0);
        start = Clock::now();
        c0 = cpu();
        DRWLD1();
        loads = std::min(loads, seconds_since(start));
        loads_cpu = std::min(loads_cpu, cpu() - c0);
    }
    CLSALL();
    std::filesystem::remove_all(dir);
    const double ratio = loads / mesh;
    std::printf("plate %d x %d: DISPLAY MESH (element drawing) %.1f ms; ADD-DISPLAY LOAD of the normal pressures "
                "(connected arrows) %.1f ms, ratio %.2f (at most 3)\n",
                n, n, mesh * 1e3, loads * 1e3, ratio);
    // The processor time of each, which a busy machine disturbs less than the wall clock.
    std::printf("processor time: DISPLAY MESH %.1f ms; ADD-DISPLAY LOAD %.1f ms, ratio %.2f\n", mesh_cpu * 1e3,
                loads_cpu * 1e3, loads_cpu / mesh_cpu);
    return ratio <= 3.0 ? 0 : 1;
}
