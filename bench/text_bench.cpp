// What a stroke text costs: 100,000 texts of 20 characters in the simple
// stroke font to the dummy device, against drawing the same strokes with
// LINE in the same run. The goal: the texts take at most twice the lines.
// The "ratio" counter of BM_TextAgainstLines gives the two measured in the
// same run.
//
// Build with -DVANTEL_BENCH=ON in a Release configuration and run text_bench.
#include <array>
#include <bit>
#include <chrono>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/kernel/driver_interface.h"
#include "graphics/kernel/graphics_library.h"

namespace {

constexpr int kTexts = 100000;
constexpr std::string_view kText = "NODE 12345 LOAD 6.78";
constexpr int kDummySlot = 2;

// The strokes of one text drawn at the origin: points and their pens.
struct Stroke {
    float x, y;
    int pen;
};
std::vector<Stroke> captured;

void capturing_driver(int& function) {
    if (function != 2) return;
    vantel::GraphicsOrderBlock& o = vantel::GORDER();
    const int cls = o.word & 15;
    const int sub = (o.word >> 4) & 15;
    if (cls == 5 && (sub == 1 || sub == 3)) {
        captured.push_back({o.real_param(1), o.real_param(2), sub == 3 ? 1 : 0});
    }
}

// Where text I starts.
std::array<float, 2> origin(int i) {
    return {0.02f + 0.45f * static_cast<float>(i % 2), 0.02f + 0.03f * static_cast<float>(i / 2 % 30)};
}

void open_picture() {
    vantel::TAVO();
    vantel::NITDEV(1);  // the dummy device: nothing is drawn
    vantel::BGNPIC(1);
    vantel::CSIZES(0.02f, 0.025f);
}

const std::vector<Stroke>& strokes() {
    if (captured.empty()) {
        vantel::set_driver_entry(kDummySlot, capturing_driver);
        open_picture();
        vantel::LINE(0.0f, 0.0f, 0);
        vantel::CHARC(kText);
        vantel::ENDPIC();
        vantel::set_driver_entry(kDummySlot, nullptr);
    }
    return captured;
}

void run_texts() {
    for (int i = 0; i < kTexts; ++i) {
        const std::array<float, 2> p = origin(i);
        vantel::LINE(p[0], p[1], 0);
        vantel::CHARC(kText);
    }
}

void run_lines() {
    const std::vector<Stroke>& s = strokes();
    for (int i = 0; i < kTexts; ++i) {
        const std::array<float, 2> p = origin(i);
        for (const Stroke& k : s) vantel::LINE(p[0] + k.x, p[1] + k.y, k.pen);
    }
}

void BM_Texts(benchmark::State& state) {
    open_picture();
    for (auto _ : state) run_texts();
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_Texts)->Unit(benchmark::kMillisecond);

void BM_SameStrokesAsLines(benchmark::State& state) {
    strokes();
    open_picture();
    for (auto _ : state) run_lines();
    vantel::ENDPIC();
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_SameStrokesAsLines)->Unit(benchmark::kMillisecond);

void BM_TextAgainstLines(benchmark::State& state) {
    strokes();
    open_picture();
    double texts = 0.0;
    double lines = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run_texts();
        const auto t1 = std::chrono::steady_clock::now();
        run_lines();
        const auto t2 = std::chrono::steady_clock::now();
        texts += std::chrono::duration<double>(t1 - t0).count();
        lines += std::chrono::duration<double>(t2 - t1).count();
    }
    vantel::ENDPIC();
    state.counters["ratio"] = lines > 0.0 ? texts / lines : 0.0;
    state.counters["points"] = static_cast<double>(strokes().size());
}
BENCHMARK(BM_TextAgainstLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
