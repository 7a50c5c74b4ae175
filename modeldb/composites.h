// Composite data of layered and stiffened shells: layer sets, plates,
// stiffeners and stiffener separations, each a record of type 390 that
// carries two keys (the kind and its number within the kind) and is entered
// under them in the composite B-tree (type 391).
//
// The put and get routines check the record's kind and every count against the
// caller's maximum; a breach ends the run with the system error naming the
// routine. A record whose keys are already in the tree is reported, deleted
// again and refused with kCompositeDuplicateKey. Counts and arrays follow the
// caller's field order.
#pragma once

#include <span>

namespace vantel {

// Kinds (KEY(1)) of composite data.
inline constexpr int kCompositeLayerSet = 2;
inline constexpr int kCompositePlate = 3;
inline constexpr int kCompositeStiffener = 4;
inline constexpr int kCompositeSeparation = 5;
// Status of a making routine whose keys are already present (nothing kept).
inline constexpr int kCompositeDuplicateKey = -100;

// --- Making (STATUS 0, the file system's positive status, or kCompositeDuplicateKey) ---
// A layer set of N layers (N + 4 words).
void NGSGSW(int KEY1, int KEY2, int INTEGER, std::span<const int> LAYERS, int N, int MAXIMUM, int& STATUS);
// A plate with NE eccentricities and NT thicknesses (NE + NT + 9 words).
void NPLGSW(int KEY1, int KEY2, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const float> THICK, int NT, int LASTINT, int MAXNT, int& STATUS);
// A stiffener with NE eccentricities and NS sections (NE + NS + 11 words).
void NSTGSW(int KEY1, int KEY2, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const int> SECT, int NS, int MAXNS, int LASTINT, float LASTREAL, int& STATUS);
// A separation of N distances between stiffeners: N + 1 reals (N + 5 words).
void NSPGSW(int KEY1, int KEY2, int MAXIMUM, int INTEGER, int N, std::span<const float> DIST, int& STATUS);

// --- Writing (the record's kind must be the routine's) ------------------------------
// LENGTH is the record's length in words (not used to place the fields).
void PGSGSW(int REC, int LENGTH, int INTEGER, std::span<const int> LAYERS, int N, int MAXIMUM);
void PPLGSW(int REC, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const float> THICK, int NT, int LASTINT, int MAXNT);
void PSTGSW(int REC, int INT1, float REAL, std::span<const int> ECC, int NE, int INT2, int MAXNE,
            std::span<const int> SECT, int NS, int MAXNS, int LASTINT, float LASTREAL);
void PSPGSW(int REC, int MAXIMUM, int INTEGER, int N, std::span<const float> DIST);

// --- Reading (stored counts checked against the caller's maxima) ----------------------
// LENGTH = the record's length in words.
void GGSGSW(int REC, int& LENGTH, int& INTEGER, std::span<int> LAYERS, int& N, int MAXIMUM);
void GPLGSW(int REC, int& INT1, float& REAL, std::span<int> ECC, int& NE, int& INT2, int MAXNE,
            std::span<float> THICK, int& NT, int& LASTINT, int MAXNT);
void GSTGSW(int REC, int& INT1, float& REAL, std::span<int> ECC, int& NE, int& INT2, int MAXNE,
            std::span<int> SECT, int& NS, int MAXNS, int& LASTINT, float& LASTREAL);
void GSPGSW(int REC, int MAXIMUM, int& INTEGER, int& N, std::span<float> DIST);
// The two keys of a composite data record.
void GGSWW2(int REC, int& KEY1, int& KEY2);

// --- Walking and finding ------------------------------------------------------------------
// The first composite data record and the one after REC in storage order; NONE at the end.
void GFSGSW(int& REC);
void GNXGSW(int REC, int& NEXT);
// The layer set numbered NUMBER; REC is not written when there is none.
void GKYGSL(int NUMBER, int& REC);
// The record entered in the tree under (KEY1, KEY2); NONE when there is no such entry.
int composite_record(int KEY1, int KEY2);
// Takes the entry (KEY1, KEY2) out of the tree (the record stays); false when there was none.
bool remove_composite_entry(int KEY1, int KEY2);

}  // namespace vantel
