/*
 * Turns a surface's coordinate system into one transformation per shell element, and a line's
 * hinge properties into hinge records at the node positions of its beam elements. Both transfers
 * find the item's own mesh chain record with own_record, take its element list and then work
 * element by element. Property records, expressions and coordinate systems are used with auxiliary
 * 1 current, nodes and elements with the mesh selection named by the chain's key. Each step
 * therefore depends on the last CURAUX or CURSEL, and values needed on the other side are first
 * copied into locals.
 */
#include "properties/transfer/shell_systems_hinges.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "frame/expression_evaluation.h"
#include "frame/expression_store.h"
#include "frame/property_records.h"
#include "frame/settings.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "properties/coordinate_system_question.h"
#include "properties/orientation_properties.h"
#include "properties/transfer/boundary_transfer.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;

namespace {

using Vec = std::array<float, 3>;
using Trn = std::array<float, 12>;

constexpr int kHingeCode = 4;
// The two statuses that mean only that a number is taken. The creation loops try the next number
// on these and stop on any other status.
constexpr int kTransformationNumberInUse = -1060;
constexpr int kHingeNumberInUse = -1100;

Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}
Vec unit(const Vec& v) {
    Vec u{};
    VUNITN(v, 3, u);
    return u;
}
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The first mesh-chain record of the item's chain owned by the item itself
// (kind KOWN) whose element type passes TYPE_OK; NONE when there is none.
template <typename Next, typename TypeOk>
int own_record(int item, int kown, Next next, TypeOk type_ok) {
    // r is passed both as the current record and as the result, so the first call, with NONE,
    // yields the head of the chain and each later call steps on by one.
    for (int r = NONE(); (next(item, r, r), r) != NONE();) {
        int array = NONE(), key = 0, kind = 0, owner = NONE(), type = 0, n = 0;
        GMCREC(r, array, key, kind, owner, type, n);
        if (kind == kown && owner == item && type_ok(type)) return r;
    }
    return NONE();
}

// One hinge property record: 7 reals and 11 integers.
struct HingeRecord {
    // Entries 1 to 6 are the values of the six degrees of freedom; XFRHNG does not use entry 0.
    std::array<float, 7> reals{};
    // Entry 0 is handed on to the hinge record, 1 to 6 are expressions that take precedence over
    // the reals, 7 is the end point, 8 and 9 describe the axes, and a non-zero 10 selects kind 2
    // when there is no transformation.
    std::array<int, 11> ints{};
};

// A new hinge numbered above COUNTER (raised until a number is free).
int new_hinge(int& counter, int int1, int kind, int trn, std::span<const float> values) {
    // The status starts as "in use" so that the loop runs at least once. With COUNTER 7 and hinge
    // 8 taken, 8 and 9 are tried and COUNTER is left at 9, where the next call goes on. Any other
    // failure returns NONE.
    int status = kHingeNumberInUse, record = NONE();
    while (status == kHingeNumberInUse) NEWHNG(++counter, int1, kind, trn, values, record, status);
    return status == 0 ? record : NONE();
}

}  // namespace

// --- Surface coordinate system ----------------------------------------------------------------------

void PLCSUR(int ISUR, int ICSYS, int ITRN) { PSURCS(ISUR, ICSYS, ITRN); }
void GLCSUR(int ISUR, int& ICSYS, int& ITRN) { surface_coordinate_system(ISUR, ICSYS, ITRN); }

