// What the transfers of geometry loads onto the mesh share: the two
// directories they move between (geometry and its loads in auxiliary 1, the
// nodes, elements and their loads in the mesh selection (1, 0)), reading a
// geometry load, evaluating a value that may be an expression at a position,
// the nodes of an item's mesh and making a load record on the mesh.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vantel::load_xfer {

using Vec3 = std::array<float, 3>;

// The longest element node list the transfers read.
inline constexpr int kMostNodes = 27;

// Make the mesh selection (1, 0) or auxiliary 1 current; false when it fails.
bool to_mesh();
bool to_geometry();

// A geometry load as GARLOD gives it, with its system code and references.
struct GeometryLoad {
    std::vector<int> ints, refs;
    std::vector<float> reals;
    int code = 0, a = 0, b = 0;
    int ref(int k) const;        // the reference of value k (from 0); NONE when missing
    float real(int k) const;     // value k (from 0); 0 when missing
    int integer(int k) const;    // integer k (from 0); 0 when missing
    bool any_expression(int first, int count) const;
};
// Reads up to NI integers, NREF references and NR reals of LOAD (auxiliary 1).
GeometryLoad read_load(int load, int ni, int nref, int nr);

// VALUE = the expression REF evaluated at X (auxiliary 1 current), or REAL
// when REF is NONE; false when the expression cannot be evaluated there.
bool value_at(int ref, float real, std::span<const float> x, float& value);

// The nodes of the mesh (key 1) of point, line, surface or body ITEM of record type TYPE.
std::vector<int> item_nodes(int type, int item);

// Loads and supports reach the mesh of superelement 1 alone. When point,
// line, surface or body ITEM of record type TYPE has no mesh there but
// another superelement holds elements or nodes made for it (CHANGE
// SUPERELEMENT moved them), says that WHAT ("LOAD", "SUPPORT") on it is not
// transferred, naming that superelement, and gives true: the caller skips it.
// Auxiliary 1 current on entry and exit.
bool mesh_out_of_reach(std::string_view what, int type, int item);

// A new load of load case LC, kind KIND on TARGET, index level 2 with KEY,
// holding INTS and REALS (mesh selection current); false when it cannot be made.
bool new_load(int lc, int kind, int target, int key, std::span<const int> ints, std::span<const float> reals);

// The first load with index (KEY, 1) that load case LC has on TARGET of load
// kind KIND (mesh selection current); NONE when there is none.
int load_on(int lc, int kind, int target, int key);

// Sets the mass-conversion state word STATE (from 0) of LOAD to 2 (converted).
void mark_converted(int load, int state);

// --- Loads along lines -------------------------------------------------------------------------
// Integer words of the loads along lines (from 0): complex flag, element
// kind, layer, load type, -, mass-conversion state, the load case whose
// gravity converts it, the load case in which it is converted.
namespace line_word {
inline constexpr int kComplex = 0;
inline constexpr int kElementKind = 1;
inline constexpr int kLayer = 2;
inline constexpr int kLoadType = 3;
inline constexpr int kMassState = 5;
inline constexpr int kGravityCase = 6;
inline constexpr int kConversionCase = 7;
}  // namespace line_word

// The nodes of a line's mesh in line order, with each node's place.
struct LineNodes {
    std::vector<int> nodes;
    int place(int node) const;  // index in nodes, -1 when not on the line
    std::vector<std::pair<int, int>> sorted;  // (node, index), for place()
};
LineNodes line_nodes(int line);

// The mesh chain of LINE that carries a line load of element kind KIND (the
// line load's integer 2): the first chain of the kind's owner and element
// types that holds elements, else the last such chain, filled from its
// surface (LINELM). For membranes (kind 5) the chain whose surface lies best
// in the plane of DIRECTION (global, unit; "LINE LOAD OUT OF PLANE ON
// MEMBRANE ELEMENT" when none does). NONE when no chain fits. SOLIDS false:
// solids (kind 6) have no chain.
int line_load_chain(int line, int kind, const Vec3* direction, bool solids);
// The direction of a membrane line load: the largest of the real (else the
// imaginary) load vectors at the line's nodes, unit and global; false after
// "LINE LOAD IS IDENTICALLY EQUAL TO ZERO.". EXPRESSIONS false: a value
// given by an expression counts as 0.
bool membrane_direction(const GeometryLoad& g, const LineNodes& line, bool expressions, Vec3& direction);

// An element of a line's chain matched with the line: its type, the edge
// (number and element-local nodes in table order) and the global nodes of
// the edge. False (after the inconsistency message) when no edge lies on two
// consecutive nodes of the line; an element on none of the line's nodes
// stops the run naming ROUTINE. Mesh selection current.
struct MatchedEdge {
    int element = 0, type = 0, edge = 0;
    std::vector<int> nodes;
};
bool match_edge(int line, const LineNodes& ln, int element, const char* routine, MatchedEdge& m);

// The element kind and layer word of an edge record on an element of TYPE
// (membranes 2; layered shells 1 to 3 with the load's layer, else 0).
void edge_record_kind(int type, const GeometryLoad& g, int& kind, int& layer);

// The three-line message of a line load that finds no elements: FIRST its
// first line, then the line's name.
void no_line_elements(const char* first, int line);

}  // namespace vantel::load_xfer
