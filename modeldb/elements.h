// Finite elements of a superelement's selection database.
//
// An element (record type 20) holds its kind, type, node count, its element
// number IELNX (0 to EMAX - 1, EMAX integer setting 118) and pointer words that
// the property and load routines fill; its internal number (search key 1)
// stays dense across deletions, and search key 2 is IELNX - EMAX, so that
// elements are found by number. Per-node attributes live in attribute records
// (type 21) chained from the element; every node keeps the list of elements
// that use it. Statuses: 0, -1001 an element number in use, -1003 an element
// that carried loads (deleted with them), -12 a full model file. Bad item
// codes, node indices, kinds, tags and numbers are inconsistencies that stop
// the run.
#pragma once

#include <span>
#include <vector>

#include "modeldb/instances.h"

namespace vantel {

// --- Elements -------------------------------------------------------------------------
// A kind-2 element of type ITYPE numbered IELNX with NNOD nodes: the pointers
// NODES when KNODES is not 0 (the element joins each node's list), else NONE.
void NEWELB(int ITYPE, int IELNX, int KNODES, std::span<const int> NODES, int NNOD, int& PTR, int& STATUS);
// NEWELB with the nodes given (KNODES 1) for an element number IELNX that
// GIPELB has just found free, nothing made or renumbered since: the number
// is not looked up again.
void new_element_of_free_number(int ITYPE, int IELNX, std::span<const int> NODES, int NNOD, int& PTR, int& STATUS);
// Deletes the element with its attribute records and loads (nothing for NONE);
// the element with the highest internal number takes its number.
void DELEL(int PTR, int& STATUS);
// The element numbered IELNX, NONE if none.
void GIPELB(int IELNX, int& PTR);
// The first element and the element after PTR in storage order; NONE at the end.
void GFSELM(int& PTR);
void GNXELM(int PTR, int& NEXT);
// The number of elements.
void NUMELM(int& N);

// --- Fields ------------------------------------------------------------------------------
// Identification words: 203 kind, 208 internal number, 209 node count, 210 tag
// word; kind 2: 206 IELNX, 207 type, 211; kind 1: 204, 205.
void GELIDT(int PTR, int LIDATA, int& VALUE);
// Writes 210, or for kind 2: 206 (the element number, key 2 with it), 207, 211.
void PELIDT(int PTR, int LIDATA, int VALUE);
// A pointer field: INODE 0 items 3, 6, 7, 31, 138 and the load chains 54, 57,
// 58, 76 (kind 1: 6, 59); INODE 1..NNOD item 5 the node, items 8-12 attributes.
void GELIP(int PTR, int INODE, int ITEM, int& VALUE);
// As SELIP, refusing the load chains 54, 57, 58, 59 and 76.
void PELIP(int PTR, int INODE, int ITEM, int VALUE);
// Puts any field GELIP reads; item 5 moves the element between node lists,
// items 8-12 make the attribute record when missing.
void SELIP(int PTR, int INODE, int ITEM, int VALUE);
// NODES = the node pointers (at most MAXN), NNOD the node count; a kind-1
// element's from its node tree.
void GELBIP(int PTR, int MAXN, std::span<int> NODES, int& NNOD);
// Replaces the node pointers (NNOD must be the stored count), keeping node lists up to date.
void PELBIP(int PTR, int IGNORED, std::span<const int> NODES, int NNOD);
// The 12 reals of a kind-1 element.
void GELTMT(int PTR, std::span<float> REALS);
// The orientation vector at local node INODE (0, 0, 0 when none is stored).
void GELZVC(int PTR, int INODE, std::span<float> XYZ);
void PELZVC(int PTR, int INODE, std::span<const float> XYZ);
// Tag ITAGNO (1 units .. 4 thousands) of the tag word; ITAG 0 to 9. A put
// that leaves the tag word as it is does not change the element's page.
void GELTG(int PTR, int ITAGNO, int& ITAG);
void PELTG(int PTR, int ITAGNO, int ITAG);
// The two words kept for the mesher (owner kind and item).
void GELMW2(int PTR, int& IVAL, int& PVAL);
void PELMW2(int PTR, int IVAL, int PVAL);

// --- Walks over many elements -------------------------------------------------------------
// What a writer of every element reads, for many elements in a row: each
// element's record brought in once for all its words, its attribute records
// looked up once per item, their types looked up once for the whole walk,
// instead of once for every field (the interface writer).
class RecordFields;
class RecordForecast;
namespace pg {
struct ElementLayout;
}
struct ElementRow {
    int kind = 0;            // 203
    int number = 0;          // 206 (kind 2)
    int type = 0;            // 207 (kind 2)
    int nnod = 0;            // 209
    int type_word = 0;       // 211 (kind 2)
    int material = -1;       // item 7, NONE when none
    int composite = -1;      // item 138
    int transformation = -1; // item 3
    int loads = -1;          // the first load head on the element (kind 2), NONE when none
    int tags = 0;            // 210 (kind 2)
    std::span<const int> nodes;  // the node pointers (kind 2), valid until the next read
};
// The attribute records of an element, all read at once: the items of the
// records in chain order and, for each, nnod node pointers (NONE where a node
// has none) one record after another.
struct AttributeChain {
    std::span<const int> items;
    std::span<const int> nodes;
    std::size_t nnod = 0;
    // The node pointers of the first record of ITEM into NODES; false (NODES
    // untouched) when the chain holds none.
    bool find(int ITEM, std::span<const int>& NODES) const {
        for (std::size_t r = 0; r < items.size(); ++r) {
            if (items[r] != ITEM) continue;
            NODES = nodes.subspan(r * nnod, nnod);
            return true;
        }
        return false;
    }
};
class ElementTableReader {
public:
    ElementTableReader();
    // The words of ELEMENT (kind 1 elements: only kind and nnod).
    const ElementRow& read(int ELEMENT);
    // The words of ELEMENT a listing of its loads takes: as read() gives
    // them but for type_word, material, composite and transformation, which
    // stay as for a kind 1 element; attributes() then finds no record.
    const ElementRow& read_nodes(int ELEMENT);
    // VALUES(1..nnod) of attribute ITEM (8-12) of the element last read, NONE
    // where a node has none; false (VALUES all NONE) when it has no record of ITEM.
    bool attributes(int ITEM, std::span<int> VALUES);
    // As GELTG(ELEMENT, ITAGNO, ITAG): ITAG, of the kind 2 element last read.
    int tag(int ITAGNO) const;
    // Every attribute record of the element last read, for a reader that asks
    // for several items (valid until the next read).
    const AttributeChain& attribute_chain();

private:
    // Reads the words read_nodes() gives from the fields of the element's
    // record (L its layout) into row_; with HELD, the record holds every
    // fixed word taken (reach_ of them).
    template <bool HELD>
    void read_shape(const RecordFields& element, const pg::ElementLayout& L);
    // read_shape, then the other words read() gives.
    template <bool HELD>
    const ElementRow& read_words(int ELEMENT, const RecordFields& element, const pg::ElementLayout& L);

