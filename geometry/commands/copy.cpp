// The copy engine: expanders, copiers and the property copy.
#include "geometry/commands/copy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "crack/definitions/line_divisions.h"
#include "frame/settings.h"
#include "frame/item_names.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/names.h"
#include "modeldb/sets.h"
#include "modeldb/load_store.h"
#include "properties/boundary_conditions.h"
#include "properties/connect_command.h"
#include "properties/geometry_loads.h"
#include "properties/property_bookkeeping.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

constexpr int kTransformationType = 70;
constexpr int kSetType = 170;
// Record type of the copy map, a tree keyed by record type and item with one integer value, the
// copy. CPYITM creates it at the start of a run and deletes it at the end.
constexpr int kMapType = 220;
// The same item number holds the material in line, surface and body records, so CPYPRO uses it
// with all three accessors.
constexpr int kMaterialItem = 7;
constexpr int kSectionItem = 8;
constexpr int kSystemItem = 3;
// Serves both as the length to which name buffers are padded with blanks and as the longest name
// accepted.
constexpr int kNameCap = 8;
// A copy-stack entry expanded without its sub-items (a line or surface found
// in the copy map) carries this bit beside its position.
constexpr int kBare = 1 << 20;

// --- The state of one copy --------------------------------------------------------------------------

struct CopyRun {
    // NONE is allowed. It is used to read the mirror flag; points are moved by the matrix and mode
    // below.
    int transformation = NONE();
    Matrix matrix{};
    // 1 applies the whole matrix to cartesian coordinates; any other value makes map_point work in
    // the cylindrical coordinates of the system.
    int mode = 1;
    int system = NONE();
    // Filled only for mode 2 with a system given; otherwise it stays all zero and must not be
    // used.
    Matrix system_matrix{};
    // NONE means there is no map. The copy still works, but a line or surface met twice is then
    // expanded twice.
    int map = NONE();
    std::string pattern;
    int npat = 0;
    int mask = 0;
    // Type of the item asked for. Without a mask, the name given goes to items of this type only.
    int selection_type = 0;
    int mirror = 0;
};

// The one state shared by the expanders, copiers and maps, whose arguments do not carry the
// matrix, mode or map. CPYITM resets it at its start, so one copy must end before another begins.
CopyRun& run() {
    static CopyRun r;
    return r;
}

// --- The copy map -----------------------------------------------------------------------------------

int mapped(int type, int item) {
    // NONE stands for both "no map" and "not copied yet"; either way the expanders treat the item
    // as new and push its sub-items.
    if (run().map == NONE()) return NONE();
    const std::array<int, 2> key{type, item};
    std::array<int, 1> value{NONE()};
    std::array<float, 1> none{};
    int tie = 0, found = 0;
    GVARDT(kMapType, run().map, key, tie, value, none, found);
    return found == 1 ? value[0] : NONE();
}

// A failed copy is not recorded, so the next time the source item is met it is expanded and tried
// again instead of being taken as done.
void map_copy(int type, int item, int copy) {
    if (run().map == NONE() || copy == NONE()) return;
    const std::array<int, 2> key{type, item};
    const std::array<int, 1> value{copy};
    int inserted = 0;
    PNWBTR(kMapType, run().map, key, value, std::span<const float>{}, inserted);
}

// --- Names and messages -----------------------------------------------------------------------------

std::string item_name(int type, int item) {
    std::string name;
    int n = 0;
    switch (type) {
    case kPointType: GPNTNM(item, name, n); break;
    case kLineType: GLINNM(item, name, n); break;
    case kSurfaceType: GSURNM(item, name, n); break;
    case kBodyType: GBODNM(item, name, n); break;
    case kShapeType: GSHPNM(item, name, n); break;
    default: break;
    }
    return name.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

// NAME and NCHAR for the copy of ITEM: with a mask the name made from the
// source item's name, else the text given; a name in use or too long for the
// type (8 characters, the longest a name can be) gives an automatic name.
void copy_name(int type, int item, const std::string& given, int ngiven, int mask, std::string& name, int& nchar) {
    // A blank name with NCHAR 0 is the request for an automatic name. It is set first so that each
    // early return below ends in that request.
    name.assign(kNameCap, ' ');
    nchar = 0;
    if (ngiven <= 0) return;
    if (mask != 0) {
        const std::string old = item_name(type, item);
        std::string made(kNameCap, ' ');
        int nnew = 0;
        // A pattern that gives the source's own name back (REPEAT's "*"
        // always does) gives a name in use, the source's: no look-up needed.
        PATNAM(old, static_cast<int>(old.size()), given, ngiven, made, nnew);
        if (nnew == static_cast<int>(old.size()) && upper(std::string_view(made).substr(0, old.size())) == upper(old))
            return;
        CPYNAM(old, static_cast<int>(old.size()), given, ngiven, made, nnew);
        // A made name that is empty or longer than 8 characters is dropped rather than cut, since
        // a cut name could equal another one.
        if (nnew <= 0 || nnew > kNameCap) return;
        name = made;
        nchar = nnew;
        return;
    }
    // Without a mask the text is taken as it stands, and only if the look-up finds no item with
    // that name.
    if (ngiven > kNameCap) return;
    int ip = NONE(), t = -1;
    FNDNAM(given, ngiven, ip, t);
    if (ip != NONE()) return;
    name = given.substr(0, static_cast<std::size_t>(ngiven));
    name.resize(kNameCap, ' ');
    nchar = ngiven;
}

void report_copy(int type, int source, int copy) {
    MSGPUT("COPIED $$$$$$$$ TO $$$$$$$$");
    MSGTXT(item_name(type, source));
    MSGTXT(item_name(type, copy));
    MSGUSE(0);
}

// Property selection for lines, surfaces and bodies. 1023 has bits 1 to 512 all set; 1007 is 1023
// - 16, which leaves out the bit by which CPYPRO copies the element type. Setting 189 thus decides
// whether copies take over the source's element type.
int property_mask() { return GETI(189) == 1 ? 1023 : 1007; }

// --- Maps -------------------------------------------------------------------------------------------

Vec map_point(const Vec& p) {
    const CopyRun& r = run();
    Vec q{};
    // Mode 1 is a plain matrix product, rotation and translation together.
    if (r.mode == 1) {
        TRFPNT(p, r.matrix, 0, 0, q);
        return q;
    }
    // Mode 2: the cylindrical coordinates in the system grow by the translation part.
    Vec local{}, rtz{};
    TRFPNT(p, r.system_matrix, 0, 1, local);
    CARCYL(local, rtz);
    // Only reals 9 to 11 of the matrix count here; the rotation part is ignored. With a
    // translation part of (0, 30, 0), a point at R = 5, Z = 2 keeps both and its angle grows by
    // 30, so it moves along a circle round the system's axis.
    for (std::size_t c = 0; c < 3; ++c) rtz[c] += r.matrix[9 + c];
    CYLCAR(rtz, local);
    TRFPNT(local, r.system_matrix, 0, 0, q);
    return q;
}

// A after B as maps: (A o B)(x) = A(B(x)).
Matrix compose(const Matrix& a, const Matrix& b) {
    Matrix c{};
    // Matrices are stored by columns: element (i, j) is at 3 * j + i, and the origin is at 9 to
    // 11.
    const auto at = [](const Matrix& m, std::size_t i, std::size_t j) { return m[3 * j + i]; };
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (std::size_t k = 0; k < 3; ++k) s += at(a, i, k) * at(b, k, j);
            c[3 * j + i] = s;
        }
        // The origin of B is carried through A and A's own origin is added. With A a pure shift of
        // 5 along x and B's origin at (2, 0, 0), the new x origin is 5 + 1 * 2 = 7.
        float t = a[9 + i];
        for (std::size_t k = 0; k < 3; ++k) t += at(a, i, k) * b[9 + k];
        c[9 + i] = t;
    }
    return c;
}

