// Node and element properties of the finite-element model database:
// boundary conditions (type 50, the fixing codes of a node's six degrees of
// freedom), linear dependencies (type 60, chained records that tie degrees of
// freedom of one node to others through a 6 x 6 matrix), eccentricities
// (type 80), hinges (type 90) and initial conditions (type 250).
//
// Numbered families keep the number in word 0 and as search key 1. A non-zero
// number is unique within its family: making or renumbering a record to a
// number in use is refused with the family's status (-1050 boundary
// condition, -1080 eccentricity, -1100 hinge) and nothing is written; number
// 0 means "no number" and is never found. Initial conditions are entered
// under their number without that check. Dependency records are found or
// appended by their description (FNDDEP, PDPRVA) and read here. Wrong calls
// (an unknown item code, too small an array) stop the run.
#pragma once

#include <span>

#include "modeldb/instances.h"

namespace vantel {

// --- Boundary conditions (10 words) ---------------------------------------------------
// Makes a record with six CODES and REFERENCE (item 114 NONE); STATUS -1050
// for a number in use, -12 for a full model file.
void NEWBND(int NUMBER, std::span<const int> CODES, int REFERENCE, int& RECORD, int& STATUS);
// Number, six codes and the reference given when made.
void GBNDDT(int RECORD, int& NUMBER, std::span<int> CODES, int& REFERENCE);
// Rewrites them and moves the record to NUMBER; STATUS -1050 and nothing
// written when another boundary condition has NUMBER.
void PBNDDT(int RECORD, int NUMBER, std::span<const int> CODES, int REFERENCE, int& STATUS);
// The six codes of many boundary conditions in a row (a listing): the
// record type looked up once for the whole walk.
class BoundaryReader {
public:
    BoundaryReader();
    void codes(int RECORD, std::span<int> CODES);

private:
    InstanceReader records_;
};
// Item 114 only.
void GBNDIP(int RECORD, int ITEM, int& VALUE);
void PBNDIP(int RECORD, int ITEM, int VALUE);

// --- Linear dependencies (42 + 2N words) -------------------------------------------------------
// Reads a record: REF (word 3), INT4 (word 4), the term references and
// integers, INT1 (word 1), the 36 reals, INT0 (word 0). N in: room in the
// term arrays, out: terms copied. RECORD NONE reads nothing.
void GDEPDT(int RECORD, int& REF, int& INT4, std::span<int> REFS, std::span<int> INTS, int& INT1,
            std::span<float> REALS, int& N, int& INT0);
// The next record of the chain (word 5), NONE at its end.
void GDEPP5(int RECORD, int& NEXT);
// Finds the record of the description (INT1, REF, INT4, the N terms in order)
// in the chain from HEAD, or appends one (HEAD set when the chain was empty);
// ADDR and LEN are its word address and length for the field routines.
// STATUS the file system's code: -12 for a full model file.
void FNDDEP(int& HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, int& ADDR, int& LEN, int& STATUS);
// The record of the description in the chain from HEAD, NONE when there is
// none (SRCDEP in the argument order of FNDDEP): the dependency record of a
// pair of nodes.
void GDEPPR(int HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, int& RECORD);
// As FNDDEP, then stores VALUE as coefficient (I, J), I and J from 1 to 6.
void PDPRVA(int& HEAD, int INT1, int REF, int INT4, std::span<const int> TREFS, std::span<const int> TINTS,
            int N, float VALUE, int I, int J, int& STATUS);

// --- Eccentricities (10 words) -------------------------------------------------------------------
// STATUS -1080 for a number in use.
void NEWECC(int NUMBER, int INTEGER, int REF1, int REF2, std::span<const float> REALS, int& RECORD,
            int& STATUS);
void GECCDT(int RECORD, int& NUMBER, int& INTEGER, int& REF1, int& REF2, std::span<float> REALS);
// Rewrites every field and moves the record to NUMBER; STATUS -1080 and
// nothing written when another eccentricity has NUMBER.
void PECCDT(int RECORD, int NUMBER, int INTEGER, int REF1, int REF2, std::span<const float> REALS,
            int& STATUS);
void GKYECC(int NUMBER, int& RECORD);  // by number, NONE when there is none
void NUMECC(int& COUNT);               // number of eccentricities

// --- Hinges (10 words) ------------------------------------------------------------------------------
// STATUS -1100 for a number in use.
void NEWHNG(int NUMBER, int INT1, int INT2, int REFERENCE, std::span<const float> REALS, int& RECORD,
            int& STATUS);
void GHNGDT(int RECORD, int& NUMBER, int& INT1, int& INT2, int& REFERENCE, std::span<float> REALS);
void GKYHNG(int NUMBER, int& RECORD);  // by number, NONE when there is none
void NUMHNG(int& COUNT);               // number of hinges

// --- Initial conditions (11 words) -------------------------------------------------------------------
// Makes a record (items 3 and 114 NONE) entered under NUMBER as key 1.
void NEWICO(int NUMBER, int KIND, std::span<const float> REALS, int& RECORD, int& STATUS);
void GICODT(int RECORD, int& NUMBER, int& KIND, std::span<float> REALS);
// Item 3 (word 2) and item 114 (word 1).
void GICOIP(int RECORD, int ITEM, int& VALUE);
void PICOIP(int RECORD, int ITEM, int VALUE);
void DELICO(int RECORD);  // deletes the record

}  // namespace vantel
