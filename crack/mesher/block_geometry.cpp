/*
 * Carries the ownership of a crack block's mesh over from its uncracked state to its cracked one.
 * A first pass records, for one selection, which body owned each brick and where the brick's
 * centre was, plus the nodes, covered area and carrying crack surface of each surface of those
 * bodies. A second pass, run on the same selection with the same coordinate system once the
 * elements have been replaced, uses that snapshot to give the new elements and nodes to bodies and
 * surfaces and to rewrite their records. The snapshot's surface lists run in parallel, one entry
 * per surface. Nodes and elements are read with the selection current, body and surface records
 * with auxiliary 1 current, so both passes keep switching between the two.
 */
#include "crack/mesher/block_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "properties/pressure_sides.h"
#include "properties/transfer/surface_loads.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;
using geometry_words::kArrayType;

// Owner kinds: an element's or node's owner is a pair of kind and record, and the kind tells a
// surface from a body.
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kElementTypeItem = 207;
constexpr int kNameItem = 115;
// Size of the node buffer handed to GELBIP, and so the upper limit for the nodes taken from one
// element.
constexpr int kMostNodes = 27;
// A node lies on a surface within this fraction of the block's largest dimension.
constexpr float kOnSurface = 1.0e-4f;
// Faces that cover a surface to within this fraction of its area cover it.
constexpr float kAreaShare = 0.005f;

// False leaves the reason in the status argument, and the caller has to stop, since the wrong
// database would be current for its next reads.
bool to_selection(int sel, int& status) {
    CURSEL(sel, 0, status);
    return status == 0;
}
bool to_model(int& status) {
    CURAUX(1, status);
    return status == 0;
}

// Differences and squares are formed in double, so that two close points far from the origin do
// not lose the little that separates them.
float distance(const Vec& a, const Vec& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < 3; ++i) s += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
    return static_cast<float>(std::sqrt(s));
}

std::vector<int> element_nodes(int element) {
    std::array<int, kMostNodes> nodes{};
    int nn = 0;
    GELBIP(element, kMostNodes, nodes, nn);
    // The count is held to 0 to 27, so an odd value from GELBIP cannot run the copy past the
    // buffer.
    return {nodes.begin(), nodes.begin() + std::clamp(nn, 0, kMostNodes)};
}

// The plain mean of all the element's nodes, midside nodes included, in model coordinates. The
// element's selection must be current.
Vec centre_of(int element, std::span<const float> csys) {
    Vec c{};
    const std::vector<int> nodes = element_nodes(element);
    for (const int node : nodes) {
        const Vec p = node_in_model(node, csys);
        for (std::size_t i = 0; i < 3; ++i) c[i] += p[i];
    }
    // An element without nodes keeps the centre (0, 0, 0) instead of being divided by zero.
    if (!nodes.empty())
        for (float& v : c) v /= static_cast<float>(nodes.size());
    return c;
}

std::vector<int> body_surfaces(int body) {
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, array = NONE(), n = 0;
    GBODSF(body, name, w6, w2, w3, array, n);
    std::vector<int> surfaces = geometry_words::array_items(array, n);
    std::erase(surfaces, NONE());
    return surfaces;
}

// The records of SURF's mesh chain that a body of BODIES made in selection SEL.
std::vector<int> body_records(int surf, int sel, const std::vector<int>& bodies) {
    std::vector<int> records;
    int record = NONE();
    for (GMCSUR(surf, NONE(), record); record != NONE(); GMCSUR(surf, record, record)) {
        int array = NONE(), key = 0, kown = 0, owner = NONE(), count2 = 0, count = 0;
        GMCREC(record, array, key, kown, owner, count2, count);
        if (key == sel && kown == kBodyType && std::find(bodies.begin(), bodies.end(), owner) != bodies.end())
            records.push_back(record);
    }
    return records;
}

// The result has COUNT entries even when the array is missing or cannot be fixed. Those entries
// are then 0, which the area sum takes as an element with no face on the surface.
std::vector<int> integer_items(int array, int count) {
    std::vector<int> values(static_cast<std::size_t>(std::max(count, 0)), 0);
    if (array == NONE() || count < 1) return values;
    int slot = 0, status = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return values;
    for (int i = 1; i <= count; ++i) GEIARR(slot, i, values[static_cast<std::size_t>(i - 1)]);
    RELARR(array, slot, status);
    return values;
}

