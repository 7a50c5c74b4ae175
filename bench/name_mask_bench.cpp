// Name masks on a model of N named points (P1 to PN): MSKSET with one "&"
// (36 direct look-ups) against one FNDNAM, and MSKSET with "P*" (one walk over
// the names, every point a member) against one plain walk over the names that
// reads each name's text, both references measured in the same run. The
// one-"&" mask must stay within 100 look-ups and "P*" within 3 walks; the
// program prints the figures and ends with status 1 when either is passed.
//
// Run: name_mask_bench [points] (default 100,000), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "display/item_listings.h"
#include "frame/record_layouts.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace {

using namespace vantel;

// A new model file in a scratch directory, auxiliary 1 current.
void new_model(const std::filesystem::path& dir) { bench::new_model(dir, "MASKS", 2000, reset_sets); }

void make_points(int n) {
    for (int k = 1; k <= n; ++k) {
        int status = 0;
        const int point = NEWDAT(120, 25, status);
        if (status != 0) std::abort();
        std::string text("P");
        text += std::to_string(k);
        int name = NONE(), flag = 0;
        NEWNAM(text, static_cast<int>(text.size()), name, flag, status);
        if (status != 0 || name == NONE()) std::abort();
        PNAMP(name, 120, point);
    }
}

// Processor seconds per call of ACTION, over REPEAT calls (steadier than the
// elapsed time on a machine shared with other work).
template <typename Action>
double per_call(int repeat, Action action) {
    const std::clock_t start = std::clock();
    for (int k = 0; k < repeat; ++k) action(k);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / repeat;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n < 100) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_name_mask_bench";
    std::filesystem::create_directories(dir);
    new_model(dir);
    make_points(n);
    const std::array<int, 1> points{120};

    // Each measured twice, the better time kept, alternating so that neither side gains from a warm file.
    double lookup = 1e30, one_amp = 1e30, walk = 1e30, star = 1e30;
    for (int round = 0; round < 2; ++round) {
        lookup = std::min(lookup, per_call(20000, [&](int k) {
            std::string text("P");
            text += std::to_string(k % n + 1);
            int ip = NONE(), type = 0;
            FNDNAM(text, static_cast<int>(text.size()), ip, type);
            if (ip == NONE()) std::abort();
        }));
        one_amp = std::min(one_amp, per_call(2000, [&](int k) {
            std::string mask("P");
            mask += std::to_string(k % 9 + 1);
            mask += '&';
            int iset = NONE(), found = 0;
            MSKSET(mask, static_cast<int>(mask.size()), points, 1, iset, found);
            if (found != 10) std::abort();
            DMDEL(iset);
        }));
        walk = std::min(walk, per_call(3, [&](int) {
            std::string text(8, ' ');
            int count = 0, name = NONE();
            for (GFSNAM(name); name != NONE(); GNXNAM(name, name)) {
                int nchar = 8;
                GDANAM(name, text, nchar);
                if (text[0] == 'P') ++count;
            }
            if (count != n) std::abort();
        }));
        star = std::min(star, per_call(3, [&](int) {
            int iset = NONE(), found = 0;
            MSKSET("P*", 2, points, 1, iset, found);
            if (found != n) std::abort();
            DMDEL(iset);
        }));
    }
    std::filesystem::remove_all(dir);
    const double amp_ratio = one_amp / lookup;
    const double star_ratio = star / walk;
    std::printf("points %d: one \"&\" %.2f us, one FNDNAM %.3f us, ratio %.1f (at most 100)\n", n, one_amp * 1e6,
                lookup * 1e6, amp_ratio);
    std::printf("points %d: \"P*\" %.1f ms, one walk over the names %.1f ms, ratio %.2f (at most 3)\n", n, star * 1e3,
                walk * 1e3, star_ratio);
    return amp_ratio <= 100.0 && star_ratio <= 3.0 ? 0 : 1;
}
