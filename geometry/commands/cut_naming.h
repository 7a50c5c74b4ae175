// Names of cut pieces: when SET NAMING CUT is MASK, the cut operations name
// the points, lines and surfaces they make after the grid names of the items
// around them, the way GENERATE names its items: a kind letter and up to three
// grid indices I, J and K, read from and written through the naming mask
// (e.g. "&&IIJJKK").
//
// A cut operation registers the mask, the name of the item it cuts and the
// names of that item's end or corner points in the one naming table (shared
// by all cut operations, overwritten by each); a new item's name is then built
// from the minimum, middle or maximum of the registered indices. Each
// operation keeps its own copy of the naming mode: a name that does not fit
// the mask sets that copy to 0, and the rest of the operation gives automatic
// names. The stored naming state (PGNAMS) is never changed here.
//
// Kind letters, codes 1 to 8: "PIJKUTSB" (point; line along I, J, K; surface
// across I-J, I-K, J-K; body). Grid digits in base 20: "0A1B2C3D4E5F6G7H8I9J",
// the symbol at place k having the value k, so that the letter between two
// decimal digits writes their middle.
#pragma once

#include <string>
#include <string_view>

namespace vantel {

// Registers TEXT (capacity LEN, NCHAR characters used) as name number ICOUNT
// of the naming table, then adds 1 to ICOUNT. MODE 0: only ICOUNT changes.
// ICOUNT 0: TEXT is the mask and the table is emptied. ICOUNT 1 to 19: TEXT
// is read through the mask into that entry; a name that does not fit, or a
// number past the table's 19 entries, sets MODE to 0.
void MSKREG(int& MODE, int& ICOUNT, std::string_view TEXT, int LEN, int NCHAR);

// Derives the name of a new item of record type ITYPE (120 point, 130 line,
// 140 surface) from the indices of the table's entries 2 to count: ICHOIC 1
// the minimums, 2 the middles, 3 the maximums (points only). On entry NAME
// (capacity LEN) holds the name of the item being cut, which gives the
// characters of the '&' places before the kind letter. On success NAME is the
// derived name and NCHAR the mask length; on failure, or with MODE 0 on entry,
// NAME is blanked, NCHAR 0 and MODE 0.
void MSKNEW(int& MODE, int ITYPE, int ICHOIC, std::string& NAME, int LEN, int& NCHAR);

// IOPER 1 reads NAME (capacity LNAME, NNAME characters) through MASK
// (capacity LMASK, NMASK characters that count) into the indices I, J, K and
// the kind code KIND; IOPER 2 writes them into NAME through the mask. IOK 1
// on success, 0 on failure (NNAME other than NMASK, a kind letter or grid
// digit that does not belong, a mask character other than I, J or K after the
// '&' run, an index too large for its run). Characters of NAME beyond NMASK
// are not touched.
void MSKCOD(int IOPER, std::string_view MASK, int LMASK, std::string& NAME, int LNAME, int NMASK, int NNAME,
            int& IOK, int& I, int& J, int& K, int& KIND);

}  // namespace vantel
