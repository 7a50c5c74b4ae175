// Surface pressures and temperatures onto the mesh.
#include "properties/transfer/surface_loads.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "geometry/commands/copy.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/load_transfer.h"
#include "properties/pressure_sides.h"
#include "properties/sections.h"
#include "properties/transfer/load_transfer_internal.h"
#include "properties/transfer/point_loads.h"
#include "support/messages.h"

namespace vantel {

using namespace load_xfer;

namespace {

using Vec = std::array<float, 3>;

constexpr int kElementLoadKind = 4;
// Together with the load case, the kind and the element, the key identifies a load, so the
// pressure and the temperature of one element are separate records.
constexpr int kPressureKey = 1;
constexpr int kTemperatureKey = 5;
constexpr int kNodeCount = 209;
constexpr int kElementType = 207;
// These record types are also compared with the owner kind of a mesh chain record, to tell an
// item's own mesh from one that belongs to another kind of item.
constexpr int kSurface = 140;
constexpr int kBody = 150;
constexpr int kLine = 130;

// The number is written into word 2 of the element load, so changing a value here changes the
// meaning of stored records.
enum PressureKind { kNormal = 1, kComponent = 2, kHydro = 3 };

// The element-local face nodes of the solids with a fixed table.
struct Face {
    // Only the first count entries of nodes are used; the rest are zero filling.
    int count;
    std::array<int, 8> nodes;
};
// Indexed by face number less one. The order of the nodes matters, because the load values are
// stored in it: for face 2 they belong to nodes 1, 2, 6 and 5 in turn.
constexpr std::array<Face, 6> kHexa8{{{4, {5, 6, 7, 8}},
                                      {4, {1, 2, 6, 5}},
                                      {4, {2, 3, 7, 6}},
                                      {4, {3, 4, 8, 7}},
                                      {4, {4, 1, 5, 8}},
                                      {4, {1, 4, 3, 2}}}};
// Faces 1 to 3 have eight nodes, faces 4 and 5 have six, so the number of load values depends on
// the face.
constexpr std::array<Face, 5> kWedge15{{{8, {3, 4, 5, 9, 14, 13, 12, 8}},
                                        {8, {5, 6, 1, 7, 10, 15, 14, 9}},
                                        {8, {1, 2, 3, 8, 12, 11, 10, 7}},
                                        {6, {1, 2, 3, 4, 5, 6}},
                                        {6, {14, 13, 12, 11, 10, 15}}}};
constexpr std::array<Face, 5> kWedge6{
    {{4, {2, 3, 6, 5}}, {4, {3, 1, 4, 6}}, {4, {1, 2, 5, 4}}, {3, {1, 2, 3}}, {3, {6, 5, 4}}}};

// Rows whose pressure acts on the whole element: all nodes take part and no face bit is looked at.
bool is_shell_row(int row) {
    switch (row) {
    case 24: case 25: case 26: case 27: case 28: case 29: case 34: case 35: case 59: case 60: return true;
    default: return false;
    }
}
// Tested on the element type of a chain, not on a table row as in is_shell_row.
bool is_membrane_type(int type) { return type == 3 || type == 6 || type == 8 || type == 9; }

// The face (1 to 6) of a single face bit; anything else stops the run.
int face_of(int bits, int faces) {
    // Exactly one bit may be set: 8 is 1 << 3 and gives face 4. Both 0 and a combination such as 6
    // match nothing and end in illegal_value.
    for (int face = 1; face <= faces; ++face)
        if (bits == 1 << (face - 1)) return face;
    geometry_words::illegal_value("IFACE", bits, "XSLPRS");
}

// Six decimal digits with a 1 at the face's place, counted from the left: face 1 gives 100000,
// face 4 gives 100, face 6 gives 1.
int face_code(int face) {
    int code = 1;
    for (int k = face; k < 6; ++k) code *= 10;
    return code;
}

// The defaults stand for "no chain"; callers test for a NONE record or a count below 1.
struct Chain {
    int record = NONE();
    int array = NONE();
    int kown = 0;
    int owner = NONE();
    int type = 0;
    int count = 0;
};
Chain read_chain(int record) {
    Chain c;
    c.record = record;
    int key = 0;
    GMCREC(record, c.array, key, c.kown, c.owner, c.type, c.count);
    return c;
}

// The next record of the mesh chain of ITEM (record type TYPE) after CUR (NONE: the first).
int next_record(int type, int item, int cur) {
    int next = NONE();
    switch (type) {
    case kBody: GMCBOD(item, cur, next); break;
    case kSurface: GMCSUR(item, cur, next); break;
    default: GMCLIN(item, cur, next); break;
    }
    return next;
}

// The chain a pressure on SURF goes to: the surface's own, the one after a
// membrane chain, else the first; a body's empty record gets its side list.
Chain pressure_chain(int surf) {
    // If the surface owns a membrane chain (type 3, say) followed by a chain of type 34, the
    // pressure goes to the second. Only the first chain of the surface's own is considered, and
    // chains of another owner kind are used only when it has none.
    int chosen = NONE();
    const int first = next_record(kSurface, surf, NONE());
    for (int r = first; r != NONE(); r = next_record(kSurface, surf, r)) {
        const Chain c = read_chain(r);
        if (c.kown != kSurface) continue;
        chosen = r;
        const int after = next_record(kSurface, surf, r);
        if (is_membrane_type(c.type) && after != NONE()) chosen = after;
        break;
    }
    if (chosen == NONE()) chosen = first;
    if (chosen == NONE()) return {};
    Chain c = read_chain(chosen);
    // The record is read again after SURBSD, since c still holds the array and count from before.
    // If the count stays below 1, XSLPRS does nothing.
    if (c.count < 1) {
        SURBSD(surf, chosen);
        c = read_chain(chosen);
    }
    return c;
}

// The face codes (face bits) of the chain's elements, 0 where none is kept.
std::vector<int> face_bits(int record, int count) {
    // Zeros are also returned when the array is absent or cannot be fixed. Shell elements do not
    // look at the bits, but a solid with 0 stops the run in face_of.
    std::vector<int> bits(static_cast<std::size_t>(count), 0);
    int array = NONE();
    GMCRI7(record, array);
    if (array == NONE()) return bits;
    int slot = 0, status = 0;
    FIXARR(geometry_words::kArrayType, array, slot, status);
    if (status != 0) return bits;
    for (int i = 1; i <= count; ++i) GEIARR(slot, i, bits[static_cast<std::size_t>(i - 1)]);
    // Pairs with the FIXARR above; the slot is needed only while the bits are copied out.
    RELARR(array, slot, status);
    return bits;
}

// The face nodes (element-local numbers) and face code of an element of
// table row ROW with face bits BITS; false for a row that takes no pressure.
bool face_nodes(int row, int type, int bits, int count, int kind, int shell_code, std::vector<int>& local,
                int& code) {
    // The order in which nodes enter local is the order of the values in the load record.
    local.clear();
    const auto fixed = [&](std::span<const Face> faces) {
        const int face = face_of(bits, static_cast<int>(faces.size()));
        const Face& f = faces[static_cast<std::size_t>(face - 1)];
        local.assign(f.nodes.begin(), f.nodes.begin() + f.count);
        code = face_code(face);
    };
    // Rows 3 and 9 take hydrostatic pressure only; with the other kinds they fall through to the
    // switch and are refused.
    if (is_shell_row(row) || ((row == 3 || row == 9) && kind == kHydro)) {
        for (int k = 1; k <= count; ++k) local.push_back(k);
        code = shell_code;
        return true;
    }
    switch (row) {
    case 20:
    case 100: {
        // These rows get their face nodes from DTDSND by element type, since the nodes are not in
        // a fixed table here. COUNT matters only in the whole-element branch above.
        const int face = face_of(bits, 6);
        std::array<int, 27> nodes{};
        int nn = 0, status = 0;
        DTDSND(type, face, nn, nodes, status);
        if (status != 0) geometry_words::illegal_value("ISIDE", face, "XSLPRS");
        local.assign(nodes.begin(), nodes.begin() + std::clamp(nn, 0, 27));
        code = face_code(face);
        return true;
    }
    case 21: fixed(kHexa8); return true;
    case 30: fixed(kWedge15); return true;
    case 32: fixed(kWedge6); return true;
    default: return false;
    }
}

}  // namespace

// Shares the face tables with the pressure transfer. Shell rows are refused first, and kNormal
// keeps rows 3 and 9 out, which kHydro would accept. That is why a node count of 0 can be passed.
// False means an unsuited element type; invalid face bits still stop the run.
bool solid_face_nodes(int type, int bits, std::vector<int>& local) {
    int row = type, code = 0;
    DTDTYP(type, row);
    if (is_shell_row(row)) return false;
    return face_nodes(row, type, bits, 0, kNormal, 0, local, code);
}

namespace {

// The first chain of ITEM (record type TYPE) owned by an item of the same
// kind; a body without one takes its first chain.
Chain own_chain(int type, int item) {
    // Unlike pressure_chain this does not step over membrane chains, and a surface or line without
    // a chain of its own kind yields the empty chain, so that no temperature is transferred.
    const int first = next_record(type, item, NONE());
    for (int r = first; r != NONE(); r = next_record(type, item, r)) {
        const Chain c = read_chain(r);
        if (c.kown == type) return c;
    }
    if (type == kBody && first != NONE()) return read_chain(first);
    return {};
}

// A temperature transfer of an item: per node for the neighbouring form,
// else per element of the item's own chain.
void temperature_of(int type, int item, int load, int lc, int side) {
    const GeometryLoad g = read_load(load, 4, 2, 2);
    // The neighbouring form needs no chain: XTMNOD looks up the elements at each node itself. It
    // is called once per node, and the element records fill up from call to call.
    if (g.integer(1) == 3) {
        for (const int node : item_nodes(type, item)) XTMNOD(type, item, 1, node, load, lc);
        return;
    }
    const Chain c = own_chain(type, item);
    if (c.count < 1) return;
    for (const int element : geometry_words::array_items(c.array, c.count)) {
        if (element != NONE()) XTMELM(element, load, lc, side);
    }
}

// The temperature record of ELEMENT in load case LC with its values; NONE when none.
int temperature_record(int lc, int element, std::vector<int>& ints, std::vector<float>& values) {
    // The values are copied out so that the caller can compare them with the new ones before the
    // record is changed.
    const int record = load_on(lc, kElementLoadKind, element, kTemperatureKey);
    if (record == NONE()) return NONE();
    std::array<int, 8> i{};
    // Room for two temperatures at each node, the largest record XTMELM makes. The counts that
    // come back are clamped to the buffers before copying.
    std::array<float, 2 * kMostNodes> v{};
    int ni = static_cast<int>(i.size()), nr = static_cast<int>(v.size());
    GLODAR(record, ni, i, nr, v);
    ints.assign(i.begin(), i.begin() + std::clamp(ni, 0, static_cast<int>(i.size())));
    values.assign(v.begin(), v.begin() + std::clamp(nr, 0, static_cast<int>(v.size())));
    return record;
}

// A message only; both callers go on and store the new temperature.
void temperature_differs() {
    SCTMSG(-128);
    MSGUSE(-1);
}

bool near(float a, float b) {
    int n = 0;
    NEAR01(a, b, n);
    return n != 0;
}

// Stores INTS and VALUES as ELEMENT's temperature record RECORD (NONE: a new
// one; one with another number of values is made again).
void store_temperature(int record, int lc, int element, std::span<const int> ints, std::span<const float> values) {
    // Called with no room for data, GLODAR serves here only to get the counts. A record is
    // overwritten in place when both counts agree; going from one uniform value to four nodal
    // values deletes it and makes a new one. DELLOD must come before new_load so that the element
    // keeps a single temperature record.
    if (record != NONE()) {
        std::array<int, 1> no_ints{};
        std::array<float, 1> no_reals{};
        int ni = 0, nr = 0;
        GLODAR(record, ni, no_ints, nr, no_reals);
        if (ni == static_cast<int>(ints.size()) && nr == static_cast<int>(values.size())) {
            PLODAR(record, ni, ints, nr, values);
            return;
        }
        DELLOD(record);
    }
    new_load(lc, kElementLoadKind, element, kTemperatureKey, ints, values);
}

}  // namespace

// --- Pressures ----------------------------------------------------------------------------------

void XFRNPR(int SURF, int LOAD, int LC) { XSLPRS(SURF, LOAD, LC, kNormal); }
void XFRCPR(int SURF, int LOAD, int LC) { XSLPRS(SURF, LOAD, LC, kComponent); }
void XFRHPR(int SURF, int LOAD, int LC) { XSLPRS(SURF, LOAD, LC, kHydro); }

// The load and the chain are read in auxiliary 1, then the elements are handled in the mesh. When
// values depend on position, each element needs a trip back to auxiliary 1 to evaluate them before
// its record can be written.
void XSLPRS(int SURF, int LOAD, int LC, int KIND) {
    const Chain chain = pressure_chain(SURF);
    if (chain.record == NONE() || chain.count < 1) return;
    // Room for two passes of one value (normal) or of three components; hydrostatic pressure has a
    // single value.
    const int nvalues = KIND == kNormal ? 2 : KIND == kComponent ? 6 : 1;
    const GeometryLoad g = read_load(LOAD, 3, nvalues, nvalues);

    int side = 0;
    GSISUR(SURF, side);
    // The sign of a normal or hydrostatic pressure comes from the side, so without one it cannot
    // be applied. Components carry their own direction and go on.
    if (chain.kown == kSurface && side == 0 && KIND != kComponent) {
        MSGPUT("$$$$$$ PRESSURE ON SURFACE WITHOUT ANY");
        MSGTXT(KIND == kNormal ? "NORMAL" : "HYDRO");
        MSGPUT("DEFINITION OF INSIDE/OUTSIDE IGNORED");
        MSGUSE(0);
        return;
    }
    // For a body's chain the surface's own side is not used; -1 makes the sign below +1.
    if (chain.kown == kBody) side = -1;
    const float sign = KIND == kComponent ? 1.0F : static_cast<float>(-side);
    // With the load's integer 1 equal to 1, side 1 gives 3 and side -1 gives 1; an integer or a
    // side of 0 gives 2.
    const int shell_code = 2 + g.integer(1) * side;
    const int per_node = KIND == kComponent ? 3 : 1;
    // A complex load has a second set of values, stored after the whole first set.
    const int passes = g.integer(0) != 0 ? 2 : 1;
    const bool expressions = g.any_expression(0, nvalues);
    // Positions are needed for expressions and for a system given per position.
    const bool positions = expressions || (KIND == kComponent && g.a != NONE());

    const std::vector<int> elements = geometry_words::array_items(chain.array, chain.count);
    const std::vector<int> bits = face_bits(chain.record, chain.count);
    // Words 3 and 6, the number of values per pass and the face code, differ by element and are
    // filled in just before the record is made.
    const std::array<int, 6> base{g.integer(0), KIND, 0, 0, g.integer(2), 0};

    // Without positions every face node gets the same values: made (and
    // turned into the global system) once, in auxiliary 1.
    std::vector<float> constant(static_cast<std::size_t>(per_node * passes), 0.0F);
    if (!positions) {
        for (std::size_t k = 0; k < constant.size(); ++k) constant[k] = sign * g.real(static_cast<int>(k));
        if (KIND == kComponent) LODTRN(g.code, g.a, g.b, Vec{}, static_cast<int>(constant.size()), constant);
    }

    int unsupported = 0;
    std::vector<int> local;
    std::vector<float> values;
    std::vector<Vec> xyz;
    std::array<int, kMostNodes> nodes{};
    // From here on the mesh is current; the paths that finish the loop must go through to_geometry
    // below.
    if (!to_mesh()) return;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int element = elements[i];
        if (element == NONE()) continue;
        int count = 0, type = 0, nn = 0, code = 0;
        GELIDT(element, kNodeCount, count);
        GELBIP(element, kMostNodes, nodes, nn);
        GELIDT(element, kElementType, type);
        int row = type;
        DTDTYP(type, row);
        // Elements of an unsuited type are counted and reported once at the end instead of
        // stopping the transfer.
        if (!face_nodes(row, type, bits[i], std::min(count, kMostNodes), KIND, shell_code, local, code)) {
            ++unsupported;
            continue;
        }
        // Hydrostatic pressure stores one value per element however many nodes the face has. A
        // complex component load on a four-node face has 12 values per pass and 24 in all.
        const int targets = KIND == kHydro ? 1 : static_cast<int>(local.size());
        const int per_pass = targets * per_node;
        values.assign(static_cast<std::size_t>(per_pass * passes), 0.0F);
        bool ok = true;
        if (!positions) {
            // Layout is pass, then face node, then component: with 12 values per pass, component 1
            // of node 2 in pass 1 (all counted from 0) is at 12 + 6 + 1 = 19.
            for (int pass = 0; pass < passes; ++pass)
                for (int k = 0; k < targets; ++k)
                    for (int j = 0; j < per_node; ++j)
                        values[static_cast<std::size_t>(pass * per_pass + k * per_node + j)] =
                            constant[static_cast<std::size_t>(pass * per_node + j)];
        } else {
            // Positions are collected while the mesh is current, because the expressions are
            // evaluated after the switch to auxiliary 1.
            xyz.assign(local.size(), Vec{});
            for (std::size_t k = 0; k < local.size(); ++k) {
                const int at = std::clamp(local[k], 1, kMostNodes) - 1;
                GNODXZ(nodes[static_cast<std::size_t>(at)], xyz[k]);
            }
            if (!to_geometry()) return;
            for (int pass = 0; pass < passes && ok; ++pass) {
                float* out = values.data() + pass * per_pass;
                for (int j = 0; j < per_node && ok; ++j) {
                    const int source = pass * per_node + j;
                    for (int k = 0; k < targets && ok; ++k) {
                        // An expression scales the stored value at each face node.
                        float e = 1.0F;
                        // The base value is 1, so e is a pure factor on the stored value. For
                        // hydrostatic pressure only the first face node is evaluated.
                        ok = value_at(g.ref(source), 1.0F, xyz[static_cast<std::size_t>(k)], e);
                        out[k * per_node + j] = sign * e * g.real(source);
                    }
                }
                if (!ok || KIND != kComponent) continue;
                const std::span<float> pass_values(out, static_cast<std::size_t>(per_pass));
                // Without a coordinate system the rotation is the same everywhere and one call
                // turns all triples. Otherwise each node's triple is turned with that node's own
                // position.
                if (g.a == NONE()) {
                    LODTRN(g.code, g.a, g.b, Vec{}, per_pass, pass_values);
                } else {
                    for (int k = 0; k < targets; ++k)
                        LODTRN(g.code, g.a, g.b, xyz[static_cast<std::size_t>(k)], 3,
                               pass_values.subspan(static_cast<std::size_t>(3 * k), 3));
                }
            }
            if (!to_mesh()) return;
        }
        // An element whose expression fails gets no record; the mesh is current again by now, so
        // the loop can go on.
        if (!ok) continue;
        std::array<int, 6> ints = base;
        ints[2] = per_pass;
        ints[5] = code;
        // A record that cannot be made ends the loop, but the way back to auxiliary 1 and the
        // message below still follow.
        if (!new_load(LC, kElementLoadKind, element, kPressureKey, ints, values)) break;
    }
    if (!to_geometry()) return;
    if (unsupported > 0) {
        MSGPUT("$$$$$$ ELEMENTS OF TYPE WHERE PRESSURE");
        MSGINT(unsupported);
        MSGPUT("LOAD COULD NOT BE APPLIED");
        MSGUSE(0);
    }
}

