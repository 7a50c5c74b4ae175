// The load display: DISPLAY, ADD-DISPLAY and PLOT LOAD show the loads of one
// load case on the finite-element mesh.
//
// DSPLOD asks for the load case, brings its geometry loads onto the mesh,
// finds which load kinds the displayed nodes and elements carry, asks which
// kind to show and hands it to the model drawing. The model drawing (DRWLD1
// and DRWLD2 of the display driver) takes the largest load magnitude of the
// display set as the reference: an arrow of the reference magnitude is as
// long as picture real 20 (millimetres), and the colour scale runs from 0 to
// it. Loads are drawn as values, single arrows, or rows of arrows whose tips
// are joined.
//
// Load selections (display state word): 1 normal pressure, 2 part-line load
// (drawn as 9 with the part-line flag), 3 axisymmetric load (not drawn), 4
// concentrated load on a beam, 5 temperature, 6 component pressure, 7 line
// moment, 8 hydro pressure, 9 line load; node loads 101 prescribed
// displacement, 102 prescribed acceleration, 103 concentrated force with its
// moments, 104 concentrated moment (never drawn on its own); 200 every kind
// in turn. Node load kinds are the selection less 100 (1 to 4).
//
// Load presentations (integer setting 176): 1 numerical values, 2 arrows, 3
// joined tips without heads, 4 connected arrows. Node loads draw 3 and 4 as 2.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vantel {

class KeptSideLoads;
class MeshLoadWalker;
class NodePositions;

// --- The command ----------------------------------------------------------------------------
// The load part of DISPLAY (ADD 0), ADD-DISPLAY (ADD not 0) and PLOT (ADD and
// DRAW 0): DRAW is the drawing kind handed to DSPDRV, which draws nothing for 0.
void DSPLOD(int ADD, int DRAW);
// The loads the display state shows, into the current picture: the one load
// selection (DRWLD1, DRWLD2), or with selection 200 every kind in turn.
void draw_shown_loads();

// --- Magnitudes ------------------------------------------------------------------------------
// MAG = the largest magnitude of load selection ISEL (1 to 9) on ELEM in load
// case number LC; 0 when it has none.
void LODMXE(int ELEM, int ISEL, int LC, int IGNORE, float& MAG);
// MAG = the length of NODE's summed load vector of node load kind KIND (1 to
// 4) in load case number LC; untouched for other kinds or when there is none.
void LODMAG(int NODE, int KIND, int LC, int IGNORE, float& MAG);
// The same with a walker of the load case made for many items in a row.
float element_load_magnitude(MeshLoadWalker& W, int ELEM, int ITYPE, int ISEL);
// The same, the element's type read with it; with KEEP the normal and
// component pressures read are kept there for the drawing.
float element_load_magnitude(MeshLoadWalker& W, int ELEM, int ISEL, KeptSideLoads* KEEP = nullptr);
void node_load_magnitude(MeshLoadWalker& W, int NODE, int KIND, float& MAG);

// The normal or component pressures of the elements of one drawing as the
// pass that finds its largest load read them, element by element in the
// order of the walk, so that the pass that draws them takes them from here
// instead of reading every element's loads a second time. Per element a
// word (each side's node count plus one in four bits, 0 for a side without
// loads; -1 for no loads) and the real parts of the loaded sides' nodes'
// values: a few words an element.
class KeptSideLoads {
public:
    // Keeps what the walker gave for ELEM of type ITYPE: STATUS, the side
    // counts NSIDE and VALUES, COMPS reals a node and part (1 normal, 3
    // component pressures), laid out as the walker lays them, and with
    // SHAPED the element's node pointers NODES. Returns the largest load kept: the size
    // of a normal pressure, the length of a component pressure (0 without
    // loads).
    float keep(int ELEM, int ITYPE, int STATUS, std::span<const int> NSIDE, std::span<const float> VALUES, int COMPS,
               std::span<const int> NODES = {}, bool SHAPED = false);
    // keep() of what W.normal_pressures(ELEM, ITYPE, 0, ...) gives, read
    // record by record where the walker's reader holds them instead of
    // summed into cleared arrays first: the same sums, the same bits.
    float keep_normal_pressures(MeshLoadWalker& W, int ELEM, int ITYPE, std::span<const int> NODES = {},
                                bool SHAPED = false);
    // The type and node pointers kept with the next element's loads, when it
    // is ELEM and they were kept: the drawing then reads the element no
    // more. False otherwise.
    bool shape(int ELEM, int& ITYPE, std::span<const int>& NODES) const;
    // The loads kept of the next element, when it is ELEM, given back in the
    // walker's layout (the side counts 1 for every loaded side, imaginary
    // parts 0); false, nothing given, for any other element. With
    // LOADED_ONLY only the real parts of the loaded sides' nodes are written
    // into VALUES (what the drawing reads), the rest left as it is.
    bool take(int ELEM, int& STATUS, std::span<int> NSIDE, std::span<float> VALUES, int COMPS,
              bool LOADED_ONLY = false);
    // Forgets everything kept, holding on to the memory for the next drawing.
    void clear();

private:
    template <typename Side>
    float keep_sides(int ELEM, int ITYPE, bool LOADS, unsigned LOADED, int COMPS, std::span<const int> NODES,
                     bool SHAPED, Side SIDE);
    static constexpr std::uint32_t kNoShape = 0xFFFFFFFFU;
    struct Element {
        int elem = 0;
        int word = 0;  // the side counts
        int type = 0;
        std::uint32_t first_node = kNoShape;  // where its node pointers start in nodes_, or kNoShape
    };
    std::vector<Element> elements_;
    // N more words at the end of the USED words of LIST, which grows (in
    // large steps, its words kept from drawing to drawing) when they do not fit.
    template <typename T>
    static T* room(std::vector<T>& LIST, std::size_t& USED, std::size_t N) {
        if (USED + N > LIST.size()) grow(LIST, USED + N);
        T* at = LIST.data() + USED;
        USED += N;
        return at;
    }
    template <typename T>
    static void grow(std::vector<T>& LIST, std::size_t WORDS);
    std::vector<int> nodes_;  // the first nodes_used_ kept
    std::vector<float> reals_;  // the first reals_used_ kept
    std::size_t nodes_used_ = 0;
    std::size_t reals_used_ = 0;
    std::size_t next_ = 0;       // the element take() gives next
    std::size_t next_real_ = 0;  // and its first real
};

