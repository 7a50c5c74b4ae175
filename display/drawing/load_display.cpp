// The load display: the command, the load magnitudes, and the drawing of
// node loads, element loads and the two load symbols.
#include "display/drawing/load_display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "display/drawing/element_outlines.h"
#include "display/drawing/load_walkers.h"
#include "display/drawing/mesh_drawing_internal.h"
#include "display/drawing/node_positions.h"
#include "display/listings/listing_services.h"
#include "frame/display_driver.h"
#include "frame/load_drawing.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/settings.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "graphics/kernel/device_windows.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/set_walks.h"
#include "modeldb/sets.h"
#include "picture/colour/colour_scale.h"
#include "picture/colour/symbols.h"
#include "picture/core/draw3d.h"
#include "picture/core/picture_core.h"
#include "properties/load_transfer.h"
#include "support/float_lanes.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kNodeType = 10;
constexpr int kElementType = 20;
constexpr int kBeam2 = 15;
constexpr int kMostNodes = 27;
constexpr int kSectionReals = 40;

// Load selections.
constexpr int kNormalPressure = 1;
constexpr int kPartLine = 2;
constexpr int kAxisymmetric = 3;
constexpr int kBeamConcentrated = 4;
constexpr int kTemperature = 5;
constexpr int kComponentPressure = 6;
constexpr int kLineMoment = 7;
constexpr int kHydroPressure = 8;
constexpr int kLineLoad = 9;
constexpr int kNodeLoads = 100;  // node load kind = selection - 100
constexpr int kConcentratedForce = 103;
constexpr int kConcentratedMoment = 104;
constexpr int kAllLoadTypes = 200;

// Node load kinds.
constexpr int kPrescribedDisplacement = 1;
constexpr int kPrescribedAcceleration = 2;
constexpr int kForce = 3;
constexpr int kMoment = 4;

// Menu switches of menu -617 that DSPLOD sets besides the rows'.
constexpr int kPartLineSwitch = 27;
constexpr int kAllTypesSwitch = 28;

// Polygon modes of the rows of arrows.
constexpr int kSideMode = 3;
constexpr int kLineMode = 5;
constexpr int kMomentMode = 6;

// The rows of the load kind scan: load selection and menu switch, in order.
struct Row {
    int selection;
    int menu_switch;
};
constexpr std::array<Row, 11> kRows{{{kNormalPressure, 13},
                                     {kBeamConcentrated, 26},
                                     {kTemperature, 18},
                                     {kComponentPressure, 14},
                                     {kLineMoment, 22},
                                     {kHydroPressure, 15},
                                     {kLineLoad, 17},
                                     {101, 19},
                                     {102, 20},
                                     {kConcentratedForce, 16},
                                     {kConcentratedMoment, 16}}};

using Vec3 = std::array<float, 3>;

// The vector magnitude of the loads: sqrt(|x² + y² + z²|).
float magnitude(const float* v) { return std::sqrt(std::fabs(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])); }

Vec3 unit(const Vec3& v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 0.0F)) return v;
    return {v[0] / n, v[1] / n, v[2] / n};
}

float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 point3(std::span<const float> a, int k) {
    const auto i = static_cast<std::size_t>(3 * k);
    return {a[i], a[i + 1], a[i + 2]};
}

// P + a·V + b·W.
Vec3 along(const Vec3& P, float a, const Vec3& V, float b, const Vec3& W) {
    return {P[0] + a * V[0] + b * W[0], P[1] + a * V[1] + b * W[1], P[2] + a * V[2] + b * W[2]};
}

// The moves and lines of a row of arrows, handed to the picture a run of
// kRun at a time in the order they were made, with their box. An arrow's
// strokes are written without asking whether the run is full: the buffer
// holds a run and one arrow more, and a full run is handed over before the
// next arrow, the rest moved to the front.
struct Strokes {
    static constexpr std::size_t kRun = 64;
    // The most strokes an arrow makes: its point, its tip, the line from the
    // tip before and two heads of three.
    static constexpr std::size_t kArrowStrokes = 9;
    static constexpr std::size_t kHeld = kRun + kArrowStrokes;
    std::array<float, 3 * kHeld + 1> points;  // a point is stored with the float after it
    std::array<int, kHeld> pens;
    std::size_t n = 0;

    void to(const Lanes& p, int pen) {
        store_lanes(&points[3 * n], p);
        pens[n++] = pen;
    }
    // Hands over the first COUNT strokes with their box, each corner the
    // first point to reach it.
    void flush(std::size_t count) {
        LanesBox box;
        for (std::size_t k = 0; k < count; ++k) box.add(point_lanes(&points[3 * k]));
        draw_boxed_lines3d(std::span<const float>(points).first(3 * count), std::span<const int>(pens).first(count),
                           std::array<float, 6>{box.hi[0], box.hi[1], box.hi[2], box.lo[0], box.lo[1], box.lo[2]});
    }
    // Before more strokes: a full run goes to the picture.
    void make_room() {
        if (n < kRun) return;
        flush(kRun);
        std::copy(points.data() + 3 * kRun, points.data() + 3 * n, points.data());
        std::copy(pens.data() + kRun, pens.data() + n, pens.data());
        n -= kRun;
    }
    // The last run of the row, however short.
    void finish() {
        if (n > kRun) make_room();
        flush(n);
        n = 0;
    }
};

// The arithmetic of along above, lane by lane.
Lanes along(const Lanes& P, float a, const Lanes& V, float b, const Lanes& W) { return P + a * V + b * W; }

}  // namespace

// --- Walks over the display set ---------------------------------------------------------------------

bool walk_load_members(int SET, int ITYPE, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH) {
    return walk_load_members(SET, ITYPE, LC, EACH, nullptr);
}

bool walk_load_members(int SET, int ITYPE, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH,
                       KeptGroups* KEEP) {
    if (KEEP != nullptr) KEEP->clear();
    int status = 0;
    CURAUX(1, status);
    OPNSET(SET, status);
    // A set that cannot be opened is kept as no walk: the walk after tries again.
    if (status != 0) return false;
    RWDSET(SET, ITYPE);
    bool switched = true;
    std::vector<int> members;
    int aux = -1, sel = -1;
    bool more = true;
    for (CURSTP(SET, aux, sel); aux != -1 && more; NXTSET(SET, aux, sel)) {
        CURAUX(1, status);
        rest_of_group(SET, members);
        if (KEEP != nullptr) {
            KEEP->groups_.push_back({aux, sel, KEEP->members_.size(), members.size()});
            KEEP->members_.insert(KEEP->members_.end(), members.begin(), members.end());
        }
        CURSEL(aux, sel, status);
        if (status != 0) {
            switched = false;
            continue;
        }
        // The load case is looked up in the group's own database.
        MeshLoadWalker walker(LC);
        for (const int member : members) {
            if (!EACH(member, walker)) {
                more = false;
                break;
            }
        }
    }
    CURAUX(1, status);
    CLOSET(SET);
    if (KEEP != nullptr) KEEP->whole_ = more;
    return switched;
}

void KeptGroups::clear() {
    groups_.clear();
    members_.clear();
    whole_ = false;
}

