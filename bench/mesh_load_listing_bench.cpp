// PRINT LOAD on the mesh to the print file: the normal pressure table of a
// plate of N x N four-node shells (default 300 x 300), each carrying one
// pressure on its side 1, against writing the same rows (one line an
// element) through WRLINE alone, both measured in the same run on the same
// print unit. The table must take at most 3 times the plain lines; the
// program prints the figures and ends with status 1 when it takes more.
//
// Run: mesh_load_listing_bench [n] (default 300), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_model.h"
#include "display/listing_frame.h"
#include "display/listings/load_listings.h"
#include "frame/settings.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "platform/units.h"
#include "support/print_pages.h"
#include "support/text.h"
#include "support/text_fields.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;
using bench::start_print_file;

constexpr int kShell = 24;  // four-node shell

// The plate's nodes and shells in superelement 1, a pressure of 1.5 on side
// 1 of every shell in load case 1; SET a whole-type group of its elements.
void make_plate(int n, int& set) {
    int status = 0, instance = 0;
    NEWASU(0, 1, instance, status);
    CURSEL(1, 0, status);
    if (status != 0) std::abort();
    std::vector<int> nodes(static_cast<std::size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const int number = j * (n + 1) + i + 1;
            const std::array<int, 3> ident{0, 0, number};
            const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0f};
            NEWNOD(ident, xyz, nodes[static_cast<std::size_t>(number - 1)], status);
            if (status != 0) std::abort();
        }
    }
    const std::array<int, 1> key{1};
    const std::array<int, 7> ints{0, 1, 0, 0, 0, 1, 0};
    const std::array<float, 4> reals{1.5f, 1.5f, 1.5f, 1.5f};
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [&](int a, int b) { return nodes[static_cast<std::size_t>(b * (n + 1) + a)]; };
            const std::array<int, 4> corners{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            int element = NONE(), record = NONE();
            NEWELB(kShell, j * n + i + 1, 1, corners, 4, element, status);
            if (status != 0) std::abort();
            NEWLOD(1, 4, element, 2, key, 7, 4, record, status);
            if (status != 0) std::abort();
            PLODAR(record, 7, ints, 4, reals);
        }
    }
    CURAUX(1, status);
    NEWSET(set);
    ADTSET(set, 1, 0, 20, status);
    ADWSET(set, 1, 0, 20, status);
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 300;
    if (n < 10) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_mesh_load_listing_bench";
    std::filesystem::create_directories(dir);
    bench::new_mesh_model(dir, "PLATE", reset_sets);
    PRTINI();
    int set = NONE();
    make_plate(n, set);
    const int elements = n * n;

    // Each measured three times, the best time kept, alternating so that
    // neither side gains from a warm file.
    double lines = 1e30, table = 1e30;
    for (int round = 0; round < 3; ++round) {
        start_print_file(dir, 2 * round);
        auto start = Clock::now();
        std::string line(79, ' ');
        for (int k = 1; k <= elements; ++k) {
            line.assign(79, ' ');
            put_text(line, 1, "12345 1 R    11  1.5000E+00    12  1.5000E+00   313  1.5000E+00   312  1.5000E+00");
            ITXFLD(line, 1, 5, k);
            WRLINE(line);
        }
        flush_unit(GETI(103));
        lines = std::min(lines, seconds_since(start));

        start_print_file(dir, 2 * round + 1);
        start = Clock::now();
        PIMNPR(0, GETI(139), "E", 4, 1, set);
        flush_unit(GETI(103));
        table = std::min(table, seconds_since(start));
    }
    close_unit(GETI(103));
    const auto listed = std::filesystem::file_size(dir / "PRINT5.LIS");
    std::filesystem::remove_all(dir);
    const double ratio = table / lines;
    std::printf("plate %d x %d: PRINT LOAD normal pressures on the mesh %.1f ms (%ju bytes), %d lines through WRLINE "
                "%.1f ms, ratio %.2f (at most 3)\n",
                n, n, table * 1e3, static_cast<std::uintmax_t>(listed), elements, lines * 1e3, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