// --- Drawing -------------------------------------------------------------------------------------
// How the rows of arrows of DRWLPG are scaled in the current viewport: model
// lengths per millimetre, and the unit viewing direction; SCALE 0 when the
// device or the view gives none (nothing is drawn then). Read once for a
// drawing of many loads in one viewport.
struct ArrowScale {
    float scale = 0.0F;
    std::array<float, 3> view{};
};
ArrowScale arrow_scale();

// The load of kind KIND on NODE in presentation IPRES (1 the value, 2 an
// arrow ARROW millimetres long at magnitude REF); NDEC and IFORM the decimals
// and format (1 E, 2 F) of a value. A force ends at the node, a prescribed
// motion starts there, a moment is a double-headed arrow pointing away.
void DRWLDN(int NODE, int IPRES, int KIND, int LC, float REF, float ARROW, int NDEC, int IFORM);
void draw_node_load(MeshLoadWalker& W, const ArrowScale& S, int NODE, int IPRES, int KIND, float REF, float ARROW,
                    int NDEC, int IFORM);
// The loads of selection ISEL on element ELEM: IPRES the presentation, REF
// the reference magnitude, ARROW the arrow length of REF in millimetres,
// SHRINK the outline shrink (used strictly between 0 and 1), OFFSET the
// scale of thickness and eccentricity offsets, IBEAM and ITHICK 1 when the
// beam and thickness presentations are on, NDEC, IFORM and TOL the decimals,
// format and value tolerance of values.
void DRWLDE(int ELEM, int IPRES, int ISEL, int LC, float REF, float ARROW, float SHRINK, float OFFSET, int IBEAM,
            int ITHICK, int NDEC, int IFORM, float TOL);
// With KEPT the pressures are taken from there where it holds ELEM's; with
// NODES the node positions are read through it (the caller forgets them when
// the walker's group changes).
void draw_element_loads(MeshLoadWalker& W, const ArrowScale& S, int ELEM, int IPRES, int ISEL, float REF, float ARROW,
                        float SHRINK, float OFFSET, int IBEAM, int ITHICK, int NDEC, int IFORM, float TOL,
                        KeptSideLoads* KEPT = nullptr, NodePositions* NODES = nullptr);

// --- Load symbols --------------------------------------------------------------------------------
// One arrow from point P (3 reals) along direction D, LENGTH millimetres (a
// negative length points it the other way): IHEAD 1 puts the head at P, -1
// at the far end; any other value is a programming error.
void DRWLAR(std::span<const float> P, std::span<const float> D, float LENGTH, int IHEAD);
// A row of N arrows from the points P along the directions D (3 reals each),
// LENGTHS millimetres each. IHEAD 1 heads at the points, -1 at the tips,
// other values none. MODE 3 and above join the tips in line style 3 (3 and 4
// close the polygon); modes 2, 4 and 6 draw a second head beside the first.
void DRWLPG(std::span<const float> P, std::span<const float> D, std::span<const float> LENGTHS, int N, int IHEAD,
            int MODE);
// The same with the scale of the viewport read before.
void draw_arrow_row(const ArrowScale& S, std::span<const float> P, std::span<const float> D,
                    std::span<const float> LENGTHS, int N, int IHEAD, int MODE);

// --- Walks over the display set -------------------------------------------------------------------
// Calls EACH(member, walker) for the members of record type ITYPE (10 nodes,
// 20 elements) of set SET, one group at a time with the group's selection
// current and one walker of load case number LC for the group; EACH returns
// false to end the walk. Auxiliary 1 is current again on return. False when
// a group's selection could not be made current (its members are skipped).
bool walk_load_members(int SET, int ITYPE, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH);

// The groups one walk met: each group's selection and members, kept so that
// a second walk over the same set, with nothing changed between, takes them
// from here instead of reading the set again.
class KeptGroups {
public:
    // Forgets every group, holding on to the memory.
    void clear();
    // Whether a whole walk was kept: the set opened and no member ended it early.
    bool whole() const { return whole_; }

private:
    friend bool walk_load_members(int, int, int, const std::function<bool(int, MeshLoadWalker&)>&, KeptGroups*);
    friend bool walk_kept_members(const KeptGroups&, int, const std::function<bool(int, MeshLoadWalker&)>&);
    struct Group {
        int aux = 0;
        int sel = 0;
        std::size_t first = 0;  // its first member in members_
        std::size_t count = 0;
    };
    std::vector<Group> groups_;
    std::vector<int> members_;
    bool whole_ = false;
};
// walk_load_members that keeps the groups it meets in KEEP (cleared first).
bool walk_load_members(int SET, int ITYPE, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH,
                       KeptGroups* KEEP);
// The walk again over the groups KEPT holds (a whole walk): the same
// selections made current in turn, one walker a group, the same members.
bool walk_kept_members(const KeptGroups& KEPT, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH);

}  // namespace vantel