bool walk_kept_members(const KeptGroups& KEPT, int LC, const std::function<bool(int, MeshLoadWalker&)>& EACH) {
    int status = 0;
    CURAUX(1, status);
    bool switched = true;
    for (const KeptGroups::Group& g : KEPT.groups_) {
        CURAUX(1, status);
        CURSEL(g.aux, g.sel, status);
        if (status != 0) {
            switched = false;
            continue;
        }
        MeshLoadWalker walker(LC);
        bool more = true;
        for (std::size_t k = g.first; k < g.first + g.count; ++k) {
            if (!EACH(KEPT.members_[k], walker)) {
                more = false;
                break;
            }
        }
        if (!more) break;
    }
    CURAUX(1, status);
    return switched;
}

// --- Magnitudes --------------------------------------------------------------------------------------

namespace {

// One reader of element records for every element of a walk: the record type
// is looked up once for a whole walk.
ElementTableReader& element_reader() {
    static ElementTableReader reader;
    return reader;
}

// The words of ELEM, its attributes' too with ATTRIBUTES; W finds its load
// head from the element's first head.
const ElementRow& read_element(MeshLoadWalker& W, int ELEM, bool ATTRIBUTES) {
    const ElementRow& row = ATTRIBUTES ? element_reader().read(ELEM) : element_reader().read_nodes(ELEM);
    W.element_heads(ELEM, row.loads);
    return row;
}

}  // namespace

namespace {

// The nodes of side SIDE of element type TYPE as DTDSND gives them (NN 0 and
// no nodes where it gives none); DTDEDG's count is the same NN. The type
// tables never change, and element after element of a drawing asks for the
// type and side asked before: those are kept.
struct SideNodeList {
    int type = 0;
    int side = 0;
    int nn = 0;
    std::array<int, kMostNodes> nodes{};
};

const SideNodeList& side_node_list(int TYPE, int SIDE) {
    static SideNodeList last;
    static bool asked = false;
    if (!asked || last.type != TYPE || last.side != SIDE) {
        last = SideNodeList{TYPE, SIDE};
        int st = 0;
        DTDSND(TYPE, SIDE, last.nn, last.nodes, st);
        asked = true;
    }
    return last;
}

// DTDDIM's dimension, DTDNSD's side count and DTDNNO's node count of
// element type TYPE (0 where they give none), kept for the type asked last
// as side_node_list keeps its lists.
struct TypeCounts {
    int type = 0;
    int dim = 0;
    int nside = 0;
    int nodes = 0;
};

const TypeCounts& type_counts(int TYPE) {
    static TypeCounts last;
    static bool asked = false;
    if (!asked || last.type != TYPE) {
        last = TypeCounts{TYPE};
        int st = 0;
        DTDDIM(TYPE, last.dim, st);
        DTDNSD(TYPE, last.nside, st);
        DTDNNO(TYPE, last.nodes, st);
        asked = true;
    }
    return last;
}

// The load of one side node from the real parts of the walker's values (V):
// the size of a normal pressure (COMPS 1), the length of a component pressure
// (COMPS 3).
float side_node_load(const float* V, int COMPS) { return COMPS == 1 ? std::fabs(V[0]) : magnitude(V); }

// The temperatures of an element as its record holds them: one value for
// the whole element, one a node, or one a node on each face (the first face's
// nodes first); NODES the element type's node count.
struct ElementTemperatures {
    std::array<int, kLoadInts> ints{};
    std::array<float, kLoadReals> values{};
    int nodes = 0;
    bool one() const { return ints[4] == 1; }
    bool per_node() const { return ints[1] == 1; }
    // The number of values on an element of N nodes.
    int count(int n) const { return one() ? 1 : (per_node() ? n : 2 * n); }
};

// The temperatures of ELEM of type ITYPE; false when it has none.
bool read_temperatures(MeshLoadWalker& W, int ELEM, int ITYPE, ElementTemperatures& T) {
    int index = 0, status = -1;
    W.temperatures(ELEM, 0, index, T.ints, T.values, status);
    if (status != 0) return false;
    int st = 0;
    DTDNNO(ITYPE, T.nodes, st);
    return true;
}

// The largest load on the nodes of the sides that carry loads.
float side_magnitude(int ITYPE, std::span<const int> NSIDE, std::span<const float> VALUES, int COMPS) {
    float mag = 0.0F;
    for (int s = 1; s <= kSides; ++s) {
        if (NSIDE[static_cast<std::size_t>(s - 1)] == 0) continue;
        int nn = 0, st = 0;
        DTDEDG(ITYPE, s, nn, st);
        for (int k = 1; k <= std::min(nn, kSideNodes); ++k) {
            const float* v = &VALUES[static_cast<std::size_t>(((s - 1) * kSideNodes + (k - 1)) * 2 * COMPS)];
            mag = std::max(mag, side_node_load(v, COMPS));
        }
    }
    return mag;
}

float load_magnitude(MeshLoadWalker& W, int ELEM, int ITYPE, int ISEL, KeptSideLoads* KEEP,
                     const ElementRow* ROW = nullptr) {
    // The element's node pointers are kept with its loads where it is a whole element.
    const bool shaped = ROW != nullptr && ROW->kind == 2;
    const std::span<const int> nodes = shaped ? ROW->nodes : std::span<const int>();
    float mag = 0.0F;
    int index = 0, complex = 0, status = -1;
    const auto edges = [&](std::span<const int, kEdges> counts, std::span<const float, kEdgeVectors> vectors) {
        for (int e = 1; e <= kEdges; ++e) {
            if (counts[static_cast<std::size_t>(e - 1)] == 0) continue;
            int nn = 0, st = 0;
            DTDLSD(ITYPE, e, nn, st);
            for (int k = 1; k <= std::min(nn, kEdgeNodes); ++k)
                mag = std::max(mag, magnitude(&vectors[static_cast<std::size_t>(((e - 1) * kEdgeNodes + (k - 1)) * 6)]));
        }
    };
    // The counts each walker fills, made by the cases that call one.
    std::array<int, kSides> nside;
    std::array<int, kEdges> nedge;
    switch (ISEL) {
    case kNormalPressure: {
        if (KEEP != nullptr) {
            mag = KEEP->keep_normal_pressures(W, ELEM, ITYPE, nodes, shaped);
            break;
        }
        nside = {};
        std::array<float, kSideValues> values;  // filled by the walker where its status is 0
        W.normal_pressures(ELEM, ITYPE, 0, index, complex, nside, values, status);
        if (status == 0) mag = side_magnitude(ITYPE, nside, values, 1);
        break;
    }
    case kBeamConcentrated: {
        if (ITYPE != kBeam2) break;
        nedge = {};
        std::array<float, kEdgeVectors> vectors{};
        float pos = -1.0F;
        for (;;) {
            int found = 0;
            W.next_point_position(ELEM, ITYPE, 0, pos, found);
            if (found == 0) break;
            W.point_loads_at(ELEM, ITYPE, 0, pos, index, complex, nedge, vectors, status);
            if (status != 0) break;
            edges(nedge, vectors);
        }
        break;
    }
    case kTemperature: {
        ElementTemperatures t;
        if (!read_temperatures(W, ELEM, ITYPE, t)) break;
        for (int k = 0; k < std::clamp(t.count(t.nodes), 0, kLoadReals); ++k)
            mag = std::max(mag, std::fabs(t.values[static_cast<std::size_t>(k)]));
        break;
    }
    case kComponentPressure: {
        nside = {};
        std::array<float, kSideVectors> vectors{};
        W.component_pressures(ELEM, ITYPE, 0, index, complex, nside, vectors, status);
        if (KEEP != nullptr) mag = KEEP->keep(ELEM, ITYPE, status, nside, vectors, 3, nodes, shaped);
        else if (status == 0) mag = side_magnitude(ITYPE, nside, vectors, 3);
        break;
    }
    case kLineMoment:
    case kLineLoad: {
        nedge = {};
        std::array<float, kEdgeVectors> vectors{};
        if (ITYPE == kBeam2) {
            float d1 = -1.0F, d2 = -1.0F;
            for (;;) {
                int found = 0;
                if (ISEL == kLineLoad) W.next_stretch(ELEM, ITYPE, 0, d1, d2, found);
                else FNLM2L(W.load_case_number(), ELEM, ITYPE, 0, d1, d2, found);
                if (found == 0) break;
                W.loads_over(ELEM, ITYPE, 0, d1, d2, index, complex, nedge, vectors, status);
                if (status != 0) break;
                edges(nedge, vectors);
            }
            break;
        }
        if (ISEL == kLineLoad) {
            std::array<int, kLoadInts> ints{};
            std::array<float, kLoadReals> reals{};
            W.line_loads(ELEM, ITYPE, 0, index, complex, nedge, vectors, status, ints, reals);
        } else {
            W.line_moments(ELEM, ITYPE, 0, index, complex, nedge, vectors, status);
        }
        if (status == 0) edges(nedge, vectors);
        break;
    }
    case kHydroPressure: {
        std::array<int, kSides> signs{}, codes{};
        W.hydro_pressures(ELEM, ITYPE, 0, index, signs, codes, status);
        if (status == 0 && std::any_of(signs.begin(), signs.end(), [](int s) { return s != 0; })) mag = 1.0F;
        break;
    }
    default: break;
    }
    return mag;
}

}  // namespace

