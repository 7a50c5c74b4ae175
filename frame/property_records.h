// Property records (record type 270): the small fixed-shape properties a
// geometric item carries (eccentricities, boundary conditions, linear
// dependencies, hinges), each a record of a type code, NR reals and NI
// integers, chained from the item's property-chain field (item code 137).
//
// A new record goes in front of the chain: the caller passes the chain head
// as the link and stores the new record as the head. Reads and overwrites
// take the first record of a type code in the chain. Counts read back from a
// record are checked against its length before anything is copied or
// written; a record whose counts pass its length is a damaged model file and
// stops the run naming the routine, as does a record that cannot be read or
// made for a reason other than a full directory.
#pragma once

#include <span>
#include <string>

namespace vantel {

// Type codes of the property records.
inline constexpr int kPropertyEccentricity = 1;
inline constexpr int kPropertyBoundary = 2;
inline constexpr int kPropertyDependency = 3;
inline constexpr int kPropertyHinge = 4;

// A new record of code ICODE with RVALS(1..NR), IVALS(1..NI) and link ILINK;
// IREF the record (NONE when it was not made), IERR the database's status.
void NEWGPR(int ICODE, std::span<const float> RVALS, int NR, std::span<const int> IVALS, int NI, int ILINK,
            int& IREF, int& IERR);
// The first record of code ICODE in the chain from IHEAD: its counts NR and NI
// (0 and 0 when there is none), min(NR, NRMAX) reals and min(NI, NIMAX) integers.
void GETGPR(int IHEAD, int ICODE, int NRMAX, int NIMAX, std::span<float> RVALS, int& NR, std::span<int> IVALS,
            int& NI);
// The type code of property record IREC and the record after it in its chain
// (NONE at the end), for walks over every record of a chain.
void property_record_link(int IREC, int& ICODE, int& INEXT);
// Overwrites the first record of code ICODE in the chain from IHEAD with new
// counts and values. IERR -1 (record unchanged) when it holds fewer values
// than NR + NI; else 0, also when there is no such record (nothing written).
void PUTGPR(int IHEAD, int ICODE, std::span<const float> RVALS, int NR, std::span<const int> IVALS, int NI,
            int& IERR);
// TEXT (at least 6 characters, blank-padded) = one letter a degree of freedom
// from IDATA(4..9) of a boundary-condition record of NI integers: 1 "F",
// 2 "P", 3 "L", 4 and 100 or more "S", else blank; six blanks when NI < 9.
void BNDLET(std::span<const int> IDATA, int NI, std::string& TEXT);

}  // namespace vantel
