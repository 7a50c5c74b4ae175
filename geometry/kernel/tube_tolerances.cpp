#include "geometry/kernel/tube_tolerances.h"

#include <array>
#include <cstddef>

#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kEntries = 14;

// Start values of entries 1 to 14; entry 14 comes from the caller of TOLICC.
constexpr std::array<float, kEntries> kStart{
    1.0e-6f,      // 1  angle tolerance of the maximum search; base of entry 2
    1.0e-6f,      // 2  length tolerance scaled to the pair of tubes
    0.01f,        // 3  base of entry 4
    0.01f,        // 4  length tolerance scaled to the pair of tubes
    0.1f,         // 5  angle step (radians) of the start-angle scan
    0.01f,        // 6  closest points of the two axes; angle margin below 2 pi
    0.03f,        // 7  angle gap before and past a singular critical point
    0.94f,        // 8  cosine of the normals above which a critical point is searched
    0.999f,       // 9  cosine above which the surfaces touch
    0.85f,        // 10 smallest cosine between successive tangents of a step
    0.3490659f,   // 11 step angle (20 degrees)
    3.1415927f,   // 12 pi
    1.0e-7f,      // 13 relative tolerance of a negative discriminant
    0.0f,         // 14 zero tolerance
};

struct TubeTolerances {
    std::array<float, kEntries> entry = kStart;
};

TubeTolerances tubtol;

float& slot(int n) { return tubtol.entry[static_cast<std::size_t>(n - 1)]; }

}  // namespace

void TOLICC(float TZERO) {
    tubtol.entry = kStart;
    slot(14) = TZERO;
}

void TOLACC() { slot(13) *= 100.0f; }

void TOLSCC(float S) {
    slot(4) = slot(3) * S;
    slot(2) = slot(1) * S;
}

float tube_tolerance(int N) {
    if (N < 1 || N > kEntries) {
        SPGMSG(-12);
        MSGTXT("N");
        MSGINT(N);
        SYSERR("TUBTOL");
    }
    return slot(N);
}

}  // namespace vantel