float element_load_magnitude(MeshLoadWalker& W, int ELEM, int ISEL, KeptSideLoads* KEEP) {
    const ElementRow& row = read_element(W, ELEM, false);
    return load_magnitude(W, ELEM, row.type, ISEL, KEEP, &row);
}

float element_load_magnitude(MeshLoadWalker& W, int ELEM, int ITYPE, int ISEL) {
    return load_magnitude(W, ELEM, ITYPE, ISEL, nullptr);
}

template <typename T>
void KeptSideLoads::grow(std::vector<T>& LIST, std::size_t WORDS) {
    LIST.resize(std::max(2 * LIST.size(), WORDS + 1024));
}

// What keep() keeps: LOADS false for no loads, else the sides set in LOADED
// (bit s - 1 for side s), whose node values SIDE(s) gives (COMPS reals a
// node at the step SIDE's second member gives).
template <typename Side>
float KeptSideLoads::keep_sides(int ELEM, int ITYPE, bool LOADS, unsigned LOADED, int COMPS,
                                std::span<const int> NODES, bool SHAPED, Side SIDE) {
    float mag = 0.0F;
    int word = LOADS ? 0 : -1;
    // The loaded sides in turn, the lowest first.
    for (unsigned left = LOADS ? LOADED & ((1U << kSides) - 1) : 0U; left != 0; left &= left - 1) {
        const int s = std::countr_zero(left) + 1;
        const int nn = std::clamp(side_node_list(ITYPE, s).nn, 0, kSideNodes);
        word |= (nn + 1) << (4 * (s - 1));
        float* out = room(reals_, reals_used_, static_cast<std::size_t>(nn * COMPS));
        const auto [first, step] = SIDE(s);
        const float* v = first;
        for (int k = 0; k < nn; ++k, v += step) {
            mag = std::max(mag, side_node_load(v, COMPS));
            for (int j = 0; j < COMPS; ++j) *out++ = v[j];
        }
    }
    elements_.push_back({ELEM, word, ITYPE, SHAPED ? static_cast<std::uint32_t>(nodes_used_) : kNoShape});
    if (SHAPED) std::copy(NODES.begin(), NODES.end(), room(nodes_, nodes_used_, NODES.size()));
    return mag;
}

float KeptSideLoads::keep(int ELEM, int ITYPE, int STATUS, std::span<const int> NSIDE, std::span<const float> VALUES,
                          int COMPS, std::span<const int> NODES, bool SHAPED) {
    unsigned loaded = 0;
    for (int s = 1; s <= kSides; ++s)
        if (NSIDE[static_cast<std::size_t>(s - 1)] != 0) loaded |= 1U << (s - 1);
    return keep_sides(ELEM, ITYPE, STATUS == 0, loaded, COMPS, NODES, SHAPED, [&](int s) {
        return std::pair{&VALUES[static_cast<std::size_t>((s - 1) * kSideNodes * 2 * COMPS)], 2 * COMPS};
    });
}

float KeptSideLoads::keep_normal_pressures(MeshLoadWalker& W, int ELEM, int ITYPE, std::span<const int> NODES,
                                           bool SHAPED) {
    std::array<float, kSides * kSideNodes> sums;
    unsigned loaded = 0;
    const bool loads = W.normal_pressure_sums(ELEM, ITYPE, sums, loaded);
    return keep_sides(ELEM, ITYPE, loads, loaded, 1, NODES, SHAPED, [&](int s) {
        return std::pair{static_cast<const float*>(&sums[static_cast<std::size_t>((s - 1) * kSideNodes)]), 1};
    });
}

bool KeptSideLoads::shape(int ELEM, int& ITYPE, std::span<const int>& NODES) const {
    if (next_ >= elements_.size() || elements_[next_].elem != ELEM || elements_[next_].first_node == kNoShape)
        return false;
    const std::size_t first = elements_[next_].first_node;
    // The next element's nodes start where these end: the next shaped one's.
    std::size_t end = nodes_used_;
    for (std::size_t k = next_ + 1; k < elements_.size(); ++k) {
        if (elements_[k].first_node == kNoShape) continue;
        end = elements_[k].first_node;
        break;
    }
    ITYPE = elements_[next_].type;
    NODES = std::span<const int>(nodes_).subspan(first, end - first);
    return true;
}

bool KeptSideLoads::take(int ELEM, int& STATUS, std::span<int> NSIDE, std::span<float> VALUES, int COMPS,
                         bool LOADED_ONLY) {
    if (next_ >= elements_.size() || elements_[next_].elem != ELEM) return false;
    const int word = elements_[next_++].word;
    STATUS = -1;
    if (word == -1) return true;
    STATUS = 0;
    std::fill(NSIDE.begin(), NSIDE.end(), 0);
    if (!LOADED_ONLY) std::fill(VALUES.begin(), VALUES.end(), 0.0F);
    for (int s = 1; s <= kSides; ++s) {
        const int nn = ((word >> (4 * (s - 1))) & 15) - 1;
        if (nn < 0) continue;
        NSIDE[static_cast<std::size_t>(s - 1)] = 1;
        const auto first = VALUES.begin() + ((s - 1) * kSideNodes * 2 * COMPS);
        for (int k = 0; k < nn; ++k) {
            std::copy_n(reals_.begin() + static_cast<std::ptrdiff_t>(next_real_), COMPS, first + 2 * COMPS * k);
            next_real_ += static_cast<std::size_t>(COMPS);
        }
    }
    return true;
}

