// The record groups of the interface writer that come later: loads,
// sandwich data, sets and crack fronts.
//
// Stand-ins with their final names and arguments: each writes nothing and
// leaves the status as it is, so a file holds the node and element records
// and IEND until the groups are built.
#pragma once

#include <span>
#include <string_view>

namespace vantel {

// --- Loads (NIDX the load index level, at least 2) ---------------------------------------------
void WGRAV(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
           int& ISTAT);
void WNLOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT);
void WELOAD(std::span<float> VALUES, int MAXVAL, int IWMODE, float TOL, int IUNIT, int IFORM, int NIDX, int& NREC,
            int& ISTAT);

// --- Sandwich data and sets --------------------------------------------------------------------
void WSANDW(int IUNIT, int IFORM, int& NREC, int& ISTAT);
void WSET(std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, std::string_view PROGNM, int& NREC, int& ISTAT);

// --- Crack fronts ---------------------------------------------------------------------------------
void WACFD1(int ISUPNO, std::span<float> VALUES, int MAXVAL, int IUNIT, int IFORM, int& NREC, int& ISTAT);

}  // namespace vantel
