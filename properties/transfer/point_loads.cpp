// Point loads, prescribed motions, gravity and rigid-body loads onto the mesh.
#include "properties/transfer/point_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "properties/transfer/boundary_transfer.h"
#include "properties/transfer/load_transfer_internal.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace load_xfer;

namespace {

using Trn = std::array<float, 12>;
using Vec = std::array<float, 3>;

constexpr int kCaseLoadKind = 1;
constexpr int kNodeLoadKind = 2;
constexpr int kGravityKey = 1;
constexpr int kMotionKey = 1;
constexpr int kForceKey = 3;
constexpr int kValues = 12;     // real and imaginary force and moment
// Setting that LODMAS reads as the relative tolerance for comparing force and gravity ratios.
constexpr int kUnitTolerance = 202;

// Mass-conversion words of a concentrated load (from 0).
constexpr int kMassState = 2;
constexpr int kGravityCase = 3;
constexpr int kConversionCase = 4;

// Makes or rewrites the load-case load of KEY of load case LC in the mesh
// selection (current); one made with other counts is made again.
void store_case_load(int lc, int key, std::span<const int> ints, std::span<const float> reals) {
    int record = NONE();
    FNDGLD(record, lc, key);
    const int ni = static_cast<int>(ints.size()), nr = static_cast<int>(reals.size());
    if (record != NONE()) {
        std::array<int, 1> no_ints{};
        std::array<float, 1> no_reals{};
        int old_ni = 0, old_nr = 0;
        // Called with counts of 0, only to learn how many integers and reals the stored record
        // has.
        GLODAR(record, old_ni, no_ints, old_nr, no_reals);
        if (old_ni == ni && old_nr == nr) {
            PLODAR(record, ni, ints, nr, reals);
            return;
        }
        // PLODAR is used only when both counts agree, so a record of another size is removed
        // first. That keeps one record for the key instead of two.
        DELLOD(record);
    }
    new_load(lc, kCaseLoadKind, NONE(), key, ints, reals);
}

// The integers and reals of a load-case load on geometry, at most the room given.
void read_case_load(int load, std::vector<int>& ints, std::vector<float>& reals, int& code, int& a, int& b) {
    // The sizes of ints and reals on entry are the room asked for, and must not exceed these
    // buffers of 4 and 20.
    std::array<int, 4> i{};
    std::array<float, 20> r{};
    int ni = static_cast<int>(ints.size()), nr = static_cast<int>(reals.size());
    GLODAR(load, ni, i, nr, r);
    // The count that comes back may be larger than the room or smaller, so the vector is cut to
    // what was really read. Callers pad it again before using fixed positions.
    ints.assign(i.begin(), i.begin() + std::clamp(ni, 0, static_cast<int>(ints.size())));
    reals.assign(r.begin(), r.begin() + std::clamp(nr, 0, static_cast<int>(reals.size())));
    GLODIT(load, code, a, b);
}

// Asked before to_mesh by the gravity and rigid-body transfers, which do nothing when there is no
// mesh yet.
bool mesh_exists() {
    int exists = 0, status = 0;
    EXSSEL(1, 0, exists, status);
    return status == 0 && exists != 0;
}

// The node a concentrated load on point IPNT without a node of its own goes
// to: the first node in storage order within the coordinate tolerance.
// SEARCHED becomes true when the model has any node at all.
int node_near(int ipnt, bool& searched) {
    searched = false;
    Vec p{};
    // The point's coordinates and the tolerance are taken before the switch to the mesh selection.
    GPNTCO(ipnt, p);
    const float tol = GCOTOL();
    if (!to_mesh()) return NONE();
    int found = NONE();
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        searched = true;
        Vec x{};
        GNODXZ(node, x);
        const float dx = x[0] - p[0], dy = x[1] - p[1], dz = x[2] - p[2];
        // The first hit ends the search, so a node just within the tolerance wins over a closer
        // one stored later.
        if (std::sqrt(std::fabs(dx * dx + dy * dy + dz * dz)) <= tol) {
            found = node;
            break;
        }
    }
    to_geometry();
    return found;
}

std::string point_name(int ipnt) {
    std::string name(20, ' ');
    int nchar = 0;
    GPNTNM(ipnt, name, nchar);
    // The count is held between 0 and 8, so a name is cut to at most eight characters in the
    // message.
    return name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 8)));
}