// For each element the wanted x axis is projected onto the plane given by the averaged normal, and
// the resulting axes are stored as a new transformation that the element points to.
void XFRLCS(int ISUR) {
    int csys = NONE(), trn = NONE();
    GLCSUR(ISUR, csys, trn);
    const int record = own_record(ISUR, w::kSurfaceType, GMCSUR, [](int t) { return t == 34 || t == 35; });
    if (record == NONE()) return;
    int array = NONE(), key = 0, kown = 0, owner = NONE(), type = 0, count = 0;
    GMCREC(record, array, key, kown, owner, type, count);
    if (count < 1) return;
    const bool given = csys != NONE() || trn != NONE();
    // Largest cosine between the x axis and the element normal at which the projection is still
    // used: 0.99 is an angle of about 8 degrees, 0.9 about 26. The global default gives up sooner
    // and changes to another axis.
    const float limit = given ? 0.99f : 0.9f;
    const std::vector<int> elements = w::array_items(array, count);
    // Starts as the identity, so without a system of its own the surface uses the global axes:
    // entries 0 to 2 are the x axis, 3 to 5 the y axis.
    Trn m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    bool told = false;
    int status = 0;
    for (const int element : elements) {
        CURSEL(key, 0, status);
        if (status != 0) break;
        int nnod = 0, etype = 0;
        GELIDT(element, 209, nnod);
        GELIDT(element, 207, etype);
        std::vector<int> nodes(static_cast<std::size_t>(std::max(nnod, 1)), NONE());
        GELBIP(element, nnod, nodes, nnod);
        std::vector<float> xyz(static_cast<std::size_t>(3 * nnod), 0.0f);
        std::vector<float> normals(static_cast<std::size_t>(3 * nnod), 0.0f);
        const std::vector<float> ones(static_cast<std::size_t>(nnod), 1.0f);
        Vec c{}, n{};
        for (int i = 0; i < nnod; ++i) {
            GNODXZ(nodes[static_cast<std::size_t>(i)], std::span<float>(xyz).subspan(static_cast<std::size_t>(3 * i), 3));
            // The mean of the node positions; CSYTRN evaluates the surface's system there, so a
            // system whose axes vary with position is followed element by element.
            for (std::size_t k = 0; k < 3; ++k) c[k] += xyz[static_cast<std::size_t>(3 * i) + k] / static_cast<float>(nnod);
        }
        ELSNRM(etype, 0, xyz, ones, normals);
        for (int i = 0; i < nnod; ++i)
            for (std::size_t k = 0; k < 3; ++k) n[k] += normals[static_cast<std::size_t>(3 * i) + k] / static_cast<float>(nnod);
        if (given) {
            // CSYTRN needs the geometry directory, while the node data above and the PELIP below
            // need the mesh, hence the switch there and back within each element.
            CURAUX(1, status);
            if (status != 0) break;
            CSYTRN(c, trn, csys, m);
            CURSEL(key, 0, status);
            if (status != 0) break;
        }
        Vec a = unit(Vec{m[0], m[1], m[2]});
        n = unit(n);
        Vec x{}, y{};
        if (std::fabs(dot(a, n)) < limit) {
            // y = n x a is perpendicular to both, and y x n is then the part of a in the element
            // plane. With n = (0,0,1) and a = (1,0,0) this gives y = (0,1,0) and x = (1,0,0).
            y = cross(n, a);
            x = cross(y, n);
        } else if (!given) {
            // The global x axis is too close to the normal to project well, so the global y axis
            // takes its place: n = (1,0,0) gives x = (0,1,0) and y = (0,0,1).
            a = unit(Vec{m[3], m[4], m[5]});
            y = cross(n, a);
            x = cross(y, n);
            if (!told) {
                MSGPUT("Element found for which no local coordinate system");
                MSGPUT("has been specified, and which lies in the global YZ");
                MSGPUT("plane. (The local x-axis may differ from that of");
                MSGPUT("a shell element as computed by MUNDAL.)");
                MSGUSE(1);
                told = true;
            }
        } else {
            // With a given system its y direction is kept instead, and x follows from it. The
            // second cross product puts y back into the element plane when the given one is not
            // exactly in it.
            y = unit(Vec{m[3], m[4], m[5]});
            x = cross(y, n);
            y = cross(n, x);
        }
        x = unit(x);
        y = unit(y);
        const Vec origin{};
        Trn r{}, q{};
        int error = 0;
        // The three points are the origin and the tips of the two unit axes. What is stored is the
        // inverse q, not r.
        TRN3PT(origin, x, y, GETR(230), r, error);
        if (error < 0) SYSERR("XFRLCS");
        TRNINV(r, q);
        int number = 0;
        NUMTRN(number);
        int made = NONE();
        status = kTransformationNumberInUse;
        while (status == kTransformationNumberInUse) NEWTRN(++number, q, made, status);
        if (status < 0) SYSERR("XFRLCS");
        PELIP(element, 0, 3, made);
        CURAUX(1, status);
        if (status != 0) break;
    }
    // Also reached by the breaks above, so auxiliary 1 is selected again after a failed switch.
    CURAUX(1, status);
}

// --- Hinges ------------------------------------------------------------------------------------------------

