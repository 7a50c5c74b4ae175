// The model of the drawing benchmarks: a grid of points joined row by row by
// straight lines of length 1, shown as the display selection and drawn once,
// and the pieces in which the line drawing sends each line to the device.
#pragma once

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "display/drawing/display_state.h"
#include "display/drawing/model_drawing.h"
#include "frame/name_counters.h"
#include "frame/plot_options.h"
#include "frame/settings.h"
#include "geometry/kernel/bspline_types.h"
#include "graphics/kernel/graphics_library.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/extent_cache.h"
#include "picture/core/picture_core.h"

namespace vantel::bench {

// The grid's lines, COLUMNS - 1 in each of ROWS rows, each from (i, j) to (i + 1, j).
inline std::vector<int> make_line_grid(int COLUMNS, int ROWS) {
    std::vector<int> points(static_cast<std::size_t>(COLUMNS * ROWS));
    for (int j = 0; j < ROWS; ++j) {
        for (int i = 0; i < COLUMNS; ++i) {
            std::string name(8, ' ');
            int nchar = 0, point = NONE(), aux = 0, existed = 0, status = 0;
            const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0f};
            CREPNT(name, 8, nchar, xyz, 0, point, aux, existed, status);
            if (status != 0 || point == NONE()) {
                std::puts("a point of the grid could not be made");
                std::exit(1);
            }
            points[static_cast<std::size_t>(j * COLUMNS + i)] = point;
        }
    }
    std::vector<int> lines;
    lines.reserve(static_cast<std::size_t>((COLUMNS - 1) * ROWS));
    for (int j = 0; j < ROWS; ++j) {
        for (int i = 0; i + 1 < COLUMNS; ++i) {
            std::string name(8, ' ');
            int nchar = 0, line = NONE(), flag1 = 0, flag2 = 0;
            CRESTL(name, 8, nchar, points[static_cast<std::size_t>(j * COLUMNS + i)],
                   points[static_cast<std::size_t>(j * COLUMNS + i + 1)], 0, 1, line, flag1, flag2);
            if (line == NONE()) {
                std::puts("a line of the grid could not be made");
                std::exit(1);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// All COUNT lines of the model as the display selection, nothing but their
// curves shown, with a picture on the screen.
inline void display_all_lines(int COUNT) {
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, 130, status);
    ADWSET(set, 0, 0, 130, status);
    if (status != 0 || set_members(set, 130).size() != static_cast<std::size_t>(COUNT)) {
        std::puts("the display selection does not hold the lines");
        std::exit(1);
    }
    DisplayState s = get_display_state();
    s.display_set = set;
    s.display_mode = 2;
    s.point_symbols = 0;
    s.graphics_on = 1;
    put_display_state(s);
}

// A new model NAME in DIR holding the grid of COLUMNS x ROWS points and its
// lines, all of them displayed and drawn once on the screen device (the view
// fitted, the extent cache filled), as DISPLAY leaves them; the command input
// reads its primary input from INPUT_UNIT. The grid's lines are returned.
inline std::vector<int> drawn_line_grid(const std::filesystem::path& DIR, std::string_view NAME, int COLUMNS, int ROWS,
                                        int INPUT_UNIT) {
    new_model(DIR, NAME, 4000, [] {
        reset_name_counters();
        reset_sets();
    });
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    TAVO();
    PLTOPT();
    // The drawers run the interrupt check after every item: no command has failed.
    CMDINI(3, INT_MAX, INPUT_UNIT, 16);
    command_input().status_ok = true;
    const std::vector<int> lines = make_line_grid(COLUMNS, ROWS);
    display_all_lines((COLUMNS - 1) * ROWS);
    EXTNEW();
    DRWMDL(1);
    return lines;
}

// The pieces of every line as the line drawing sends them, in picture units
// under the full transformation M: from the start to a tenth, on to nine
// tenths, on to the end (four points a line).
inline std::vector<std::array<float, 3>> line_pieces(const std::vector<int>& LINES, std::span<const float, 16> M) {
    std::vector<std::array<float, 3>> out;
    out.reserve(LINES.size() * 4);
    for (const int line : LINES) {
        int start = NONE(), end = NONE();
        GEPLIN(line, start, end);
        std::array<float, 3> a{}, b{};
        GPNTCO(start, a);
        GPNTCO(end, b);
        for (const float f : {0.0f, 0.1f, 0.9f, 1.0f}) {
            const std::array<float, 3> p{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
            std::array<float, 3> q{};
            TRNPNT(M, p, q);
            out.push_back(q);
        }
    }
    return out;
}

}  // namespace vantel::bench