// --- Sub-items --------------------------------------------------------------------------------------

using Item = std::pair<int, int>;  // record type, item

// Words of a line record as GLINDT gives them. What items holds depends on kind: points, shapes, a
// transformation, or in items[0] an array of npnt points; line_subitems shows which.
struct LineData {
    int kind = 0;
    int ips = NONE();
    int ipe = NONE();
    std::array<int, 4> items{NONE(), NONE(), NONE(), NONE()};
    int nitems = 0;
    int npnt = 0;
    int nel = 0;
    int name = NONE();
};

LineData line_data(int ip) {
    LineData d;
    int iw1 = 0, iw18 = 0, iw3 = 0;
    // Goes into the call as the room available in items, so it must be set before GLINDT.
    d.nitems = static_cast<int>(d.items.size());
    GLINDT(ip, iw1, d.name, iw18, d.kind, iw3, d.ips, d.ipe, d.items, d.nitems, d.npnt, d.nel);
    return d;
}

// The order of this list is a contract with CP2LIN, which reads the copies by index: 0 the start,
// 1 the end, 2 onward what the kind adds. CPXLIN pushes the same list, so a change here must be
// matched in CP2LIN.
std::vector<Item> line_subitems(int ip) {
    const LineData d = line_data(ip);
    std::vector<Item> sub{{kPointType, d.ips}, {kPointType, d.ipe}};
    switch (d.kind) {
    case 2: sub.emplace_back(kPointType, d.items[0]); break;
    case 3:
        sub.emplace_back(kPointType, d.items[0]);
        sub.emplace_back(kShapeType, d.items[1]);
        sub.emplace_back(kShapeType, d.items[2]);
        break;
    case 4:
    case 5:
        for (const int p : array_items(d.items[0], d.npnt)) sub.emplace_back(kPointType, p);
        break;
    case 6:
    case 7: sub.emplace_back(kTransformationType, d.items[0]); break;
    default: break;
    }
    return sub;
}

struct ShapeData {
    int name = NONE();
    int kind = 0;
    std::array<int, 3> iw3{};
    std::array<int, 10> items{};
    std::array<float, 10> pars{};
};

ShapeData shape_data(int ip) {
    ShapeData s;
    GSHPP(ip, s.name, s.kind, s.iw3, s.items, s.pars);
    return s;
}

// Number of leading entries in a shape's items that are points. Both CPXSHP and CP2SHP use it, so
// the count pushed equals the count popped. 0 marks a kind that CP2SHP does not copy.
int shape_points(int kind) {
    switch (kind) {
    case 1: return 3;
    case 2: return 1;
    case 3:
    case 4: return 2;
    default: return 0;
    }
}

struct SurfaceData {
    int lines = NONE();
    int vertices = NONE();
    int marks = NONE();
    int shape = NONE();
    int ncorn = 0;
    int nlin = 0;
};

SurfaceData surface_data(int ip) {
    SurfaceData s;
    GSURLN(ip, s.lines, s.vertices, s.marks, s.shape, s.ncorn, s.nlin);
    return s;
}

// Vertices first, then the shape if there is one, then the lines; CP2SUR depends on this order.
// The stack hands back the last entry first, so the lines are copied before the vertices, and the
// vertices then normally meet points already made as line ends.
std::vector<Item> surface_subitems(int ip) {
    const SurfaceData s = surface_data(ip);
    std::vector<Item> sub;
    for (const int v : array_items(s.vertices, s.nlin)) sub.emplace_back(kPointType, v);
    if (s.shape != NONE()) sub.emplace_back(kShapeType, s.shape);
    for (const int l : array_items(s.lines, s.nlin)) sub.emplace_back(kLineType, l);
    return sub;
}

std::vector<int> body_surfaces(int ip) {
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), n = 0;
    GBODSF(ip, name, w6, w2, w3, surfaces, n);
    return array_items(surfaces, n);
}

// Bodies come first and points last, so the engine, taking the last entry first, copies points,
// then lines, shapes, surfaces and bodies. A line that is both a member of the set and an edge of
// a member surface is copied once and then found in the map.
std::vector<Item> set_subitems(int set) {
    std::vector<Item> sub;
    for (const int type : {kBodyType, kSurfaceType, kShapeType, kLineType, kPointType})
        for (const int m : set_members(set, type)) sub.emplace_back(type, m);
    return sub;
}

// Pushes SUB on the expansion stack (positions 1, 2, ...) and ITEM on the copy stack.
void push_expansion(const std::vector<Item>& sub, int type, int item, int pos, bool bare, int& pushed) {
    // Positions count from 1 within each parent. They tell CPYITM when the last sub-item of a
    // parent is done: sub-items are taken from the highest position down, so position 1 comes
    // last.
    int k = 0;
    for (const auto& [t, ip] : sub) {
        int tt = t, it = ip, p = ++k;
        ESTADD(1, tt, it, p);
    }
    // Position and bare bit share one integer: a bare line at position 3 is stored as 1048576 + 3
    // = 1048579. Positions must therefore stay below 1048576.
    int tt = type, it = item, level = pos | (bare ? kBare : 0);
    CPYSTK(1, tt, it, level);
    // 0 tells the engine that the item is a leaf and can be copied at once.
    pushed = k;
}

// --- The result stack -------------------------------------------------------------------------------

struct Result {
    int type = 0;
    int item = NONE();
    // 1 when the copy is an item that was already there. CP2LIN and CP2SUR look for an existing
    // equal item only when this holds for the sub-items they test.
    int reused = 0;
};