void XFRHNG(int ILIN) {
    int chain = NONE();
    GIPLIN(ILIN, 137, chain);
    int flag = 1, record = NONE();
    GTGPRL(chain, kHingeCode, flag, record);
    if (record == NONE()) return;
    int p1 = NONE(), p2 = NONE();
    GEPLIN(ILIN, p1, p2);
    // The first record found for each end point counts; an end without a record stays empty and
    // its node stays NONE.
    std::optional<HingeRecord> at1, at2;
    int n1 = NONE(), n2 = NONE();
    const auto first_node = [](int point) {
        std::array<int, 1> node{NONE()};
        int count = 0;
        GNPPNT(point, 1, count);
        if (count > 0) GNAPNT(point, 1, 1, 1, node);
        return node[0];
    };
    while (record != NONE()) {
        HingeRecord h;
        int nr = 0, ni = 0;
        GETGPR(record, kHingeCode, 7, 11, h.reals, nr, h.ints, ni);
        if (ni == 0) break;
        if (h.ints[7] == p1 && !at1) {
            at1 = h;
            n1 = first_node(p1);
        } else if (h.ints[7] == p2 && !at2) {
            at2 = h;
            n2 = first_node(p2);
        }
        // With flag 0 the search starts behind the current record; otherwise GTGPRL would return
        // the same record again and the loop would not end.
        flag = 0;
        GTGPRL(record, kHingeCode, flag, record);
    }
    if (!at1 && !at2) return;
    const int mesh = own_record(ILIN, w::kLineType, GMCLIN, [](int) { return true; });
    if (mesh == NONE()) return;
    int array = NONE(), key = 0, kown = 0, owner = NONE(), type = 0, count = 0;
    GMCREC(mesh, array, key, kown, owner, type, count);
    if ((type != 23 && type != 15) || count < 1) return;
    int status = 0;
    CURSEL(key, 0, status);
    if (status != 0) return;
    int counter = 0;
    // The highest hinge number is asked for in the mesh, where the hinges are made, but the
    // element array below is read back in auxiliary 1.
    NUMHNG(counter);
    CURAUX(1, status);
    if (status != 0) return;
    const std::vector<int> elements = w::array_items(array, count);
    const std::array<float, 6> ones{1, 1, 1, 1, 1, 1};
    for (const int element : elements) {
        CURSEL(key, 0, status);
        if (status != 0) break;
        int nnod = 0;
        GELIDT(element, 209, nnod);
        std::array<int, 3> nodes{NONE(), NONE(), NONE()};
        nnod = std::min(nnod, 3);
        GELBIP(element, nnod, nodes, nnod);
        const int first = nodes[0], last = nodes[static_cast<std::size_t>(std::max(nnod - 1, 0))];
        const auto end = [&](int n) { return n != NONE() && (n == first || n == last); };
        // Only elements with a hinged line end as their first or last node are touched; the
        // interior beams of the line are left as they are.
        if (!end(n1) && !end(n2)) continue;
        for (int k = 1; k <= nnod; ++k) {
            const int node = nodes[static_cast<std::size_t>(k - 1)];
            int hinge = NONE();
            GELIP(element, k, 10, hinge);
            // If both ends match the same node, the record of the first end wins.
            const HingeRecord* taken = node == n1 && at1 ? &*at1 : (node == n2 && at2 ? &*at2 : nullptr);
            if (node != n1 && node != n2) {
                // An existing hinge is kept here, so a hinge set earlier at the element's other
                // positions survives the transfer.
                if (hinge == NONE()) PELIP(element, k, 10, new_hinge(counter, 1, 1, NONE(), ones));
                continue;
            }
            // n1 and n2 are set only together with their records, so a match without a record can
            // only be an empty node position equal to the NONE of an unhinged end.
            if (taken == nullptr) {
                CURAUX(1, status);
                return;
            }
            Vec xyz{};
            GNODXZ(node, xyz);
            CURAUX(1, status);
            if (status != 0) return;
            std::array<float, 6> values{};
            bool ok = true;
            for (std::size_t j = 0; j < 6 && ok; ++j) {
                const int expression = taken->ints[1 + j];
                // An expression replaces the stored value and is evaluated at the node's position,
                // which was read before leaving the mesh.
                if (expression == NONE()) {
                    values[j] = taken->reals[1 + j];
                    continue;
                }
                int good = 0;
                BEGEXP(expression);
                CPTEXP(xyz, 1, values[j], good);
                CLREXP();
                ok = good != 0;
            }
            int trn = NONE();
            if (ok && (taken->ints[8] != NONE() || taken->ints[9] != NONE()))
                NODTRN(node, taken->ints[9], taken->ints[8], trn);
            CURSEL(key, 0, status);
            if (status != 0) return;
            // A failed expression leaves this position as it was; the mesh is already current
            // again for the next one.
            if (!ok) continue;
            // Kind 3 goes with a transformation, which takes precedence over the flag in entry 10.
            const int kind = trn != NONE() ? 3 : (taken->ints[10] != 0 ? 2 : 1);
            if (hinge == NONE()) {
                PELIP(element, k, 10, new_hinge(counter, taken->ints[0], kind, trn, values));
            } else {
                // Read for its number alone: the existing hinge is overwritten under the same
                // number, so the element's pointer stays valid.
                int number = 0, int1 = 0, int2 = 0, ref = NONE();
                std::array<float, 6> old{};
                GHNGDT(hinge, number, int1, int2, ref, old);
                PHNGDT(hinge, number, taken->ints[0], kind, trn, values);
            }
        }
    }
    CURAUX(1, status);
}

void HNGCSY(int& ICSYS, int& ITRN, int& LOCBM) { ASKHCS(ICSYS, ITRN, LOCBM); }

// --- Property chains ----------------------------------------------------------------------------------------

void GTGPRL(int IFIRST, int ICODE, int& IFLAG, int& IREC) {
    // IFLAG also serves as "the current record may match". On a chain with codes 4, 2, 4 and ICODE
    // 4, entry with 1 returns the first record; entry with 0 passes it, sets IFLAG to 1 and
    // returns the third.
    IREC = IFIRST;
    while (IREC != NONE()) {
        int code = 0, next = NONE();
        property_record_link(IREC, code, next);
        if (IFLAG != 0 && code == ICODE) return;
        IREC = next;
        IFLAG = 1;
    }
    IFLAG = 0;
}

}  // namespace vantel
