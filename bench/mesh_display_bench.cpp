// DISPLAY MESH of a plate of N x N four-node shells (default 500 x 500): the
// element drawing of the display selection against drawing the same N x N
// outlines (already transformed, a move and four draws each) with LINE3, both
// on the dummy device in the same run; and the depth-sorted drawing of the
// shaded mode (faces filled) against the wire drawing. The element drawing
// must take at most 3 times the plain outlines, the sorted drawing at most 3
// times the wire drawing; the program prints the figures and ends with
// status 1 when either takes more.
//
// Run: mesh_display_bench [n] (default 500), from a Release configuration
// with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/bench_model.h"
#include "bench/plate_view.h"
#include "display/drawing/display_state.h"
#include "display/drawing/mesh_drawing.h"
#include "graphics/kernel/graphics_library.h"
#include "modeldb/elements.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "picture/core/draw3d.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kShell = 24;  // four-node shell

// The plate's nodes and shells in superelement 1; SET a whole-type group of its elements.
void make_plate(int n, int& set, std::vector<std::array<float, 3>>& corners) {
    int status = 0, instance = 0;
    NEWASU(0, 1, instance, status);
    CURSEL(1, 0, status);
    if (status != 0) std::abort();
    std::vector<int> nodes(static_cast<std::size_t>((n + 1) * (n + 1)));
    const float h = 1.0f / static_cast<float>(n);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const int number = j * (n + 1) + i + 1;
            const std::array<int, 3> ident{0, 0, number};
            const std::array<float, 3> xyz{h * static_cast<float>(i), h * static_cast<float>(j), 0.0f};
            NEWNOD(ident, xyz, nodes[static_cast<std::size_t>(number - 1)], status);
            if (status != 0) std::abort();
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [&](int a, int b) { return nodes[static_cast<std::size_t>(b * (n + 1) + a)]; };
            const std::array<int, 4> four{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            int element = NONE();
            NEWELB(kShell, j * n + i + 1, 1, four, 4, element, status);
            if (status != 0) std::abort();
            for (const auto& [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}})
                corners.push_back({h * static_cast<float>(a), h * static_cast<float>(b), 0.0f});
        }
    }
    CURAUX(1, status);
    NEWSET(set);
    ADTSET(set, 1, 0, 20, status);
    ADWSET(set, 1, 0, 20, status);
}

// The unit plate scaled into the unit square of viewport 1.
void set_up_picture() { bench::set_up_plate_view(0.5f); }

double with_line3(const std::vector<std::array<float, 3>>& screen) {
    const Clock::time_point start = Clock::now();
    BGNPIC(1);
    for (std::size_t e = 0; e < screen.size(); e += 4) {
        for (std::size_t k = 0; k <= 4; ++k) {
            const std::array<float, 3>& p = screen[e + k % 4];
            LINE3(p[0], p[1], p[2], k == 0 ? 0 : 1);
        }
    }
    ENDPIC();
    return seconds_since(start);
}

// Every element is a model picture of its own, as the model drawing makes it.
double with_drwels(int mode, int fill) {
    const Clock::time_point start = Clock::now();
    DRWELS(mode, fill);
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 500;
    if (n < 10) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_mesh_display_bench";
    std::filesystem::create_directories(dir);
    bench::new_mesh_model(dir, "PLATE", reset_sets);
    int set = NONE();
    std::vector<std::array<float, 3>> corners;
    corners.reserve(static_cast<std::size_t>(4 * n * n));
    make_plate(n, set, corners);
    set_up_picture();
    DisplayState state = get_display_state();
    state.display_set = set;
    put_display_state(state);

    std::array<float, 16> m{};
    viewport_transformation(1, m);
    std::vector<std::array<float, 3>> screen(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) TRNPNT(m, corners[i], screen[i]);

    // Each measured three times, the best time kept, in turn.
    double lines = 1e30, wire = 1e30, sorted = 1e30;
    for (int round = 0; round < 3; ++round) {
        lines = std::min(lines, with_line3(screen));
        wire = std::min(wire, with_drwels(0, 1));
        sorted = std::min(sorted, with_drwels(2, 1));
    }
    CLSALL();
    std::filesystem::remove_all(dir);
    const double element_ratio = wire / lines, sorted_ratio = sorted / wire;
    std::printf("plate %d x %d: %d outlines with LINE3 %.1f ms; element drawing (wire) %.1f ms, ratio %.2f (at most 3)\n",
                n, n, n * n, lines * 1e3, wire * 1e3, element_ratio);
    std::printf("depth-sorted drawing (shaded, faces filled) %.1f ms, against the wire drawing %.2f (at most 3)\n",
                sorted * 1e3, sorted_ratio);
    return element_ratio <= 3.0 && sorted_ratio <= 3.0 ? 0 : 1;
}
