// Evaluation of stored expressions: the transfer of thicknesses and loads onto
// the mesh opens an expression (BEGEXP with its record, frame/expression_store.h)
// and evaluates it at each node or element point.
//
// All three routines run the evaluation list of the open expression from its
// first code on one stack machine of 100 single-precision entries: numbers
// and points are pushed, operators and functions replace their operands by
// their result, and the result is the bottom entry. A domain error (a
// negative base with a fractional exponent, a quotient by 0, 0 to a negative
// power, the logarithm or square root of a negative number) gives 0 for that
// step and "ERROR occured in calculation of an expression" once at the end.
// ONLY-BETWEEN outside its band clears the ok flag and ends the evaluation;
// the caller skips that point. On a segment of a line, ONLY-BETWEEN and
// VALUE-BETWEEN test the band against the segment instead of a point.
#pragma once

#include <span>

namespace vantel {

// The value RESULT of the open expression at the point X (3 reals); OK 1, or
// 0 outside an ONLY-BETWEEN band. IMODE is not used by the evaluation.
void CPTEXP(std::span<const float> X, int IMODE, float& RESULT, int& OK);
// Runs the expression at P1 for the segment P1-P2 and finds where a
// VALUE-BETWEEN band stops applying along it: CUTP (P2 unless cut) the point,
// ICUT 1 when the segment is cut before P2; OK 0 when the segment lies
// outside an ONLY-BETWEEN band (the band's feet on the segment's line miss it).
void CWHEXP(std::span<const float> P1, std::span<const float> P2, std::span<float> CUTP, int& ICUT, int& OK);
// The value RESULT at X of the open expression taken on the segment P1-P2;
// OK as for CWHEXP; IBAND describes the last code carried out: the band flag
// of an ONLY-BETWEEN, 1 after a VALUE-BETWEEN whose band the segment misses
// (its value then 0), 0 after any other code.
void CPIEXP(std::span<const float> P1, std::span<const float> P2, std::span<const float> X, float& RESULT,
            int& OK, int& IBAND);

}  // namespace vantel