// --- Temperatures --------------------------------------------------------------------------------

void XFRTMB(int BODY, int LOAD, int LC) { temperature_of(kBody, BODY, LOAD, LC, 1); }

void XFRTMS(int SURF, int LOAD, int LC) {
    int side = 0;
    GSISUR(SURF, side);
    // Side 1 keeps the order of a pair of temperatures; other sides make XTMELM exchange them.
    temperature_of(kSurface, SURF, LOAD, LC, side == 1 ? 1 : 0);
}

void XFRTML(int LINE, int LOAD, int LC) { temperature_of(kLine, LINE, LOAD, LC, 1); }

// Builds the whole record from the load, so an earlier temperature of the element is replaced,
// with a message when the values differ.
void XTMELM(int ELEM, int LOAD, int LC, int SIDE) {
    const GeometryLoad g = read_load(LOAD, 4, 2, 2);
    const int temperatures = std::clamp(g.integer(1), 1, 2);
    // Two temperatures or an expression force nodal values even if the load does not ask for them.
    const bool per_node = g.integer(2) == 2 || g.any_expression(0, 2) || g.integer(1) == 2;
    if (!to_mesh()) return;
    int count = 0;
    GELIDT(ELEM, kNodeCount, count);
    count = std::clamp(count, 0, kMostNodes);
    std::array<int, kMostNodes> nodes{};
    int nn = 0;
    GELBIP(ELEM, kMostNodes, nodes, nn);

    std::vector<float> values;
    if (per_node) {
        std::vector<Vec> xyz(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) GNODXZ(nodes[static_cast<std::size_t>(k)], xyz[static_cast<std::size_t>(k)]);
        if (!to_geometry()) return;
        for (int t = 1; t <= temperatures; ++t) {
            // With two temperatures and SIDE 0 the sources are swapped: t = 1 reads value 1 and t
            // = 2 reads value 0. The record holds all nodes of the first temperature, then all
            // nodes of the second.
            const int source = (temperatures == 2 && SIDE == 0 ? 3 - t : t) - 1;
            for (int k = 0; k < count; ++k) {
                float v = 0.0F;
                // A failed expression leaves the element's old record untouched, and auxiliary 1
                // is already current.
                if (!value_at(g.ref(source), g.real(source), xyz[static_cast<std::size_t>(k)], v)) return;
                values.push_back(v);
            }
        }
        if (!to_mesh()) return;
    } else {
        for (int t = 0; t < temperatures; ++t) values.push_back(g.real(t));
    }
    // The last word tells how to read the values: 1 for uniform, 2 for one per node. The
    // comparison below and XTMNOD rely on it.
    const std::array<int, 5> ints{g.integer(0), temperatures, count, g.integer(3), per_node ? 2 : 1};

    std::vector<int> old_ints;
    std::vector<float> old;
    const int record = temperature_record(LC, ELEM, old_ints, old);
    if (record != NONE() && !old.empty() && !values.empty()) {
        // A uniform old value is compared with each new one: 20 against 20, 20, 25, 25 gives the
        // message. A uniform new value is compared with the first old one, and two nodal records
        // position by position up to the shorter length.
        const bool old_uniform = old_ints.size() >= 5 && old_ints[4] == 1;
        bool differs = false;
        if (old_uniform) {
            for (const float v : values) differs = differs || !near(old[0], v);
        } else if (!per_node) {
            differs = !near(values[0], old[0]);
        } else {
            for (std::size_t k = 0; k < std::min(values.size(), old.size()); ++k)
                differs = differs || !near(values[k], old[k]);
        }
        if (differs) temperature_differs();
    }
    store_temperature(record, LC, ELEM, ints, values);
    to_geometry();
}

