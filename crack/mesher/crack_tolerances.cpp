/*
 * Holds the tolerances in one file-local array that CRCTOL overwrites whole; a number outside 1 to
 * 4 reads as 0.
 */
#include "crack/mesher/crack_tolerances.h"

#include <array>
#include <cstddef>

namespace vantel {

namespace {

struct CrackTolerances {
    std::array<float, 4> value{};
};

CrackTolerances crack;

}  // namespace

void CRCTOL() { crack.value = {1.0e-5f, 1.0e-5f, 1.0e-4f, 1.0e-4f}; }

float crack_tolerance(int N) {
    if (N < 1 || N > 4) return 0.0f;
    return crack.value[static_cast<std::size_t>(N - 1)];
}

}  // namespace vantel