// The values of G at position X: plain numbers, or expressions evaluated
// there (auxiliary 1 current); false when one cannot be evaluated.
bool values_at(const GeometryLoad& g, int count, std::span<const float> x, std::span<float> v) {
    // Stops at the first value that cannot be evaluated and leaves v partly filled, so v must not
    // be used after false.
    for (int k = 0; k < count; ++k)
        if (!value_at(g.ref(k), g.real(k), x, v[static_cast<std::size_t>(k)])) return false;
    return true;
}

void rotate(const Trn& t, std::span<float> v) {
    // The old components are saved because v is overwritten in place. With t[0..2] = (0, 1, 0),
    // the vector (5, 0, 0) becomes (0, 5, 0). Entries 9 to 11 of t are not used: vectors are
    // turned, not shifted.
    const float x = v[0], y = v[1], z = v[2];
    for (std::size_t i = 0; i < 3; ++i) {
        v[i] = t[i] * x + t[3 + i] * y + t[6 + i] * z;
    }
}

// The mass of one element share, added to the first three masses of NODE.
void add_mass(int node, float mass) {
    // All six values are read and written back so that the last three stay as they were. Masses
    // add up, so a second call for the same share counts it twice.
    std::array<float, 6> v{};
    GNODXY(node, v);
    for (std::size_t k = 0; k < 3; ++k) v[k] += mass;
    PNODXY(node, v);
}

}  // namespace

// --- The load case's loads on the mesh ---------------------------------------------------

void XFRDEL(int LC) {
    if (!to_mesh()) return;
    int cases = 0, loadcase = NONE();
    CNTLOD(213, cases);
    if (cases > 0) GKYLOD(LC, loadcase);
    for (const int list : {51, 52, 53, 54}) {
        // Deleting the last load of a head deletes the head (and, at the
        // end, the load case), so each round starts from the list's head again.
        for (;;) {
            // Looked up again every round, since the load case itself may have gone with its last
            // load.
            GKYLOD(LC, loadcase);
            if (loadcase == NONE()) break;
            int head = NONE();
            GLCAIP(loadcase, list, head);
            if (head == NONE()) break;
            int load = NONE();
            for (GIPLDF(head, load); load != NONE();) {
                int next = NONE();
                // The link is taken before the deletion, after which the record can no longer be
                // asked for it.
                GLDLNK(load, next);
                DELLOD(load);
                load = next;
            }
        }
        if (loadcase == NONE()) break;
    }
    to_geometry();
}

void XFRGRV(int LOAD, int LC) {
    std::vector<int> ints(2, 0);
    std::vector<float> reals(3, 0.0F);
    int code = 0, a = NONE(), b = NONE();
    read_case_load(LOAD, ints, reals, code, a, b);
    // The stored load may hold fewer than three values; missing components become 0 so that LODTRN
    // gets a whole vector.
    reals.resize(3, 0.0F);
    // Gravity has no place of its own, so a system that depends on the position is taken at the
    // origin.
    const Vec origin{};
    LODTRN(code, a, b, origin, 3, reals);
    if (!mesh_exists() || !to_mesh()) return;
    store_case_load(LC, kGravityKey, ints, reals);
    to_geometry();
}

void XFRRIG(int LOAD, int LC, int WHICH) {
    std::vector<int> ints(2, 0);
    std::vector<float> reals(15, 0.0F);
    int code = 0, a = NONE(), b = NONE();
    read_case_load(LOAD, ints, reals, code, a, b);
    if (b != NONE()) {
        MSGPUT("Transformation not implemented for loadtypes:");
        MSGPUT("RIGID-BODY-ACCELERATION and RIGID-BODY-VELOCITY");
        MSGUSE(3);
    }
    const int n = static_cast<int>(reals.size());
    const Vec origin{};
    // The last three stored values are left as entered: with 15 values the first 12 are turned as
    // four vectors, with 9 the first six.
    if (n > 3) LODTRN(code, a, b, origin, (n - 3) / 3 * 3, reals);
    // The record has a fixed size of 15 values when the first integer is 1 and 9 otherwise, padded
    // with zeros or cut.
    const std::size_t count = !ints.empty() && ints[0] == 1 ? 15 : 9;
    reals.resize(count, 0.0F);
    if (!mesh_exists() || !to_mesh()) return;
    // The key is WHICH plus one, so WHICH must not be 0, or the record would take the place of
    // gravity under key 1.
    store_case_load(LC, WHICH + 1, ints, reals);
    to_geometry();
}

void XFRRGD(int LOAD, int LC, int KIND) { XFRRIG(LOAD, LC, KIND); }
void LDCLRX(int LC) { XFRDEL(LC); }

