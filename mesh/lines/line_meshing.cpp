/*
 * Makes the nodes and elements of a line and keeps the records that tie them to points, lines and
 * surfaces. ELMLIN drives it: CRNLMS makes or completes the line's nodes, the elements are built
 * from the stored node array, a mesh-chain record notes them, and XFRLIN then runs the property
 * transfers. Geometry records are read and written with auxiliary 1 current, nodes and elements
 * with the mesh selection current, so the code switches between the two and returns to auxiliary
 * 1. Node arrays hold their rows one after the other, each as long as the others.
 */
#include "mesh/lines/line_meshing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/settings.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/mesh_chains_internal.h"
#include "mesh/lines/mesh_connections.h"
#include "mesh/mesh_numbering.h"
#include "modeldb/element_sequence.h"
#include "modeldb/instances.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/connect_command.h"
#include "properties/transfer/shell_systems_hinges.h"
#include "properties/transfer/beam_element_axes.h"
#include "properties/transfer/boundary_transfer.h"
#include "support/messages.h"

namespace vantel {

namespace w = geometry_words;
namespace mc = mesh_chains;

namespace {

// --- Node-pointer records --------------------------------------------------------------------------

void get_pointers(const mc::ItemChains& item, int ip, int key, int& array, int& count, int& rows, int none_rows) {
    // Without an entry for the key the answer is an empty array and the caller's default row
    // count, so a caller can tell "no nodes yet" by a count of 0.
    int prev = NONE();
    const int entry = mc::find_entry(item, ip, key, prev);
    if (entry == NONE()) {
        array = NONE();
        count = 0;
        rows = none_rows;
        return;
    }
    array = mc::entry_array(entry);
    count = mc::entry_count(entry);
    rows = w::get_word(w::kArrayType, entry, mc::kEntryPointFlag);
}

void put_pointers(const mc::ItemChains& item, int ip, int key, int array, int count, int rows, int& status,
                  std::string_view name) {
    // Overwrites the entry of this key if there is one and otherwise appends a new one, so an item
    // has one entry per key as far as this routine writes them.
    status = 0;
    int prev = NONE();
    int entry = mc::find_entry(item, ip, key, prev);
    if (entry == NONE()) {
        entry = NEWDAT(w::kArrayType, mc::kEntryWords, status);
        if (entry == NONE()) {
            CHKPGE(status, name);
            return;
        }
        // A record was delivered, so whatever NEWDAT left in status is not passed on as a failure.
        status = 0;
        // The key and the closing NONE link are set before the entry joins the chain; count, array
        // and rows follow for old and new entries alike.
        w::put_word(w::kArrayType, entry, mc::kEntryKey, key);
        w::put_word(w::kArrayType, entry, mc::kEntryNext, NONE());
        mc::append_entry(item, ip, entry);
    }
    w::put_word(w::kArrayType, entry, mc::kEntryCount, count);
    w::put_word(w::kArrayType, entry, mc::kEntryArray, array);
    w::put_word(w::kArrayType, entry, mc::kEntryPointFlag, rows);
}

// The VALUES written into pointer array ARRAY (NONE: a new one), which is
// returned as it stands after the write. STATUS the array layer's.
void write_array(int& array, const std::vector<int>& values, int& status) {
    // The array has to be fixed before it can be written and is released even when the write
    // failed; the first error is the one reported. An empty list writes nothing.
    int slot = 0;
    FIXARR(w::kArrayType, array, slot, status);
    if (status != 0) return;
    const int n = static_cast<int>(values.size());
    if (n > 0) PARARR(slot, 1, values, n, status);
    int released = 0;
    RELARR(array, slot, released);
    if (status == 0) status = released;
}

// --- Directories -----------------------------------------------------------------------------------

bool to_selection(int key, int& status) {
    // Makes the mesh of this key current. Until to_geometry is called, geometry records must not
    // be read.
    CURSEL(key, 0, status);
    return status == 0;
}
bool to_geometry(int& status) {
    CURAUX(1, status);
    return status == 0;
}

// --- Making the nodes of one line -----------------------------------------------------------------

constexpr int kInterfaceRows = 2;

// What a call of CRNLMS makes its nodes with.
struct NodeMaker {
    int key;
    int bnd;
    std::span<const int> codes;
    int copy;
    std::span<int> nodes;
    std::span<float> x, y, z;
    // Counts the nodes made on points as well as those on the line, because point_nodes makes its
    // nodes through the same maker.
    int nnew = 0;