// The N copies of the sub-items, in position order. A copy of another record
// type than the sub-item's is an inconsistency naming COPIER.
std::vector<Result> pop_results(const std::vector<Item>& sub, std::string_view copier) {
    std::vector<Result> out(sub.size());
    // Sub-items were copied from the last to the first, so the copy of the first lies on top and
    // popping gives position order. Exactly as many results must come off as the expander pushed
    // sub-items; one too many or too few would shift the results of every item still waiting.
    for (std::size_t k = 0; k < sub.size(); ++k) {
        Result r;
        CPRSTK(0, r.type, r.item, r.reused);
        // A failed sub-item has no meaningful type, so only real copies are checked.
        if (r.item != NONE() && r.type != sub[k].first) {
            MSGPUT("INCONSISTENT COPY OF A SUB-ITEM IN $$$$$$");
            MSGTXT(copier);
            MSGUSE(2);
            SYSERR(copier);
        }
        out[k] = r;
    }
    return out;
}

void push_result(int type, int item, int reused) {
    int t = type, ip = item, f = reused;
    CPRSTK(1, t, ip, f);
}

// True for an empty list as well.
bool all_existing(const std::vector<Result>& results) {
    return std::all_of(results.begin(), results.end(), [](const Result& r) { return r.reused == 1; });
}

bool any_missing(const std::vector<Result>& results) {
    return std::any_of(results.begin(), results.end(), [](const Result& r) { return r.item == NONE(); });
}

// --- Surfaces: an existing surface with the same boundary ----------------------------------------------

bool same_cycle(const std::vector<int>& a, const std::vector<int>& b) {
    // Tells whether two closed boundaries are the same ring of lines, whatever line they start at
    // and whichever way they run. The first line of A is located in B and both directions are then
    // tested in one pass.
    const std::size_t n = a.size();
    if (n == 0 || b.size() != n) return false;
    const auto start = std::find(b.begin(), b.end(), a[0]);
    if (start == b.end()) return false;
    const std::size_t s = static_cast<std::size_t>(start - b.begin());
    bool forward = true, backward = true;
    for (std::size_t k = 0; k < n; ++k) {
        if (a[k] != b[(s + k) % n]) forward = false;
        // Adding n before subtracting k keeps the unsigned index from wrapping below zero. For a =
        // 1 2 3 4 and b = 1 4 3 2, s is 0 and k = 1 reads b[3] = 2, so the backward test holds.
        if (a[k] != b[(s + n - k) % n]) backward = false;
    }
    return forward || backward;
}

// A surface with this boundary must use the last line too, so walking the users of that one line
// is enough. LINES must not be empty. Only the ring of lines is compared, not the shape.
int surface_with_lines(const std::vector<int>& lines) {
    int head = NONE();
    GIPLIN(lines.back(), 114, head);
    if (head == NONE()) return NONE();
    int member = NONE();
    for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE(), type = 0;
        GSQDAT(member, item, type);
        if (type != kSurfaceType) continue;
        const SurfaceData s = surface_data(item);
        // Cheap test before the line array is read.
        if (s.nlin != static_cast<int>(lines.size())) continue;
        if (same_cycle(lines, array_items(s.lines, s.nlin))) return item;
    }
    return NONE();
}

// --- The local coordinates of the ends of a copied line of kind 6 or 7 ---------------------------------

void local_ends(int kind, int system, const Vec& start, const Vec& end, const Vec& d, Vec& a, Vec& b,
                Matrix& m) {
    // Gives the two ends of an arc in the coordinates of the copied system, with M its matrix. One
    // end is computed from its point and the other from the source's own offset D, because end
    // points alone do not tell how far or which way round the arc runs.
    int number = 0;
    GTRNMX(system, number, m);
    Vec ls{}, le{};
    TRFPNT(start, m, 0, 1, ls);
    TRFPNT(end, m, 0, 1, le);
    if (kind == 6) {
        CARCYL(ls, a);
        // A start at angle 350 with an offset of 40 gives an end at 390, not 30, so the arc keeps
        // its direction and sweep.
        for (std::size_t c = 0; c < 3; ++c) b[c] = a[c] + d[c];
        return;
    }
    Vec ss{}, se{};
    XYZSPH(ls, ss);
    XYZSPH(le, se);
    // The end whose elevation is farther from the poles is the base.
    if (90.0f - std::fabs(ss[2]) >= 90.0f - std::fabs(se[2])) {
        a = ss;
        for (std::size_t c = 0; c < 3; ++c) b[c] = a[c] + d[c];
    } else {
        b = se;
        for (std::size_t c = 0; c < 3; ++c) a[c] = b[c] - d[c];
    }
}

// --- Properties -------------------------------------------------------------------------------------

void copy_division(int src, int copy) {
    // Gives the copy the source's number of divisions and distribution. If the source's length
    // array cannot be read or a new one cannot be made, the function returns before PLINMP and the
    // copy's division is left as it was.
    int nel = 0, dist = 0, array = NONE();
    float factor = 0.0f;
    GDVLIN(src, nel, dist, factor, array);
    int lengths = NONE();
    if (dist == 1 && array != NONE() && nel > 0) {
        // A distribution of given lengths gets its own array of values.
        int slot = 0, status = 0, newslot = 0;
        FIXARR(kArrayType, array, slot, status);
        if (status != 0) return;
        // The values are read into memory and the source array is released before the new one is
        // created, so the two arrays are never held at the same time.
        std::vector<float> values(static_cast<std::size_t>(nel));
        for (int i = 1; i <= nel; ++i) GERARR(slot, i, values[static_cast<std::size_t>(i - 1)]);
        int ptr = array;
        RELARR(ptr, slot, status);
        NWRARR(kArrayType, lengths, nel, 0.0f, status);
        if (status != 0) return;
        FIXARR(kArrayType, lengths, newslot, status);
        if (status != 0) return;
        for (int i = 1; i <= nel && status == 0; ++i) PURARR(newslot, i, values[static_cast<std::size_t>(i - 1)], status);
        RELARR(lengths, newslot, status);
    }
    // The array is NONE unless the distribution has given lengths, and is then the copy's own, so
    // that the two lines do not share one array.
    PLINMP(copy, nel, dist, factor, lengths, 1);
}

// The boundary condition of SRC (record type TYPE) put on COPY, with the same
// codes, coordinate system and transformation.
void copy_boundary(int type, int src, int copy) {
    const int head = property_chain(src, type);
    if (head == NONE()) return;
    std::array<int, 9> v{};
    int nr = 0, ni = 0;
    GETGPR(head, kPropertyBoundary, 0, static_cast<int>(v.size()), {}, nr, v, ni);
    // Fewer than the nine words means that the chain holds no complete boundary record, and
    // nothing is put on the copy. Words 3 to 8 are the six codes; words 0 and 1 are handed on as
    // they are.
    if (ni < static_cast<int>(v.size())) return;
    const std::span<const int> codes(v.data() + 3, 6);
    switch (type) {
    case kPointType: BNDPNT(copy, type, codes, v[0], v[1]); break;
    case kLineType: BNDLIN(copy, type, codes, v[0], v[1]); break;
    case kSurfaceType: BNDSUR(copy, type, codes, v[0], v[1]); break;
    case kBodyType: BNDBOD(copy, type, codes, v[0], v[1]); break;
    default: break;
    }
}