// The area of the faces on SURF that the side lists of its body records
// name: each face a fan of triangles from its centre through its nodes.
// Auxiliary 1 current on entry and on return.
float face_area(int surf, int sel, const std::vector<int>& bodies, std::span<const float> csys, int& status) {
    double area = 0.0;
    for (const int record : body_records(surf, sel, bodies)) {
        int array = NONE(), key = 0, kown = 0, owner = NONE(), count2 = 0, count = 0;
        GMCREC(record, array, key, kown, owner, count2, count);
        // A record with an empty side list is first filled by SURBSD and then read again. The
        // second pass relies on this: it empties the records and lets the area sum rebuild them.
        if (count < 1) {
            SURBSD(surf, record);
            GMCREC(record, array, key, kown, owner, count2, count);
        }
        if (count < 1) continue;
        const std::vector<int> elements = geometry_words::array_items(array, count);
        int faces = NONE();
        GMCRI7(record, faces);
        const std::vector<int> bits = integer_items(faces, count);
        // Element types and node places come from the selection, while the record calls above need
        // auxiliary 1, hence the switch back at the end of each record.
        if (!to_selection(sel, status)) return 0.0f;
        std::vector<int> local;
        // Element K and face word K belong together, so both lists are walked with one index and
        // the shorter one ends the walk.
        for (std::size_t k = 0; k < elements.size() && k < bits.size(); ++k) {
            if (elements[k] == NONE() || bits[k] == 0) continue;
            int type = 0;
            GELIDT(elements[k], kElementTypeItem, type);
            if (!solid_face_nodes(type, bits[k], local)) continue;
            const std::vector<int> nodes = element_nodes(elements[k]);
            std::vector<Vec> ring;
            // The positions count from 1 within the element's node list; one beyond the nodes
            // really present is dropped.
            for (const int at : local)
                if (at >= 1 && at <= static_cast<int>(nodes.size()))
                    ring.push_back(node_in_model(nodes[static_cast<std::size_t>(at - 1)], csys));
            Vec c{};
            for (const Vec& p : ring)
                for (std::size_t i = 0; i < 3; ++i) c[i] += p[i] / static_cast<float>(ring.size());
            // Each triangle adds half the length of its cross product, and the modulo closes the
            // ring from the last node to the first. A unit square with four corner nodes has its
            // centre at (0.5, 0.5), and its four triangles of 0.25 sum to 1; with midside nodes it
            // is eight triangles of 0.125.
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const Vec& a = ring[i];
                const Vec& b = ring[(i + 1) % ring.size()];
                const Vec u{a[0] - c[0], a[1] - c[1], a[2] - c[2]};
                const Vec v{b[0] - c[0], b[1] - c[1], b[2] - c[2]};
                const double x = static_cast<double>(u[1]) * v[2] - static_cast<double>(u[2]) * v[1];
                const double y = static_cast<double>(u[2]) * v[0] - static_cast<double>(u[0]) * v[2];
                const double z = static_cast<double>(u[0]) * v[1] - static_cast<double>(u[1]) * v[0];
                area += 0.5 * std::sqrt(x * x + y * y + z * z);
            }
        }
        if (!to_model(status)) return 0.0f;
    }
    return static_cast<float>(area);
}

// A new pointer array of ITEMS (NONE when empty).
int pointer_array(const std::vector<int>& items, int& status) {
    int array = NONE();
    const int n = static_cast<int>(items.size());
    // NONE with a status of 0 therefore means an empty list, not a failure; callers must look at
    // the status to tell the two apart.
    if (n == 0) return NONE();
    NWNARR(kArrayType, array, n, NONE(), status);
    if (status != 0) return NONE();
    int slot = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) {
        DELARR(kArrayType, array);
        return NONE();
    }
    for (int i = 1; i <= n && status == 0; ++i) PUPARR(slot, i, items[static_cast<std::size_t>(i - 1)], status);
    // The release gets a status of its own, so that it cannot overwrite a failure from the filling
    // loop. After such a failure the half-filled array is deleted and no caller ever sees it.
    int released = 0;
    RELARR(array, slot, released);
    if (status != 0) {
        DELARR(kArrayType, array);
        return NONE();
    }
    return array;
}