// Sets the temperature at one node in the records of those adjoining elements that CHKNPN accepts
// for the item, leaving the values at their other nodes alone.
void XTMNOD(int IKIND, int ITEM, int SEL, int NODE, int LOAD, int LC) {
    const GeometryLoad g = read_load(LOAD, 4, 2, 2);
    int status = 0;
    CURSEL(SEL, 0, status);
    if (status != 0) return;
    Vec x{};
    GNODXZ(NODE, x);
    int elements = 0;
    GNODID(NODE, 202, elements);
    // The elements at the node and their owner words are gathered while the mesh is current, since
    // the CHKNPN test is made in auxiliary 1.
    std::vector<int> at(static_cast<std::size_t>(std::max(elements, 0)), NONE());
    std::vector<std::array<int, 2>> owners(at.size());
    for (int k = 1; k <= elements; ++k) {
        GNODIP(NODE, k, 22, at[static_cast<std::size_t>(k - 1)]);
        GELMW2(at[static_cast<std::size_t>(k - 1)], owners[static_cast<std::size_t>(k - 1)][0],
               owners[static_cast<std::size_t>(k - 1)][1]);
    }
    if (!to_geometry()) return;
    float t = 0.0F;
    // Leaves before anything is changed, with auxiliary 1 current.
    if (!value_at(g.ref(0), g.real(0), x, t)) return;
    std::vector<bool> belongs(at.size(), false);
    for (std::size_t k = 0; k < at.size(); ++k) {
        int found = 0;
        CHKNPN(IKIND, ITEM, owners[k][0], owners[k][1], found);
        belongs[k] = found != 0;
    }

    CURSEL(SEL, 0, status);
    if (status != 0) return;
    for (std::size_t k = 0; k < at.size(); ++k) {
        if (!belongs[k]) continue;
        const int element = at[k];
        int count = 0;
        GELIDT(element, kNodeCount, count);
        count = std::clamp(count, 0, kMostNodes);
        std::vector<int> old_ints;
        std::vector<float> values;
        int record = temperature_record(LC, element, old_ints, values);
        float v0 = 0.0F;
        // One value cannot hold a different temperature at a single node, so the record is made
        // again per node. A uniform 20 on a four-node element whose first node gets 50 becomes 50,
        // 20, 20, 20.
        if (record != NONE() && old_ints.size() >= 5 && old_ints[4] == 1) {
            // A uniform record: kept when it already holds the temperature,
            // else its value fills a new per-node record.
            if (!values.empty() && near(values[0], t)) continue;
            v0 = values.empty() ? 0.0F : values[0];
            DELLOD(record);
            record = NONE();
        }
        // A new record is real, has one temperature and holds a value per node.
        std::array<int, 5> ints{0, 1, count, 0, 2};
        if (record == NONE()) {
            // Without an earlier record the other nodes start at 0, and later calls for the item's
            // remaining nodes fill them in.
            values.assign(static_cast<std::size_t>(count), v0);
        } else {
            std::copy_n(old_ints.begin(), std::min<std::size_t>(5, old_ints.size()), ints.begin());
        }
        std::array<int, kMostNodes> nodes{};
        int nn = 0;
        GELBIP(element, kMostNodes, nodes, nn);
        // Only the first COUNT values are searched, so in a record with two temperatures per node
        // the second set stays as it is.
        const int positions = std::min({count, nn, static_cast<int>(values.size())});
        for (int n = 0; n < positions; ++n) {
            if (nodes[static_cast<std::size_t>(n)] != NODE) continue;
            float& v = values[static_cast<std::size_t>(n)];
            // Zero counts as "not yet set" and is replaced silently; any other value that differs
            // from t gives the message and is then overwritten.
            if (!near(v, 0.0F) && !near(v, t)) temperature_differs();
            v = t;
        }
        if (record == NONE()) {
            new_load(LC, kElementLoadKind, element, kTemperatureKey, ints, values);
        } else {
            // The old integers go back unchanged, because only a value has been altered and the
            // counts are the same.
            PLODAR(record, static_cast<int>(old_ints.size()), old_ints, static_cast<int>(values.size()), values);
        }
    }
    to_geometry();
}

}  // namespace vantel
