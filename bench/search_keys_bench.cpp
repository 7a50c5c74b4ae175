// Keyed instances in a search-key index: making N instances of a type with
// one search key and giving each its key value (CNGKEY), in ascending and in
// shuffled order, then finding each once by value (GPTKEY).
//
// The index is a sorted array of (value, pointer) entries, so a value that
// lands before the end shifts every entry behind it: ascending values cost
// nothing to place, shuffled ones cost about N/2 entry moves each. The
// counters give the seconds of the two phases and the cost per instance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/memory.h"

namespace {

constexpr int kUnit = 21;
constexpr int kType = 10;
constexpr int kPoolPages = 1024;  // 64 MiB: the whole index and data space stay in the pool

// A new model file on a scratch unit, its root directory current, and the keyed type.
void start_model() {
    using namespace vantel;
    reset_record_files();
    memory_reset();
    int pages = kPoolPages;
    FSSIZE(1, pages);
    FILSYS(4, 4, 4, 4, 4, 8);
    UnitSpec spec;
    spec.status = UnitStatus::Scratch;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.record_length = 65536;
    if (open_unit(kUnit, spec) != 0) std::abort();
    int status = 0;
    NITFIL(kUnit, NONE(), status);
    if (status != 0 || NEWDIR(kUnit, NONE(), 0, status) != 1) std::abort();
    int kind = 0;
    int prev = 0;
    int next = 0;
    CURDIR(kUnit, NONE(), 1, kind, prev, next, status);
    // Self pointer and one search key: a node-like record of two data words.
    NEWTYP(kType, 1, 0, 1, 0, 0, 1, 0, status);
    if (status != 0) std::abort();
}

void BM_KeyedInstances(benchmark::State& state) {
    const bool shuffled = state.range(0) != 0;
    const int n = static_cast<int>(state.range(1));
    std::vector<int> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1);
    if (shuffled) std::shuffle(values.begin(), values.end(), std::mt19937(12345));
    std::vector<int> pointers(static_cast<std::size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        start_model();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            int status = 0;
            const int p = vantel::NEWDAT(kType, 2, status);
            vantel::CNGKEY(kType, p, 1, values[static_cast<std::size_t>(i)]);
            pointers[static_cast<std::size_t>(i)] = p;
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            int pos = 0;
            if (vantel::GPTKEY(kType, 1, values[static_cast<std::size_t>(i)], pos) != pointers[static_cast<std::size_t>(i)]) {
                state.SkipWithError("an instance was not found by its key");
                break;
            }
        }
        const auto t2 = std::chrono::steady_clock::now();
        const double make = std::chrono::duration<double>(t1 - t0).count();
        const double find = std::chrono::duration<double>(t2 - t1).count();
        state.counters["make_s"] = make;
        state.counters["find_s"] = find;
        state.counters["make_us_each"] = 1e6 * make / n;
        state.counters["find_us_each"] = 1e6 * find / n;
        state.PauseTiming();
        vantel::close_unit(kUnit);
        vantel::reset_record_files();
        vantel::memory_reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_KeyedInstances)
    ->ArgNames({"shuffled", "n"})
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