void KeptSideLoads::clear() {
    elements_.clear();
    nodes_used_ = 0;
    reals_used_ = 0;
    next_ = 0;
    next_real_ = 0;
}

void LODMXE(int ELEM, int ISEL, int LC, int /*IGNORE*/, float& MAG) {
    int type = 0;
    GELIDT(ELEM, 207, type);
    MeshLoadWalker walker(LC);
    MAG = element_load_magnitude(walker, ELEM, type, ISEL);
}

namespace {

// The summed load vector of node load kind KIND on NODE (the translations of
// a prescribed motion, the force or the moment); false when there is none.
bool node_vector(MeshLoadWalker& W, int NODE, int KIND, Vec3& v) {
    std::array<float, kNodeSums> sums{};
    int index = 0, complex = 0, status = -1;
    switch (KIND) {
    case kPrescribedDisplacement: W.prescribed_motions(NODE, 0, 1, index, complex, sums, status); break;
    case kPrescribedAcceleration: W.prescribed_motions(NODE, 0, 3, index, complex, sums, status); break;
    case kForce:
    case kMoment: W.node_forces(NODE, 0, index, complex, sums, status); break;
    default: return false;
    }
    if (status != 0) return false;
    const std::size_t o = KIND == kMoment ? 3 : 0;
    v = {sums[o], sums[o + 1], sums[o + 2]};
    return true;
}

}  // namespace

void node_load_magnitude(MeshLoadWalker& W, int NODE, int KIND, float& MAG) {
    Vec3 v{};
    if (node_vector(W, NODE, KIND, v)) MAG = magnitude(v.data());
}

void LODMAG(int NODE, int KIND, int LC, int /*IGNORE*/, float& MAG) {
    MeshLoadWalker walker(LC);
    node_load_magnitude(walker, NODE, KIND, MAG);
}

// --- Load symbols --------------------------------------------------------------------------------

void DRWLAR(std::span<const float> P, std::span<const float> D, float LENGTH, int IHEAD) {
    SYMNIT();
    SYMSTR(P);
    SYMSIZ(LENGTH);
    SYMDIR(D);
    SYMDRW(1.0F, 0.0F, 1);
    if (IHEAD == 1) {
        SYMDRW(0.0F, 0.0F, 0);
        SYMDRW(0.2F, 0.1F, 1);
        SYMDRW(0.0F, 0.0F, 0);
        SYMDRW(0.2F, -0.1F, 1);
    } else if (IHEAD == -1) {
        SYMDRW(0.8F, 0.1F, 1);
        SYMDRW(1.0F, 0.0F, 0);
        SYMDRW(0.8F, -0.1F, 1);
    } else {
        PICMSG(-1001);
        SYSERR("DRWLAR");
    }
}

ArrowScale arrow_scale() {
    std::array<int, 1> none{};
    std::array<float, 4> device{};
    DATDEV(none, 0, device, 4);
    int viewport = 1;
    GETCVP(viewport);
    Vec3 view{};
    GETVDR(viewport, view);
    ArrowScale s;
    const float denominator = std::sqrt(dot(view, view)) * device[3] * 1000.0F;
    // No view or no device size: nothing can be scaled to the screen.
    if (!(denominator > 0.0F)) return s;
    s.scale = 1.0F / denominator;
    s.view = unit(view);
    return s;
}

void DRWLPG(std::span<const float> P, std::span<const float> D, std::span<const float> LENGTHS, int N, int IHEAD,
            int MODE) {
    draw_arrow_row(arrow_scale(), P, D, LENGTHS, N, IHEAD, MODE);
}

namespace {

// draw_arrow_row of the N arrows ARROW(I, P, D, LENGTH) gives in turn: the
// point P, the direction D (3 lanes each) and the length in millimetres of
// arrow I, made as they are drawn.
template <typename Arrow>
inline void draw_row(const ArrowScale& S, int N, int IHEAD, int MODE, Arrow ARROW) {
    if (!(S.scale > 0.0F)) return;
    const float scale = S.scale;
    const Lanes view = point_lanes(S.view.data());
    const bool heads = IHEAD == 1 || IHEAD == -1;
    const int head_count = MODE == 2 || MODE == 4 || MODE == 6 ? 2 : 1;
    Lanes first{}, previous{};
    Strokes line;
    for (int i = 0; i < N; ++i) {
        Lanes p, direction;
        float length = 0.0F;
        ARROW(i, p, direction, length);
        line.make_room();
        line.to(p, 0);
        const float L = scale * length;
        const Lanes d = unit_lanes(direction);
        Lanes r = view;
        if (std::fabs(sum3(d * view)) >= 1.0F)
            r = d[0] >= 1.0F ? Lanes{0.0F, 1.0F, 0.0F, 0.0F} : Lanes{1.0F, 0.0F, 0.0F, 0.0F};
        const Lanes w = unit_lanes(cross_lanes(d, r));
        const Lanes v = L * d;
        const Lanes tip = along(p, 1.0F, v, 0.0F, w);
        line.to(tip, 1);
        if (MODE >= 3) {
            if (i == 0) first = tip;
            else line.to(previous, 3);
            previous = tip;
        }
        if (!heads) continue;
        // The head at the point, or at the tip with the shaft and barbs
        // turned round (by the product with -1; V and W as they are give
        // their products with 1 bit for bit: results of arithmetic, never a
        // signalling not-a-number).
        const Lanes base = IHEAD == 1 ? p : tip;
        const Lanes sv = IHEAD == 1 ? v : -1.0F * v;
        const Lanes sw = IHEAD == 1 ? w : -1.0F * w;
        for (int h = 0; h < head_count; ++h) {
            const Lanes root = along(base, 0.2F * static_cast<float>(h), sv, 0.0F, sw);
            const float a = 0.2F * static_cast<float>(h + 1);
            // Both barbs in one stroke through the head's root.
            line.to(along(base, a, sv, 0.1F * L, sw), 0);
            line.to(root, 1);
            line.to(along(base, a, sv, -0.1F * L, sw), 1);
        }
    }
    if ((MODE == 3 || MODE == 4) && N > 0) {
        line.make_room();
        line.to(previous, 0);
        line.to(first, 3);
    }
    line.finish();
}

}  // namespace

void draw_arrow_row(const ArrowScale& S, std::span<const float> P, std::span<const float> D,
                    std::span<const float> LENGTHS, int N, int IHEAD, int MODE) {
    draw_row(S, N, IHEAD, MODE, [&](int i, Lanes& p, Lanes& d, float& length) {
        const auto k = static_cast<std::size_t>(i);
        p = point_lanes(&P[3 * k]);
        d = point_lanes(&D[3 * k]);
        length = LENGTHS[k];
    });
}

// --- Node loads ----------------------------------------------------------------------------------------