    // A new node at XYZ owned by (KIND, OWNER); selection current.
    int make(std::span<const float> xyz, int kind, int owner, int& status) {
        int node = NONE();
        create_mesh_node(xyz, node, status);
        if (status != 0) return NONE();
        ++nnew;
        // The owner is noted at once: the point for end nodes and node-line nodes, the line for
        // the nodes in between.
        PNODW2(node, kind, owner);
        if (bnd != 0) add_node_boundary(node, codes, status);
        return node;
    }
    // With the copy flag: NODE at XYZ into position POS (1-based) of the caller's arrays.
    void put(int pos, int node, std::span<const float> xyz) {
        // With the flag 0 the arrays are never touched, which lets ELMLIN pass arrays of length
        // one.
        if (copy == 0) return;
        const auto k = static_cast<std::size_t>(pos - 1);
        nodes[k] = node;
        x[k] = xyz[0];
        y[k] = xyz[1];
        z[k] = xyz[2];
    }
};

// Six CODES merged into NODE's boundary record, where it has one: a code -1
// takes the given code. Selection current.
void merge_codes(int node, std::span<const int> codes) {
    int record = NONE();
    // A node without a boundary record stays without one. Codes already set win: stored 0 -1 -1 -1
    // -1 -1 merged with 0 0 0 -1 -1 -1 becomes 0 0 0 -1 -1 -1.
    GNODIP(node, 1, 2, record);
    if (record == NONE()) return;
    int number = 0, reference = NONE();
    std::array<int, 6> stored{};
    GBNDDT(record, number, stored, reference);
    bool changed = false;
    for (std::size_t k = 0; k < 6; ++k) {
        if (stored[k] == -1 && codes[k] != -1) {
            stored[k] = codes[k];
            changed = true;
        }
    }
    // An unchanged record is not written again, and boundary_record_changed is not told of it.
    if (!changed) return;
    int status = 0;
    PBNDDT(record, number, stored, reference, status);
    boundary_record_changed(node);
}

// The nodes of point IPNT for rows 1 to NROWS (into ROW), made where the
// point has too few. A point with more rows than wanted gives the row on
// line ILIN's side; with SEVERAL set, a point of several nodes gives its last
// (LASTND 1) or first. Entered and left with auxiliary 1 current.
bool point_nodes(int ipnt, int ilin, int nrows, bool several, int lastnd, NodeMaker& maker,
                 std::array<int, kInterfaceRows>& row, int& status) {
    int array = NONE(), count = 0, rows = 1;
    GPNTNP(ipnt, maker.key, array, count, rows);
    std::vector<int> have = w::array_items(array, count);
    // Fewer items than the entry promises means the array could not be read; going on would index
    // past its end.
    if (count > 0 && static_cast<int>(have.size()) != count) {
        status = -1;
        return false;
    }
    rows = std::max(rows, 1);
    // The point carries more rows than asked for, so only row[0] is filled. CLYLIN decides by the
    // first node: answer 1 takes it, any other answer takes the first node of the second row. With
    // 2 nodes in 2 rows that is have[1].
    if (rows > nrows && count >= rows) {
        int answer = 0;
        CLYLIN(ilin, maker.key, have[0], answer);
        row[0] = answer == 1 ? have[0] : have[static_cast<std::size_t>(count / rows)];
        return true;
    }
    // Reached with several nodes only when they do not form surplus rows, since that case has
    // returned above. Here the caller's LASTND chooses between the ends of the list.
    if (several && nrows == 1 && count > 1) {
        row[0] = lastnd != 0 ? have.back() : have.front();
        return true;
    }
    if (count >= nrows) {
        for (int r = 0; r < nrows; ++r) row[static_cast<std::size_t>(r)] = have[static_cast<std::size_t>(r)];
        return true;
    }
    // Too few nodes: the existing ones keep the first rows and the rest are made at the point's
    // own coordinates. A point with one node asked for two rows keeps it as row 1 and gets a
    // coincident node as row 2.
    std::array<float, 3> xyz{};
    GPNTCO(ipnt, xyz);
    if (!to_selection(maker.key, status)) return false;
    for (int r = 0; r < nrows; ++r) {
        if (r < count) {
            row[static_cast<std::size_t>(r)] = have[static_cast<std::size_t>(r)];
            continue;
        }
        const int node = maker.make(xyz, w::kPointType, ipnt, status);
        if (status != 0) {
            // The way back to auxiliary 1 uses its own status, so the error of the failed node is
            // what the caller sees.
            int back = 0;
            to_geometry(back);
            return false;
        }
        row[static_cast<std::size_t>(r)] = node;
        have.push_back(node);
    }
    int back = 0;
    if (!to_geometry(back)) {
        status = back;
        return false;
    }
    // The array is written before the entry because write_array may hand back a new array
    // reference, which PNOPNT must then store.
    write_array(array, have, status);
    if (status == 0) PNOPNT(ipnt, maker.key, array, nrows, nrows, status);
    return status == 0;
}

// Element parameter lengths of a curve line divided into N elements.
bool division_steps(int ilin, int n, float length, float tol, std::vector<float>& steps, std::vector<float>& ratio) {
    // The steps run from the start of the line to its end and add up to length. Codes 0 to 3
    // return true; anything else stops in SYSERR.
    int nel = 0, code = 0, record = NONE();
    float factor = 0.0f;
    GDVLIN(ilin, nel, code, factor, record);
    steps.assign(static_cast<std::size_t>(n), 0.0f);
    ratio.assign(static_cast<std::size_t>(n), 1.0f);
    const auto at = [](int i) { return static_cast<std::size_t>(i - 1); };
    switch (code) {
    case 0:
        for (int i = 1; i <= n; ++i) steps[at(i)] = length / static_cast<float>(n);
        return true;
    case 1: {
        // Weights of 1 stand in when there is no record or it cannot be fixed, which gives a
        // uniform division. Weights 1, 2, 1 on a length of 8 give steps 2, 4, 2.
        std::vector<float> weights(static_cast<std::size_t>(n), 1.0f);
        if (record != NONE()) {
            int slot = 0, status = 0;
            FIXARR(w::kArrayType, record, slot, status);
            if (status == 0) {
                for (int i = 1; i <= n; ++i) GERARR(slot, i, weights[at(i)]);
                RELARR(record, slot, status);
            }
        }
        float sum = 0.0f;
        for (float v : weights) sum += v;
        for (int i = 1; i <= n; ++i) steps[at(i)] = length * weights[at(i)] / sum;
        return true;
    }
    case 2:
    case 3: {
        float first = length / static_cast<float>(n);
        float r = 1.0f;
        // A ratio of 1 within the tolerance is a uniform division (the
        // geometric formula would divide 0 by 0).
        if (std::fabs(factor - 1.0f) > tol) {
            if (code == 2) {
                // Here factor is the ratio of neighbouring elements, and first comes from the sum
                // of the geometric series. Factor 2 with n = 3 and length 7 gives 1 * 7 / (8 - 1)
                // = 1, so the steps are 1, 2, 4.
                r = factor;
                first = (factor - 1.0f) * length / (std::pow(factor, static_cast<float>(n)) - 1.0f);
            } else {
                // Here factor is the ratio of the last element to the first. Factor 4 with n = 3
                // gives r = 2 and, for length 7, first = 7 / (4 * 2 - 1) = 1, again 1, 2, 4. For n
                // = 1 the exponent would divide by zero; r = 0 makes first equal to the whole
                // length.
                r = n == 1 ? 0.0f : std::pow(factor, 1.0f / static_cast<float>(n - 1));
                first = (r - 1.0f) * length / (factor * r - 1.0f);
            }
        } else if (code == 3 && n > 1) {
            r = std::pow(factor, 1.0f / static_cast<float>(n - 1));
        }
        float s = first;
        for (int i = 1; i <= n; ++i) {
            steps[at(i)] = s;
            ratio[at(i)] = r;
            s *= r;
        }
        return true;
    }
    case 4:
        MSGPUT("ARITHMETIC SEQUENCE NOT IMPLEMENTED.");
        SYSERR("CRNLMS");
    default:
        MSGPUT("ILLEGAL DISTRIBUTION FACTOR IDENTIFICATION");
        SYSERR("CRNLMS");
    }
}

}  // namespace

// --- Node-pointer records ------------------------------------------------------------------------------

void GPNTNP(int IPNT, int KEY, int& IARR, int& NCOUNT, int& NROWS) {
    // A point or line without an entry answers one row, a surface without one answers zero rows.
    get_pointers(mc::point_chains(), IPNT, KEY, IARR, NCOUNT, NROWS, 1);
}
void GLINNP(int ILIN, int KEY, int& IARR, int& NCOUNT, int& NROWS) {
    get_pointers(mc::line_chains(), ILIN, KEY, IARR, NCOUNT, NROWS, 1);
}
void GSURNP(int ISUR, int KEY, int& IARR, int& NCOUNT, int& NROWS) {
    get_pointers(mc::surface_chains(), ISUR, KEY, IARR, NCOUNT, NROWS, 0);
}
void PNOPNT(int IPNT, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS) {
    put_pointers(mc::point_chains(), IPNT, KEY, IARR, NCOUNT, NROWS, STATUS, "PNOPNT");
}
void PNOLIN(int ILIN, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS) {
    put_pointers(mc::line_chains(), ILIN, KEY, IARR, NCOUNT, NROWS, STATUS, "PNOLIN");
}
void PNOSUR(int ISUR, int KEY, int IARR, int NCOUNT, int NROWS, int& STATUS) {
    put_pointers(mc::surface_chains(), ISUR, KEY, IARR, NCOUNT, NROWS, STATUS, "PNOSUR");
}

// --- Nodes of a line -------------------------------------------------------------------------------------

void CRNLMS(int ILIN, int IBND, std::span<const int> CODES, int KEY, int& NNEW, int ICOPY, std::span<int> NODES,
            std::span<float> X, std::span<float> Y, std::span<float> Z, int ISUR, int NROWS, int& NCOUNT,
            int& ISTRT, int MIDKND, int LASTND, int& STATUS) {
    // NNEW ends as the number of nodes made, or as -1 when the line already had its nodes and no
    // row had to be added. NCOUNT stays 0 on failure. The routine expects auxiliary 1 to be
    // current on entry.
    STATUS = 0;
    NNEW = 0;
    NCOUNT = 0;
    const float tol = TOLGEO();
    const int version = GETI(194);
    int array = NONE(), c = 0, rho = 1;
    GLINNP(ILIN, KEY, array, c, rho);
    rho = std::max(rho, 1);
    int iw1 = 0, iname = NONE(), iw18 = 0, kind = 0, iw3 = 0, ips = NONE(), ipe = NONE(), iw10 = 0, nel = 0;
    std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
    int nrefs = static_cast<int>(refs.size());
    GLINDT(ILIN, iw1, iname, iw18, kind, iw3, ips, ipe, refs, nrefs, iw10, nel);
    int n36 = 0, n35 = 0;
    GLIN35(ILIN, n36, n35);

    // Checked before anything is written, so a refusal leaves the line as it was. A positive n35
    // must go with a MIDKND other than 0, and n35 of 0 with MIDKND 0; when version is above 1, n35
    // and n36 may not both be positive.
    if ((n35 > 0) != (MIDKND != 0) || (n35 > 0 && n36 > 0 && version > 1)) {
        MSGPUT("NODES ON BOUNDARY LINES DOES NOT MATCH");
        MSGPUT("GIVEN ELEMENT TYPE FOR SURFACE.");
        MSGUSE(-1);
        STATUS = -19;
        return;
    }
    ISTRT = kind == 1 || kind == w::kNodeLineKind ? 1 : 0;
    NodeMaker maker{KEY, IBND, CODES, ICOPY, NODES, X, Y, Z};

    // The line's array so far: kept entries stay, NONE entries get nodes.
    std::vector<int> entries;
    if (c > 0) {
        NNEW = -1;
        std::vector<int> have = w::array_items(array, c);
        if (static_cast<int>(have.size()) != c) {
            STATUS = -1;
            return;
        }
        int first = 0, walk = c;
        // A line with more rows than wanted gives the surface the row on its own side. With c = 10
        // and rho = 2, a CLYSUR answer other than 1 starts the walk at entry 5 and covers 5 nodes.
        if (rho > NROWS && ISUR != NONE()) {
            int answer = 0;
            CLYSUR(ISUR, KEY, have[0], answer);
            first = answer == 1 ? 0 : c / rho;
            walk = c / rho;
        }
        if (!to_selection(KEY, STATUS)) return;
        for (int k = 0; k < walk; ++k) {
            const int node = have[static_cast<std::size_t>(first + k)];
            if (node == NONE()) continue;
            // This reaches the nodes stored on the line. Nodes that point_nodes takes over from a
            // point are not merged.
            merge_codes(node, CODES);
            if (ICOPY != 0) {
                std::array<float, 3> xyz{};
                GNODXZ(node, xyz);
                maker.put(k + 1, node, xyz);
            }
        }
        if (!to_geometry(STATUS)) return;
        // Adding a row keeps the old nodes in front and appends NONE entries: 5 nodes in one row
        // become 10 entries, the last 5 empty. The code below then fills just those.
        const bool extend = rho < NROWS;
        if (extend) {
            have.resize(static_cast<std::size_t>(c / rho * NROWS), NONE());
            write_array(array, have, STATUS);
            if (STATUS != 0) return;
            PNOLIN(ILIN, KEY, array, c / rho * NROWS, NROWS, STATUS);
        } else {
            PNOLIN(ILIN, KEY, array, c, rho, STATUS);
        }
        if (STATUS != 0) return;
        if (!extend) {
            // The count is for the rows asked for, not for those stored: 10 nodes in 2 rows give 5
            // when one row is wanted.
            NCOUNT = c / rho * NROWS;
            return;
        }
        entries = std::move(have);
        c = static_cast<int>(entries.size());
    }

    std::array<int, kInterfaceRows> row{NONE(), NONE()};
    // Puts the nodes of one point at the same position of every row, unless the entry is already
    // taken. With 5 nodes per row, position 1 goes to indices 0 and 5.
    const auto fill = [&](int pos, int per_row, std::span<const float> xyz) {
        for (int r = 0; r < NROWS; ++r) {
            const auto k = static_cast<std::size_t>(pos - 1 + r * per_row);
            if (entries[k] == NONE()) entries[k] = row[static_cast<std::size_t>(r)];
            maker.put(pos + r * per_row, entries[k], xyz);
        }
    };
    // The counts are handed out only after both the array and the entry were written, so a failure
    // here leaves NCOUNT at 0.
    const auto store = [&](int count) {
        if (write_array(array, entries, STATUS); STATUS != 0) return;
        PNOLIN(ILIN, KEY, array, count, NROWS, STATUS);
        if (STATUS == 0) {
            NCOUNT = count;
            NNEW = maker.nnew;
        }
    };

    if (kind == w::kNodeLineKind) {
        const int p = iw10;
        // Elements with middle nodes need 2 * n + 1 points, so an even number cannot be divided: 5
        // points make two elements, 4 are refused.
        if (MIDKND != 0 && p % 2 == 0) {
            MSGPUT("ILLEGAL NUMBER OF NODES ON NODE-LINE FOR");
            MSGPUT("GIVEN ELEMENT TYPE");
            MSGUSE(-1);
            STATUS = 1;
            return;
        }
        if (entries.empty()) entries.assign(static_cast<std::size_t>(NROWS * p), NONE());
        const std::vector<int> points = w::array_items(refs[0], p);
        if (static_cast<int>(points.size()) != p) {
            STATUS = -1;
            return;
        }
        // Each node of a node-line belongs to one of its points. Nothing is made on a curve, and
        // lines sharing a point share its nodes.
        for (int k = 1; k <= p; ++k) {
            const int point = points[static_cast<std::size_t>(k - 1)];
            if (!point_nodes(point, ILIN, NROWS, false, 0, maker, row, STATUS)) return;
            std::array<float, 3> xyz{};
            GPNTCO(point, xyz);
            fill(k, p, xyz);
        }
        store(NROWS * p);
        return;
    }

    int n = 0, code = 0, factors = NONE();
    float factor = 0.0f;
    GDVLIN(ILIN, n, code, factor, factors);
    if (n < 1) {
        MSGPUT(" LINE HAS NO ELEMENTS IN ITS DIVISION");
        MSGUSE(-1);
        STATUS = 1;
        return;
    }
    if (n36 == 0 && n35 == 0) {
        NNEW = 0;
        return;
    }
    const bool middle = MIDKND != 0;
    // Nodes per row: for n = 4 that is 5 without middle nodes and 9 with them.
    const int m = middle ? 2 * n + 1 : n + 1;
    if (entries.empty()) entries.assign(static_cast<std::size_t>(NROWS * m), NONE());
    int curve = NONE(), iword = 0;
    float t0 = 0.0f, t1 = 0.0f;
    GLINCV(ILIN, curve, iword, t0, t1);
    if (curve == NONE()) SYSERR("CRNLMS");
    // A parameter length, not an arc length: the steps made from it are added straight to the
    // curve parameter t.
    const float length = BSPWRP(curve, t0, t1);
    std::vector<float> steps, ratio;
    division_steps(ILIN, n, length, tol, steps, ratio);

    // Start point.
    if (!point_nodes(ips, ILIN, NROWS, true, LASTND, maker, row, STATUS)) return;
    std::array<float, 3> xyz{};
    GPNTCO(ips, xyz);
    fill(1, m, xyz);

    // Positions of the nodes in between (auxiliary 1 holds the curve).
    struct Inner {
        // The 1-based position within one row; row r adds r * m to it.
        int index;
        std::array<float, 3> xyz;
    };
    std::vector<Inner> inner;
    inner.reserve(static_cast<std::size_t>(m));
    int index = 1;
    float t = t0;
    for (int i = 1; i <= n; ++i) {
        const float s = steps[static_cast<std::size_t>(i - 1)];
        // From here t is the end of element i, so positions inside the element are measured back
        // from it.
        t += s;
        if (middle) {
            float at = t - 0.5f * s;
            // Kind 2 moves the first middle node to the quarter point next to the start of the
            // line, kind 3 the last one to the quarter point next to its end. With t0 = 0 and two
            // steps of 4, the first goes from 2 to 1 and the last from 6 to 7.
            if (i == 1 && MIDKND == 2) at = t - 0.75f * s;
            if (i == n && MIDKND == 3) at = t - 0.25f * s;
            Inner node{++index, {}};
            BSPVAL(curve, at, 0, node.xyz);
            inner.push_back(node);
        }
        // The end of the last element is left out because its node belongs to the end point and is
        // added after the loop.
        if (i < n) {
            Inner node{++index, {}};
            BSPVAL(curve, t, 0, node.xyz);
            inner.push_back(node);
        }
    }
    if (!to_selection(KEY, STATUS)) return;
    for (const Inner& node : inner) {
        // The rows get separate nodes at the same position; entries kept from an earlier row are
        // reused and only copied out.
        for (int r = 0; r < NROWS; ++r) {
            const auto k = static_cast<std::size_t>(node.index - 1 + r * m);
            if (entries[k] == NONE()) {
                entries[k] = maker.make(node.xyz, w::kLineType, ILIN, STATUS);
                if (STATUS != 0) {
                    int back = 0;
                    to_geometry(back);
                    return;
                }
            }
            maker.put(node.index + r * m, entries[k], node.xyz);
        }
    }
    if (!to_geometry(STATUS)) return;

    // End point.
    if (!point_nodes(ipe, ILIN, NROWS, false, 0, maker, row, STATUS)) return;
    // Unlike the start point, the end point was asked for its nodes without the SEVERAL choice, so
    // LASTND has no effect here.
    GPNTCO(ipe, xyz);
    ++index;
    // The positions counted must fill the array exactly: n = 2 with middle nodes ends at index 5,
    // and two rows then need 10 entries.
    if (index * NROWS != static_cast<int>(entries.size())) SYSERR("CRNLMS");
    fill(index, m, xyz);
    store(NROWS * m);
}

// --- Elements of a line ------------------------------------------------------------------------------------

namespace {

// A new mesh-chain record (element count 0, key 0, the references NONE)
// appended to the end of item IP's mesh chain.
void append_mesh_record(const mc::ItemChains& item, int ip, int& IREC, int& STATUS, std::string_view name) {
    STATUS = 0;
    // The chain is walked to its end because the new record goes last; NONE asks for the first
    // record.
    int last = NONE();
    for (int r = mc::next_mesh_record(item, ip, NONE()); r != NONE(); r = mc::next_mesh_record(item, ip, r)) last = r;
    IREC = NEWDAT(w::kArrayType, 11, STATUS);
    if (IREC == NONE()) {
        CHKPGE(STATUS, name);
        return;
    }
    STATUS = 0;
    for (int k = 0; k < 11; ++k) w::put_word(w::kArrayType, IREC, k, 0);
    for (int k : {mc::kMeshNext, 5, mc::kMeshArray2, mc::kMeshOwner, mc::kMeshArray})
        w::put_word(w::kArrayType, IREC, k, NONE());
    w::put_word(w::kArrayType, IREC, 1, 1);
    // Linked only after all its words are set. The first record of an item hangs on the item's own
    // head word, later ones on the record before them.
    if (last == NONE()) w::put_word(item.type, ip, item.bound, item.mesh_head, IREC);
    else w::put_word(w::kArrayType, last, mc::kMeshNext, IREC);
}

}  // namespace

void NEALIN(int ILIN, int& IREC, int& STATUS) { append_mesh_record(mc::line_chains(), ILIN, IREC, STATUS, "NEALIN"); }
// The new record is still empty. The caller fills in elements, key and owner, as ELMLIN does
// through PMCREC after NEALIN.
void NEASUR(int ISUR, int& IREC, int& STATUS) {
    append_mesh_record(mc::surface_chains(), ISUR, IREC, STATUS, "NEASUR");
}
void NEABOD(int IBOD, int& IREC, int& STATUS) { append_mesh_record(mc::body_chains(), IBOD, IREC, STATUS, "NEABOD"); }
void NEASDM(int ISDM, int& IREC, int& STATUS) {
    append_mesh_record(mc::spring_chains(), ISDM, IREC, STATUS, "NEASDM");
}

void XFRLIN(int ILIN) {
    // These steps are handed only the line, not its elements. ELMLIN therefore calls them after
    // the elements have been recorded and with auxiliary 1 current again.
    XBNLIN(ILIN);
    UPDBLA(ILIN);
    XFRHNG(ILIN);
    CNCSCT(ILIN);
    CNCMLN(ILIN);
}

namespace {

// The element parameters of one line element type.
struct LineType {
    int type;
    int per_element;  // nodes per element in one row
    int rows;
    int middle;  // middle-node kind
    int bnd;     // new nodes get a boundary record
    // Also used where bnd is 0: nodes already on the line that have a boundary record get these
    // codes merged in.
    std::array<int, 6> codes;
};
// A type missing here is refused by ELMLIN. An element has per_element times rows nodes, so type
// 55 takes 3 * 2 = 6.
constexpr std::array<LineType, 4> kLineTypes{{
    {10, 2, 1, 0, 1, {0, 0, 0, -1, -1, -1}},
    {15, 2, 1, 0, 0, {0, 0, 0, 0, 0, 0}},
    {23, 3, 1, 1, 0, {0, 0, 0, 0, 0, 0}},
    {55, 3, 2, 1, 0, {0, -1, 0, -1, -1, -1}},
}};

void closing(const std::string& name, std::string_view how) {
    MSGPUT("Mesh on " + name + std::string(how));
    MSGUSE(0);
}

}  // namespace

void ELMLIN(int ILIN, int KEY, int& STATUS) {
    // STATUS is not written on this return, on the one for a line without element type, or when
    // the mesh already exists, so the caller must set it beforehand.
    if (ILIN == NONE()) return;
    int line_kind = 0, type = 0;
    GLINET(ILIN, line_kind, type);
    if (type == 0) return;
    std::string name(8, ' ');
    int nchar = 0;
    GLINNM(ILIN, name, nchar);
    name.resize(static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));