// The head of the load chain of SRC (record type TYPE): its item 50 + the
// load kind of geometry of its type.
int load_chain(int type, int src) {
    int head = NONE();
    switch (type) {
    case kPointType: GPNTIP(src, 60, head); break;
    case kLineType: GIPLIN(src, 62, head); break;
    case kSurfaceType: GSURIP(src, 63, head); break;
    case kBodyType: GBODIP(src, 64, head); break;
    default: break;
    }
    return head;
}

// Every load of every load case on SRC stored again on COPY.
void copy_loads(int type, int src, int copy) {
    const int first = load_chain(type, src);
    if (first == NONE()) return;
    // The loads are gathered first: storing them on the copy changes no
    // chain of the source, but the walk stays on records read before.
    std::vector<std::pair<int, int>> loads;  // load case number, load
    for (int head = first; head != NONE();) {
        int loadcase = NONE(), number = 0, target = NONE();
        GLHDIP(head, 15, loadcase);
        GLHDIP(head, 20, target);
        // Only load heads that name this source as their target are taken; the walk still goes on
        // to the next head.
        if (loadcase != NONE() && target == src) {
            // The case number is kept rather than the case record, since PLDSEL, reached through
            // CPYLOD, takes the number.
            GLCADT(loadcase, 218, number);
            int load = NONE();
            for (GIPLDF(head, load); load != NONE(); GLDLNK(load, load)) loads.emplace_back(number, load);
        }
        int next = NONE();
        GLHDIP(head, 18, next);
        head = next;
    }
    if (loads.empty()) return;
    // Loads are stored for a set, so a temporary set with the copy as its only member is built.
    // The type has to be added before the member. The set is deleted at the end, also when it
    // could not be opened.
    int set = NONE(), status = 0;
    NEWSET(set);
    OPNSET(set, status);
    if (status == 0) {
        ADTSET(set, 0, 0, type, status);
        ADMSET(set, 0, 0, type, copy, status);
        CLOSET(set);
        for (const auto& [number, load] : loads) CPYLOD(type, src, set, number, load);
    }
    DMDEL(set);
}

}  // namespace

// --- Property copy ----------------------------------------------------------------------------------

namespace {

// ICOPY (record type KIND) now refers to REF, a material (TYPE 40) or section
// (30), where it referred to OLD: it leaves OLD's users and joins REF's, so
// that neither can be deleted while the copy still uses it. A reused item that
// already held REF keeps its one place among the users.
void take_reference(int TYPE, int KIND, int ICOPY, int OLD, int REF) {
    // Without this test a reused item with the same material or section would be counted a second
    // time.
    if (OLD == REF) return;
    // Leaving the old user list comes before joining the new one. The caller must have read OLD
    // before overwriting the item's word, as it cannot be recovered afterwards.
    if (OLD != NONE()) FREPRP(OLD, TYPE, ICOPY, KIND);
    if (TYPE == 40) {
        CNTMAT(REF, ICOPY, KIND);
    } else if (REF != NONE()) {
        SCTREF(REF, ICOPY, KIND);
    }
}

}  // namespace

// Copies the properties chosen by the bits of MASK. The bits depend on the type: 32 is the
// boundary condition for points, surfaces and bodies but the eccentricities for lines, whose
// boundary condition is 128 and loads 256; elsewhere the loads are 128. An unlisted type only
// gives a message.
void CPYPRO(int ITYPE, int ISRC, int ICOPY, int MASK) {
    switch (ITYPE) {
    case kPointType:
        if ((MASK & 32) != 0) copy_boundary(ITYPE, ISRC, ICOPY);
        if ((MASK & 128) != 0) copy_loads(ITYPE, ISRC, ICOPY);
        break;
    case kLineType: {
        int v = NONE(), old = NONE();
        if ((MASK & 1) != 0) {
            GIPLIN(ISRC, kMaterialItem, v);
            // The copy's present material must be read before PIPLIN replaces it; take_reference
            // needs it to remove the copy from the old users.
            GIPLIN(ICOPY, kMaterialItem, old);
            PIPLIN(ICOPY, kMaterialItem, v);
            take_reference(40, kLineType, ICOPY, old, v);
        }
        if ((MASK & 2) != 0) {
            GIPLIN(ISRC, kSectionItem, v);
            GIPLIN(ICOPY, kSectionItem, old);
            PIPLIN(ICOPY, kSectionItem, v);
            take_reference(30, kLineType, ICOPY, old, v);
        }
        if ((MASK & 8) != 0) copy_division(ISRC, ICOPY);
        if ((MASK & 16) != 0) {
            int kind = 0, type = 0;
            GLINET(ISRC, kind, type);
            PLINEL(ICOPY, type);
        }
        if ((MASK & 32) != 0) CPYECC(ISRC, ICOPY);
        if ((MASK & 128) != 0) copy_boundary(ITYPE, ISRC, ICOPY);
        if ((MASK & 256) != 0) copy_loads(ITYPE, ISRC, ICOPY);
        break;
    }
    case kSurfaceType: {
        if ((MASK & 1) != 0) {
            int v = NONE(), old = NONE();
            GSURIP(ISRC, kMaterialItem, v);
            GSURIP(ICOPY, kMaterialItem, old);
            PSURIP(ICOPY, kMaterialItem, v);
            take_reference(40, kSurfaceType, ICOPY, old, v);
        }
        if ((MASK & 2) != 0) {
            float thick = 0.0f;
            int ithk = NONE();
            // The thickness is handed on both as a value and as the word beside it, with no user
            // count kept here.
            GSURTK(ISRC, thick, ithk);
            PSURTK(ICOPY, thick, ithk);
        }
        if ((MASK & 16) != 0) {
            int nlin = 0, type = 0;
            GSURMS(ISRC, nlin, type);
            PSUREL(ICOPY, type);
        }
        if ((MASK & 32) != 0) copy_boundary(ITYPE, ISRC, ICOPY);
        if ((MASK & 128) != 0) copy_loads(ITYPE, ISRC, ICOPY);
        break;
    }
    case kBodyType: {
        if ((MASK & 1) != 0) {
            int v = NONE(), old = NONE();
            GBODIP(ISRC, kMaterialItem, v);
            GBODIP(ICOPY, kMaterialItem, old);
            PBODIP(ICOPY, kMaterialItem, v);
            take_reference(40, kBodyType, ICOPY, old, v);
        }
        if ((MASK & 16) != 0) {
            // GBODSF gives the body's words together; only the fourth, the element type, is used
            // here.
            int name = NONE(), w6 = 0, w2 = 0, type = 0, surfaces = NONE(), n = 0;
            GBODSF(ISRC, name, w6, w2, type, surfaces, n);
            PBODEL(ICOPY, type);
        }
        if ((MASK & 32) != 0) copy_boundary(ITYPE, ISRC, ICOPY);
        if ((MASK & 128) != 0) copy_loads(ITYPE, ISRC, ICOPY);
        break;
    }
    default:
        MSGPUT("COPY OF PROPERTY NOT IMPLEMENTED FOR DATA TYPE $$$$$$");
        MSGINT(ITYPE);
        MSGUSE(2);
        break;
    }
}

