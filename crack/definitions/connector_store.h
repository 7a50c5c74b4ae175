// The connector records (type 260) as the connector generator writes them:
// one thread record, one pin and one box record per model, and the end-tube
// records chained to the pin and to the box.
//
// A record is a run of words from 0; word 0 is the kind (1 pin, 2 box, 3
// thread, 4 end tube), which fixes the length (64, 64, 20, 46 words). Pin,
// box and tube records describe a tube wall between two cones in the
// connector's own cylindrical system: identity letter (word 3), model kind
// (word 4: 1 3D, 2 axisymmetric), z start and end, radius A and B at start and
// end, the generation grid counts, the two shapes and the coordinate system.
// A pin or box adds its thread layout (start extension, end remainder, thread
// end shape, cut choice, element counts, thread record, profile length,
// number of threads, the tube chain and the 30 placed profile curves); a tube
// its form, its sequence number in the chain and the radial division of its
// two faces. The tube chain: the part's word 33 holds the newest tube, each
// tube's word 1 the next older one (NONE after the oldest), the part's word
// 32 their count; sequence numbers run from 1 (the oldest) to the count.
//
// The readers of the fields that the geometry kernel also needs (GCNDAT,
// GCNPAR, GCNNUM, GCNTHR, FNDCNC) are in geometry/kernel/connector_records.h.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// --- Records -----------------------------------------------------------------------------------
// A new connector record of KIND with every word at its initial value (kind 3
// a thread; 1 and 2 a pin and a box; any other kind a tube-shaped record of 46
// words). A failed create is passed to the database error check: a full
// model file comes back in STATUS (-12) with IP NONE, any other failure stops
// the run naming NEWCON.
void NEWCON(int KIND, int& IP, int& STATUS);
// Deletes connector record IP.
void DELCON(int IP);

// --- Pin, box and tube fields -------------------------------------------------------------------
// Words 3 (the first character of TEXT only), 4 model kind, 5 and 6 z start
// and end, 7 and 8 radius A and B at the start, 9 and 10 at the end, 16 the
// coordinate system, 14 and 15 the two shapes (SHAPES[0], SHAPES[1]).
void PCNDAT(int IP, std::string_view TEXT, int NCHAR, int MODEL, float ZSTART, float ZEND, float RASTRT,
            float RBSTRT, float RAEND, float RBEND, int ICSYS, std::span<const int> SHAPES);
// Words 17 start extension, 18 end remainder, 29 thread record, 30 profile
// length, 31 number of threads, 19 thread end shape, 34-63 the 30 placed
// profile curves.
void PCNPAR(int IP, float EXTEND, float REMAIN, int ITHR, float PLEN, int NTHR, int IEND, std::span<const int> CURVES);
// Words 11-13: the generation grid counts (side, circumferential, radial).
void PCNGRD(int IP, int N1, int N2, int N3);
void GCNGRD(int IP, int& N1, int& N2, int& N3);
// Word 20 the cut choice, words 21-28 the element counts E1 to E6, along the
// split line and along the top line.
void PCNNUM(int IP, int ICUT, std::span<const int> COUNTS);

// --- Tubes and the tube chain --------------------------------------------------------------------
// Words 28-45 of tube IP: form, sequence number, interval counts of the start
// and end face, their radii (4 each) and element counts (3 each).
void PCNTUB(int IP, int IFORM, int ISEQ, int M1, int M2, std::span<const float> R1, std::span<const float> R2,
            std::span<const int> N1, std::span<const int> N2);
void GCNTUB(int IP, int& IFORM, int& ISEQ, int& M1, int& M2, std::span<float> R1, std::span<float> R2,
            std::span<int> N1, std::span<int> N2);
// Puts tube ITUBE at the head of the tube chain of pin or box IPART.
void ADDTUB(int IPART, int ITUBE);
// NTUBE the number of tubes of pin or box IP, ITUBE the newest (NONE: none).
void GCNCTB(int IP, int& NTUBE, int& ITUBE);
// ITUBE = the tube of sequence number NSEQ of pin or box IP. A number outside
// 1 to the tube count, an empty chain or a number not in the chain stops the
// run naming GTUBSQ.
void GTUBSQ(int IP, int NSEQ, int& ITUBE);

// --- Thread record -------------------------------------------------------------------------------
// Words 3-19 of thread record IP: N profile curves, the six curve slots
// (NONE beyond N), and for the five marked profile points the number of the
// curve each lies on and its parameter on that curve.
void PCNTHR(int IP, int N, std::span<const int> CURVES, std::span<const int> NUMBERS,
            std::span<const float> VALUES);

// --- Work grid index ---------------------------------------------------------------------------
// INDEX = (K - 1) Ni Nj + (I - 1) Nj + M, Ni and Nj the first two counts of
// the connector work grid (connector_generation.h); J is not used.
void CNGIDX(int I, int J, int K, int M, int& INDEX);

}  // namespace vantel
