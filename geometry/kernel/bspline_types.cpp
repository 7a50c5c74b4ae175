#include "geometry/kernel/bspline_types.h"

#include "modeldb/record_files.h"

namespace vantel {

namespace {

// The offsets for one word per real and per reference, which is all the
// model database accepts; BSPLAY and BSPLAW compute them again at start-up.
BsplineLayout layout{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                     0, 1,
                     0, 1, 2, 3, 4, 5, 6, 7, 10, 13,
                     0, 1, 2, 3,
                     1};

constexpr BsplineTolerances kStart{0.001f, 1.0e-5f, 0.01f, 5};

BsplineTolerances tolerances = kStart;

// The library's types: variable length, self pointer, no list links, no
// tree, no search keys, and either new or already declared.
void declare(int type, int& status) { NEWTYP(type, 2, 1, 1, 0, 0, 0, 0, status); }

}  // namespace

// --- Declaration ---------------------------------------------------------------------

void BSPDCL(std::string_view /*NAME*/, int& ISTAT) {
    declare(kBsplineCurveType, ISTAT);
    if (ISTAT != 0) return;
    declare(kBsplineListType, ISTAT);
}

void BSPDCW(std::string_view /*NAME*/, int& ISTAT) { declare(kBsplineFitType, ISTAT); }

// --- Layouts ---------------------------------------------------------------------------

void BSPLAY(std::string_view /*NAME*/, int R, int P) {
    layout.owner_value = 0;
    layout.owner_first = 1;
    layout.owner_second = 1 + P;
    layout.open = 1 + 2 * P;
    layout.dimension = 2 + 2 * P;
    layout.order = 3 + 2 * P;
    layout.coefficients = 4 + 2 * P;
    layout.cache_interval = 5 + 2 * P;
    layout.first_parameter = 6 + 2 * P;
    layout.last_parameter = 6 + 2 * P + R;
    layout.parameter_list = 6 + 2 * P + 2 * R;
    layout.critical_count = 6 + 3 * P + 2 * R;
    layout.critical_first = 7 + 3 * P + 2 * R;
    layout.critical_second = 7 + 3 * P + 3 * R;
    layout.knots = 7 + 3 * P + 4 * R;
    layout.list_count = 0;
    layout.list_values = 1;
    layout.words_per_real = R;
}

void BSPLAW(std::string_view /*NAME*/, int R, int P) {
    layout.fit_first = 0;
    layout.fit_last = P;
    layout.fit_points = 2 * P;
    layout.fit_derivatives = 2 * P + 1;
    layout.fit_open = 2 * P + 2;
    layout.fit_dimension = 2 * P + 3;
    layout.fit_critical_count = 2 * P + 4;
    layout.fit_critical_first = 2 * P + 5;
    layout.fit_critical_second = 2 * P + 5 + 3 * R;
    layout.fit_header_length = 2 * P + 5 + 6 * R;
    layout.point_next = 0;
    layout.point_previous = P;
    layout.point_conditions = 2 * P;
    layout.point_values = 2 * P + 1;
    layout.words_per_real = R;
}

const BsplineLayout& bspline_layout() { return layout; }

// --- Tolerances --------------------------------------------------------------------------

void BSPDEF() { tolerances = kStart; }

void BSPTOL(float CTOL) {
    tolerances.a = 0.1f * CTOL;
    tolerances.b = 0.001f * CTOL;
}

void BSPSEG(int N) { tolerances.segments = N; }

const BsplineTolerances& bspline_tolerances() { return tolerances; }

}  // namespace vantel