// Copies the eccentricity records of a line and skips the other property records on its chain. It
// stops at the first record that cannot be stored.
void CPYECC(int ILIN, int ICOPY) {
    // The records in chain order, put on the copy's chain from the last so
    // that the copy's chain has them in the same order.
    struct Eccentricity {
        std::array<float, 16> reals{};
        std::array<int, 16> ints{};
        int nr = 0;
        int ni = 0;
    };
    std::vector<Eccentricity> found;
    int code = 0, next = NONE();
    for (int rec = property_chain(ILIN, kLineType); rec != NONE(); rec = next) {
        // The link is read before the record is filtered, because next must be set for the loop to
        // step past records of other codes.
        property_record_link(rec, code, next);
        if (code != kPropertyEccentricity) continue;
        Eccentricity e;
        GETGPR(rec, kPropertyEccentricity, static_cast<int>(e.reals.size()), static_cast<int>(e.ints.size()), e.reals,
               e.nr, e.ints, e.ni);
        // The counts are limited to the room of the buffers, as add_property_record reads that
        // many values from them.
        e.nr = std::min(e.nr, static_cast<int>(e.reals.size()));
        e.ni = std::min(e.ni, static_cast<int>(e.ints.size()));
        found.push_back(e);
    }
    for (auto e = found.rbegin(); e != found.rend(); ++e) {
        int status = 0;
        add_property_record(ICOPY, kLineType, kPropertyEccentricity, e->reals, e->nr, e->ints, e->ni, status);
        if (status != 0) return;
    }
}

// Stores load LOAD again in load case LC, now acting on the set ISET. The type and source are not
// needed, because the load record holds all that is copied.
void CPYLOD(int /*ITYPE*/, int /*ISRC*/, int ISET, int LC, int LOAD) {
    constexpr std::size_t kRoom = 64;
    std::array<int, kRoom> ints{}, refs{};
    std::array<float, kRoom> reals{};
    // The three counts go in as the room available and come back as the counts of the load. A load
    // with more than 64 values of one sort is not stored on the copy.
    int ni = static_cast<int>(kRoom), ni4 = static_cast<int>(kRoom), nr = static_cast<int>(kRoom);
    GARLOD(LOAD, ni, ints, ni4, refs, nr, reals);
    if (ni > static_cast<int>(kRoom) || ni4 > static_cast<int>(kRoom) || nr > static_cast<int>(kRoom)) return;
    std::array<int, 2> index{};
    GLODIX(LOAD, 2, index);
    int option = 0, a = NONE(), b = NONE();
    GLODIT(LOAD, option, a, b);
    PLDSEL(LC, index[0], ISET, a, b, ni, ni4, nr, ints, refs, reals);
}

// Carries the corner arc mark over to the copy. Only lines of kind 6 can have it, so others are
// left alone.
void CPLFLG(int ILIN, int ICOPY) {
    int kind = 0, type = 0;
    GLINET(ILIN, kind, type);
    if (kind != 6) return;
    if (is_corner_arc(ILIN)) mark_corner_arc(ICOPY, 1);
}

void GSISUR(int ISUR, int& ISIDE) { ISIDE = get_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceSide); }

// The side indicator takes the values -1, 0 and 1 only; anything else is reported as illegal.
void PSISUR(int ISUR, int ISIDE) {
    if (ISIDE < -1 || ISIDE > 1) illegal_value("ISIDE", ISIDE, "PSISUR");
    put_word(kSurfaceType, ISUR, kSurfaceBound, kSurfaceSide, ISIDE);
}

// --- Expanders --------------------------------------------------------------------------------------

void CPXPNT(int IP, int IPOS, int& IPUSH) { push_expansion({}, kPointType, IP, IPOS, false, IPUSH); }

// A line already in the map is pushed bare: its end points are not expanded again, and CP2LIN
// takes the known copy. The decision travels in the bare bit so that CP2LIN pops no results for
// sub-items that were never pushed.
void CPXLIN(int IP, int IPOS, int& IPUSH) {
    const bool bare = mapped(kLineType, IP) != NONE();
    push_expansion(bare ? std::vector<Item>{} : line_subitems(IP), kLineType, IP, IPOS, bare, IPUSH);
}

void CPXSHP(int IP, int IPOS, int& IPUSH) {
    const ShapeData s = shape_data(IP);
    std::vector<Item> sub;
    for (int k = 0; k < shape_points(s.kind); ++k) sub.emplace_back(kPointType, s.items[static_cast<std::size_t>(k)]);
    push_expansion(sub, kShapeType, IP, IPOS, false, IPUSH);
}

// Works as for lines. In a body each edge normally belongs to two surfaces and, in a set, a
// surface may belong to two bodies; the map saves copying either again.
void CPXSUR(int IP, int IPOS, int& IPUSH) {
    const bool bare = mapped(kSurfaceType, IP) != NONE();
    push_expansion(bare ? std::vector<Item>{} : surface_subitems(IP), kSurfaceType, IP, IPOS, bare, IPUSH);
}

void CPXBOD(int IP, int IPOS, int& IPUSH) {
    std::vector<Item> sub;
    for (const int s : body_surfaces(IP)) sub.emplace_back(kSurfaceType, s);
    push_expansion(sub, kBodyType, IP, IPOS, false, IPUSH);
}

void CPXSET(int IP, int IPOS, int& IPUSH) { push_expansion(set_subitems(IP), kSetType, IP, IPOS, false, IPUSH); }

// There are no sub-items in either case; here the bare bit only tells CP2TRN that the copy is
// already known.
void CPXTRN(int IP, int IPOS, int& IPUSH) {
    const bool bare = mapped(kTransformationType, IP) != NONE();
    push_expansion({}, kTransformationType, IP, IPOS, bare, IPUSH);
}

// --- Copiers ----------------------------------------------------------------------------------------

