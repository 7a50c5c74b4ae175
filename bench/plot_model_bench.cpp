// What PLOT costs against the bare drawing of the same lines on the same
// plot device.
//
// The work: 20,000 straight lines of length 1 on a grid of 161 x 125 points,
// displayed as the display selection (GEOMETRY, no labels) on the screen
// device (device 72 on the virtual display), then plotted with PLOT DISPLAYED
// (four empty identification lines, A4) into a PostScript plot file, each
// PLOT one page of the same file. Against it: the same polylines (three
// pieces a line, each a move and a draw, in picture units of the plot page)
// drawn with LINE3 in one picture on the same PostScript device, in the same
// run. Goal: a PLOT takes at most 3 times the LINE3 drawing. The program
// prints the figures and ends with status 1 when the goal is not met.
//
// Run: plot_model_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "bench/line_grid.h"
#include "cmdinput/command_input.h"
#include "cmdinput/command_input_state.h"
#include "display/plot_command.h"
#include "display/plot_file_setting.h"
#include "frame/settings.h"
#include "graphics/kernel/graphics_library.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "picture/core/plot_page.h"
#include "picture/core/zoom.h"
#include "platform/units.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kColumns = 161;
constexpr int kRows = 125;
constexpr int kLines = (kColumns - 1) * kRows;
constexpr int kRounds = 5;
constexpr int kInputUnit = 15;
constexpr int kPostScript = 90;

// The answers of kRounds PLOT commands as the command input's primary input.
void plot_answers(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "answers.txt";
    {
        std::ofstream out(file);
        for (int round = 0; round < kRounds; ++round) out << "DISPLAYED\n\n\n\n\nA4\n";
    }
    UnitSpec spec;
    spec.file = file.string();
    spec.status = UnitStatus::Old;
    if (open_unit(kInputUnit, spec) != 0) {
        std::puts("the answers cannot be read");
        std::exit(1);
    }
    command_input().read_mode = cmdin::kNewLine;
    command_input().status_ok = true;
}

double plot() {
    const Clock::time_point start = Clock::now();
    PLOTTB();
    return seconds_since(start);
}

// The polylines drawn with LINE3 as one picture of the plot device, in the
// window and viewport of viewport 1.
double line3(const std::vector<std::array<float, 3>>& points) {
    const Clock::time_point start = Clock::now();
    NEWPIC();
    PICWIN(1);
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

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel-plot-model-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<int> lines = bench::drawn_line_grid(dir, "PLOT", kColumns, kRows, kInputUnit);
    PUTI(111, kPostScript);
    PUTC(32, dir.string() + "/");
    PUTC(33, "PLOTS");
    plot_answers(dir);

    double plotted = 1e30;
    for (int round = 0; round < kRounds; ++round) plotted = std::min(plotted, plot());
    if (GETI(164) != 1) {
        std::puts("PLOT did not open its plot file");
        return 1;
    }
    // The lines as PLOT maps them onto the page: viewport 1 moved from its
    // frame onto the drawing area above the identification block, the
    // library's window and viewport set for it, as PLOT draws the model.
    SETPDV(kPostScript);
    INIDEV();
    std::array<float, 4> device{};
    DEVRDT(device);
    float side = 0.0f;
    PAPSIZ(4, side);
    const float p = side / device[3];
    const std::array<float, 4> area{0.0f, p, 0.4f * p, 1.4f * p};
    std::array<float, 4> frame{};
    FRMRCT(1, frame);
    std::array<float, 16> old{};
    PLTFRM(area, 1.0f, 1, old);
    std::array<float, 16> m{};
    viewport_transformation(1, m);
    const std::vector<std::array<float, 3>> points = bench::line_pieces(lines, m);
    double plain = 1e30;
    for (int round = 0; round < kRounds; ++round) plain = std::min(plain, line3(points));
    PUTTRN(1, old);
    SETFRM(frame, 1);
    release_hardcopy_device();
    CLSALL();
    const auto bytes = std::filesystem::file_size(dir / "PLOTS.PS");
    std::filesystem::remove_all(dir);

    const double ratio = plotted / plain;
    std::printf("%d lines: PLOT DISPLAYED %.2f ms, LINE3 on the same PostScript device %.2f ms (PLOT %.2f times); "
                "plot file %.1f MB\n",
                kLines, 1e3 * plotted, 1e3 * plain, ratio, static_cast<double>(bytes) / 1e6);
    const bool met = ratio <= 3.0;
    std::puts(met ? "goal met" : "goal NOT met (PLOT at most 3 times LINE3)");
    return met ? 0 : 1;
}
