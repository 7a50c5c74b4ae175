// What a redraw of the model's geometry costs, and what the item-extent cache
// saves once the view is zoomed.
//
// The work: 20,000 straight lines of length 1 on a grid of 161 x 125 points,
// displayed as the display selection (GEOMETRY, no labels), drawn on the
// screen device (device 72 on the virtual display) by the model drawing
// driver DRWMDL, as RE-DISPLAY draws them. Three figures in one run:
//   - the redraw before a zoom (every line in view, the extent cache filled
//     by a first drawing);
//   - the redraw after zooming in 16 times about the middle, which keeps
//     about 1 % of the lines in view: the cache lets the others be skipped
//     without reading them;
//   - the same polylines drawn with LINE3 from points already transformed,
//     as the line drawing sends them (three pieces a line, each a move and
//     a draw).
// Goals: the redraw after the zoom takes at most a fifth of the redraw before
// it, and the redraw before it at most 3 times the LINE3 drawing. The program
// prints the figures and ends with status 1 when a goal is not met.
//
// Run: geometry_redraw_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/line_grid.h"
#include "display/drawing/model_drawing.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/zoom.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kColumns = 161;
constexpr int kRows = 125;
constexpr int kLines = (kColumns - 1) * kRows;
constexpr float kZoom = 16.0f;
constexpr int kRounds = 5;

// Zooms viewport 1 in by kZoom about the middle of its frame.
void zoom_in() {
    std::array<float, 4> frame{};
    FRMRCT(1, frame);
    const float side = std::min(frame[1] - frame[0], frame[3] - frame[2]) / kZoom;
    const std::array<float, 2> middle{0.5f, 0.5f};
    ZOOMIN(side, side, 1, middle);
    PUTUCF(1, 0);
}

double line3(const std::vector<std::array<float, 3>>& points) {
    const Clock::time_point start = Clock::now();
    NEWPIC();
    BGNPIC(1);
    for (std::size_t k = 0; k + 3 < points.size(); k += 4) {
        for (std::size_t piece = 0; piece < 3; ++piece) {
            const std::array<float, 3>& a = points[k + piece];
            const std::array<float, 3>& b = points[k + piece + 1];
            LINE3(a[0], a[1], a[2], 0);
            LINE3(b[0], b[1], b[2], 1);
        }
    }
    ENDPIC();
    return seconds_since(start);
}

double redraw() {
    const Clock::time_point start = Clock::now();
    DRWMDL(1);
    return seconds_since(start);
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel-geometry-redraw-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<int> lines = bench::drawn_line_grid(dir, "REDRAW", kColumns, kRows, 15);

    double before = 1e30, after = 1e30, plain = 1e30;
    for (int round = 0; round < kRounds; ++round) before = std::min(before, redraw());
    std::array<float, 16> m{};
    viewport_transformation(1, m);
    const std::vector<std::array<float, 3>> points = bench::line_pieces(lines, m);
    for (int round = 0; round < kRounds; ++round) plain = std::min(plain, line3(points));
    zoom_in();
    for (int round = 0; round < kRounds; ++round) after = std::min(after, redraw());
    CLSALL();
    std::filesystem::remove_all(dir);

    const double zoomed = after / before, drawing = before / plain;
    std::printf("%d lines: redraw %.2f ms, after a zoom of %.0f %.2f ms (%.3f of it), LINE3 %.2f ms (redraw %.2f times)\n",
                kLines, 1e3 * before, kZoom, 1e3 * after, zoomed, 1e3 * plain, drawing);
    const bool met = zoomed <= 0.2 && drawing <= 3.0;
    std::puts(met ? "goals met" : "goals NOT met (zoomed redraw at most 0.2, redraw at most 3 times LINE3)");
    return met ? 0 : 1;
}