void draw_node_load(MeshLoadWalker& W, const ArrowScale& S, int NODE, int IPRES, int KIND, float REF, float ARROW,
                    int NDEC, int IFORM) {
    Vec3 x{};
    GNODXZ(NODE, x);
    Vec3 v{};
    if (!node_vector(W, NODE, KIND, v)) return;
    const float m = magnitude(v.data());
    if (IPRES == 1) {
        const std::array<float, 1> value{m};
        DRWVAL(x, value, 1, 0.1F, 0.1F, 0.1F, NDEC, IFORM, 1.0F);
        return;
    }
    if (IPRES != 2) return;
    const float length = m * ARROW / REF;
    CSCCOL(m);
    if (KIND == kForce) {
        const Vec3 reversed{-v[0], -v[1], -v[2]};
        DRWLAR(x, reversed, length, 1);
    } else if (KIND == kMoment) {
        const std::array<float, 1> lengths{length};
        draw_arrow_row(S, x, v, lengths, 1, -1, 2);
    } else {
        DRWLAR(x, v, length, -1);
    }
}

void DRWLDN(int NODE, int IPRES, int KIND, int LC, float REF, float ARROW, int NDEC, int IFORM) {
    MeshLoadWalker walker(LC);
    draw_node_load(walker, arrow_scale(), NODE, IPRES, KIND, REF, ARROW, NDEC, IFORM);
}

// --- Element loads -------------------------------------------------------------------------------------

namespace {

// One element's drawing: the settings of the call, the element read once, and
// the group of points, directions and values handed to one presentation.
struct ElementLoads {
    const ArrowScale* arrows = nullptr;
    KeptSideLoads* kept = nullptr;  // the pressures the reference pass read, if it kept them
    int elem = 0;
    int presentation = 0;
    float reference = 1.0F;
    float arrow = 0.0F;
    float offset = 0.0F;
    bool beam = false;
    bool thickness = false;
    int decimals = 0;
    int format = 0;
    float tolerance = 0.0F;

    int type = 0;
    int dim = 0;
    int n = 0;
    // The node positions, thicknesses and normals: the first n set, and
    // zero past them up to its type's node count (the normals of an element
    // with fewer nodes than its type read those); nothing reads further.
    std::array<float, 3 * kMostNodes> X;
    std::array<float, kMostNodes> t;
    std::array<float, 3 * kMostNodes> normals;
    bool normals_read = false;  // normals holds more than zeros

    // The group: up to 27 points P, directions D and values (the first M set).
    int m = 0;
    std::array<float, 3 * kMostNodes + 1> P;  // a point added in lanes writes one real beyond
    std::array<float, 3 * kMostNodes + 1> D;
    std::array<float, kMostNodes> values;

    Vec3 x(int node) const { return point3(X, node - 1); }
    Vec3 normal(int node) const { return point3(normals, node - 1); }

    void add(const Vec3& p, const Vec3& d, float value) {
        if (m >= kMostNodes) return;
        const auto i = static_cast<std::size_t>(3 * m);
        std::copy(p.begin(), p.end(), P.begin() + static_cast<std::ptrdiff_t>(i));
        std::copy(d.begin(), d.end(), D.begin() + static_cast<std::ptrdiff_t>(i));
        values[static_cast<std::size_t>(m)] = value;
        ++m;
    }
    void add(const Lanes& p, const Lanes& d, float value) {
        if (m >= kMostNodes) return;
        const auto i = static_cast<std::size_t>(3 * m);
        store_lanes(&P[i], p);
        store_lanes(&D[i], d);
        values[static_cast<std::size_t>(m)] = value;
        ++m;
    }

    // The unit normals at the nodes (of side SIDE for a solid), as ELSNRM
    // gives them.
    void read_normals(int side) {
        if (normals_read) normals.fill(0.0F);
        normals_read = true;
        // The nodes and stencils of the type and side asked last: element
        // after element of a drawing asks for the same.
        static ElementNormalNodes asked;
        static int asked_type = 0, asked_side = 0;
        static bool given = false;
        if (type != asked_type || side != asked_side || asked_type == 0) {
            given = element_normal_nodes(element_type_answers(), type, side, asked);
            asked_type = type;
            asked_side = side;
        }
        if (given) {
            unit_normals(asked, std::span<const float>(X).first(3 * static_cast<std::size_t>(n)), normals);
        }
    }

    // Draws the group in the presentation and starts a new one: MODE the
    // polygon mode of the rows of arrows; line moments draw their single
    // arrows double-headed.
    void present(int mode) {
        const auto count = static_cast<std::size_t>(m);
        const std::span<const float> points = std::span<const float>(P).first(3 * count);
        const std::span<const float> directions = std::span<const float>(D).first(3 * count);
        std::array<float, kMostNodes> lengths;  // the first COUNT set
        for (std::size_t k = 0; k < count; ++k) lengths[k] = arrow * values[k] / reference;
        switch (presentation) {
        case 1: DRWVAL(points, std::span<const float>(values).first(count), m, 0.0F, 0.0F, 0.0F, decimals, format, tolerance); break;
        case 2:
            if (mode == kMomentMode) {
                draw_arrow_row(*arrows, points, directions, lengths, m, 1, 2);
                break;
            }
            for (int k = 0; k < m; ++k) {
                CSCCOL(std::fabs(values[static_cast<std::size_t>(k)]));
                DRWLAR(point3(points, k), point3(directions, k), lengths[static_cast<std::size_t>(k)], 1);
            }
            break;
        case 3: draw_arrow_row(*arrows, points, directions, lengths, m, 0, mode); break;
        case 4: draw_arrow_row(*arrows, points, directions, lengths, m, 1, mode); break;
        default: break;
        }
        m = 0;
    }

    // Moves P by the eccentricity at local node INODE times the offset scale,
    // when the beam presentation is on and the element has one there.
    void eccentric(int inode, Vec3& p) const {
        if (!beam) return;
        int ecc = NONE();
        GELIP(elem, inode, kEccentricityItem, ecc);
        if (ecc == NONE()) return;
        int number = 0, integer = 0, ref1 = NONE(), ref2 = NONE();
        std::array<float, 6> reals{};
        GECCDT(ecc, number, integer, ref1, ref2, reals);
        for (std::size_t j = 0; j < 3; ++j) p[j] += reals[j] * offset;
    }

