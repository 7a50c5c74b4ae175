// Copying nodes and elements from a source superelement into a destination
// superelement, the first half of moving elements between superelements.
//
// COPNOD copies the tagged nodes of the source (boundary codes, transformation,
// loads) and reuses super nodes the destination already has at the same place;
// COPELM copies the selected elements (nodes through the node copies, the
// cross-section of index 1, the material, loads, geometry words). COPNTR,
// COPSCT and COPMAT copy one referenced record each so that records shared in
// the source stay shared in the destination. Every routine makes current the
// superelement it reads or writes (CURSEL with the number and 0) and returns
// the model-database status of its last call.
//
// Error flags of the copy routines: 0, -3 a transformation could not be
// created, -4 a cross-section, -5 a material; -6 a cross-section has 61 or
// more real words, -7 a material 200 or more data words. An error flag or a
// non-zero status ends the routine at once; what was created stays until the
// caller removes it with remove_source_copies.
#pragma once

#include <span>
#include <vector>

#include "interface/superelements/tolerance_grid.h"

namespace vantel {

// --- Error flags -------------------------------------------------------------------------
inline constexpr int kCopyTransformationFailed = -3;
inline constexpr int kCopySectionFailed = -4;
inline constexpr int kCopyMaterialFailed = -5;
inline constexpr int kCopySectionTooLarge = -6;
inline constexpr int kCopyMaterialTooLarge = -7;

// --- Copying -------------------------------------------------------------------------------
// Copies every node of ISRC whose node tag ITAGPS (its move class 1 to 3) is not
// 0 into IDST; a super node of the source takes the first super node of the
// destination in node order within TOL instead of a new node. ICPITM is the
// node item that receives the copy on the source node (123); with IELIM not 0
// a class-3 node's destination node gets node tag 4 = 3. NNEW new nodes, NNEWSU
// of them super, NMISM counterparts whose translational or rotational degrees
// of freedom differ in number from the source node's.
void COPNOD(int ISRC, int IDST, int ITAGPS, float TOL, int ICPITM, int IELIM, int& NNEW, int& NNEWSU,
            int& NMISM, int& IERR, int& ISTAT);
// Copies every element of ISRC whose element tag ITAGPS is not 0 into IDST,
// with its nodes taken from node item NCPITM (set by COPNOD for this source);
// the copy is stored as element item ECPITM (6) of the source element. NCOPY
// the number of elements copied.
void COPELM(int ISRC, int IDST, int ITAGPS, int NCPITM, int ECPITM, int& NCOPY, int& IERR, int& ISTAT);
// Copies transformation ITRSRC of source node NODSRC as PLACE (12 reals, the
// destination's placement inverted after the source's) after its matrix, once
// per source in the pass, and stores it as item 3 of destination node NODDST.
// K counts the transformations created in the pass; K = 0 starts a new pass.
void COPNTR(int ISRC, int IDST, std::span<const float> PLACE, int ITRSRC, int NCPITM, int NODSRC,
            int NODDST, int& K, int& IERR, int& ISTAT);
// Copies the cross-section of index 1 of source element IELSRC onto its copy
// IELCPY (once per source section in the pass). K counts the sections created
// in the pass; K = 0 starts a new pass.
void COPSCT(int ISRC, int IDST, int ITAGPS, int ECPITM, int IELSRC, int IELCPY, int& K, int& IERR,
            int& ISTAT);
// Gives element copy IELCPY the material of source element IELSRC: the
// destination's material of the same number when there is one, else a new one.
void COPMAT(int ISRC, int IDST, int IELSRC, int IELCPY, int& K, int& IERR, int& ISTAT);
// Copies the node loads (kinds 2 and 3) of source node NODSRC onto NODDST. IERR is 0.
void CPNLOD(int ISRC, int IDST, int NODSRC, int NODDST, int& IERR, int& ISTAT);

// --- Node boundary data and coincidence ----------------------------------------------------
// Boundary data of NODE in the current superelement: ISUPER 1 when any code is
// 4 or more, the six codes, the record's NUMBER, the record IBND and its link
// ILINK. A node without a record: not super, codes 0, number 0, NONE, NONE.
void GNODSP(int NODE, int& ISUPER, std::span<int> ICODE, int& NUMBER, int& IBND, int& ILINK);
// NEAR 1 when A and B differ by at most TOL on each axis and by at most TOL
// in distance (single precision); else 0.
void NDWTOL(std::span<const float> A, std::span<const float> B, float TOL, int& NEAR);

// --- Super nodes found by position -----------------------------------------------------------
// The super nodes of one superelement filed in cells of the tolerance, so that
// "the first super node in node order within the tolerance" is found without
// walking every node. Built from the superelement that is current; nodes added
// later must come later in node order.
class SuperNodeIndex {
public:
    // Files every super node of the current superelement, in node order, for tolerance TOL.
    void build(float TOL);
    // An empty index for tolerance TOL.
    void start(float TOL);
    // Files NODE at XYZ after every node filed so far.
    void add(int NODE, std::span<const float> XYZ);
    // The first filed node (in filing order) with NDWTOL(XYZ, its position,
    // TOL) near; NONE when there is none.
    int find(std::span<const float> XYZ) const;

private:
    struct Entry {
        int node;
        float xyz[3];
    };
    float tol_ = 0.0f;
    std::vector<Entry> entries_;  // in filing order
    ToleranceGrid grid_;          // entry positions by cell
};

// --- Undoing one source's copies --------------------------------------------------------------
// What the COPNOD and COPELM calls for the current source created in the
// destination (records of the destination), from the last COPNOD on.
struct SourceCopies {
    int destination = 0;
    std::vector<int> nodes, elements, transformations, sections, materials;
    // Counterparts whose boundary record was rewritten: the record and its codes before.
    struct Rewrite {
        int record;
        int number;
        int codes[6];
        int link;
    };
    std::vector<Rewrite> rewrites;
    // Node loads made on the destination's nodes (counterparts included).
    std::vector<int> loads;
    // Counterparts whose transformation or node tag was written: both before.
    struct Counterpart {
        int node;
        int transformation;
        int tag;
    };
    std::vector<Counterpart> counterparts;
};
const SourceCopies& copies_of_source();
// Removes from the destination everything the copies of the current source
// created (elements with their loads, node loads, nodes, transformations,
// cross-sections, materials) and gives counterparts back their codes,
// transformation and node tag, so that a failed move leaves no element twice
// and no reference to a removed record. STATUS 0 or the first failing
// model-database status. The record list is emptied.
void remove_source_copies(int& STATUS);
// Back to the start state: no copies recorded, the copy memories empty (for test scenarios).
void reset_superelement_copy();

// --- Placement of a superelement -------------------------------------------------------------
// (CPYT12, the placement, is declared with GCOTOL in crack/mesher/coordinate_tolerance.h.)

}  // namespace vantel
