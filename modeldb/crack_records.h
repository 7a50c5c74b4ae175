// Crack records of the model database: one crack record (type 500) per crack
// of a connector or tubular model, the small crack surface records (type 510)
// the surface routines take as their surface description, and the crack mesh
// blocks (type 520) the crack mesh generator keeps while it works.
//
// Crack and crack surface records are reached in the current database by
// pointer; their fields are read and written in the fixed groups below, at the
// offsets of the type-layout table. Crack mesh blocks are the entries of the
// one AVL tree of type 520 (its head the type's first instance), keyed by
// four integers; slots number 1 to 6 and parts 1 to NS. Inconsistencies end
// in the system-error stop; only a full model file is returned (-12).
#pragma once

#include <array>
#include <span>

namespace vantel {

// --- Crack records (type 500): making, finding, walking ------------------------------
// A new crack record NUMBER: reals 15, 23 and 25 -1.0, references NONE;
// STATUS the file system's code (NONE returned on failure).
int NEW500(int NUMBER, int& STATUS);
// The first crack record whose number is NUMBER, in storage order; NONE if none.
void FND500(int NUMBER, int& RECORD);
// The crack record after RECORD in storage order (1: the first); NONE at the end.
void GNX500(int& RECORD);
// The crack number of RECORD (word 0).
void GNR500(int RECORD, int& NUMBER);
// The number of crack records.
void NUM500(int& COUNT);

// --- Crack record fields -------------------------------------------------------------
// The 12 reals of words 2 to 13.
void G500RA(int RECORD, std::span<float> REALS);
// Words 1 (integer), 15 (real), 16-17, 18-19 and 48-51 (references).
void G500DT(int RECORD, int& INTEGER, float& REAL, std::span<int> REFS16, std::span<int> REFS18,
            std::span<int> REFS48);
void P500DT(int RECORD, int INTEGER, float REAL, std::span<const int> REFS16,
            std::span<const int> REFS18, std::span<const int> REFS48);
// Word 20.
void G500P1(int RECORD, int& REFERENCE);
void P500P1(int RECORD, int REFERENCE);
// Words 21, 22 (integers) and 23 to 25 (reals).
void G500IR(int RECORD, int& I1, int& I2, float& R1, float& R2, float& R3);
// Words 26 to 28.
void G500I3(int RECORD, int& I1, int& I2, int& I3);
// Words 29 and 30.
void G500PP(int RECORD, int& REF1, int& REF2);
void P500PP(int RECORD, int REF1, int REF2);
// The five element counts of words 31 to 35 (along the opening, along the
// front, transition layers, extra layers over and under; -1 not given).
void G500CH(int RECORD, std::span<int> COUNTS);
void P500CH(int RECORD, std::span<const int> COUNTS);
// Words 52 (integer) and 53 (real).
void G500IA(int RECORD, int& INTEGER, float& REAL);
// Word 54.
void G500I1(int RECORD, int& INTEGER);
// The meshed flag, word 46: 1 when the crack has been meshed (the word is 1
// or more), else 0. It is the one word that says so.
void G500MF(int RECORD, int& FLAG);
// Stores FLAG in word 46; FLAG 0 also clears the first crack-tip nodes of
// words 29 and 30, which belonged to the mesh that is gone.
void P500MF(int RECORD, int FLAG);
// The crack's load chain (first load head of load kind 18); ITEM is not looked at.
void G500LC(int RECORD, int ITEM, int& VALUE);
void P500LC(int RECORD, int ITEM, int VALUE);

// --- Crack surface records (type 510) ------------------------------------------------
// A new crack surface record of 16 words with the six words given; STATUS the
// file system's code (NONE returned on failure).
int NEW510(int KIND, int R1, int R2, int R3, int R4, int I5, int& STATUS);
// All six words.
void GT510D(int RECORD, int& KIND, int& R1, int& R2, int& R3, int& R4, int& I5);
void PT510D(int RECORD, int KIND, int R1, int R2, int R3, int R4, int I5);
// Deletes the record; RECORD becomes NONE.
void DEL510(int& RECORD);

// --- Crack mesh blocks (type 520) ----------------------------------------------------
// The fixed kinds of blocks: the kind, its number of parts (element faces) and of nodes.
struct CrackBlockKind {
    int kind, parts, nodes;
};
inline constexpr std::array<CrackBlockKind, 9> kCrackBlockKinds{{{1, 6, 20},
                                                                 {2, 12, 39},
                                                                 {3, 12, 43},
                                                                 {4, 14, 46},
                                                                 {5, 12, 47},
                                                                 {6, 18, 58},
                                                                 {7, 18, 66},
                                                                 {10, 19, 55},
                                                                 {11, 24, 69}}};
// The entry of KIND, nullptr for a kind that does not exist.
constexpr const CrackBlockKind* crack_block_kind(int kind) {
    for (const CrackBlockKind& k : kCrackBlockKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

// Makes block KEY (four integers) of KIND with NS parts and NN nodes, which must
// be the kind's counts; STATUS -12 for a full model file.
void NEWCBX(std::span<const int> KEY, int KIND, int NS, int NN, int& STATUS);
// The block with KEY, NONE if none.
void GIPACB(std::span<const int> KEY, int& BLOCK);
// The block's four key integers and its kind.
void GTIDCB(int BLOCK, std::span<int> KEY, int& KIND);
// Slot I (1 to 6): its reference, its further integer (INT1) and its integer (INT2).
void GCBEN1(int BLOCK, int I, int& REFERENCE, int& INT1, int& INT2);
// Part |J|: its reference and its two integers.
void GCBEN2(int BLOCK, int J, int& REFERENCE, int& INT1, int& INT2);
// The further reference of slot I.
void PCBPTR(int BLOCK, int I, int REFERENCE);
void GCBPTR(int BLOCK, int I, int& REFERENCE);
// The node references (NODES must hold the stored count); NN the stored count.
void GCBARR(int BLOCK, std::span<int> NODES, int& NN);
// Writes the NN node references; NN must be the stored count.
void PNODCB(int BLOCK, std::span<const int> NODES, int NN);

}  // namespace vantel