    void side_loads(MeshLoadWalker& W, bool hydro);
    void component_pressures(MeshLoadWalker& W);
    void temperature(MeshLoadWalker& W);
    void beam_point_loads(MeshLoadWalker& W);
    void edge_loads(MeshLoadWalker& W, bool moments);
};

// Offset of a surface element's side from its mid-surface, at node NODE:
// half a thickness against the normal on side 1, along it on side 3.
float side_offset(const ElementLoads& e, int side, int node) {
    if (e.dim != 2 || !e.thickness) return 0.0F;
    const float half = 0.5F * e.t[static_cast<std::size_t>(node - 1)] * e.offset;
    if (side == 1) return -half;
    if (side == 3) return half;
    return 0.0F;
}

void ElementLoads::side_loads(MeshLoadWalker& W, bool hydro) {
    int index = 0, complex = 0, status = -1;
    std::array<int, kSides> counts{}, codes{};
    std::array<float, kSideValues> sides;  // filled where the status is 0
    if (hydro) W.hydro_pressures(elem, type, 0, index, counts, codes, status);
    else if (kept == nullptr || !kept->take(elem, status, counts, sides, 1, true))
        W.normal_pressures(elem, type, 0, index, complex, counts, sides, status);
    if (status != 0) return;
    const int nside = type_counts(type).nside;
    for (int s = 1; s <= std::min(nside, kSides); ++s) {
        const int count = counts[static_cast<std::size_t>(s - 1)];
        if (count == 0) continue;
        const SideNodeList& list = side_node_list(type, s);
        const std::array<int, kMostNodes>& side_nodes = list.nodes;
        const int nn = std::clamp(list.nn, 0, dim == 2 ? kMostNodes : kSideNodes);
        read_normals(s);
        // XTRSDV's real parts of the side's nodes, read in place.
        const float* v = &sides[static_cast<std::size_t>((s - 1) * kSideNodes * 2)];
        // The arrow at side node K (from 1), NODE of the element: its point
        // P, direction D and value.
        const auto side_arrow = [&](int k, int node, Lanes& P, Lanes& D, float& value) {
            const Lanes N = point_lanes(&normals[static_cast<std::size_t>(3 * (node - 1))]);
            const float o = side_offset(*this, s, node);
            D = unit_lanes(N);
            if (dim == 2) D = -D;
            value = hydro ? static_cast<float>(count) : (k <= kSideNodes ? v[2 * (k - 1)] : 0.0F);
            P = along(point_lanes(&X[static_cast<std::size_t>(3 * (node - 1))]), o, N, 0.0F, N);
        };
        if (presentation == 3 || presentation == 4) {
            // A row of arrows, each drawn as it is made: the row present()
            // draws from the group, with the group's first 27 nodes.
            std::array<int, kMostNodes> drawn;
            int count_drawn = 0;
            for (int k = 1; k <= nn && count_drawn < kMostNodes; ++k) {
                const int node = side_nodes[static_cast<std::size_t>(k - 1)];
                if (node >= 1 && node <= n) drawn[static_cast<std::size_t>(count_drawn++)] = k;
            }
            draw_row(*arrows, count_drawn, presentation == 4 ? 1 : 0, kSideMode,
                     [&](int i, Lanes& P, Lanes& D, float& length) {
                         const int k = drawn[static_cast<std::size_t>(i)];
                         float value = 0.0F;
                         side_arrow(k, side_nodes[static_cast<std::size_t>(k - 1)], P, D, value);
                         length = arrow * value / reference;
                     });
            continue;
        }
        for (int k = 1; k <= nn; ++k) {
            const int node = side_nodes[static_cast<std::size_t>(k - 1)];
            if (node < 1 || node > n) continue;
            Lanes P, D;
            float value = 0.0F;
            side_arrow(k, node, P, D, value);
            add(P, D, value);
        }
        present(kSideMode);
    }
}

void ElementLoads::component_pressures(MeshLoadWalker& W) {
    int index = 0, complex = 0, status = -1;
    std::array<int, kSides> counts{};
    std::array<float, kSideVectors> sides;  // filled where the status is 0, or its loaded sides
    if (kept == nullptr || !kept->take(elem, status, counts, sides, 3, true))
        W.component_pressures(elem, type, 0, index, complex, counts, sides, status);
    if (status != 0) return;
    const int nside = type_counts(type).nside;
    for (int s = 1; s <= std::min(nside, kSides); ++s) {
        if (counts[static_cast<std::size_t>(s - 1)] == 0) continue;
        const SideNodeList& list = side_node_list(type, s);
        const std::array<int, kMostNodes>& side_nodes = list.nodes;
        const int nn = std::clamp(list.nn, 0, kSideNodes);
        const bool offsets = dim == 2 && thickness && (s == 1 || s == 3);
        if (offsets) read_normals(s);
        std::array<float, 3 * kSideNodes> v{};
        XTRCPV(v, sides, nn, 1, s);
        for (int k = 1; k <= nn; ++k) {
            const int node = side_nodes[static_cast<std::size_t>(k - 1)];
            if (node < 1 || node > n) continue;
            const Vec3 vec = point3(v, k - 1);
            const float o = offsets ? side_offset(*this, s, node) : 0.0F;
            add(along(x(node), o, normal(node), 0.0F, vec), {-vec[0], -vec[1], -vec[2]}, magnitude(vec.data()));
        }
        present(kSideMode);
    }
}

void ElementLoads::temperature(MeshLoadWalker& W) {
    ElementTemperatures T;
    if (!read_temperatures(W, elem, type, T)) return;
    const int nnod = std::clamp(T.nodes, 0, n);
    std::vector<float> points;
    if (T.one()) {
        Vec3 mean{};
        for (int i = 1; i <= n; ++i)
            for (std::size_t j = 0; j < 3; ++j) mean[j] += x(i)[j];
        if (n > 0)
            for (float& c : mean) c /= static_cast<float>(n);
        points.assign(mean.begin(), mean.end());
    } else if (T.per_node()) {
        points.assign(X.begin(), X.begin() + 3 * nnod);
    } else {
        read_normals(1);
        for (const float sign : {-1.0F, 1.0F})
            for (int i = 1; i <= nnod; ++i) {
                const Vec3 p = along(x(i), sign * 0.5F * t[static_cast<std::size_t>(i - 1)] * offset, normal(i), 0.0F, x(i));
                points.insert(points.end(), p.begin(), p.end());
            }
    }
    const int count = std::min(T.count(nnod), kLoadReals);
    DRWVAL(points, std::span<const float>(T.values).first(static_cast<std::size_t>(count)), count, 0.0F, 0.0F, 0.0F,
           decimals, format, tolerance);
}

// The first two nodes of a beam, its length and the vector from the first to the second.
struct BeamLine {
    Vec3 delta{};
    float length = 0.0F;
    // The point at fraction F of the beam from X.
    Vec3 at(const Vec3& x, float f) const { return along(x, f, delta, 0.0F, delta); }
    // The fraction of the beam that the distance S makes; 0 on a beam of no length.
    float fraction(float s) const { return length > 0.0F ? s / length : 0.0F; }
};

BeamLine beam_line(const ElementLoads& e) {
    BeamLine b;
    const Vec3 x1 = e.x(1), x2 = e.x(2);
    b.length = VDISTN(3, x1, x2);
    b.delta = {x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]};
    return b;
}

void ElementLoads::beam_point_loads(MeshLoadWalker& W) {
    if (type != kBeam2 || n < 2) return;
    const BeamLine b = beam_line(*this);
    int nitems = 0, st = 0;
    DTDNCR(type, nitems, st);
    std::array<int, kEdges> counts{};
    std::array<float, kEdgeVectors> vectors{};
    float pos = -1.0F;
    for (;;) {
        int found = 0, index = 0, complex = 0, status = -1;
        W.next_point_position(elem, type, 0, pos, found);
        if (found == 0) return;
        W.point_loads_at(elem, type, 0, pos, index, complex, counts, vectors, status);
        if (status != 0) return;
        for (int j = 1; j <= std::min(nitems, kEdges); ++j) {
            if (counts[static_cast<std::size_t>(j - 1)] <= 0) continue;
            std::array<int, kMostNodes> item_nodes{};
            int nn = 0;
            DTDSDN(type, j, nn, item_nodes, st);
            nn = std::clamp(nn, 0, kEdgeNodes);
            if (nn < 1 || item_nodes[0] < 1 || item_nodes[0] > n) continue;
            std::array<float, 3 * kEdgeNodes> v{};
            XTRLDV(v, vectors, nn, 1, j);
            Vec3 p = b.at(x(item_nodes[0]), b.fraction(pos));
            eccentric(item_nodes[0], p);
            const Vec3 vec = point3(v, 0);
            add(p, {-vec[0], -vec[1], -vec[2]}, magnitude(vec.data()));
            if (presentation == 1) {
                present(0);
                continue;
            }
            // Every arrow presentation draws one arrow.
            const int shown = presentation;
            presentation = 2;
            present(0);
            presentation = shown;
        }
    }
}

