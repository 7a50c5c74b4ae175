// The B-spline library's record types, their field layouts and the library's
// tolerances.
//
// A curve is a record of type 3 (with its knots, coefficients and evaluation
// cache) and a parameter-list record of type 4; a curve is made from a chain
// of fit-input records of type 2. The types are declared in a database with
// the other record types; their word offsets are computed once at start-up
// from the words per real (R) and per reference (P) of the record file
// system, and every routine of the library reads them from the layout table.
// The tolerances A and B follow the coordinate tolerance; all reals are
// single precision.
#pragma once

#include <string_view>

namespace vantel {

// Record types of the library (numbers in its own range; stored in model files).
inline constexpr int kBsplineFitType = 2;
inline constexpr int kBsplineCurveType = 3;
inline constexpr int kBsplineListType = 4;

// Word offsets of the library's records (from 0, the first data word).
struct BsplineLayout {
    // Curve record (type 3).
    int owner_value, owner_first, owner_second, open, dimension, order, coefficients;
    int cache_interval, first_parameter, last_parameter, parameter_list, critical_count;
    int critical_first, critical_second, knots;
    // Parameter-list record (type 4).
    int list_count, list_values;
    // Fit-input header (type 2).
    int fit_first, fit_last, fit_points, fit_derivatives, fit_open, fit_dimension;
    int fit_critical_count, fit_critical_first, fit_critical_second, fit_header_length;
    // Fit-input point record (type 2); the orders follow (NQ + 1) x D values of R words.
    int point_next, point_previous, point_conditions, point_values;
    int words_per_real;
};

// The library's tolerances.
struct BsplineTolerances {
    float a;           // positions or parameters closer than this are equal
    float b;           // location accuracy of points on curves
    float flatness;    // segment closest-point test
    int segments;      // drawn segments per knot span
};

// --- Declaration (current directory; NAME, the program name, is not used) ----------
// Declares types 3 and 4 (either mode, variable length and self pointer, no
// keys); ISTAT the first non-zero status.
void BSPDCL(std::string_view NAME, int& ISTAT);
// Declares type 2 the same way.
void BSPDCW(std::string_view NAME, int& ISTAT);

// --- Layouts (start-up) ------------------------------------------------------------------
// Fills the layout of types 3 and 4 from R words per real and P per reference.
void BSPLAY(std::string_view NAME, int R, int P);
// Fills the layout of type 2.
void BSPLAW(std::string_view NAME, int R, int P);
// The layout table.
const BsplineLayout& bspline_layout();

// --- Tolerances ------------------------------------------------------------------------------
// Start values: A 0.001, B 1.0E-5, flatness 0.01, 5 segments per span.
void BSPDEF();
// A = 0.1 x CTOL, B = 0.001 x CTOL (CTOL the coordinate tolerance).
void BSPTOL(float CTOL);
// N segments per span (8 fine, 5 normal, 1 coarse drawing).
void BSPSEG(int N);
// The current tolerances.
const BsplineTolerances& bspline_tolerances();

}  // namespace vantel
