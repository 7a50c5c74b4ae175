// COPY REPEAT 1,000 of a four-sided surface, step by step as the command runs it.
//
// The work: a square surface of four lines in a new model file is copied
// 1,000 times by the translation i x (0, 0, 1), each repetition one run of the
// copy engine as COPY runs it with REPEAT (4 new points, 4 lines and the
// surface, with the copy map, the stacks and the coincidence searches over a
// growing model). The last 100 repetitions must take at most 1.5 times the
// first 100. The program prints the figures and ends with status 1 when they
// do not, or when the model does not hold the copies.
//
// Run: copy_repeat_bench, from a Release configuration with -DVANTEL_BENCH=ON.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/file_units.h"
#include "support/messages.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

constexpr int kRepeats = 1000;
constexpr int kWindow = 100;

void reset_naming() { reset_name_counters(); }

int point(float x, float y, float z) {
    std::string name(8, ' ');
    int nchar = 0, ipnt = NONE(), aux = 0, existed = 0, status = 0;
    const std::array<float, 3> xyz{x, y, z};
    CREPNT(name, 8, nchar, xyz, 0, ipnt, aux, existed, status);
    return ipnt;
}

int square() {
    const std::array<int, 4> p{point(0, 0, 0), point(10, 0, 0), point(10, 10, 0), point(0, 10, 0)};
    std::array<int, 4> l{};
    for (std::size_t k = 0; k < 4; ++k) {
        std::string name(8, ' ');
        int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
        CRESTL(name, 8, nchar, p[k], p[(k + 1) % 4], 0, 4, made, f1, f2);
        l[k] = made;
    }
    std::string name(8, ' ');
    int nchar = 0, surface = NONE(), reused = 0, res = 0;
    MAKSUR(name, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
    return surface;
}

}  // namespace

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_copy_repeat_bench";
    std::filesystem::create_directories(dir);
    bench::new_model(dir, "COPY", 4000, reset_naming);
    SETDEF();
    BSPDEF();
    BSPTOL(0.1f);
    for (int kind = 1; kind <= 4; ++kind) CNMPUT(kind, "A", 1, 0);
    // The copy reports are the command's work, but not the figures to read.
    MSGLVL("OFF", 0);
    const int surface = square();
    if (surface == NONE()) {
        std::printf("the surface to copy could not be made\n");
        return 1;
    }
    std::vector<double> seconds(kRepeats);
    const std::string pattern = "*";
    for (int i = 1; i <= kRepeats; ++i) {
        const std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, static_cast<float>(i)};
        int copy = NONE(), reused = 0;
        const Clock::time_point start = Clock::now();
        CPYITM(140, surface, NONE(), matrix, 1, NONE(), pattern, 10, 1, NONE(), copy, reused);
        seconds[static_cast<std::size_t>(i - 1)] = seconds_since(start);
        if (copy == NONE() || reused != 0) {
            std::printf("repetition %d made no new surface\n", i);
            return 1;
        }
    }
    MSGLVL("ON", 0);
    int surfaces = 0, points = 0;
    ANTDAT(140, surfaces);
    ANTDAT(120, points);
    double first = 0.0, last = 0.0;
    for (int k = 0; k < kWindow; ++k) {
        first += seconds[static_cast<std::size_t>(k)];
        last += seconds[static_cast<std::size_t>(kRepeats - kWindow + k)];
    }
    const double ratio = last / first;
    std::printf("COPY REPEAT %d of a four-sided surface: %d surfaces, %d points\n", kRepeats, surfaces, points);
    std::printf("first %d repetitions: %.4f s, last %d: %.4f s\n", kWindow, first, kWindow, last);
    std::printf("last against first: %.2f (limit 1.5)\n", ratio);
    SAVFIL();
    int status = 0;
    CLSUNT(bench::kModelUnit, status);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (surfaces != kRepeats + 1 || points != 4 * (kRepeats + 1)) return 1;
    return ratio <= 1.5 ? 0 : 1;
}
