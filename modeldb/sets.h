// Sets of model records: stored collections of records of several record
// types, used for everything a command gathers before it works on it (the
// display set, a command's selection, the items to mesh, print or write).
//
// A set record (type 170) points to a table of member groups, one per (record
// type, auxiliary, selection). A group is either a listed group, whose members
// are held in a B-tree of member pointers (type 171), or a whole-type group:
// every instance of the type except the exclusions held in its tree. Members
// are read through one of three open-set slots: open, select a group, step
// through its members, close (which writes the slot back to the set record).
// Calls that change or count members open the set for the time of the call
// when the caller has not opened it; with three sets open they return
// kSetTooManyOpen. Members are stepped in ascending pointer order unless an
// order array is given (DMPSRT). Messages are issued at the default level.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantel {

// Statuses of the set routines.
inline constexpr int kSetTooManyOpen = -1;   // "TOO MANY OPEN(ED) SETS": three sets are open
inline constexpr int kSetAlreadyOpen = -2;   // "SET ALREADY OPENED"
inline constexpr int kSetNoneSet = -3;       // "CANNOT OPEN NONE-SET"
inline constexpr int kSetGroupTwice = -4;    // "TYPES TWICE IN ITYPS"

// --- Making, opening and closing ------------------------------------------------------
// A new empty unnamed set record.
void NEWSET(int& SET);
// Opens SET in the first free slot (no current group); STATUS 0 or one of the above.
void OPNSET(int SET, int& STATUS);
// Releases SET's slot, writing the slot back to the set record.
void CLOSET(int SET);
// The slot (1..3) that holds SET; 0 when it is not open or SET is NONE.
void SLTSET(int SET, int& SLOT);

// --- Groups and members (AUX -1: any auxiliary and selection of TYPE) ------------------
// Adds an empty listed group (TYPE, AUX, SEL).
void ADTSET(int SET, int AUX, int SEL, int TYPE, int& STATUS);
// Makes MEMBER a member of the group (added first when the set has other groups of TYPE).
void ADMSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS);
// ADMSET for each of MEMBERS in turn, the set's file the same, in one pass over
// the group's member tree.
void add_members(int SET, int AUX, int SEL, int TYPE, std::span<const int> MEMBERS, int& STATUS);
// Makes the group a whole-type group without exclusions.
void ADWSET(int SET, int AUX, int SEL, int TYPE, int& STATUS);
// Makes MEMBER no member of the group.
void RMMSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS);
// Makes the group an empty listed group.
void RMWSET(int SET, int AUX, int SEL, int TYPE, int& STATUS);
// Removes MEMBER from the group's member tree whatever the group's mode.
void RMTSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS);
// Removes the group (TYPE, AUX, SEL) with its member tree and order array.
void UPDSET(int SET, int AUX, int SEL, int TYPE, int& STATUS);
// FOUND 1 when MEMBER is in the group's tree (for a whole-type group: excluded).
void FNDSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& FOUND, int& STATUS);
// Makes the virtual array ARRAY of N member pointers the group's stepping order.
void DMPSRT(int SET, int AUX, int SEL, int TYPE, int ARRAY, int N, int& STATUS);
// COUNT = the number of members of the group (0 when absent).
void CNTMST(int SET, int AUX, int SEL, int TYPE, int& COUNT, int& STATUS);

// --- Stepping (SET must be open) ----------------------------------------------------------
// Makes the first group of TYPE current (none when there is none).
void RWDSET(int SET, int TYPE);
// The next group of the current group's type; AUX -1 at the end.
void NXTSET(int SET, int& AUX, int& SEL);
// The first group of the next type, types in the order of their first group; all -1 at the end.
void NTYSET(int SET, int& AUX, int& SEL, int& TYPE);
// The next member of the current group with its group; MEMBER NONE at the end.
// The caller's current database is the same after the call as before.
void NXMSET(int SET, int& AUX, int& SEL, int& TYPE, int& MEMBER);
// Restarts the member stepping of the current group.
void RSTSET(int SET);
// The current group's auxiliary and selection.
void CURSTP(int SET, int& AUX, int& SEL);

// The members of record type TYPE of the closed set SET, of every auxiliary
// and selection, in stepping order; empty when the set cannot be opened.
std::vector<int> set_members(int SET, int TYPE);
// The same of the groups of auxiliary AUX only (every auxiliary for -1).
std::vector<int> set_members(int SET, int TYPE, int AUX);

// --- Questions (SET must be open) ------------------------------------------------------------
void EXTSET(int SET, int TYPE, int& FLAG);                       // 1: a group of TYPE exists
void EXGSET(int SET, int AUX, int SEL, int TYPE, int& FLAG);     // 1: the group exists
void GRPSET(int SET, int AUX, int SEL, int TYPE, int& WHOLE, int& COUNT);  // mode and entry count
void ALLSET(int SET, int AUX, int SEL, int TYPE, int& FLAG);     // 1: whole type, no exclusions

// --- Combining into SET1 (over SET1's types) ---------------------------------------------------
void ADDSET(int SET1, int SET2, int& STATUS);            // union
void SUBSET(int SET1, int SET2, int& STATUS);            // difference
void ISCSET(int SET1, int SET2, int KEEP, int& STATUS);  // intersection

// --- Word 3 and names ---------------------------------------------------------------------------
void PSETW3(int SET, int VALUE);
void GSETW3(int SET, int& VALUE);
// The set's name (TEXT blank and NCHAR 0 for an unnamed set).
void DMGNAM(int SET, std::string& TEXT, int& NCHAR);
// Names, renames or (NCHAR 0) unnames SET. STATUS -1 (nothing changed) when
// the text already names another object; else NEWNAM's status.
void DMPNAM(int SET, std::string_view TEXT, int NCHAR, int& STATUS);
// Deletes SET with its groups, group table and name; SET becomes NONE.
void DMDEL(int& SET);

// --- Start state --------------------------------------------------------------------------------
// Frees the three open-set slots (start-up and test scenarios).
void reset_sets();

}  // namespace vantel
