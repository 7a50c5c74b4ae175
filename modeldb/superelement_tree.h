// The superelement tree: every actual superelement of a model (a superelement
// type ISUTP included once, with instance number ISUIN; instance 1 is the
// type's prototype) as one tree of records of type 1010 in the root directory,
// whose root is the whole model (type 0, instance 1).
//
// Each node keeps its predecessor (the parent when it is the first child,
// else the previous sibling), its first child and its next sibling, its
// position among the parent's children (from 1), the height of its subtree, a
// free integer word and four one-digit tags. Every routine works with the root
// directory current and makes the previously current database current again
// before it returns. A full model file is returned as STATUS -12; every other
// failure, and every inconsistency, ends in the system-error stop.
#pragma once

namespace vantel {

// --- Making, finding and deleting ---------------------------------------------------
// Makes an actual superelement of ISUTP under the one of parent type PISUTP (0:
// the top level) and returns its instance number. At the top level the type
// must have no prototype yet. Under a parent, a top-level prototype is moved
// there (ISUIN 1); a prototype included elsewhere has its whole subtree copied
// with fresh instance numbers. A parent inside the prototype's own subtree is
// refused (the tree would become cyclic).
void NEWASU(int PISUTP, int ISUTP, int& ISUIN, int& STATUS);
// The actual superelement (ISUTP, ISUIN), NONE when there is none.
void GIPASU(int ISUTP, int ISUIN, int& PTR, int& STATUS);
// Deletes (ISUTP, ISUIN) with its subtree; a prototype hanging under another
// superelement is moved back to the top level instead (MOVED 1, else 0).
void DELASU(int ISUTP, int ISUIN, int& MOVED, int& STATUS);

// --- Data of one node --------------------------------------------------------------------
// Integer words by LIDATA: 204 type, 205 instance, 311 position, 312 height,
// 313 the free word, 314 the tag word.
void GASUDT(int PTR, int LIDATA, int& VALUE, int& STATUS);
// Writes LIDATA 313 or 314.
void PASUDT(int PTR, int LIDATA, int VALUE, int& STATUS);
// Links by ITEM: 301 predecessor, 302 first child, 303 next sibling.
void GASUIP(int PTR, int ITEM, int& VALUE, int& STATUS);
// Tag ITAGNO (1 to 4), a digit 0 to 9 (tag n is the digit of weight 10**(n-1)).
void GASUTG(int PTR, int ITAGNO, int& VALUE, int& STATUS);
// Sets tag ITAGNO to the digit ITAGA and leaves the other three.
void PASUTG(int PTR, int ITAGNO, int ITAGA, int& STATUS);

// --- Walking -----------------------------------------------------------------------------
// The parent, NONE for the root.
void PARASU(int PTR, int& PARENT, int& STATUS);
// The next node after PTR's subtree (its next sibling, else that of its
// nearest ancestor that has one); NONE when there is none.
void SPRASU(int PTR, int& NEXT, int& STATUS);
// The next node in preorder: the first child, else as SPRASU.
void PREASU(int PTR, int& NEXT, int& STATUS);

// --- Heights -----------------------------------------------------------------------------
// Recomputes PTR's height and those of its ancestors as far as they change;
// FLAG 1 after an insertion (heights may only grow), 0 after a removal (only shrink).
void UPDASU(int FLAG, int PTR);

}  // namespace vantel
