// Fitting B-spline curves through many points: NEWBSP of order 4, open and
// closed, through 800 and 3,200 points of a helix.
//
// The collocation system is banded (K entries a row, with two small borders
// for a closed curve) and solved in O(N K^2): four times the points should
// cost about four times the time, never the 64 times of a dense solve. The
// counters give the seconds of one fit and the ratio of the 3,200-point fit
// to the 800-point fit of the same kind in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "platform/units.h"
#include "support/memory.h"

namespace {

constexpr int kUnit = 21;
constexpr int kPoolPages = 256;

// A new model file on a scratch unit, its root directory current, the library's types declared.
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
    int kind = 0, prev = 0, next = 0;
    CURDIR(kUnit, NONE(), 1, kind, prev, next, status);
    BSPDCL("", status);
    if (status != 0) std::abort();
}

// Seconds of one fit through N helix points.
double fit(int n, bool open) {
    using namespace vantel;
    int status = 0;
    int hdr = BSPNHD(open, 3, status);
    int prev = hdr;
    for (int i = 0; i < n; ++i) {
        const float a = 0.05f * static_cast<float>(i);
        const std::array<float, 3> p{10.0f * std::cos(a), 10.0f * std::sin(a), 0.2f * static_cast<float>(i)};
        prev = BSPNDT(p, 3, 0, std::span<const int>(), prev, status);
    }
    BSPNAU(hdr, n, 0);
    const auto t = std::chrono::steady_clock::now();
    int curve = NEWBSP(hdr, 1, 4, 1, status);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    if (status != 0 || curve == NONE()) std::abort();
    BSPDLC(hdr);
    BSPDEL(curve);
    return seconds;
}

void BM_Fit(benchmark::State& state) {
    const bool open = state.range(0) != 0;
    double small = 0.0;
    double large = 0.0;
    for (auto _ : state) {
        start_model();
        small = fit(800, open);
        large = fit(3200, open);
    }
    state.counters["seconds_800"] = small;
    state.counters["seconds_3200"] = large;
    state.counters["ratio"] = small > 0.0 ? large / small : 0.0;
}

BENCHMARK(BM_Fit)->Arg(1)->Arg(0)->ArgNames({"open"})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
