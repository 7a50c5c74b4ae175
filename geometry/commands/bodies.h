// Bodies of the geometric model: the body record (type 150, 17 words) with
// its ordered surface list (1 the top, 2 the bottom, then the sides), its
// kind (1 given surface by surface, 2 prism, 3 stacked by JOIN) and its
// element type, whose node demands lie on its surfaces and their lines.
// Every surface of a body has the body in its referrer sequence.
#pragma once

#include <string>

namespace vantel {

// --- The record -------------------------------------------------------------------------------------
// A new body record: name record INAME, surface list IPSURF of NSURF
// surfaces, KIND and element type ITYPE; the rest at its start values. A
// full model file gives ISTAT -12 and IBOD NONE; other database failures
// stop the run naming "NEWBOD".
void NEWBOD(int INAME, int IPSURF, int NSURF, int KIND, int ITYPE, int& IBOD, int& ISTAT);
// Writes words 0 (name), 6, 2 (kind), 3 (element type), 4 (surface list) and 1 (count).
void PBODSF(int IBOD, int INAME, int IW6, int KIND, int ITYPE, int IPSURF, int NSURF);
// A named body (NAME of NCAP characters, NCHAR used; 0 or less: the next
// automatic body name with its automatic external name); its surfaces get it
// in their referrer sequences and it is drawn. ISTAT the status of the name
// or record creation (IBOD NONE then, no name left behind).
void CREBOD(std::string& NAME, int NCAP, int& NCHAR, int IPSURF, int KIND, int ITYPE, int NSURF, int& IBOD,
            int& ISTAT);
// Gives IBOD the new surface list IPSURF of NSURF surfaces, KIND and ITYPE:
// the old surfaces forget the body, the new ones refer to it, the old list is
// deleted. The old element type's node demands leave the old surfaces and
// their lines and ITYPE's come onto the new ones (none move while the body
// has a mesh). ISTAT 0.
void CHABOD(int IBOD, int NSURF, int KIND, int ITYPE, int IPSURF, int& ISTAT);
// The default material and element type of bodies of SET DEFAULT.
void DFLBOD(int IBOD);
// Draws a new or changed body when automatic drawing is on.
void SHWBOD(int IBOD);

// --- Element types --------------------------------------------------------------------------
// Sets the element type of IBOD and moves its node demands: face nodes on
// each surface (top and bottom, sides), edge nodes on their lines when they
// differ. Nothing on a meshed body or for the same type.
void PBODEL(int IBOD, int ITYPE);

// --- Matching boundary lines ------------------------------------------------------------------
// The run of lines shared by the line arrays IPLA (NA lines) and IPLB (NB):
// first and last positions in each (1-based, forward in each list), NRUN its
// length; 0 when there is none or the lists share lines outside the run
// ("ILLEGAL MATCH" issued). A NONE array stops the run naming "MC1BOD".
void MC1BOD(int IPLA, int IPLB, int NA, int NB, int& IFA, int& IFB, int& ILA, int& ILB, int& NRUN);
// Whether the stretch IFA..ILA of IPLA and IFB..ILB of IPLB hold the same
// lines (either way round, cyclic): NRUN the length matched, 0 when they do
// not match ("ILLEGAL MATCH" left in the message buffer when the stretches
// end apart). A NONE array stops the run naming "MC2BOD".
void MC2BOD(int IPLA, int IPLB, int NA, int NB, int IFA, int IFB, int ILA, int ILB, int& NRUN);

// --- The body dialogue ------------------------------------------------------------------------
// One surface of a body at position IPOS: while IUNCH is 1 the old body's
// surface at that position (from the fixed array in IOLDSL; NONE for none) is
// offered; IUNCH becomes 1 when the answer is that surface, else 0. ISUR NONE
// on END or an interrupt.
void ASKBSF(int IPOS, int IOLDSL, int& IUNCH, int IPROMPT, int& ISUR);

}  // namespace vantel
