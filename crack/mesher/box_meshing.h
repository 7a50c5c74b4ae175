// Meshing of the chinese boxes of the crack mesh: the nodes and elements of one
// box, and the sixteen-node crack-face elements between the two sides of the
// crack plane.
//
// A box takes over the nodes its meshed neighbours have on the shared faces
// and element faces, creates the nodes still missing (free boundary
// condition, coordinates at the origin, coordinate state 0) and then its
// elements. Across a join with a face number of 0 or less (the crack faces)
// nothing is shared. The front nodes of the crack-tip boxes (kinds 10 and 11)
// are chains of coincident nodes linked by node item 120, made by the first
// box of a crack-tip pair; each box of the pair uses its own half of the chain.
#pragma once

#include <array>
#include <span>

namespace vantel {

// --- The free boundary condition of the new nodes ----------------------------------------
// Every new node of the crack mesh gets a boundary record of its own with the
// codes of the run's free boundary condition BND: the first node BND itself,
// every further one a copy. The boundary-condition pass writes a support into
// the node's record, which, shared, would carry it to every node of the mesh.
// START_FREE_BOUNDARIES(BND) begins a run with a new BND.
void start_free_boundaries(int BND);
// Gives NODE (of the current selection) its record; nothing for BND NONE.
// STATUS that of a failed record creation.
void give_free_boundary(int NODE, int BND, int& STATUS);

// Element types made by the box mesher.
inline constexpr int kBoxBrickType = 20;       // twenty-node brick
inline constexpr int kBoxPrismType = 30;       // fifteen-node prism
inline constexpr int kCrackFaceElementType = 57;  // sixteen-node crack-face element

// Crack-tip element types of the crack description.
inline constexpr int kTipPrisms = 3;           // TRIANGULAR-PRISMS
inline constexpr int kTipCollapsedBricks = 4;  // HEXAGONS-SIMPLE
// The contact word that asks for crack-face elements (CONTACT-ELEMENTS).
inline constexpr int kContactElements = 2;

// While a BoxNumberingRun lives, CMSHCB and CNELCR carry their place in the
// node and element numbers from one box to the next instead of stepping again
// from the count plus one over every number in use: a region meshing many
// boxes hands out the same numbers in time linear in its boxes. The place is
// taken up only when no node or element was made, deleted or renumbered since
// the box that left it, in the same selection with the same counts; else the
// numbering starts over from the count. Runs nest: the inner one is in force.
class BoxNumberingRun {
public:
    BoxNumberingRun();
    ~BoxNumberingRun();
    BoxNumberingRun(const BoxNumberingRun&) = delete;
    BoxNumberingRun& operator=(const BoxNumberingRun&) = delete;

    // Where the last box left the numbering (the box mesher's own).
    struct Place {
        bool kept = false;
        unsigned changes = 0;
        int sutp = 0, suin = 0, nodes = 0, elements = 0, next_node = 0, next_element = 0;
    };
    Place place;

private:
    BoxNumberingRun* outer_;
};

// Meshes box BOX of selection SEL. TIPTYPE the crack-tip element type (-1 for
// a box without crack-tip elements); BND the boundary condition of the new
// nodes; FIRST 1 for the first box of a crack-tip pair and every other box, 0
// for the second box of a pair; MAT the material of the new elements (NONE:
// none). STATUS 0 or the database status.
void CMSHCB(int BOX, int SEL, int TIPTYPE, int BND, int FIRST, int MAT, int& STATUS);

// Closes the crack faces of BOX (on the first side of the crack plane) and of
// its partner box with sixteen-node elements of type 57 when CONTACT is 2,
// given material CMAT (NONE: none); the nodes of BOX's crack face without a
// coincident link are linked to the partner's nodes at the same places. The
// mesh selection is current. STATUS 0 or the database status.
void CNELCR(int BOX, int TIPTYPE, int CONTACT, int CMAT, int& STATUS);

// The local front positions of a crack-tip box of KIND (10 or 11) with the
// number of chain nodes each box of a pair keeps behind them; empty for
// other kinds.
struct BoxFrontPosition {
    int local, count;
};
std::span<const BoxFrontPosition> box_front_positions(int KIND);

// The twenty-node element lists of KIND without its crack-tip elements,
// 20 local nodes each in element node order; and the brick form of the
// crack-tip elements of kinds 10 and 11 (chain entries numbered on from the
// kind's node count: those of the first, the middle and the last front
// position in turn).
std::span<const std::array<int, 20>> box_element_lists(int KIND);
std::span<const std::array<int, 20>> box_tip_bricks(int KIND);

}  // namespace vantel
