// PRINT POINT to the print file on a model of N named points (P1 to PN, made
// as raw point records): the geometry table of every point against writing N
// 79-character lines through WRLINE alone, both measured in the same run on
// the same print unit. The table must take at most 3 times the plain lines;
// the program prints the figures and ends with status 1 when it takes more.
//
// Run: print_points_bench [points] (default 100,000), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "display/geometry_listings.h"
#include "display/listing_frame.h"
#include "frame/settings.h"
#include "modeldb/instances.h"
#include "modeldb/names.h"
#include "modeldb/sets.h"
#include "platform/units.h"
#include "support/print_pages.h"
#include "support/text.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;
using bench::start_print_file;

void make_points(int n) {
    for (int k = 1; k <= n; ++k) {
        int status = 0;
        const int point = NEWDAT(120, 25, status);
        if (status != 0) std::abort();
        int a = 0, len = 0;
        BUFDAT(120, point, a, len);
        for (int w = 0; w < len; ++w) PUINVA(a, w, len, NONE());
        PUREVA(a, 2, len, static_cast<float>(k) * 0.5f);
        PUREVA(a, 3, len, -static_cast<float>(k) * 0.25f);
        PUREVA(a, 4, len, 1000.0f / static_cast<float>(k));
        std::string text("P");
        text += std::to_string(k);
        int name = NONE(), flag = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        if (status != 0 || name == NONE()) std::abort();
        PNAMP(name, 120, point);
        PUINVA(a, 0, len, name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n < 100) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_print_points_bench";
    std::filesystem::create_directories(dir);
    SETDEF();
    PRTINI();
    bench::new_model(dir, "POINTS", 2000, reset_sets);
    make_points(n);
    int set = NONE();
    NEWSET(set);
    int status = 0;
    ADTSET(set, 0, 0, 120, status);
    ADWSET(set, 0, 0, 120, status);

    // Each measured three times, the best time kept, alternating so that
    // neither side gains from a warm file.
    double lines = 1e30, table = 1e30;
    for (int round = 0; round < 3; ++round) {
        start_print_file(dir, 2 * round);
        auto start = Clock::now();
        std::string line(79, ' ');
        put_text(line, 1, "P123456   1.00000E+00  2.00000E+00  3.00000E+00");
        for (int k = 0; k < n; ++k) WRLINE(line);
        flush_unit(GETI(103));
        lines = std::min(lines, seconds_since(start));

        start_print_file(dir, 2 * round + 1);
        start = Clock::now();
        PRIPNT(0, GETI(139), "E", 5, 1, 0, set);
        flush_unit(GETI(103));
        table = std::min(table, seconds_since(start));
    }
    close_unit(GETI(103));
    std::filesystem::remove_all(dir);
    const double ratio = table / lines;
    std::printf("points %d: PRINT POINT %.1f ms, %d lines through WRLINE %.1f ms, ratio %.2f (at most 3)\n", n,
                table * 1e3, n, lines * 1e3, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