// --- Item loads onto nodes ------------------------------------------------------------------

void XFRCON(int ITEM, int KIND, int LOAD, int LC, int& MASSED) {
    // Only 120, 130, 140 and 150 pass. Only 120, a point, may fall back on a nearby node further
    // down.
    if (KIND < 120 || KIND > 150 || KIND % 10 != 0) return;
    std::vector<int> nodes = item_nodes(KIND, ITEM);
    if (nodes.empty() && KIND == 120) {
        bool searched = false;
        const int node = node_near(ITEM, searched);
        if (node != NONE()) {
            nodes.push_back(node);
        } else if (searched) {
            MSGPUT("CONCENTRATED LOAD ON " + point_name(ITEM) + " NOT NEAR ANY NODE");
            MSGPUT("NOT TRANSFERRED TO FEM MODEL");
            MSGUSE(1);
            return;
        }
    }
    if (nodes.empty()) return;

    const GeometryLoad g = read_load(LOAD, 5, kValues, kValues);
    const bool converting = g.integer(kConversionCase) == LC && g.integer(kMassState) == 1;
    const bool converted = g.integer(kConversionCase) == LC && g.integer(kMassState) == 2;
    const std::array<int, 1> ints{g.integer(0)};
    // Description words for LODMAS: the complex flag, which makes it refuse the load, and a load
    // type of 0.
    const std::array<int, 2> desc{g.integer(0), 0};

    // Plain values in a system that does not depend on the position are the
    // same at every node: turned once, and the mesh selection entered once.
    const bool same_everywhere = !g.any_expression(0, kValues) && g.code != 4;
    std::array<float, kValues> v{};
    if (same_everywhere) {
        const Vec origin{};
        values_at(g, kValues, origin, v);
        LODTRN(g.code, g.a, g.b, origin, kValues, v);
        if (!to_mesh()) return;
    }
    bool ok = true;
    for (const int node : nodes) {
        // The selection changes three times per node: the position comes from the mesh, values and
        // system from the geometry, and the result goes to the mesh again.
        if (!same_everywhere) {
            Vec x{};
            if (!to_mesh()) return;
            GNODXZ(node, x);
            if (!to_geometry()) return;
            // Skips this node only. The geometry selection stays current here, which the next
            // round's to_mesh puts right.
            if (!values_at(g, kValues, x, v)) continue;
            LODTRN(g.code, g.a, g.b, x, kValues, v);
            if (!to_mesh()) return;
        }
        if (converting) {
            // LODMAS replaces this with its own result, so after several nodes MASSED tells about
            // the last one.
            MASSED = 1;
            LODMAS(g.integer(kGravityCase), node, 2, desc, kValues, v, 3, 0, 1, MASSED);
        } else if (!converted) {
            // A failed record stops the loop, but the geometry selection is still restored below.
            if (!new_load(LC, kNodeLoadKind, node, kForceKey, ints, v)) {
                ok = false;
                break;
            }
        }
    }
    if (!to_geometry() || !ok) return;
    if (converting) mark_converted(LOAD, kMassState);
}

