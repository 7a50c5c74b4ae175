// Evaluation of a stored expression against the real-expression runner:
// CPTEXP of ( ( 1.5 + 2 * 3 ) ** 2 ), stored in a model and opened once as
// the transfer of a load onto the mesh opens it, against RUMEVA of the same
// formula as its reader compiles it, both measured in the same run. CPTEXP
// must stay within 3 times RUMEVA; the program prints the figures and ends
// with status 1 when it does not.
//
// Run: expression_eval_bench [evaluations] (default 2,000,000), from a
// Release configuration with -DVANTEL_BENCH=ON.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/bench_model.h"
#include "cmdinput/real_expressions.h"
#include "frame/expression_evaluation.h"
#include "frame/expression_store.h"

namespace {

using namespace vantel;
using bench::Clock;
using bench::seconds_since;

void number(float v) {
    int code = 0;
    NXOEXP(code);
    PEOEXP(1);
    PEREXP(v);
}

void operation(int c) {
    int code = 0;
    NXOEXP(code);
    PEOEXP(c);
}

// ( ( 1.5 + 2 * 3 ) ** 2 ) as the expression input writes its evaluation list.
int stored_formula() {
    INIEXP(NONE());
    number(1.5F);
    number(2.0F);
    number(3.0F);
    operation(10);
    operation(8);
    number(2.0F);
    operation(12);
    int record = NONE();
    float value = 0.0F;
    ENDEXP(record, value);
    if (record == NONE()) std::abort();
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000000;
    if (n < 1000) return 2;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantel_expression_eval_bench";
    std::filesystem::create_directories(dir);
    bench::new_model(dir, "EXPRESSIONS", 200, reset_expression_store);
    BEGEXP(stored_formula());

    // The same formula as the real-expression reader compiles it: push 1.5,
    // 2, 3, multiply, add, push 2, power, end.
    const std::array<float, 4> values{1.5F, 2.0F, 3.0F, 2.0F};
    const std::array<int, 8> codes{3, 3, 3, 8, 6, 3, 10, 1};

    const std::array<float, 3> x{1.0F, 2.0F, 3.0F};
    double stored = 1e30;
    double runner = 1e30;
    float sum_stored = 0.0F;
    float sum_runner = 0.0F;
    // Alternating rounds, the best of each kept.
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        for (int k = 0; k < n; ++k) {
            float result = 0.0F;
            int ok = 0;
            CPTEXP(x, 1, result, ok);
            sum_stored += result * static_cast<float>(ok);
        }
        stored = std::min(stored, seconds_since(start) / n);
        start = Clock::now();
        for (int k = 0; k < n; ++k) {
            float result = 0.0F;
            RUMEVA(result, values, codes, nullptr);
            sum_runner += result;
        }
        runner = std::min(runner, seconds_since(start) / n);
    }
    CLREXP();
    std::filesystem::remove_all(dir);

    const double ratio = stored / runner;
    std::printf("CPTEXP %.1f ns, RUMEVA %.1f ns a formula: ratio %.2f (limit 3); checks %g %g\n", stored * 1e9,
                runner * 1e9, ratio, static_cast<double>(sum_stored), static_cast<double>(sum_runner));
    return ratio <= 3.0 ? 0 : 1;
}