void report_part_covered(int surf) {
    int name = NONE();
    GSURIP(surf, kNameItem, name);
    // Eight characters match the width of the field in the message; a surface without a name is
    // reported with blanks.
    std::string text(8, ' ');
    int nchar = 8;
    if (name != NONE()) GDANAM(name, text, nchar);
    MSGPUT("THE CRACKED MESH COVERS ONLY PART OF SURFACE $$$$$$$$:");
    MSGTXT(text.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 8))));
    MSGPUT("LOADS ON IT DO NOT REACH THE REST OF IT.");
    // Issued at severity 1, below the 2 used for refusing a block: the new mesh is kept and the
    // user is only told.
    MSGUSE(1);
}

// Whether every node of NODES lies on crack surface CRACKSURF.
bool carries(int cracksurf, const std::vector<BlockGeometry::Node>& nodes, float tolerance) {
    // An empty node list would pass the loop below without a test, so it is turned down here; a
    // surface with no nodes gets no carrier.
    if (cracksurf == NONE() || nodes.empty()) return false;
    for (const BlockGeometry::Node& n : nodes) {
        Vec q = n.at;
        PROSRF(cracksurf, n.at, 0.0f, q);
        if (distance(n.at, q) > tolerance) return false;
    }
    return true;
}

}  // namespace

// Reads the node from the current database, so its selection must be current. Both passes take
// places from here, which makes them comparable number for number.
std::array<float, 3> node_in_model(int node, std::span<const float> csys) {
    std::array<float, 3> local{}, global{};
    GNODXZ(node, local);
    TRFPNT(local, csys, 0, 0, global);
    return global;
}

// Must run while the old bricks still exist. There is no status to return: if the selection cannot
// be made current, the snapshot has no bricks and the second pass then does nothing.
void block_geometry_before(int SEL, std::span<const float> CSYS, std::span<const int> CRACKSURF,
                           BlockGeometry& G) {
    G = BlockGeometry{};
    int status = 0;
    if (!to_selection(SEL, status)) return;
    Vec low{}, high{};
    low.fill(std::numeric_limits<float>::max());
    high.fill(std::numeric_limits<float>::lowest());
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        const Vec p = node_in_model(node, CSYS);
        for (std::size_t i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    }
    // The longest side of the box around the nodes, which scales the tolerance: a block of 40 x 20
    // x 10 has extent 40, and a node counts as on a surface within 0.004.
    for (std::size_t i = 0; i < 3; ++i) G.extent = std::max(G.extent, high[i] - low[i]);
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        int kind = 0, owner = NONE();
        GELMW2(element, kind, owner);
        // Elements that no body owns leave no trace in the snapshot, so they have no say in who
        // gets the new elements.
        if (kind != kBodyType || owner == NONE()) continue;
        G.bricks.push_back({owner, centre_of(element, CSYS)});
        if (std::find(G.bodies.begin(), G.bodies.end(), owner) == G.bodies.end()) G.bodies.push_back(owner);
    }
    if (!to_model(status)) return;
    // Bodies may share a surface; it is entered once, because its index is the key to its nodes,
    // carrier and area.
    for (const int body : G.bodies)
        for (const int surf : body_surfaces(body))
            if (std::find(G.surfaces.begin(), G.surfaces.end(), surf) == G.surfaces.end()) G.surfaces.push_back(surf);
    for (const int surf : G.surfaces) {
        int array = NONE(), count = 0;
        GNPSUR(surf, SEL, array, count);
        std::vector<int> list = geometry_words::array_items(array, count);
        std::erase(list, NONE());
        std::vector<BlockGeometry::Node> nodes;
        if (!to_selection(SEL, status)) return;
        for (const int n : list) nodes.push_back({n, node_in_model(n, CSYS)});
        if (!to_model(status)) return;
        int carrier = NONE();
        // The first crack surface in the caller's order that holds all the nodes wins. NONE marks
        // a surface that will only keep old nodes and gain no new ones.
        for (const int c : CRACKSURF)
            if (carrier == NONE() && carries(c, nodes, kOnSurface * G.extent)) carrier = c;
        // These three are pushed together for each surface, which keeps their indexes equal to
        // that in the surface list.
        G.nodes.push_back(std::move(nodes));
        G.carrier.push_back(carrier);
        G.areas.push_back(face_area(surf, SEL, G.bodies, CSYS, status));
    }
    to_model(status);
}

