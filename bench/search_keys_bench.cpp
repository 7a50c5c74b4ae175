// Keyed instances in a search-key index: making N instances of a type with
// one search key and giving each its key value (CNGKEY), in ascending and in
// shuffled order, finding each once by value (GPTKEY), then deleting them all
// in random order (DELDAT).
//
// On the model file the index is a sorted array of (value, pointer) entries;
// while the model is open it is kept in memory in a form whose every change
// costs a logarithmic time, so shuffled values and deletions should cost about
// what ascending values cost. The counters give the seconds of each phase and
// its cost per instance, and the ratios the speed goals are stated in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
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

struct Phases {
    double index_bytes_each = 0;  // memory of the index held, per live instance, after making
    double make = 0;
    double find = 0;
    double remove = 0;
};

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Makes the instances with `values` as keys, finds each once, and deletes
// them in the order of `removals` (positions into `values`) when it is given.
bool run(const std::vector<int>& values, const std::vector<int>* removals, Phases& phases) {
    const int n = static_cast<int>(values.size());
    std::vector<int> pointers(values.size());
    start_model();
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        int status = 0;
        const int p = vantel::NEWDAT(kType, 2, status);
        vantel::CNGKEY(kType, p, 1, values[static_cast<std::size_t>(i)]);
        pointers[static_cast<std::size_t>(i)] = p;
    }
    phases.make = seconds_since(t);
    phases.index_bytes_each = static_cast<double>(vantel::instances::index_memory_bytes()) / n;
    t = std::chrono::steady_clock::now();
    bool found = true;
    for (int i = 0; i < n; ++i) {
        int pos = 0;
        if (vantel::GPTKEY(kType, 1, values[static_cast<std::size_t>(i)], pos) != pointers[static_cast<std::size_t>(i)]) {
            found = false;
        }
    }
    phases.find = seconds_since(t);
    if (removals != nullptr) {
        t = std::chrono::steady_clock::now();
        for (int i : *removals) vantel::DELDAT(kType, pointers[static_cast<std::size_t>(i)]);
        phases.remove = seconds_since(t);
        int left = -1;
        vantel::ANTDAT(kType, left);
        if (left != 0) found = false;
    }
    vantel::close_unit(kUnit);
    vantel::reset_record_files();
    vantel::memory_reset();
    return found;
}

void BM_KeyedInstances(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<int> ascending(static_cast<std::size_t>(n));
    std::iota(ascending.begin(), ascending.end(), 1);
    std::vector<int> shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(12345));
    std::vector<int> removals(static_cast<std::size_t>(n));
    std::iota(removals.begin(), removals.end(), 0);
    std::shuffle(removals.begin(), removals.end(), std::mt19937(54321));
    for (auto _ : state) {
        Phases up;
        Phases mixed;
        if (!run(ascending, nullptr, up) || !run(shuffled, &removals, mixed)) {
            state.SkipWithError("an instance was not found by its key, or not deleted");
            break;
        }
        state.counters["make_ascending_s"] = up.make;
        state.counters["make_shuffled_s"] = mixed.make;
        state.counters["delete_s"] = mixed.remove;
        state.counters["make_ascending_us_each"] = 1e6 * up.make / n;
        state.counters["make_shuffled_us_each"] = 1e6 * mixed.make / n;
        state.counters["find_us_each"] = 1e6 * mixed.find / n;
        state.counters["delete_us_each"] = 1e6 * mixed.remove / n;
        state.counters["shuffled_over_ascending"] = mixed.make / up.make;
        state.counters["delete_over_make"] = mixed.remove / mixed.make;
        state.counters["index_bytes_each"] = mixed.index_bytes_each;
    }
}

BENCHMARK(BM_KeyedInstances)
    ->ArgNames({"n"})
    ->Arg(25000)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
