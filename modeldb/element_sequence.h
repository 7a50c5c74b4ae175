// The element at a position of the element sequence: elements in the order
// of their internal numbers (1 to the element count, dense across deletions),
// as the meshers read the last element of a selection.
#pragma once

namespace vantel {

// ELEMENT = the IPOS-th element of the current database with its external
// number IEXT (the element number), second number ISEC (always 0: the
// database keeps one number per element) and internal number IINT; all 0 and
// ELEMENT NONE when IPOS is outside 1 to the element count.
void GELSEQ(int IPOS, int& IEXT, int& ISEC, int& IINT, int& ELEMENT);

}  // namespace vantel