void XFRPRS(int ITEM, int KIND, int LOAD, int LC, int MOTION) {
    if (KIND < 120 || KIND > 150 || KIND % 10 != 0) return;
    const std::vector<int> nodes = item_nodes(KIND, ITEM);
    if (nodes.empty()) return;
    GeometryLoad g = read_load(LOAD, 2, kValues, kValues);
    // The motion kind is kept as the second integer of the record, beside the complex flag.
    g.ints[1] = MOTION;
    const bool complex = g.ints[0] != 0;
    const int nr = complex ? kValues : 6;

    for (const int node : nodes) {
        if (!to_mesh()) return;
        int boundary = NONE(), trn = NONE();
        GNODIP(node, 1, 2, boundary);
        GNODIP(node, 1, 3, trn);
        // A node without a boundary record prescribes no degree of freedom.
        std::array<int, 6> codes{};
        if (boundary != NONE()) {
            int number = 0, reference = NONE();
            GBNDDT(boundary, number, codes, reference);
        }
        Vec x{};
        GNODXZ(node, x);
        if (!to_geometry()) return;
        std::array<float, kValues> v{};
        if (!values_at(g, kValues, x, v)) continue;
        LODTRN(g.code, g.a, g.b, x, kValues, v);
        if (!to_mesh()) return;
        // The copy is turned back into the node's own system, because the codes are compared with
        // components in that system. The record itself gets v, not this copy.
        std::array<float, kValues> local = v;
        if (trn != NONE()) LODTRN(-1, NONE(), trn, x, kValues, local);
        bool fits = true;
        for (std::size_t k = 0; k < 6; ++k) {
            // Only a component with code 2 may be prescribed. With codes 2, 0, 0 a local motion of
            // (0.1, 0, 0) fits, while (0.1, 0.2, 0) makes the node be skipped. Zero fits anywhere.
            if (codes[k] == 2) continue;
            if (std::fabs(local[k]) > 0.0F || (complex && std::fabs(local[k + 6]) > 0.0F)) fits = false;
        }
        if (!fits) {
            MSGPUT("PRESCRIBED-$$$$$$$$$$$$ GIVEN IN LOAD CASE $$$$$");
            MSGTXT(MOTION == 1 ? "DISPLACEMENT" : "ACCELERATION");
            MSGINT(LC);
            MSGPUT("DOES NOT CORRESPOND WITH BOUNDARYCONDITION.");
            MSGUSE(0);
            std::array<int, 3> ident{};
            GNODEX(node, ident);
            MSGPUT("LOAD IS SKIPPED FOR NODE $$$$$");
            MSGINT(ident[2]);
            MSGUSE(2);
            continue;
        }
        const std::span<const float> values(v.data(), static_cast<std::size_t>(nr));
        // A motion already on the node is replaced, not added to, so the load transferred last
        // holds.
        int record = load_on(LC, kNodeLoadKind, node, kMotionKey);
        if (record != NONE()) {
            std::array<int, 1> no_ints{};
            std::array<float, 1> no_reals{};
            int old_ni = 0, old_nr = 0;
            GLODAR(record, old_ni, no_ints, old_nr, no_reals);
            if (old_ni == 2 && old_nr == nr) {
                PLODAR(record, 2, g.ints, nr, values);
                continue;
            }
            // A real and a complex motion on one node: made again with the new count.
            DELLOD(record);
        }
        if (!new_load(LC, kNodeLoadKind, node, kMotionKey, std::span<const int>(g.ints.data(), 2), values)) break;
    }
    to_geometry();
}

// --- Helpers --------------------------------------------------------------------------------

void LODTRN(int CODE, int A, int B, std::span<const float> POS, int N, std::span<float> V) {
    // Code 3 turns with system B, code -1 turns back with its inverse, and code 4 builds the
    // matrix at POS. Any other code, or codes 3 and -1 without a B, leave V untouched.
    Trn t{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int number = 0;
    switch (CODE) {
    case 3:
        if (B == NONE()) return;
        GTRNMX(B, number, t);
        break;
    case -1: {
        if (B == NONE()) return;
        Trn m{};
        GTRNMX(B, number, m);
        TRNINV(m, t);
        break;
    }
    case 4: CSYTRN(POS, B, A, t); break;
    default: return;
    }
    // Only whole triples are turned: N = 12 gives four vectors, and a remainder of one or two
    // values is left alone.
    for (int k = 0; k + 3 <= N; k += 3) rotate(t, V.subspan(static_cast<std::size_t>(k), 3));
}

void FNDGLD(int& LOAD, int LC, int KEY) {
    // Searches the selection that is current and leaves NONE when the load case, its list or the
    // key is absent.
    LOAD = NONE();
    int loadcase = NONE();
    GKYLOD(LC, loadcase);
    if (loadcase == NONE()) return;
    int head = NONE();
    GLCAIP(loadcase, 51, head);
    if (head == NONE()) return;
    int load = NONE();
    for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) {
        std::array<int, 2> index{};
        GLODIX(load, 2, index);
        if (index[0] == KEY) {
            LOAD = load;
            return;
        }
    }
}