void ElementLoads::edge_loads(MeshLoadWalker& W, bool moments) {
    const int mode = moments ? kMomentMode : kLineMode;
    int nitems = 0, st = 0;
    DTDNCR(type, nitems, st);
    std::array<int, kEdges> counts{};
    std::array<float, kEdgeVectors> vectors{};
    int index = 0, complex = 0, status = -1;
    // The groups of one walker call: per item its nodes, the first moved by
    // F1 and the others by F2 along a beam.
    const auto groups = [&](const BeamLine* b, float f1, float f2) {
        for (int j = 1; j <= std::min(nitems, kEdges); ++j) {
            if (counts[static_cast<std::size_t>(j - 1)] <= 0) continue;
            std::array<int, kMostNodes> item_nodes{};
            int nn = 0;
            DTDSDN(type, j, nn, item_nodes, st);
            nn = std::clamp(nn, 0, kEdgeNodes);
            std::array<float, 3 * kEdgeNodes> v{};
            XTRLDV(v, vectors, nn, 1, j);
            for (int k = 1; k <= nn; ++k) {
                const int node = item_nodes[static_cast<std::size_t>(k - 1)];
                if (node < 1 || node > n) continue;
                Vec3 p = x(node);
                if (b != nullptr) {
                    p = b->at(p, k == 1 ? f1 : f2);
                    eccentric(node, p);
                }
                const Vec3 vec = point3(v, k - 1);
                add(p, {-vec[0], -vec[1], -vec[2]}, magnitude(vec.data()));
            }
            present(mode);
        }
    };
    if (type == kBeam2) {
        if (n < 2) return;
        const BeamLine b = beam_line(*this);
        float d1 = -1.0F, d2 = -1.0F;
        for (;;) {
            int found = 0;
            if (moments) FNLM2L(W.load_case_number(), elem, type, 0, d1, d2, found);
            else W.next_stretch(elem, type, 0, d1, d2, found);
            if (found == 0) return;
            W.loads_over(elem, type, 0, d1, d2, index, complex, counts, vectors, status);
            if (status != 0) return;
            groups(&b, b.fraction(d1), -b.fraction(d2));
        }
    }
    if (moments) {
        W.line_moments(elem, type, 0, index, complex, counts, vectors, status);
    } else {
        std::array<int, kLoadInts> ints{};
        std::array<float, kLoadReals> reals{};
        W.line_loads(elem, type, 0, index, complex, counts, vectors, status, ints, reals);
    }
    if (status != 0) return;
    groups(nullptr, 0.0F, 0.0F);
}

}  // namespace

void draw_element_loads(MeshLoadWalker& W, const ArrowScale& S, int ELEM, int IPRES, int ISEL, float REF, float ARROW,
                        float SHRINK, float OFFSET, int IBEAM, int ITHICK, int NDEC, int IFORM, float TOL,
                        KeptSideLoads* KEPT, NodePositions* NODES) {
    ElementLoads e;
    e.arrows = &S;
    e.kept = KEPT;
    e.elem = ELEM;
    e.presentation = IPRES;
    e.reference = REF;
    e.arrow = ARROW;
    e.offset = OFFSET;
    e.beam = IBEAM != 0;
    e.thickness = ITHICK != 0;
    e.decimals = NDEC;
    e.format = IFORM;
    e.tolerance = TOL;

    // One reader of element records for every element drawn: the record type
    // is looked up once for a whole walk. The element is not read again
    // where the reference pass kept its type and nodes with its loads, unless
    // its attributes are wanted: the thicknesses that place side loads and
    // temperatures.
    ElementTableReader& reader = element_reader();
    const bool sided = ISEL == kNormalPressure || ISEL == kHydroPressure || ISEL == kComponentPressure;
    const bool attributes = (sided && e.thickness) || ISEL == kTemperature;
    std::span<const int> nodes;
    if (attributes || KEPT == nullptr || !KEPT->shape(ELEM, e.type, nodes)) {
        const ElementRow& row = read_element(W, ELEM, attributes);
        e.type = row.type;
        e.n = std::clamp(row.nnod, 0, kMostNodes);
        nodes = row.nodes;
    } else {
        e.n = std::min(static_cast<int>(nodes.size()), kMostNodes);
    }
    const auto count = static_cast<std::size_t>(e.n);
    // The positions are read from the element's own node pointers where it
    // holds as many as it counts; from a copy, the missing ones 0, where not.
    std::span<const int> positioned = nodes.first(std::min(nodes.size(), count));
    std::array<int, kMostNodes> padded;
    if (positioned.size() < count) {
        std::copy(positioned.begin(), positioned.end(), padded.begin());
        std::fill(padded.begin() + static_cast<std::ptrdiff_t>(positioned.size()), padded.begin() + e.n, 0);
        positioned = std::span<const int>(padded).first(count);
    }
    const auto width = static_cast<std::size_t>(std::clamp(type_counts(e.type).nodes, e.n, kMostNodes));
    std::fill(e.X.begin() + static_cast<std::ptrdiff_t>(3 * count), e.X.begin() + static_cast<std::ptrdiff_t>(3 * width),
              0.0F);
    std::fill_n(e.normals.begin(), 3 * width, 0.0F);
    std::fill_n(e.t.begin(), width, 0.0F);
    if (NODES != nullptr) {
        NODES->read(positioned, std::span<float>(e.X).first(3 * count));
    } else {
        for (std::size_t i = 0; i < count; ++i) GNODXZ(positioned[i], std::span<float>(e.X).subspan(3 * i, 3));
    }
    if (SHRINK > 0.0F && SHRINK < 1.0F) SHRELM(e.X, e.n, SHRINK);
    if (IPRES == 1) SHRELM(e.X, e.n, 0.7F);
    e.dim = type_counts(e.type).dim;
    // The thickness at each node of a surface element, read only where it
    // places a load: the faces' side loads with the thickness presentation,
    // and temperatures; a node without a section keeps the one before.
    if (e.dim == 2 && attributes) {
        std::array<int, kMostNodes> sections{};
        sections.fill(NONE());
        reader.attributes(kSectionItem, std::span<int>(sections).first(static_cast<std::size_t>(e.n)));
        for (int i = 1; i <= e.n; ++i) {
            const int section = sections[static_cast<std::size_t>(i - 1)];
            float& t = e.t[static_cast<std::size_t>(i - 1)];
            if (section == NONE()) {
                t = i == 1 ? 0.0F : e.t[static_cast<std::size_t>(i - 2)];
                continue;
            }
            std::array<float, kSectionReals> reals{};
            int number = 0, kind = 0, integer = 0, nr = kSectionReals;
            GSCTP(section, number, kind, integer, reals, nr);
            t = reals[0];
        }
    }
    switch (ISEL) {
    case kNormalPressure: e.side_loads(W, false); break;
    case kHydroPressure: e.side_loads(W, true); break;
    case kComponentPressure: e.component_pressures(W); break;
    case kTemperature: e.temperature(W); break;
    case kBeamConcentrated: e.beam_point_loads(W); break;
    case kLineLoad: e.edge_loads(W, false); break;
    case kLineMoment: e.edge_loads(W, true); break;
    default: break;
    }
}

