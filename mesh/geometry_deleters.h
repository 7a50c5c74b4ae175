// Deleting one geometry item together with what hangs on it.
//
// Each deleter forgets the item's cached extent, releases its property
// records, loads and references (the item_removal release of its kind), with
// the set flag not 0 takes it out of every named set, unhooks it from the
// referrer sequences of the items it is built from, deletes the generated
// items below it that nothing else holds any more (those whose names begin
// with the letter X), and last deletes its name record, its display-set entry
// and its record. The caller decides whether the item may go: an item that
// others still use is deleted all the same, and the items that held it are
// not changed (a surface keeps the line in its boundary, for one).
//
// A release that fails ends the run through the system-error stop naming the
// deleter. ISTAT is otherwise the status of the virtual-array calls, 0 on
// success; a surface or body whose boundary array cannot be fixed is left
// as it was (nothing released) with that status.
#pragma once

namespace vantel {

// --- Item deleters (ISET not 0: also out of every named set) ------------------------------------
// Point IPNT.
void DLMPNT(int IPNT, int ISET, int& ISTAT);
// Line ILIN: it leaves the referrer sequences of its end points and of the
// further items of its kind (the centre of an arc; the near point and the two
// shapes of an intersection; the inner points of a spline or node-line, whose
// point array is deleted; the transformation of a local-system line). A kind
// outside 1 to 8 ends the run with the system-error stop "DLMLIN".
void DLMLIN(int ILIN, int ISET, int& ISTAT);
// How many lines DLMLIN has begun to delete in this run: two readings that
// agree mean no line went between them.
long lines_deleted();
// Surface ISUR: it leaves the referrer sequences of its shape and boundary
// lines; a boundary line named X... that nothing refers to any more is
// deleted with it (DLMLIN, same flag); its line, corner and mesh-corner
// arrays are deleted.
void DLMSUR(int ISUR, int ISET, int& ISTAT);
// Body IBOD: its element type is withdrawn, it leaves the referrer sequences
// of its surfaces; a surface named X... that no other body holds is deleted
// with it (DLMSUR, same flag); the surface array is deleted.
void DLMBOD(int IBOD, int ISET, int& ISTAT);

}  // namespace vantel