void CP2PNT(int IP, int /*NSUB*/, const std::string& NAME, int /*LEN*/, int NCHAR, int MASK) {
    Vec xyz{};
    GPNTCO(IP, xyz);
    const Vec moved = map_point(xyz);
    std::string name;
    int nchar = 0;
    copy_name(kPointType, IP, NAME, NCHAR, MASK, name, nchar);
    int point = NONE(), aux = 0, exist = 0, status = 0;
    CREPNT(name, kNameCap, nchar, moved, 0, point, aux, exist, status);
    // Properties go only to a point made now. A point found at the new place keeps its own, and no
    // message is given for it.
    if (point != NONE() && exist == 0) {
        CPYPRO(kPointType, IP, point, 1007);
        report_copy(kPointType, IP, point);
    }
    push_result(kPointType, point, point == NONE() ? 0 : exist);
}

void CP2LIN(int IP, int NSUB, const std::string& NAME, int /*LEN*/, int NCHAR, int MASK) {
    // Bare entry: nothing was pushed for it, so no results may be popped.
    if (NSUB == 0) {
        push_result(kLineType, mapped(kLineType, IP), 1);
        return;
    }
    const LineData d = line_data(IP);
    const std::vector<Item> sub = line_subitems(IP);
    const std::vector<Result> copies = pop_results(sub, "CP2LIN");
    // One failed sub-item means no line. The failure is pushed as a result as well, because the
    // parent expects exactly one result for each sub-item.
    if (any_missing(copies)) {
        push_result(kLineType, NONE(), 0);
        return;
    }
    int ips = copies[0].item, ipe = copies[1].item;
    std::array<int, 4> items = d.items;
    Vec a{}, b{}, offset{};
    Matrix system{};
    int itrn = NONE();
    int array = NONE();
    switch (d.kind) {
    case 2: items[0] = copies[2].item; break;
    case 3:
        // For kind 3, results 2, 3 and 4 are the point and the two shapes, in the order of the
        // item words.
        for (std::size_t k = 0; k < 3; ++k) items[k] = copies[2 + k].item;
        break;
    case 4:
    case 5: {
        std::vector<int> points;
        for (std::size_t k = 2; k < copies.size(); ++k) points.push_back(copies[k].item);
        int status = 0;
        // The copied points need an array of their own, which is made before the search because
        // MTCLIN compares through it. Until CRELIN takes it over it belongs to this function, so
        // each later exit without a new line deletes it.
        NWPARR(kArrayType, array, static_cast<int>(points.size()), points, status);
        if (status != 0 || array == NONE()) {
            push_result(kLineType, NONE(), 0);
            return;
        }
        items[0] = array;
        break;
    }
    case 6:
    case 7: {
        itrn = copies[2].item;
        items[0] = itrn;
        int src_trn = NONE();
        // The offset is read from the source line, as it cannot be worked out from the copied
        // points; local_ends then applies it in the copied system.
        GLINDR(IP, offset, src_trn, 0);
        Vec ps{}, pe{};
        GPNTCO(ips, ps);
        GPNTCO(ipe, pe);
        local_ends(d.kind, itrn, ps, pe, offset, a, b, system);
        break;
    }
    default: break;
    }
    // A line can exist already only if its sub-items did, so the search is skipped when one of
    // them is new. CP2TRN flags its systems as reused even when new, so for arcs it is the points
    // that decide.
    if (all_existing(copies)) {
        int found = NONE();
        MTCLIN(ips, ipe, items, d.kind, d.npnt, found, offset, itrn);
        if (found != NONE()) {
            if (array != NONE()) DELARR(kArrayType, array);
            // A found line is put in the map too, so that later surfaces using the same source
            // line take it without a search.
            map_copy(kLineType, IP, found);
            push_result(kLineType, found, 1);
            return;
        }
    }
    std::string name;
    int nchar = 0;
    copy_name(kLineType, IP, NAME, NCHAR, MASK, name, nchar);
    int line = NONE(), iw1 = 0, status = 0;
    CRELIN(name, kNameCap, nchar, ips, ipe, items, static_cast<int>(items.size()), d.npnt, d.kind, d.nel, line, iw1,
           status, a, b, system, itrn);
    if (line == NONE()) {
        if (array != NONE()) DELARR(kArrayType, array);
        push_result(kLineType, NONE(), 0);
        return;
    }
    CPYPRO(kLineType, IP, line, property_mask());
    report_copy(kLineType, IP, line);
    map_copy(kLineType, IP, line);
    push_result(kLineType, line, 0);
}

void CP2SHP(int IP, int /*NSUB*/, const std::string& NAME, int /*LEN*/, int NCHAR, int MASK) {
    ShapeData s = shape_data(IP);
    std::vector<Item> sub;
    for (int k = 0; k < shape_points(s.kind); ++k) sub.emplace_back(kPointType, s.items[static_cast<std::size_t>(k)]);
    const std::vector<Result> copies = pop_results(sub, "CP2SHP");
    if (any_missing(copies)) {
        push_result(kShapeType, NONE(), 0);
        return;
    }
    // A shape without defining points (an interpolation, connector or
    // B-spline surface) cannot be moved from its data: it has no copy.
    if (shape_points(s.kind) == 0) {
        push_result(kShapeType, NONE(), 0);
        return;
    }
    // Only the defining points are replaced; the kind and the parameters pass unchanged to CRESHP,
    // which may hand back an equal shape instead of a new one.
    for (std::size_t k = 0; k < copies.size(); ++k) s.items[k] = copies[k].item;
    std::string name;
    int nchar = 0;
    copy_name(kShapeType, IP, NAME, NCHAR, MASK, name, nchar);
    int equal = 0, shape = NONE(), status = 0;
    CRESHP(name, kNameCap, nchar, s.kind, s.iw3, s.items, s.pars, equal, shape, status);
    if (shape != NONE() && equal == 0) report_copy(kShapeType, IP, shape);
    push_result(kShapeType, shape, shape == NONE() ? 0 : equal);
}