    InstanceReader elements_;
    InstanceReader attributes_;
    // Looked up once for the walk: both keep their place for the whole run.
    const pg::ElementLayout* layout_;
    const RecordForecast* thickness_;
    int reach_;  // the words a record must hold for its fixed words to be taken where they lie
    ElementRow row_;
    int first_attribute_ = -1;
    std::vector<int> words_;  // the node pointers of the element last read
    // The element's attribute records, read on the first look at one of them:
    // their items, and nnod node pointers of each, one after another (the
    // vectors only grow; chain_ says how much of them is the element's).
    bool chain_read_ = false;
    std::vector<int> chain_items_;
    std::vector<int> chain_nodes_;
    AttributeChain chain_;
};

// --- Node-element lists ------------------------------------------------------------------------
// Adds ELEM to NODE's list of elements, and removes it.
void NEWNEL(int NODE, int ELEM);
void DELNEL(int NODE, int ELEM);

// --- Attribute records ---------------------------------------------------------------------------
// The record of ITEM in the chain from FIRST: FOUND 1 and PTR it, or FOUND 0 and
// PTR the last record visited (NONE for an empty chain).
void FNDELA(int FIRST, int ITEM, int& FOUND, int& PTR);
// The pointer of local node INODE in attribute record APTR.
void GELAIP(int APTR, int INODE, int& VALUE);
// Puts VALUE as the pointer of local node INODE in attribute record APTR.
void put_attribute_word(int APTR, int INODE, int VALUE);
// A record for ITEM with NNOD node pointers NONE (and zero vectors for item 8),
// linked after PREV (PREV NONE: the first of a new chain).
void NEWELA(int PREV, int ITEM, int NNOD, int& NEW);
// NEWELA(NONE, ITEM, NNOD, NEW) with node pointer 1 FIRST, as
// put_attribute_word(NEW, 1, FIRST) then puts it.
void new_attribute_holding(int ITEM, int NNOD, int FIRST, int& NEW);
// PELIP(PTR, 0, 7, MATERIAL) then PELIP(PTR, 1, 8, SECTION): an element's
// material and the section of its first node, as a reader of element
// references gives both to an element just made; MATERIAL NONE: the section
// only (no PELIP of the material). Where the element is of kind 2 with no
// attribute record yet, it is fetched once for both.
void put_material_and_first_section(int PTR, int MATERIAL, int SECTION);
// PELIP(PTR, 1, 8, SECTION) for an element of NNOD nodes that holds the
// foretold pointer of its first attribute record (the first holder of the
// thickness forecast, modeldb/record_forecasts.h): the record is made without
// reading the element, which is written only where the record made is not
// the one foretold. False, nothing done, for any other element.
bool put_foretold_first_section(int PTR, int NNOD, int SECTION);

}  // namespace vantel
