// The set-expansion item stack against the virtual arrays it keeps its
// entries in: N pushes then N pops through ESTADD (each entry an item, a
// record type and a level, the deeper ones in three virtual arrays), and, in
// the same run, N writes then N reads of the same item values in one virtual
// array of the model database directly. The stack must stay within 5 times
// the direct figure; the program prints both times and their ratio and ends
// with status 1 when the ratio is above 5.
//
// Run: expansion_stack_bench [entries] (default 1,000,000), from a Release
// configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_model.h"
#include "frame/record_layouts.h"
#include "geometry/commands/set_expansion.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/file_units.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

// A new model file in a scratch directory, auxiliary 1 current.
void new_model(const std::filesystem::path& dir) { bench::new_model(dir, "STACK", 200, reset_item_stacks); }

double stack_seconds(int n) {
    const auto start = Clock::now();
    for (int k = 1; k <= n; ++k) {
        int type = 140, item = k, level = 1;
        ESTADD(1, type, item, level);
    }
    long long sum = 0;
    for (int k = 1; k <= n; ++k) {
        int type = 0, item = 0, level = 0;
        ESTADD(0, type, item, level);
        sum += item;
    }
    const double s = seconds_since(start);
    if (sum != static_cast<long long>(n) * (n + 1) / 2) std::abort();
    ESTFRE();
    return s;
}

double array_seconds(int n) {
    const auto start = Clock::now();
    int slot = 0, status = 0;
    FIXARR(230, NONE(), slot, status);
    for (int k = 1; k <= n; ++k) PUPARR(slot, k, k, status);
    long long sum = 0;
    for (int k = n; k >= 1; --k) {
        int v = 0;
        GEPARR(slot, k, v);
        sum += v;
    }
    const double s = seconds_since(start);
    if (sum != static_cast<long long>(n) * (n + 1) / 2) std::abort();
    DELVAR(slot, status);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (n < 1) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_expansion_stack_bench";
    std::filesystem::create_directories(dir);
    new_model(dir);
    // Each measured twice, the better time kept, alternating so that neither
    // side gains from a warm file.
    double stack = 1e30, direct = 1e30;
    for (int round = 0; round < 2; ++round) {
        direct = std::min(direct, array_seconds(n));
        stack = std::min(stack, stack_seconds(n));
    }
    std::filesystem::remove_all(dir);
    const double ratio = stack / direct;
    std::printf("entries %d: stack %.3f s, one virtual array %.3f s, ratio %.2f (at most 5)\n", n, stack, direct,
                ratio);
    return ratio <= 5.0 ? 0 : 1;
}
