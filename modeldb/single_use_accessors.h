// Small accessors of the model database's record families that one command
// or writer outside the database uses: counting, stepping through, reading,
// writing and deleting records of a family in the current database.
//
// Each is a thin wrapper over the record file system with the field offsets of
// the type-layout table (fixed offsets for the dependency, IEQ and initial-
// condition types, which exist only at the standard widths). First and next
// records follow the file system's storage order (NONE at the end); the N-th
// record is the one standing N-th in the order of search key 1 (NONE outside
// 1 to the count). None of them reports anything itself: failures of the file
// system stop the run. Crack records are made by NEW500 and NEW510
// (modeldb/crack_records.h); SETARS lives with the virtual arrays
// (modeldb/model_database.h).
#pragma once

#include <span>

namespace vantel {

// --- Crack records (type 500) --------------------------------------------------------
void DEL500(int PTR);                                           // deletes the record
void P500RA(int PTR, std::span<const float> R);                 // words 2 to 13: twelve reals
void P500IR(int PTR, int I1, int I2, float R1, float R2, float R3);  // words 21, 22; 23 to 25
void P500I3(int PTR, int I1, int I2, int I3);                   // words 26 to 28
void P500IA(int PTR, int I, float R);                           // word 52 (integer), 53 (real)
void P500I1(int PTR, int I);                                    // word 54
void G500IW(int PTR, int& I);                                   // word 46
void P500IW(int PTR, int I);

// --- Cross-sections (30) and materials (40) ----------------------------------------------
void GFSSCT(int& PTR);             // the first section
void GNXSCT(int PTR, int& NEXT);   // the section after PTR
void GFSMAT(int& PTR);             // the first material
void GNXMAT(int PTR, int& NEXT);   // the material after PTR
// PMATIP (modeldb/materials.h) under a second name: its three arguments unchanged.
void PMATI2(int MATERIAL, int ITEM, int VALUE);

// --- Boundary conditions, dependencies, IEQ records, eccentricities, hinges,
//     initial conditions -----------------------------------------------------------------
void NUMBND(int& N);  // number of boundary conditions
void NUMDEP(int& N);  // number of linear-dependency records
// Deletes dependency record PTR; nothing for NONE.
void DELDEP(int PTR);
// The first record of the dependency chain from FIRST (along word 5) with
// word 3 = W3, 1 = W1, 4 = W4, 2 = N and terms INTS(k) at 41 + k and REFS(k)
// at 41 + N + k; NONE when none matches. REFS and INTS must hold N values.
void SRCDEP(int FIRST, int W1, int W3, int W4, std::span<const int> REFS, std::span<const int> INTS,
            int N, int& FOUND);
void NUMIEQ(int& N);                // number of IEQ records (type 61)
void GFSIEQ(int& PTR);              // the first IEQ record
void GNXIEQ(int PTR, int& NEXT);    // the IEQ record after PTR
// Words 0 and 1, 42 reals from word 45 and 42 integers from word 3. A record
// too short to hold them gives FLAG 1 and nothing is read; otherwise FLAG is unchanged.
void GIEQDT(int PTR, int& W0, int& W1, std::span<float> R, std::span<int> I, int& FLAG);
void GNOECC(int PTR, int& NUMBER);  // the number of an eccentricity
void DELECC(int PTR);               // deletes an eccentricity
// Writes a hinge (number, two integers, a reference, six reals) and moves it
// to NUMBER in its key order.
void PHNGDT(int PTR, int NUMBER, int I1, int I2, int REF, std::span<const float> R);
void GSQHNG(int N, int& PTR);       // the N-th hinge in key order
void NUMICO(int& N);                // number of initial conditions
void GSQICO(int N, int& PTR);       // the N-th initial condition in key order
// Writes an initial condition's number, kind and six reals and moves it to NUMBER in key order.
void PICODT(int PTR, int NUMBER, int KIND, std::span<const float> R);

// --- Elements (type 20) -----------------------------------------------------------------------
// The element PTR standing N-th in the order of search key 2, with V its key-2
// value: V negative (an element number) gives ELNO = V + EMAX, KEYVAL and WORD7
// 0; V not negative gives KEYVAL = V, WORD7 = the element's word 7, ELNO 0. No
// such element: PTR NONE and the three values 0.
void GELKY2(int N, int& KEYVAL, int& WORD7, int& ELNO, int& PTR);
// The same: the element at position N in the order of the element number key.
void GELSQN(int N, int& KEYVAL, int& WORD7, int& ELNO, int& PTR);

// --- Crack mesh blocks (type 520) -------------------------------------------------------------
// Slot I (1 to 6): its reference and its two integers, the put twin of GCBEN1.
void PCBEN1(int BLOCK, int I, int REF, int INT1, int INT2);
// Part |I| of the block's parts: its reference and two integers, the put twin of GCBEN2.
void PCBEN2(int BLOCK, int I, int REF, int INT1, int INT2);

// --- Concept records (type 700) ----------------------------------------------------------------
void NUMSCO(int& N);  // number of concept records

}  // namespace vantel