void CP2SUR(int IP, int NSUB, const std::string& NAME, int /*LEN*/, int NCHAR, int MASK) {
    if (NSUB == 0) {
        push_result(kSurfaceType, mapped(kSurfaceType, IP), 1);
        return;
    }
    const SurfaceData s = surface_data(IP);
    const std::vector<Item> sub = surface_subitems(IP);
    const std::vector<Result> copies = pop_results(sub, "CP2SUR");
    const std::size_t n = static_cast<std::size_t>(s.nlin);
    const bool has_shape = s.shape != NONE();
    std::vector<int> vertices, lines;
    bool lines_existing = true;
    // With four lines and a shape, results 0 to 3 are vertices, 4 is the shape and 5 to 8 are
    // lines; without a shape the lines are 4 to 7.
    for (std::size_t k = 0; k < n; ++k) vertices.push_back(copies[k].item);
    const int shape = has_shape ? copies[n].item : NONE();
    for (std::size_t k = 0; k < n; ++k) {
        const Result& r = copies[n + (has_shape ? 1 : 0) + k];
        lines.push_back(r.item);
        if (r.reused != 1) lines_existing = false;
    }
    // Only the lines are indispensable. A vertex or shape without a copy is passed on as NONE.
    if (std::find(lines.begin(), lines.end(), NONE()) != lines.end()) {
        push_result(kSurfaceType, NONE(), 0);
        return;
    }
    // The empty test protects surface_with_lines, which reads the last line of the list.
    if (lines_existing && !lines.empty()) {
        const int found = surface_with_lines(lines);
        if (found != NONE()) {
            map_copy(kSurfaceType, IP, found);
            push_result(kSurfaceType, found, 1);
            return;
        }
    }
    std::vector<int> flags = array_items(s.marks, s.nlin);
    int iplins = NONE(), ipnts = NONE(), imarks = NONE();
    if (!make_boundary_arrays(lines, vertices, flags, iplins, ipnts, imarks)) {
        push_result(kSurfaceType, NONE(), 0);
        return;
    }
    std::string name;
    int nchar = 0;
    copy_name(kSurfaceType, IP, NAME, NCHAR, MASK, name, nchar);
    int surface = NONE(), status = 0;
    CRESUR(name, kNameCap, nchar, iplins, ipnts, imarks, shape, s.ncorn, s.nlin, surface, 0, status);
    if (surface == NONE()) {
        push_result(kSurfaceType, NONE(), 0);
        return;
    }
    // A surface without a shape carries a coordinate system word, which is taken from the source.
    if (shape == NONE()) {
        int system = NONE();
        GSURIP(IP, kSystemItem, system);
        PSURIP(surface, kSystemItem, system);
        // The copy uses the system as well: counted, the system outlives the source.
        CNTTRN(system, surface, kSurfaceType);
    }
    CPYPRO(kSurfaceType, IP, surface, property_mask());
    report_copy(kSurfaceType, IP, surface);
    map_copy(kSurfaceType, IP, surface);
    push_result(kSurfaceType, surface, 0);
}

void CP2BOD(int IP, int /*NSUB*/, const std::string& NAME, int /*LEN*/, int NCHAR, int MASK) {
    std::vector<Item> sub;
    for (const int s : body_surfaces(IP)) sub.emplace_back(kSurfaceType, s);
    const std::vector<Result> copies = pop_results(sub, "CP2BOD");
    // A body without surfaces has no copy, nor has one with a surface that failed.
    if (any_missing(copies) || copies.empty()) {
        push_result(kBodyType, NONE(), 0);
        return;
    }
    std::vector<int> surfaces;
    for (const Result& r : copies) surfaces.push_back(r.item);
    int array = NONE(), status = 0;
    NWPARR(kArrayType, array, static_cast<int>(surfaces.size()), surfaces, status);
    if (status != 0 || array == NONE()) {
        push_result(kBodyType, NONE(), 0);
        return;
    }
    int name_rec = NONE(), w6 = 0, kind = 0, w3 = 0, old = NONE(), nsurf = 0;
    GBODSF(IP, name_rec, w6, kind, w3, old, nsurf);
    std::string name;
    int nchar = 0;
    copy_name(kBodyType, IP, NAME, NCHAR, MASK, name, nchar);
    int body = NONE();
    CREBOD(name, kNameCap, nchar, array, kind, 0, static_cast<int>(surfaces.size()), body, status);
    if (body == NONE()) {
        // The surface array passes to the body only when the body is made; otherwise it has to be
        // removed here.
        DELARR(kArrayType, array);
        push_result(kBodyType, NONE(), 0);
        return;
    }
    CPYPRO(kBodyType, IP, body, property_mask());
    report_copy(kBodyType, IP, body);
    // No equal body is looked for and none is entered in the map, so the flag is always 0.
    push_result(kBodyType, body, 0);
}

// Copies the local system on which an arc is defined. A known copy, or a bare entry (NSUB -1),
// gives the mapped system at once.
void CP2TRN(int IP, int NSUB, const std::string& /*NAME*/, int /*LEN*/, int /*NCHAR*/, int /*MASK*/) {
    const int known = mapped(kTransformationType, IP);
    if (known != NONE() || NSUB < 0) {
        push_result(kTransformationType, known, 1);
        return;
    }
    int number = 0, kind = 0;
    Matrix m{};
    GTRNMX(IP, number, m);
    GTRNW1(IP, kind);
    Matrix copy{};
    const CopyRun& r = run();
    if (r.mode == 1) {
        // The system maps local to global and the run's matrix global to moved, so their product
        // maps local coordinates straight to the moved place. Local coordinates of the arc
        // therefore stay valid.
        copy = compose(r.matrix, m);
    } else {
        // The frame of three points of the system moved as points are.
        const Vec o = map_point({m[9], m[10], m[11]});
        Vec pa{}, pr{};
        // Points 10 along the local x and z axes are taken to global coordinates and moved like
        // the origin; the three give the new axes. In mode 2 the move is no single matrix, so
        // compose cannot be used.
        TRFPNT(Vec{10.0f, 0.0f, 0.0f}, m, 0, 0, pa);
        TRFPNT(Vec{0.0f, 0.0f, 10.0f}, m, 0, 0, pr);
        AXITRN(o, map_point(pa), map_point(pr), copy);
    }
    int found = NONE(), fnumber = 0;
    // An equal system of the same kind is used again, since equal systems are not stored twice.
    // Otherwise a new one gets an automatic name, and its kind is set afterwards, without which
    // its coordinates would not be read as cylindrical or spherical.
    MTCTRN(copy, kind, found, fnumber);
    if (found == NONE()) {
        std::string name(kNameCap, ' ');
        int nchar = 0, status = 0;
        CRETRN(name, kNameCap, nchar, copy, found, fnumber, 1, status);
        if (found != NONE()) PTRNW1(found, kind);
    }
    map_copy(kTransformationType, IP, found);
    push_result(kTransformationType, found, 1);
}

// --- Sets -------------------------------------------------------------------------------------------

void CPYSET(int LIST, int& ISET) {
    // Makes a new set of the items listed in the tree LIST, whose key is record type and item. All
    // types are added before the walk because a member needs its type in the set first.
    NEWSET(ISET);
    int status = 0;
    OPNSET(ISET, status);
    if (status != 0) return;
    for (const int type : {170, 150, 140, 130, 120, 160, 70, 20}) ADTSET(ISET, 0, 0, type, status);
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int seq = 0, found = 0;
    for (BTMFST(LIST, key, seq, data, found); found == 1; BTMNXT(LIST, key, seq, data, found)) {
        // Type 20 members are stored with a different second argument from the others.
        if (key[0] == 20) ADMSET(ISET, 1, 0, key[0], key[1], status);
        else ADMSET(ISET, 0, 0, key[0], key[1], status);
    }
    CLOSET(ISET);
}

