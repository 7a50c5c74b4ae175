// Shapes: the named analytic or interpolated surfaces that geometry is
// projected onto and intersected with (record type 160): plane, sphere,
// cylinder, cone and the interpolation surface between two chains of lines;
// connector surfaces (kind 7) and B-spline surfaces (kind 20) are made by
// other subsystems through CRESHP without fitting.
//
// A shape record holds its name, kind, referrer sequence, three integers (for
// kind 5 the entry counts of its two curve arrays and of its table), ten
// defining items and ten parameters P1-P10. P1 and P2 are what the user gave
// (radii); P3 onwards are fitted by FRMSHP:
//   plane     P3-P5 unit normal (sign-normalised), P6 = n . first point
//   sphere    P3-P5 centre, P6 radius
//   cylinder  P3-P5 the axis point nearest the origin, P6-P8 B - A
//             (sign-normalised), P9 radius, P10 0
//   cone      as the cylinder, P9 the radius at P3-P5 and P10 the radius
//             change over one axis vector P6-P8.
// Two shapes of one kind whose fitted parameters agree within the zero test
// are the same shape: CRESHP returns the existing one instead of a copy.
// Every point (and, for kind 5, every line) of a definition has the shape in
// its referrer sequence. Records live in the current database (auxiliary 1).
#pragma once

#include <span>
#include <string>

namespace vantel {

// --- Tolerances and sign normalisation ---------------------------------------------------------
// The shape tolerance: the coordinate tolerance (real setting 201) times real setting 225.
float TOLSHP();
// Reverses the 3-vector V unless its first non-zero component in the order
// z, x, y is positive.
void VECSGN(std::span<float> V);

// --- Records ----------------------------------------------------------------------------------------
// A new shape record (26 words) of KIND with name record INAME, the three
// integers IW3, the ten items ITEMS and the ten parameters PARS; referrer
// sequence NONE. ISTAT -12 for a full model file (ISHP NONE); other database
// failures stop the run naming "NEWSHP".
void NEWSHP(int INAME, std::span<const int> IW3, std::span<const int> ITEMS, std::span<const float> PARS,
            int KIND, int& ISHP, int& ISTAT);
// Rewrites words 0, 1 and 3-25 of shape ISHP (the referrer sequence stays).
void PSHPP(int ISHP, int INAME, int KIND, std::span<const int> IW3, std::span<const int> ITEMS,
           std::span<const float> PARS);
// The first shape and the one after IPREV, in storage order; NONE at the end.
void FSTSHP(int& IREF);
void NXTSHP(int IPREV, int& IREF);

// --- Fitting and comparison -------------------------------------------------------------------------
// Fits P3 onwards of PARS from the defining points ITEMS and P1, P2 by KIND
// (1 to 5). ISTAT -1 when the definition is refused (its message issued, the
// fitted parameters 0), -2 after a numerical error.
void FRMSHP(int KIND, std::span<const int> ITEMS, std::span<float> PARS, int& ISTAT);
// ISHP the last shape of KIND whose fitted parameters all lie within the zero
// test of PARS; NONE when there is none, and always for kind 5.
void TSTSHP(int KIND, std::span<const float> PARS, int& ISHP);

// --- Creation and change ------------------------------------------------------------------------------
// A named shape. NAME holds NCAP characters, NCHAR used (0 or less: the next
// automatic shape name, written back, with its automatic external name).
// Kinds 1 to 5 are fitted first (a refusal returns FRMSHP's status); an equal
// existing shape is returned in ISHP with IEQUAL 1 and nothing is made.
// ISTAT the status of the fitting, the name or the record creation.
void CRESHP(std::string& NAME, int NCAP, int& NCHAR, int KIND, std::span<const int> IW3,
            std::span<const int> ITEMS, std::span<float> PARS, int& IEQUAL, int& ISHP, int& ISTAT);
// Gives shape ISHP a new definition, keeping its name and users. A definition
// equal to an existing shape is reported and nothing changes (ISTAT 0). The
// points (and lines) of the old definition lose the shape from their
// referrer sequences, those of the new one gain it; an interpolation shape's
// old arrays and table are deleted.
void CHASHP(int ISHP, int KIND, std::span<const int> IW3, std::span<const int> ITEMS, std::span<float> PARS,
            int& ISTAT);

// --- Deletion --------------------------------------------------------------------------------------------
// Deletes shape ISHP: its defining points (and lines) forget it, an
// interpolation shape's curve arrays and table go with it, and so do its
// referrer sequence, its name and its record. ISTAT 0. The caller makes sure
// that no line or surface still uses the shape.
void DELSHP(int ISHP, int& ISTAT);

// --- Interpolation shapes -------------------------------------------------------------------------------
// Builds the interpolation table between the two curves IARR(1) and IARR(2)
// (pointer arrays: a start point, then lines in chain order; NVAL(1), NVAL(2)
// entries): IARR(3) becomes the new real array and NVAL(3) its number of
// values. ISTAT 1 when a strip cannot be laid out (a chord with coincident
// ends): the two curve arrays and the table are deleted, IARR(3) NONE, NVAL(3) 0.
void FRMIPL(std::span<int> IARR, std::span<int> NVAL, int& ISTAT);

}  // namespace vantel
