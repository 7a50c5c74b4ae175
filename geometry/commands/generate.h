// GENERATE: regular, systematically named families of points, lines,
// surfaces and bodies on a grid of up to three index directions I, J and K,
// in a cartesian, cylindrical or spherical system; BY-NAME joins existing
// items that carry the generated names.
//
// The generation grid is one run-wide block that outlives the command: the
// index ranges, the name pattern and its number columns, the origin, the step
// offsets of each direction and, while a generation runs, the two item
// arrays (record and creation status of every item by linear index). The
// connector and crack generators fill the same block and name their items
// through it (GCNNAM in geometry/kernel/connector_records.h); EXTRUDE names
// its system through it. The item arrays and offset blocks are the command
// work areas of the main loop (frame/main_loop.h), freed when the loop ends.
//
// Grid positions are counted from 1 in each direction; the index numbers
// written into names are low + (counter - 1) * step. Slots of a position:
// 1 the point, 2-4 the lines starting there in I, J, K, 5-7 the surfaces of
// the faces U (I-J), T (I-K) and S (J-K) whose first corner it is.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- The grid and its names ------------------------------------------------------------------
// The linear index of slot L of the position with counters I, J, K in the item
// arrays: M x ((I - 1) x S2 x S3 + (J - 1) x S3 + (K - 1)) + L, M the slot
// count of the grid's kind (0, 1, 4, 7 for POINT, LINE, SURFACE, BODY) and Sd
// = high(d) - low(d) + 1 (the high number itself for a low number of 1), so
// no two positions share a slot.
void GENIDX(int I, int J, int K, int L, int& INDEX);
// Checks a name pattern of NCHAR typed characters in TEXT (LEN long): a letter
// but X first, then letters, digits and X up to an optional "&", after which
// I..IJ..JK..K give the least number widths WIDTHS. NCHAR becomes the number
// of characters before the "&"; TEXT is blanked from it. STATUS -1 for an
// empty or illegal pattern (its message issued), else 0.
void GENPAT(std::string& TEXT, int LEN, int& NCHAR, std::span<int> WIDTHS, int& STATUS);
// NAME (LEN characters, blank-padded) = the generated name of the item of
// kind letter LETTER (LLEN characters, ending just before the first number
// column) with the index numbers N1 .. N3 in the grid's number columns;
// NCHAR its length, 0 (and a blank name) when no pattern has been set.
void GENNAM(std::string& NAME, int LEN, int& NCHAR, std::string_view LETTER, int LLEN, int N1, int N2, int N3);

// For the connector and crack generators: the name pattern (its first 8
// characters), the number of numeric fields FIELDS (1 to 3) and the first and
// last column (from 1) of each.
void set_generated_name_layout(std::string_view PATTERN, int FIELDS, std::span<const int> FIRST,
                               std::span<const int> LAST);
// The layout as it stands: FIELDS 0 when none has been set.
void generated_name_layout(std::string& PATTERN, int& FIELDS, std::span<int> FIRST, std::span<int> LAST);
// For the connector and crack generators: the grid shape GENIDX works on,
// KIND (1 to 4) and the high numbers HIGH of the three directions, each with
// low number and step 1.
void set_generation_grid(int KIND, std::span<const int> HIGH);
// Brings the grid back to its start state (no pattern; the offset blocks and
// item arrays are the main loop's work areas and are not touched).
void reset_generation_grid();

// --- Coordinates of grid positions --------------------------------------------------------------
// Asks the coordinate system: CARTESIAN (KIND 1, SYSTEM NONE), CYLINDRICAL or
// SPHERICAL (KIND 2 or 3, a new local system from three points, named by the
// pattern with letter X and all numbers 0), or the name of a transformation:
// its kind word 2 or 3 a cylindrical or spherical system, 0 or 1 a cartesian
// one whose matrix applies (KIND 0); another kind word is refused and asked
// again. MATRIX (12 reals) the local-to-global matrix, not applied for KIND 1.
// ISTAT 0, or 1 when the command is to end (an interrupt, a system not made).
void GENCSY(int& KIND, std::span<float> MATRIX, int& SYSTEM, int& ISTAT);
// The local coordinates of the position with counters II, JJ, KK: the origin
// plus the step offsets of the three directions.
void GRDLOC(int II, int JJ, int KK, std::span<float> XYZ);
// LOCAL (a point of a system of KIND as GENCSY returns it) in global
// coordinates XYZ.
void generation_to_global(std::span<const float> LOCAL, int KIND, std::span<const float> MATRIX,
                          std::span<float> XYZ);
// The point of a grid position made (or an existing one there taken, EXISTED
// 1) with CREPNT, no message for an existing point; NAME of LEN characters,
// NCHAR used (0: an automatic name). POINT NONE when it cannot be made.
void GRDPNT(int II, int JJ, int KK, std::string& NAME, int LEN, int& NCHAR, int& POINT, int& EXISTED,
            std::span<const float> MATRIX, int KIND);

// --- Generators --------------------------------------------------------------------------------------
// Each makes the items of one kind over the whole grid, polls the interrupt
// check after each item, and reports its counts (severity 0) at its end or
// on an interrupt. KIND is the system kind of GENCSY (0 and 1 cartesian);
// SYSTEM its transformation record (NONE for the global cartesian system).
void GENPNT(std::span<const float> MATRIX, int KIND);
void GENLIN(std::span<const float> MATRIX, int SYSTEM, int KIND);
void GENSUR(std::span<const float> MATRIX, int SYSTEM, int KIND);
void GENBOD(std::span<const float> MATRIX, int SYSTEM, int KIND);
// BY-NAME: lines between existing points, surfaces on existing points and
// lines, bodies from existing surfaces, all found by their generated names.
void GBNLIN();
void GBNSUR();
void GBNBOD();

// --- Bodies from faces -------------------------------------------------------------------------------
// A new body from the N surfaces SURFACES (1-2, 3-5 and 4-6 opposite pairs; a
// NONE entry is a missing face). STATUS 0 a body was made, 2 one made from a
// cell with one missing face (its two three-sided faces put first), 3 none
// (fewer than 3 faces, more than one missing, or the creation failed). A
// body of all its faces gets SYSTEM as its coordinate system; every new body
// gets the body defaults. NAME of LEN characters, NCHAR used (0: automatic).
void MAKBOD(std::string& NAME, int LEN, int& NCHAR, std::span<const int> SURFACES, int N, int& BODY, int& STATUS,
            int SYSTEM);

}  // namespace vantel