void DRWLDE(int ELEM, int IPRES, int ISEL, int LC, float REF, float ARROW, float SHRINK, float OFFSET, int IBEAM,
            int ITHICK, int NDEC, int IFORM, float TOL) {
    MeshLoadWalker walker(LC);
    draw_element_loads(walker, arrow_scale(), ELEM, IPRES, ISEL, REF, ARROW, SHRINK, OFFSET, IBEAM, ITHICK, NDEC, IFORM,
                       TOL);
}

// --- The command ----------------------------------------------------------------------------------

namespace {

// The display state words of the kind drawn: part code, count and target.
void put_load_words(DisplayState& s, int selection) {
    const bool node = selection > kNodeLoads;
    int part = 1, count = 1;
    if (node) part = 3;
    else if (selection == kTemperature) part = 5;
    if (selection == kComponentPressure || selection == kLineMoment || selection == kLineLoad ||
        selection == kPartLine)
        count = 2;
    else if (selection == kHydroPressure)
        count = 3;
    s.load_options = {selection, part, count, node ? 2 : 1};
}

// Which load kinds the items of the display set carry: the menu switches of
// the rows, the whole-line and part-line line loads, and the default kind.
struct Scan {
    bool whole = false;
    bool part = false;
    int default_kind = -1;
    bool interrupted = false;
};

void scan_row(int set, int lc, const Row& row, Scan& scan) {
    const bool node = row.selection > kNodeLoads;
    bool found = false;
    const bool switched = walk_load_members(set, node ? kNodeType : kElementType, lc, [&](int member, MeshLoadWalker& w) {
        float mag = 0.0F;
        if (node) {
            node_load_magnitude(w, member, row.selection - kNodeLoads, mag);
        } else {
            mag = element_load_magnitude(w, member, row.selection);
        }
        if (CMDABT() != 0) {
            scan.interrupted = true;
            return false;
        }
        if (!(mag > 0.0F)) return true;
        if (!found) {
            found = true;
            set_menu_switch(row.menu_switch, 0);
            scan.default_kind = row.selection == kConcentratedMoment ? kConcentratedForce : row.selection;
        }
        if (row.selection != kLineLoad) return false;
        int part = 0, whole = 0, status = 0;
        w.line_classes(member, part, whole, status);
        if (part == 1) scan.part = true;
        if (whole == 1) scan.whole = true;
        return true;
    });
    if (menu_switch(row.menu_switch) == -1 || !switched) set_menu_switch(row.menu_switch, 1);
}

// Draws load selection SELECTION of load case LC as DSPDRV(ADD, DRAW).
void draw_kind(int selection, int lc, int ADD, int DRAW) {
    DisplayState s = get_display_state();
    if (selection == kPartLine) {
        selection = kLineLoad;
        s.part_line = 1;
    } else if (selection == kLineLoad) {
        s.line = 1;
    }
    put_load_words(s, selection);
    s.load_case_shown = lc;
    if (selection == kAxisymmetric || selection == kConcentratedMoment) {
        s.load_options[0] = 0;
        s.load_case_shown = 0;
    }
    put_display_state(s);
    DSPDRV(ADD, DRAW);
}

}  // namespace

void DSPLOD(int ADD, int DRAW) {
    {
        DisplayState s = get_display_state();
        s.part_line = 0;
        s.line = 0;
        s.load_options[0] = kNormalPressure;
        put_display_state(s);
    }
    for (const Row& row : kRows) set_menu_switch(row.menu_switch, -1);
    set_menu_switch(kPartLineSwitch, -1);
    set_menu_switch(kAllTypesSwitch, -1);
    int status = 0;
    // Added to a drawing that has no display set yet (the first drawing
    // after the model is opened): drawn as a new display, with a set of its own.
    if (get_display_state().display_set == NONE()) ADD = 0;
    if (ADD == 0) {
        NEWDSS();
        const int set = get_display_state().display_set;
        ADWSET(set, 1, 0, kElementType, status);
        // The nodes as well: node loads are found only on nodes of the set.
        ADWSET(set, 1, 0, kNodeType, status);
    }

    int lc = 0;
    bool transfer = true;
    for (;;) {
        NODFLT();
        ASKINT(lc, 0, -811);
        if (CMDABT() != 0) {
            DSPDRV(ADD, DRAW);
            return;
        }
        int record = NONE();
        GKYLOD(lc, record);
        if (record != NONE()) break;
        // Not here: the first superelement's own load cases.
        CURSEL(1, 0, status);
        if (status != 0) return;
        GKYLOD(lc, record);
        CURAUX(1, status);
        if (status != 0) return;
        if (record != NONE()) {
            transfer = false;
            break;
        }
        MESMSG(-410);
        MSGINT(lc);
        MSGUSE(-1);
        NEWTRY(1);
    }
    if (transfer) {
        if (GETI(196) == 1) {
            CURLCS(0, 1);
            RCLLTM(0, 1);
            PUTI(196, 0);
        }
        CURLCS(lc, 0);
        XFRLOD(lc, 0);
    }

    const int set = get_display_state().display_set;
    Scan scan;
    for (const Row& row : kRows) {
        scan_row(set, lc, row, scan);
        if (scan.interrupted) {
            DSPDRV(ADD, DRAW);
            return;
        }
    }
    set_menu_switch(kPartLineSwitch, 1);
    set_menu_switch(kAllTypesSwitch, 0);
    if (scan.whole) {
        set_menu_switch(17, 0);
        scan.default_kind = kLineLoad;
    }
    if (scan.part) {
        set_menu_switch(kPartLineSwitch, 0);
        scan.default_kind = kPartLine;
    }

    int answer = scan.default_kind;
    MENSEL(answer, -617, -812, scan.default_kind);
    if (CMDABT() != 0) {
        DSPDRV(ADD, DRAW);
        return;
    }
    if (answer != kAllLoadTypes) {
        draw_kind(answer, lc, ADD, DRAW);
        return;
    }
    // Every kind in one drawing, and again in every redraw (the screen's,
    // PLOT DISPLAYED's): the display state keeps the selection 200.
    DisplayState s = get_display_state();
    s.part_line = 1;
    s.line = 1;
    s.load_options = {kAllLoadTypes, 1, 1, 1};
    s.load_case_shown = lc;
    put_display_state(s);
    DSPDRV(ADD, DRAW);
}

void draw_shown_loads() {
    const std::array<int, 4> shown = get_display_state().load_options;
    if (shown[0] != kAllLoadTypes) {
        DRWLD1();
        DRWLD2();
        return;
    }
    for (const Row& row : kRows) {
        // The axisymmetric load is not drawn; the moments are drawn with the forces.
        if (row.selection == kAxisymmetric || row.selection == kConcentratedMoment) continue;
        DisplayState s = get_display_state();
        put_load_words(s, row.selection);
        put_display_state(s);
        DRWLD1();
        DRWLD2();
        if (CMDABT() != 0) break;
    }
    DisplayState s = get_display_state();
    s.load_options = shown;
    put_display_state(s);
}

}  // namespace vantel
