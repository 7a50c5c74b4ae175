// PRINT NODE COORDINATES to the print file on a mesh of N nodes (numbered 1
// to N, every tenth with a boundary condition): the node coordinate table of
// every node against writing N 79-character lines through WRLINE alone, both
// measured in the same run on the same print unit. The table must take at
// most 3 times the plain lines; the program prints the figures and ends with
// status 1 when it takes more.
//
// Run: print_nodes_bench [nodes] (default 100,000), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "display/listing_frame.h"
#include "display/listings/model_tables.h"
#include "frame/settings.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "modeldb/superelement_tree.h"
#include "platform/units.h"
#include "support/print_pages.h"
#include "support/text.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;
using bench::start_print_file;

void make_mesh(int n) {
    int status = 0, instance = 0;
    NEWSEL(1, 0, status);
    NEWASU(0, 1, instance, status);
    CURSEL(1, 0, status);
    if (status != 0) std::abort();
    PUTR(201, 0.001f);
    NTRBLD(status);
    int fixed = NONE();
    NEWBND(0, std::array<int, 6>{1, 1, 1, 0, 0, 0}, NONE(), fixed, status);
    for (int k = 1; k <= n; ++k) {
        const std::array<int, 3> ident{0, 0, k};
        const std::array<float, 3> xyz{static_cast<float>(k % 1000), static_cast<float>(k / 1000), 0.5f};
        int node = NONE();
        NEWNOD(ident, xyz, node, status);
        if (status != 0) std::abort();
        if (k % 10 == 0) PNODIP(node, 0, 2, fixed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n < 100) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_print_nodes_bench";
    std::filesystem::create_directories(dir);
    SETDEF();
    PRTINI();
    bench::new_model(dir, "NODES", 2000, reset_sets);
    make_mesh(n);
    static constexpr std::array<float, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    // Each measured three times, the best time kept, alternating so that
    // neither side gains from a warm file.
    double lines = 1e30, table = 1e30;
    for (int round = 0; round < 3; ++round) {
        start_print_file(dir, 2 * round);
        auto start = Clock::now();
        std::string line(79, ' ');
        put_text(line, 1, "  12345       1.000000       2.000000       3.000000          6");
        for (int k = 0; k < n; ++k) WRLINE(line);
        flush_unit(GETI(103));
        lines = std::min(lines, seconds_since(start));

        start_print_file(dir, 2 * round + 1);
        start = Clock::now();
        PRINDC(2, 0, "F", 6, 0, 0, 0, kIdentity);
        flush_unit(GETI(103));
        table = std::min(table, seconds_since(start));
    }
    close_unit(GETI(103));
    std::filesystem::remove_all(dir);
    const double ratio = table / lines;
    std::printf("nodes %d: PRINT NODE COORDINATES %.1f ms, %d lines through WRLINE %.1f ms, ratio %.2f (at most 3)\n",
                n, table * 1e3, n, lines * 1e3, ratio);
    return ratio <= 3.0 ? 0 : 1;
}