// On a failure STATUS is set and the work stops where it is; records already rewritten stay
// rewritten.
void block_geometry_after(int SEL, std::span<const float> CSYS, const BlockGeometry& G, int& STATUS) {
    STATUS = 0;
    if (G.bricks.empty()) return;
    if (!to_selection(SEL, STATUS)) return;

    // Every element to the body of the brick nearest to its centre.
    std::unordered_map<int, std::vector<int>> elements, nodes;
    std::unordered_map<int, std::unordered_set<int>> seen;
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        const Vec c = centre_of(element, CSYS);
        // The list is not empty here, so there is always a nearest brick and every element gets a
        // body. At equal distances the earlier brick stays.
        const BlockGeometry::Brick* nearest = &G.bricks.front();
        float best = distance(c, nearest->centre);
        for (const BlockGeometry::Brick& b : G.bricks) {
            const float d = distance(c, b.centre);
            if (d < best) {
                best = d;
                nearest = &b;
            }
        }
        const int body = nearest->body;
        PELMW2(element, kBodyType, body);
        elements[body].push_back(element);
        for (const int node : element_nodes(element)) {
            // Seen is kept per body: a node on the border of two bodies enters both node lists,
            // but once in each.
            if (!seen[body].insert(node).second) continue;
            nodes[body].push_back(node);
            int kind = 0, owner = NONE();
            GNODW2(node, kind, owner);
            // Only nodes without an owner are given one. A node shared by two bodies thus belongs
            // to the body whose element came first, and a kept node stays with its old owner.
            if (owner == NONE()) PNODW2(node, kBodyType, body);
        }
    }
    // The nodes now in the block; a node of the same record and place as
    // before is one the mesh kept.
    std::unordered_map<int, Vec> placed;
    std::vector<int> order;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        placed.emplace(node, node_in_model(node, CSYS));
        order.push_back(node);
    }
    // The record number alone is not enough, since a new node may have taken the number of a
    // deleted one. Exact equality is fair here, as an untouched node goes through the same
    // transformation with the same numbers.
    const auto kept = [&](const BlockGeometry::Node& n) {
        const auto found = placed.find(n.node);
        return found != placed.end() && found->second == n.at;
    };
    if (!to_model(STATUS)) return;

    // The bodies' own records and node lists.
    for (const int body : G.bodies) {
        int record = NONE();
        for (GMCBOD(body, NONE(), record); record != NONE(); GMCBOD(body, record, record)) {
            int array = NONE(), key = 0, kown = 0, owner = NONE(), count2 = 0, count = 0;
            GMCREC(record, array, key, kown, owner, count2, count);
            if (key != SEL || kown != kBodyType || owner != body) continue;
            const std::vector<int>& list = elements[body];
            // The new array is made before the old one is touched, and the old one is deleted only
            // after the record points to the new. A failure here leaves the record with its valid
            // old list.
            const int fresh = pointer_array(list, STATUS);
            if (STATUS != 0) return;
            PMCREC(record, fresh, key, kown, owner, count2, static_cast<int>(list.size()));
            DELARR(kArrayType, array);
            break;
        }
        int old = NONE(), count = 0;
        GNPBOD(body, SEL, old, count);
        const int fresh = pointer_array(nodes[body], STATUS);
        if (STATUS != 0) return;
        PNPBOD(body, SEL, fresh, static_cast<int>(nodes[body].size()), STATUS);
        if (STATUS != 0) return;
        if (old != NONE()) DELARR(kArrayType, old);
    }

    // The new nodes on each crack surface that carries a surface, each to the
    // surface with the nearest node of before.
    const float tolerance = kOnSurface * G.extent;
    std::vector<std::vector<int>> on(G.surfaces.size());
    // Every surface starts from its surviving nodes, whether or not it has a carrier.
    for (std::size_t s = 0; s < G.surfaces.size(); ++s)
        for (const BlockGeometry::Node& n : G.nodes[s])
            if (kept(n)) on[s].push_back(n.node);
    // Several surfaces can lie on one crack surface, so the work goes by distinct carrier. NONE
    // may be among them and is skipped.
    std::vector<int> carriers(G.carrier);
    std::sort(carriers.begin(), carriers.end());
    carriers.erase(std::unique(carriers.begin(), carriers.end()), carriers.end());
    for (const int c : carriers) {
        if (c == NONE()) continue;
        std::unordered_set<int> known;
        // Nodes already listed on a surface of this carrier are not offered again. Those kept on
        // another carrier still are, so a node on the edge between two crack surfaces can enter a
        // list on each.
        for (std::size_t s = 0; s < G.surfaces.size(); ++s)
            if (G.carrier[s] == c) known.insert(on[s].begin(), on[s].end());
        for (const int n : order) {
            if (known.count(n) != 0) continue;
            const Vec& p = placed[n];
            Vec q = p;
            PROSRF(c, p, 0.0f, q);
            if (distance(p, q) > tolerance) continue;
            std::size_t owner = G.surfaces.size();
            float best = std::numeric_limits<float>::max();
            for (std::size_t s = 0; s < G.surfaces.size(); ++s) {
                if (G.carrier[s] != c) continue;
                // The comparison uses all nodes of the old mesh, including those now deleted, as
                // they still show where each surface reached. At equal distances the surface
                // earlier in the list keeps the node.
                for (const BlockGeometry::Node& old : G.nodes[s]) {
                    const float d = distance(p, old.at);
                    if (d < best) {
                        best = d;
                        owner = s;
                    }
                }
            }
            if (owner < G.surfaces.size()) on[owner].push_back(n);
        }
    }

    // A new node on a surface belongs to the surface, as a surface mesh's
    // nodes do: DELETE MESH takes it out of the surface's list with it.
    if (!to_selection(SEL, STATUS)) return;
    for (std::size_t s = 0; s < G.surfaces.size(); ++s) {
        for (const int n : on[s]) {
            int kind = 0, owner = NONE();
            GNODW2(n, kind, owner);
            // Only a node held by a body changes hands. Once a surface has it, a later surface
            // that also lists it leaves the owner alone.
            if (kind == kBodyType) PNODW2(n, kSurfaceType, G.surfaces[s]);
        }
    }
    if (!to_model(STATUS)) return;

    // Each surface: its node list, and its side lists found again from it.
    for (std::size_t s = 0; s < G.surfaces.size(); ++s) {
        const int surf = G.surfaces[s];
        // The old node array stays: the surface's topology object shares
        // it, and goes with it.
        const int fresh = pointer_array(on[s], STATUS);
        if (STATUS != 0) return;
        PNPSUR(surf, SEL, fresh, static_cast<int>(on[s].size()), STATUS);
        if (STATUS != 0) return;
        for (const int record : body_records(surf, SEL, G.bodies)) {
            int array = NONE(), key = 0, kown = 0, owner = NONE(), count2 = 0, n = 0;
            GMCREC(record, array, key, kown, owner, count2, n);
            int faces = NONE();
            GMCRI7(record, faces);
            // The record is cut loose from both arrays, its count set to 0, before they are
            // deleted. The zero count is also what makes the area call below find the sides anew,
            // so the node list must have been filed by then.
            MCRPI7(record, NONE());
            PMCREC(record, NONE(), key, kown, owner, count2, 0);
            DELARR(kArrayType, array);
            DELARR(kArrayType, faces);
        }
        const float before = G.areas[s];
        // More than a measurement: this call fills the side lists just emptied.
        const float after = face_area(surf, SEL, G.bodies, CSYS, STATUS);
        if (STATUS != 0) return;
        // With an area of 200 before, the limit is 1: 199.5 passes without a word, 198.5 is
        // reported.
        if (std::abs(after - before) > kAreaShare * before) report_part_covered(surf);
    }
}

}  // namespace vantel
