// Referrer sequences: the list a material, transformation or shape keeps of
// the items that use it: a sequence head (record type 200) with one member per
// referring item, holding the item and its record type. An owner's item 114
// holds the head, or NONE while nothing refers to it; the head is made on the
// first registration and deleted with its last member.
#pragma once

namespace vantel {

// Records item IITEM of record type ITYPE in the referrer sequence of OWNER,
// whose item 114 GET reads and PUT writes; the first user makes the head.
// Nothing for OWNER NONE, nothing when the head cannot be made.
void add_referrer(int OWNER, int IITEM, int ITYPE, void (*GET)(int, int, int&), void (*PUT)(int, int, int));
// Takes one member holding item IITEM of record type ITYPE out of the referrer
// sequence of OWNER (as add_referrer), so that a second reference the item
// makes to OWNER keeps its member; an emptied head is deleted and OWNER's item
// 114 becomes NONE. Nothing for OWNER NONE or when no member matches.
void drop_referrer(int OWNER, int IITEM, int ITYPE, void (*GET)(int, int, int&), void (*PUT)(int, int, int));
// Records that item IITEM of record type ITYPE uses material IMAT (nothing for IMAT NONE).
void CNTMAT(int IMAT, int IITEM, int ITYPE);
// Records that item IITEM of record type ITYPE uses transformation ITRN (nothing for ITRN NONE).
void CNTTRN(int ITRN, int IITEM, int ITYPE);
// Undoes one CNTTRN: one member for item IITEM of record type ITYPE leaves the
// users of transformation ITRN (nothing for NONE). An item that refers to one
// transformation in several ways is counted once for each, so replacing one
// of its references keeps the others counted.
void drop_transformation_user(int ITRN, int IITEM, int ITYPE);
// Unlinks and deletes every member of the sequence HEAD that holds IPTR with
// record type ITYPE; when no member is left the head is deleted and HEAD
// becomes NONE. A NONE head is left alone.
void REMSEQ(int& HEAD, int IPTR, int ITYPE);

}  // namespace vantel