    const auto it = std::find_if(kLineTypes.begin(), kLineTypes.end(), [&](const LineType& t) { return t.type == type; });
    if (it == kLineTypes.end()) {
        MSGPUT(" ILLEGAL ELEMENT TYPE ON LINE");
        MSGUSE(-1);
        STATUS = 1;
        closing(name, " failed");
        return;
    }
    const LineType& lt = *it;
    float axis_tol = 0.0f;
    int guide_mode = 0;
    std::array<float, 3> guide{};
    // For the other types guide_mode stays 0, which skips the axis calculation for each element
    // below.
    if (type == 15 || type == 23) {
        axis_tol = GETR(231);
        GLINGE(ILIN, guide_mode, guide);
    }

    // Starting from NONE, GMCLIN steps through the line's mesh records. One that holds elements
    // for this key ends the call, so a line is not meshed twice; a record without elements does
    // not block a new attempt.
    for (int r = NONE(); (GMCLIN(ILIN, r, r), r) != NONE();) {
        int elements = NONE(), key = 0, kown = 0, own = NONE(), etype = 0, count = 0;
        GMCREC(r, elements, key, kown, own, etype, count);
        if (key == KEY && elements != NONE()) {
            closing(name, " exist");
            return;
        }
    }

    int nnew = 0, ncount = 0, straight = 0;
    std::array<int, 1> no_nodes{};
    std::array<float, 1> no_xyz{};
    CRNLMS(ILIN, lt.bnd, lt.codes, KEY, nnew, 0, no_nodes, no_xyz, no_xyz, no_xyz, NONE(), lt.rows, ncount, straight,
           lt.middle, 0, STATUS);
    if (STATUS != 0) {
        closing(name, " failed");
        return;
    }
    // Goes back to auxiliary 1 under a separate status, so STATUS keeps the error that led here.
    const auto failed = [&] {
        int back = 0;
        CURAUX(1, back);
        closing(name, " failed");
    };