// --- The engine -------------------------------------------------------------------------------------

namespace {

void expand(int type, int item, int pos, int& pushed) {
    switch (type) {
    case kPointType: CPXPNT(item, pos, pushed); break;
    case kLineType: CPXLIN(item, pos, pushed); break;
    case kShapeType: CPXSHP(item, pos, pushed); break;
    case kSurfaceType: CPXSUR(item, pos, pushed); break;
    case kBodyType: CPXBOD(item, pos, pushed); break;
    case kSetType: CPXSET(item, pos, pushed); break;
    case kTransformationType: CPXTRN(item, pos, pushed); break;
    // An unknown type is not put on the copy stack. If it was the item asked for, both stacks are
    // empty and the run ends without a copy.
    default: pushed = 0; break;
    }
}

// After each copy: the collector, the line word, the mirror reversal and the side indicator.
void after_copy(int type, int source, int copy, int collector) {
    // Also reached for reused copies, so the collector receives existing items as well as new
    // ones.
    if (copy == NONE()) return;
    if (collector != NONE()) {
        int status = 0;
        ADMSET(collector, 0, 0, type, copy, status);
    }
    if (type == kLineType) CPLFLG(source, copy);
    if (type == kSurfaceType) {
        // A mirror turns the sense of a boundary round; reversing the surface restores it. The
        // side indicator is written after that, so it ends equal to the source's.
        if (run().transformation != NONE() && run().mirror == 1) REVSUR(copy);
        int side = 0;
        GSISUR(source, side);
        PSISUR(copy, side);
    }
}

void copy_one(int type, int item, int level, int collector) {
    const bool bare = (level & kBare) != 0;
    CopyRun& r = run();
    // With a mask each item can make a name of its own from its source's name. Without one, a
    // plain name suits the selected type alone, and sub-items such as the lines of a copied
    // surface get automatic names.
    const bool named = r.mask != 0 || type == r.selection_type;
    const std::string& name = r.pattern;
    const int nchar = named ? r.npat : 0;
    const int nsub = bare ? 0 : 1;
    switch (type) {
    case kPointType: CP2PNT(item, nsub, name, 10, nchar, r.mask); break;
    case kLineType: CP2LIN(item, nsub, name, 10, nchar, r.mask); break;
    case kShapeType: CP2SHP(item, nsub, name, 10, nchar, r.mask); break;
    case kSurfaceType: CP2SUR(item, nsub, name, 10, nchar, r.mask); break;
    case kBodyType: CP2BOD(item, nsub, name, 10, nchar, r.mask); break;
    case kTransformationType: CP2TRN(item, bare ? -1 : 0, name, 10, nchar, r.mask); break;
    case kSetType: {
        // A set is not copied: its members' copies are taken off.
        (void)pop_results(set_subitems(item), "CPYITM");
        push_result(kSetType, NONE(), 0);
        return;
    }
    default: push_result(type, NONE(), 0); return;
    }
    int t = 0, copy = NONE(), reused = 0;
    // The copier's result is taken off to finish the copy and then put back for the parent, which
    // pops it later.
    CPRSTK(0, t, copy, reused);
    after_copy(type, item, copy, collector);
    CPRSTK(1, t, copy, reused);
}

}  // namespace

void CPYITM(int ITYPE, int ITEM, int ITRN, std::span<const float> MATRIX, int MODE, int ICSYS,
            const std::string& PATTERN, int LEN, int NPAT, int ICOLL, int& ICOPY, int& IREUSE) {
    // Set first, so that a failed or interrupted run returns NONE.
    ICOPY = NONE();
    IREUSE = 0;
    CopyRun& r = run();
    r = CopyRun{};
    r.transformation = ITRN;
    // MATRIX must hold at least 12 reals, whatever the mode.
    std::copy_n(MATRIX.begin(), 12, r.matrix.begin());
    r.mode = MODE;
    r.system = ICSYS;
    if (MODE == 2 && ICSYS != NONE()) {
        int number = 0;
        GTRNMX(ICSYS, number, r.system_matrix);
    }
    r.pattern = PATTERN.substr(0, static_cast<std::size_t>(std::clamp(LEN, 0, static_cast<int>(PATTERN.size()))));
    r.npat = std::min(NPAT, static_cast<int>(r.pattern.size()));
    MSKCHR(r.pattern, r.npat, r.mask);
    r.selection_type = ITYPE;
    if (ITRN != NONE()) GPTRNW(0, ITRN, r.mirror);
    // A key of two integers with one integer as value. If the tree cannot be made, the run goes on
    // without a map.
    if (NEWBTR(kMapType, r.map, 2, 1, 0) != 0) r.map = NONE();

    int type = ITYPE, item = ITEM, pos = 1;
    // The item asked for starts at position 1, like the last sub-item of a parent, so the closing
    // test below works for it too.
    ESTADD(1, type, item, pos);
    int last = 1;
    bool expanding = true;
    bool interrupted = false;
    for (;;) {
        // Tested before each step. An interrupt ends the run but removes none of the copies
        // already made.
        if (CMDABT() != 0) {
            interrupted = true;
            break;
        }
        if (expanding && item_stack_depth(0) > 0) {
            ESTADD(0, type, item, pos);
            last = pos;
            int pushed = 0;
            expand(type, item, pos, pushed);
            // A leaf was reached: the next step copies it instead of expanding further.
            if (pushed == 0) expanding = false;
            continue;
        }
        if (item_stack_depth(1) == 0) break;
        int level = 0;
        CPYSTK(0, type, item, level);
        copy_one(type, item, level, ICOLL);
        const int copied = level & (kBare - 1);
        // Position 1 is the last sub-item of its parent, so when it is done the parent is copied
        // next; otherwise a sibling is expanded. For a line with two points, the end point (2) is
        // expanded and copied, 2 is not below 2, so the start point (1) follows; after it the line
        // itself is copied from the two results.
        expanding = !(copied < 2 && last < 2);
        if (item_stack_depth(0) == 0 && item_stack_depth(1) == 0) break;
    }
    // The result left on top is that of the item asked for. For a set it is NONE.
    if (!interrupted && item_stack_depth(2) > 0) {
        int t = 0;
        CPRSTK(0, t, ICOPY, IREUSE);
    }
    // Needed after an interrupt, when entries are still waiting; left behind, they would be taken
    // for part of the next copy.
    empty_item_stacks();
    if (r.map != NONE()) DELBTR(kMapType, r.map);
    r.map = NONE();
}

}  // namespace vantel