void LODMAS(int GLC, int TARGET, int NINT, std::span<const int> DESC, int /*NVAL*/, std::span<const float> V,
            int /*NPOS*/, int ISCONC, int ISNODE, int& DONE) {
    // Stays 0 on every early return, so 1 means that masses were really added.
    DONE = 0;
    int gravity = NONE();
    // Gravity is looked up in the current selection, which the callers have set to the mesh. The
    // gravity load of case GLC must therefore have been transferred before any load is converted.
    FNDGLD(gravity, GLC, kGravityKey);
    if (gravity == NONE()) {
        MSGPUT("NO GRAVITY EXIST");
        MSGUSE(-1);
        return;
    }
    std::array<int, 4> gints{};
    std::array<float, 17> gv{};
    int gni = static_cast<int>(gints.size()), gnr = static_cast<int>(gv.size());
    GLODAR(gravity, gni, gints, gnr, gv);
    // Words beyond the end of DESC read as 0, since node loads pass only two.
    const auto desc = [&](int k) { return k < static_cast<int>(DESC.size()) ? DESC[static_cast<std::size_t>(k)] : 0; };
    if (desc(0) != 0) {
        MSGPUT("COMPLEX LOAD IS NOT CONVERTED TO MASS");
        MSGUSE(-1);
        return;
    }
    const bool node = ISNODE != 0;
    // The formulas: a force at one place of an element, or a trapezoid.
    if (!node && ((ISCONC == 1 && desc(1) == 1) || (ISCONC == 0 && desc(1) == 2))) return;

    const float t = GETR(kUnitTolerance);
    float reference = -1.0F, p1 = 0.0F, p2 = 0.0F, gk = 0.0F;
    bool parallel = true, have_reference = false;
    for (std::size_t k = 0; k < 3 && parallel; ++k) {
        const float g = gv[k];
        // A node load has its force at the front of V. A beam record has two distances first, then
        // the force at the start and the one at the end.
        const float f1 = node ? V[k] : V[2 + k];
        const float f2 = node ? 0.0F : V[5 + k];
        if (node ? (f1 == 0.0F && g == 0.0F) : (g == 0.0F && f1 == 0.0F && f2 == 0.0F)) continue;
        // A force component where gravity has none cannot be a weight.
        if (g == 0.0F) {
            parallel = false;
            break;
        }
        const float r = f1 / g;
        // The first component with gravity sets the ratio for the rest. A negative ratio means the
        // force points against gravity, which no mass can give.
        if (!have_reference) {
            if (r < 0.0F) {
                parallel = false;
                break;
            }
            have_reference = true;
            reference = r;
            p1 = f1;
            p2 = f2;
            gk = g;
            continue;
        }
        if (r < (1.0F - t) * reference || r > (1.0F + t) * reference) parallel = false;
    }
    if (!parallel || !have_reference) {
        if (node) {
            MSGPUT("LOAD ON NODE NOT CHANGED TO MASS");
        } else {
            int number = 0;
            GELIDT(TARGET, 206, number);
            MSGPUT("LOAD ON ELEMENT $$$$$$$$ NOT CHANGED TO MASS");
            MSGINT(number);
        }
        MSGPUT("BECAUSE FORCE AND GRAVITY IS NOT PARALLEL");
        MSGUSE(-1);
        return;
    }

    if (node) {
        // One component is enough, as all share the same ratio: a force of -50 under a gravity of
        // -10 gives a mass of 5.
        add_mass(TARGET, p1 / gk);
        DONE = 1;
        return;
    }
    std::array<int, kMostNodes> nodes{};
    int nn = 0;
    GELBIP(TARGET, kMostNodes, nodes, nn);
    // The length type is the seventh word, so a shorter description cannot be converted.
    if (NINT < 7) {
        MSGPUT("NO LENGTH TYPE GIVEN");
        MSGUSE(-1);
        return;
    }
    float length = 0.0F;
    int error = 0;
    ELMLEN(TARGET, desc(6), length, error);
    // An element of no length spreads nothing over its nodes.
    if (error != 0 || !(length > 0.0F) || nn < 2) return;
    const float a = V[0];
    float first = 0.0F, second = 0.0F;
    if (ISCONC == 1) {
        // Lever rule: with length 10, a = 2 and p1 = 100, the first node takes 80 and the second
        // 20.
        first = p1 * (length - a) / length;
        second = p1 * a / length;
    } else {
        const float b = V[1];
        const float c = length - a - b;
        // The trapezoid over the loaded length c is split into two triangles, one for each end
        // value, and each acts a third of c from its higher end.
        const float q1 = p1 * c / 2.0F, q2 = p2 * c / 2.0F;
        // With length 10, a = 4, b = 0 and both values 10, c is 6 and q1 = q2 = 30. The first node
        // takes 12 + 6 = 18 and the second 18 + 24 = 42, together the full 60.
        first = q1 * (b + 2.0F * c / 3.0F) / length + q2 * (b + c / 3.0F) / length;
        second = q1 * (a + c / 3.0F) / length + q2 * (a + 2.0F * c / 3.0F) / length;
    }
    // The distance a belongs to nodes[0], and only the first two nodes take mass, however many the
    // element has.
    add_mass(nodes[0], first / gk);
    add_mass(nodes[1], second / gk);
    DONE = 1;
}

}  // namespace vantel