    if (!to_selection(KEY, STATUS)) return failed();
    int count = 0;
    // New elements are numbered on from the internal number of the last element in the selection,
    // which has to be current for this query.
    NUMELM(count);
    int external = 0, second = 0, internal = 0, last = NONE();
    GELSEQ(count, external, second, internal, last);
    int number = internal + 1;
    if (!to_geometry(STATUS)) return failed();

    int node_array = NONE(), nodes = 0, rows = 1;
    // Read back instead of using ncount, because the line may store more rows than this type asked
    // for. With 10 nodes in 2 rows a one-row type gets ncount 5, but indexing needs rows 2 and
    // per_row 5.
    GLINNP(ILIN, KEY, node_array, nodes, rows);
    rows = std::max(rows, 1);
    const std::vector<int> line_nodes = w::array_items(node_array, nodes);
    if (static_cast<int>(line_nodes.size()) != nodes) {
        STATUS = -1;
        return failed();
    }
    const int per_row = nodes / rows;
    int chain = NONE();
    NEALIN(ILIN, chain, STATUS);
    if (STATUS != 0) return failed();

    // Neighbouring elements share their end node: 5 nodes in a row make 4 elements of two nodes or
    // 2 of three nodes.
    const int m = (per_row - 1) / (lt.per_element - 1);
    std::vector<int> made;
    made.reserve(static_cast<std::size_t>(m));
    // The element takes the rows of its type: a one-row beam on a line that
    // carries two rows for an interface uses row 1.
    const int element_rows = std::min(lt.rows, rows);
    std::vector<int> list(static_cast<std::size_t>(lt.per_element * element_rows), NONE());
    if (!to_selection(KEY, STATUS)) return failed();
    for (int e = 1; e <= m && STATUS == 0; ++e) {
        // For three nodes per element, element 2 starts at position 3 and takes 3, 4, 5. With two
        // rows the list holds the nodes of row 1 first and then those of row 2, so for 5 per row
        // element 1 takes indices 0 to 2 and 5 to 7.
        const int first = 1 + (e - 1) * (lt.per_element - 1);
        for (int r = 0; r < element_rows; ++r) {
            for (int j = 0; j < lt.per_element; ++j)
                list[static_cast<std::size_t>(r * lt.per_element + j)] =
                    line_nodes[static_cast<std::size_t>(first - 1 + j + r * per_row)];
        }
        int element = NONE();
        create_mesh_element(type, number, list, lt.per_element * element_rows, element, STATUS);
        if (STATUS != 0) break;
        ++number;
        if (guide_mode != 0) {
            std::array<float, 27> axes{};
            // Every element starts from a fresh copy of the line's guide vector.
            std::array<float, 3> g = guide;
            int nsys = 0, novec = 0, axis_status = 0;
            GLCELM(element, axis_tol, g, guide_mode, axes, nsys, novec, axis_status);
            // A failed axis calculation only gives a message. The element is kept without the
            // vector, and STATUS is not touched.
            if (axis_status != 0) {
                MSGPUT("Illegal local coordinate system assigned");
                MSGPUT("Ignored");
                MSGUSE(2);
            } else if (nsys == 1 || nsys == 3) {
                for (int i = 1; i <= nsys; ++i) {
                    // Each system takes nine reals and its third vector is stored: offsets 6, 15
                    // and 24 for systems 1 to 3.
                    const auto z = static_cast<std::size_t>(9 * (i - 1) + 6);
                    PELZVC(element, i, std::span<const float>(axes).subspan(z, 3));
                }
            }
        }
        made.push_back(element);
    }
    int back = 0;
    CURAUX(1, back);
    // An earlier element error takes precedence over a failed switch back.
    if (STATUS == 0) STATUS = back;

    // What was made stays recorded, also when the line failed half way.
    int element_array = NONE();
    int written = 0;
    // If not one element was made, the record gets the array NONE and count 0, so a later call is
    // not stopped by the check for an existing mesh. After a partial failure it is.
    if (!made.empty()) write_array(element_array, made, written);
    PMCREC(chain, element_array, KEY, w::kLineType, ILIN, type, static_cast<int>(made.size()));
    if (STATUS == 0) STATUS = written;
    if (STATUS != 0) {
        closing(name, " failed");
        return;
    }

    XFRLIN(ILIN);

    if (!to_selection(KEY, STATUS)) return failed();
    for (const int node : line_nodes) {
        if (node == NONE()) continue;
        int kown = 0, own = NONE();
        GNODW2(node, kown, own);
        // Only nodes without an owner are given to the line; those owned by a point or another
        // item keep their owner.
        if (own == NONE()) PNODW2(node, w::kLineType, ILIN);
    }
    for (const int element : made) PELMW2(element, w::kLineType, ILIN);
    if (!to_geometry(STATUS)) return failed();
    closing(name, " created");
}

}  // namespace vantel
