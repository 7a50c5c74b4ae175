// Connector records (type 260) of a threaded pipe connector: the readers of
// their fields, the search for a connector part and for a generated item by
// its built name, the radii of a part along its axis, and the thread data
// block with the coordinate system of the thread flank and the placement of a
// profile point on another turn of the thread.
//
// A connector record describes one part (thread, pin, box, tube) in the
// connector's own coordinate system (radius, angle, axial z); the part's
// cross-section is a set of profile curves in the (radius, z) half-plane.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vantel {

// --- Readers of a connector record ----------------------------------------------------
void GCNKND(int IP, int& KIND);    // the connector kind (1 to 4)
void GCNPRT(int IP, int& IPART);   // the part flag (1 thread surface, 2 circumferential normal)
// TEXT = the one-letter identity of the part (word 3): pin parts P, S, E, box
// parts B, F, L, crack C.
void GCONID(int IP, std::string& TEXT);
// The part's one-letter code, part flag, axial start and end (R5, R6), radii
// at the start (R7, R8) and at the end (R9, R10), the transformation and the
// two further integers of words 14 and 15.
void GCNDAT(int IP, std::string& CODE, int& IPART, float& R5, float& R6, float& R7, float& R8, float& R9,
            float& R10, int& IW16, std::span<int> IW14);
// The nine counts of the generated items (words 20-28).
void GCNNUM(int IP, std::span<int> N20);
// Run-in and run-out lengths, thread record, pitch along the taper line,
// number of starts, word 19 and the 30 profile-curve references.
void GCNPAR(int IP, float& R17, float& R18, int& IPTHR, float& R30, int& NSTART, int& IW19,
            std::span<int> ICURV);
// Thread record: number N of profile curves, six curve references, and the five
// curve numbers and five parameters of the end-zone test.
void GCNTHR(int IPTHR, int& N, std::span<int> ICRV, std::span<int> IVAL, std::span<float> RVAL);

// The first connector record in database order of kind KIND and, unless KIND
// is 3, of part flag IPART; NONE when there is none.
void FNDCNC(int KIND, int IPART, int& IP);

// The radii of connector part IPCON at axial distance Z from its start, each
// interpolated between its start and end value: for connector kind 2 RB from
// words 7 and 9 and RA (the taper line) from words 8 and 10, exchanged for the
// other kinds. A part of no length gives the start radii with IERR 1.
void GCORAD(int IPCON, float Z, float& RA, float& RB, int& IERR);

// --- Generated names -------------------------------------------------------------------
// The name of a generated item built from the generation grid's name pattern
// and number columns (GENNAM, geometry/commands/generate.h): the first 8
// characters of the pattern, the LLEN characters of LETTER ending in the
// column before the first number column, N1 .. N3 right-adjusted in the
// number columns and every blank from the first number column to the last
// made "0". NAME holds LEN characters; NCHAR is the last number column, and
// 0 when an item of that name exists (or no pattern has been set).
void GCNNAM(std::string& NAME, int LEN, int& NCHAR, std::string_view LETTER, int LLEN, int N1, int N2, int N3);

// --- Thread data ----------------------------------------------------------------------------
// The block the thread routines share, filled from a connector part before
// they work: W0-W10 as reals (W9 the number of starts, W10 the axial pitch),
// the six thread curves and a copy of the pitch along the taper line.
struct ThreadData {
    std::array<float, 11> w{};
    std::array<int, 6> curves{};
    float p30 = 0.0f;
    float slope() const { return (w[4] - w[1]) / w[6]; }
    float lead() const { return w[9] * w[10]; }
    float thread_start() const { return w[2] + w[7]; }
};
ThreadData& thread_data();
// Fills the block from connector part IPCON and its thread record.
void load_thread_data(int IPCON);

// TRN = the coordinate system of the thread flank as a transformation (12
// reals) from its local coordinates to the connector's.
void THRSYS(std::span<float> TRN);
// Q = the profile point P = (radius, angle, z) moved to turn N of the thread.
void THRTRN(std::span<const float> P, int N, std::span<float> Q);

}  // namespace vantel
