// The load store of the model database: every load of the model, grouped by
// load case (type 110), hung on load heads (type 111) that chain to their
// targets (nodes, elements, points, lines, surfaces, bodies, crack records),
// indexed by AVL trees (type 112) when a head's loads carry more than one
// index value, and kept in load data records (type 113).
//
// A head exists for each load case, load kind and target that carries at
// least one load, and never without one: deleting a load deletes whatever
// becomes empty by it (index-tree entry, tree, head, load case) and writes a
// target's new first head back. A target's load chain is its item 50 + kind
// (75 for kind 30, 76 for kind 31). Every inconsistency ends in the system-
// error stop; only a full model file (-12) is returned, by NEWLOD and NW2LOD.
#pragma once

#include <span>

namespace vantel {

// --- Creating and deleting loads -------------------------------------------------------
// A new load data record with room for NI integers and NR reals in load case
// NUMBER (made when missing), kind LODKD, on TARGET (NONE for kinds 1 and 30);
// KEY holds the NIDX - 1 index-tree key values. STATUS -12: the model file is
// full, nothing of this load made.
void NEWLOD(int NUMBER, int LODKD, int TARGET, int NIDX, std::span<const int> KEY, int NI, int NR,
            int& RECORD, int& STATUS);
// The same with room for NI4 references as well.
void NW2LOD(int NUMBER, int LODKD, int TARGET, int NIDX, std::span<const int> KEY, int NI, int NI4,
            int NR, int& RECORD, int& STATUS);
// Deletes one load data record and whatever becomes empty by it (its index
// entry and tree, its head, its load case), writing a target's new first head back.
void DELLOD(int RECORD);

// Turns round the heads of kind LODKD at the front of LOADCASE's list, up to
// (not including) head STOP (NONE: the whole list), so that they follow one
// another in the order they were made. New heads go to the front of the list,
// and writers walk it from the front: a reader that made heads in the order of
// its file gives the file's order back this way. Linear in the heads turned.
void reverse_new_heads(int LOADCASE, int LODKD, int STOP);

// --- Load cases -------------------------------------------------------------------------
// The load case with number NUMBER, NONE if none.
void GKYLOD(int NUMBER, int& LOADCASE);
// The first load case and the one after LOADCASE in storage order; NONE at the end.
void GFSLOD(int& LOADCASE);
void GNXLOD(int LOADCASE, int& NEXT);
// LIDATA 218 the load case number, 217 its attribute word.
void GLCADT(int LOADCASE, int LIDATA, int& VALUE);
// Items 51-68 and 70-76: the first head of kind item - 50 (75 kind 30, 76 kind
// 31); item 14 the reserved word.
void GLCAIP(int LOADCASE, int ITEM, int& HEAD);
// LN 213 load cases, 214 heads, 215 index-tree records, 216 load data records.
void CNTLOD(int LN, int& COUNT);

// --- Load heads -------------------------------------------------------------------------
// The head of load case LOADCASE, kind LODKD and TARGET; NONE if none.
void GIPLHH(int LOADCASE, int LODKD, int TARGET, int& HEAD);
// 15 the load case, 16/17 next/previous head of the kind in the load case,
// 18/19 next/previous head on the target's chain, 20 the target.
void GLHDIP(int HEAD, int ITEM, int& VALUE);
// The first load data record of HEAD in index order, NONE if none.
void GIPLDF(int HEAD, int& RECORD);
// The load data record after RECORD under the same head, NONE at the end.
void GLDLNK(int RECORD, int& NEXT);
// The load data record of HEAD with index INDEX (NIDX values), NONE if none.
void GIPLDI(int HEAD, int NIDX, std::span<const int> INDEX, int& RECORD);

// --- Load data records -----------------------------------------------------------------
// INDEX = the NIDX index values of RECORD (the inverse of GIPLDI).
void GLODIX(int RECORD, int NIDX, std::span<int> INDEX);
// 15 the load case, 25 the head, 21 the index-tree entry.
void GLODIP(int RECORD, int ITEM, int& VALUE);
// NI and NR in: the room in the caller's arrays (at most that many copied);
// out: the stored counts.
void GLODAR(int RECORD, int& NI, std::span<int> INTEGERS, int& NR, std::span<float> REALS);
// Writes all values; NI and NR must be the stored counts.
void PLODAR(int RECORD, int NI, std::span<const int> INTEGERS, int NR, std::span<const float> REALS);
// The same with the NI4 references.
void GARLOD(int RECORD, int& NI, std::span<int> INTEGERS, int& NI4, std::span<int> REFERENCES, int& NR,
            std::span<float> REALS);
void PARLOD(int RECORD, int NI, std::span<const int> INTEGERS, int NI4, std::span<const int> REFERENCES,
            int NR, std::span<const float> REALS);
// What a writer of every load reads of RECORD, in one fetch: the first index
// key (the load kind at index level 2; 0 for a head of level 1), the counts
// NI and NR as stored, as many integers and reals as INTEGERS and REALS hold,
// and the coordinate reference of GLODIT.
struct LoadWords {
    int key = 0, ni = 0, nr = 0, itopt = 0, ipel = -1, iptrn = -1;
};
void read_load_words(int RECORD, LoadWords& WORDS, std::span<int> INTEGERS, std::span<float> REALS);
// The option and the two transformations; PLODIT refuses combinations that
// cannot hold for ITOPT 1, 2 and 3.
void GLODIT(int RECORD, int& ITOPT, int& IPEL, int& IPTRN);
void PLODIT(int RECORD, int ITOPT, int IPEL, int IPTRN);

// --- Target-side setter -------------------------------------------------------------------
// Puts an integer field of a node by the item codes of GNODIP: 2, 3, 4, the
// load chains 52, 53, 55, 56, and 120 to 123; item 22 with INDEX k >= 1 the
// element of the k-th record of the node's element list.
void SNODIP(int NODE, int INDEX, int ITEM, int VALUE);

}  // namespace vantel
