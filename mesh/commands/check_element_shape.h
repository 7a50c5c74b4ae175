// CHECK ELEMENT-SHAPE: the shape of chosen finite elements measured against
// the user's limits (aspect ratio, corner angles, twist). The elements
// outside a limit are gathered in a named set that the command makes, so
// that they can be shown, listed or meshed again; on request each of them is
// reported with its value.
//
// A measure answers a value below 1.0 for an element within its limit, 1.0
// or more for one outside, and status -1 for an element it cannot measure
// (point and line elements, the two-row interface types 56 to 58, and for
// the twist anything that is not a surface element); those are counted as
// not checked and never go into the set.
#pragma once

#include <span>

namespace vantel {

// --- The command ------------------------------------------------------------------------------
// CHECK ELEMENT-SHAPE.
void CHKESH();

// --- Parameters and runs -----------------------------------------------------------------------
// Reads the parameters of data set ISET (1 aspect ratio, 2 angle, 3 twist)
// into REALS (2) and INTS (1: the angle mode 1 MINIMUM, 2 MAXIMUM, 3 BOTH).
// Any other data set stops the run with "PFMDAT".
void PFMDAT(int ISET, std::span<float> REALS, std::span<int> INTS);

// A measure: element IEL (its selection current), IFLAG(1) the report flag
// and IFLAG(2) the angle mode, LIMITS(1..2); VALUE and ISTAT out.
using ShapeMeasure = void (*)(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE,
                              int& ISTAT);
// Runs MEASURE over the elements of ISEL, adds those outside to IRES and
// issues the summary.
void RUNESH(int ISEL, int IRES, std::span<const int> IFLAG, std::span<const float> LIMITS, ShapeMeasure MEASURE);

// --- Measures ------------------------------------------------------------------------------------
// Longest over shortest distance of the corner nodes, over LIMITS(1).
void ELMASP(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT);
// The smallest corner angle below LIMITS(1) or the largest above LIMITS(2) (degrees): 2.0.
void ELMANG(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT);
// The largest twist between the normals of a corner and its edge neighbours
// (degrees), over LIMITS(1). A flat element has twist 0.
void ELMTWS(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT);

// --- Start state -----------------------------------------------------------------------------------
// The maximum angle and the angle mode kept from one command to the next back to 0.
void reset_element_shape_limits();

}  // namespace vantel
