// Deleting one point, line, surface or body with its references and its
// generated dependants.
#include "mesh/geometry_deleters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/referrer_sequences.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/item_removal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "picture/core/extent_cache.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kPointType = 120;
constexpr int kLineType = 130;
constexpr int kSurfaceType = 140;
constexpr int kBodyType = 150;
constexpr int kArrayType = 230;
constexpr int kUsers = 114;

using Getter = void (*)(int, int, int&);
using Putter = void (*)(int, int, int);

// The NUMBER references of the virtual pointer array ARRAY into ITEMS; ISTAT
// the status of the array calls (ITEMS empty when it is not 0).
void read_array(int array, int number, std::vector<int>& items, int& status) {
    items.clear();
    status = 0;
    if (array == NONE() || number < 1) return;
    int slot = 0;
    FIXARR(kArrayType, array, slot, status);
    if (status != 0) return;
    items.assign(static_cast<std::size_t>(number), NONE());
    GAPARR(slot, 1, items, number, status);
    int release = 0;
    RELARR(array, slot, release);
    if (status == 0) status = release;
    if (status != 0) items.clear();
}

// The distinct references of ITEMS other than NONE, in their order: an item
// that a boundary holds twice is unhooked once and never read after it went.
std::vector<int> distinct(const std::vector<int>& items) {
    std::vector<int> seen;
    std::vector<int> out;
    for (const int item : items) {
        if (item == NONE()) continue;
        const auto at = std::lower_bound(seen.begin(), seen.end(), item);
        if (at != seen.end() && *at == item) continue;
        seen.insert(at, item);
        out.push_back(item);
    }
    return out;
}

// USER of record type TYPE leaves the referrer sequence of OWNER (item 114
// through GET and PUT); the sequence left is returned (NONE when emptied).
int unhook(int owner, int user, int type, Getter get, Putter put) {
    if (owner == NONE()) return NONE();
    int head = NONE();
    get(owner, kUsers, head);
    if (head == NONE()) return NONE();
    REMSEQ(head, user, type);
    put(owner, kUsers, head);
    return head;
}

void put_shape(int ip, int code, int value) { PSHPIP(ip, code, value); }
void put_line(int ip, int code, int value) { PIPLIN(ip, code, value); }
void put_surface(int ip, int code, int value) { PSURIP(ip, code, value); }
void put_point(int ip, int code, int value) { PPNTIP(ip, code, value); }
void put_transformation(int ip, int code, int value) { PTRNI2(ip, code, value); }

// Whether the name record NAME holds a name beginning with the letter X,
// the mark of items the generators make for their own use. Names are found
// regardless of case, so a small x counts too.
bool generated_name(int name) {
    if (name == NONE()) return false;
    std::string first(1, ' ');
    int nchar = 1;
    GDANAM(name, first, nchar);
    return nchar >= 1 && (first[0] == 'X' || first[0] == 'x');
}

// The common first steps: the cached extent, the release of the kind (a
// failure is an internal error naming the deleter), the named sets.
void release_item(int type, int item, int set_flag, void (*release)(int, int&), const char* routine) {
    DELEXT(type, item);
    int status = 0;
    release(item, status);
    if (status != 0) SYSERR(routine);
    if (set_flag != 0) RMVSET(type, item);
}

// The common last steps: the name record, the display set, the record.
void remove_item(int type, int item, int name, void (*remove)(int)) {
    if (name != NONE()) DELNAM(name);
    RMVDSP(type, item);
    remove(item);
}

}  // namespace

// --- Item deleters -----------------------------------------------------------------------------

void DLMPNT(int IPNT, int ISET, int& ISTAT) {
    ISTAT = 0;
    release_item(kPointType, IPNT, ISET, FRPPNT, "DLMPNT");
    int status = 0, name = NONE(), iw6 = 0;
    GPNTHD(IPNT, status, name, iw6);
    remove_item(kPointType, IPNT, name, RMVPNT);
}

namespace {
long deleted_lines = 0;  // see lines_deleted
}  // namespace

long lines_deleted() { return deleted_lines; }

void DLMLIN(int ILIN, int ISET, int& ISTAT) {
    ISTAT = 0;
    int iw1 = 0, name = NONE(), iw18 = 0, kind = 0, type = 0, ips = NONE(), ipe = NONE(), npnt = 0, nel = 0;
    std::array<int, 4> refs{NONE(), NONE(), NONE(), NONE()};
    int nrefs = 3;
    GLINDT(ILIN, iw1, name, iw18, kind, type, ips, ipe, refs, nrefs, npnt, nel);
    if (kind < 1 || kind > 8) {
        MSGPUT("ILLEGAL LINE KIND $$$$$$$$");
        MSGINT(kind);
        SYSERR("DLMLIN");
    }
    // The point array of a spline or node-line is read before anything
    // changes, so that a failure leaves the line whole.
    std::vector<int> array_points;
    if (kind == 4 || kind == 5) {
        read_array(refs[0], npnt, array_points, ISTAT);
        if (ISTAT != 0) return;
    }

    ++deleted_lines;
    release_item(kLineType, ILIN, ISET, FRPLIN, "DLMLIN");
    int line_kind = 0;
    GLINET(ILIN, line_kind, type);
    if (type != 0) PLINEL(ILIN, 0);
    unhook(ips, ILIN, kLineType, GPNTIP, put_point);
    unhook(ipe, ILIN, kLineType, GPNTIP, put_point);
    switch (kind) {
    case 2:
        unhook(refs[0], ILIN, kLineType, GPNTIP, put_point);
        break;
    case 3:
        unhook(refs[0], ILIN, kLineType, GPNTIP, put_point);
        unhook(refs[1], ILIN, kLineType, GSHPIP, put_shape);
        unhook(refs[2], ILIN, kLineType, GSHPIP, put_shape);
        break;
    case 4:
    case 5:
        // The end points of the array are the line's own, unhooked above.
        for (std::size_t k = 1; k + 1 < array_points.size(); ++k)
            unhook(array_points[k], ILIN, kLineType, GPNTIP, put_point);
        DELARR(kArrayType, refs[0]);
        break;
    case 6:
    case 7: {
        std::array<float, 3> span{};
        int transformation = NONE();
        GLINDR(ILIN, span, transformation, 0);
        unhook(transformation, ILIN, kLineType, GTRNI2, put_transformation);
        break;
    }
    default:
        break;
    }
    remove_item(kLineType, ILIN, name, RMVLIN);
}

void DLMSUR(int ISUR, int ISET, int& ISTAT) {
    ISTAT = 0;
    int iw1 = 0, name = NONE(), iw10 = 0, nlin = 0, iw3 = 0, array = NONE(), shape = NONE();
    GSURDT(ISUR, iw1, name, iw10, nlin, iw3, array, shape);
    // The boundary is read before anything changes: a surface whose line
    // array cannot be fixed stays as it was.
    std::vector<int> lines;
    read_array(array, nlin, lines, ISTAT);
    if (ISTAT != 0) return;

    release_item(kSurfaceType, ISUR, ISET, FRPSUR, "DLMSUR");
    unhook(shape, ISUR, kSurfaceType, GSHPIP, put_shape);
    for (const int line : distinct(lines)) {
        const int users = unhook(line, ISUR, kSurfaceType, GIPLIN, put_line);
        int member = NONE(), found = 0;
        FNDSQM(users, -1, NONE(), member, found);
        if (found != 0) continue;
        int line_name = NONE();
        GIPLIN(line, 115, line_name);
        if (!generated_name(line_name)) continue;
        int status = 0;
        DLMLIN(line, ISET, status);
        if (ISTAT == 0) ISTAT = status;
    }
    // The corner and mesh-corner arrays of the boundary are the surface's
    // alone, like its line array.
    int lines_array = NONE(), corners = NONE(), marks = NONE(), on_shape = NONE(), ncorn = 0, nlines = 0;
    GSURLN(ISUR, lines_array, corners, marks, on_shape, ncorn, nlines);
    DELARR(kArrayType, array);
    DELARR(kArrayType, corners);
    DELARR(kArrayType, marks);
    remove_item(kSurfaceType, ISUR, name, RMVSUR);
}

void DLMBOD(int IBOD, int ISET, int& ISTAT) {
    ISTAT = 0;
    int name = NONE(), iw6 = 0, kind = 0, type = 0, array = NONE(), nsurf = 0;
    GBODSF(IBOD, name, iw6, kind, type, array, nsurf);
    std::vector<int> surfaces;
    read_array(array, nsurf, surfaces, ISTAT);
    if (ISTAT != 0) return;

    release_item(kBodyType, IBOD, ISET, FRPBOD, "DLMBOD");
    GBODSF(IBOD, name, iw6, kind, type, array, nsurf);
    if (type != 0) PBODEL(IBOD, 0);
    for (const int surface : distinct(surfaces)) {
        const int users = unhook(surface, IBOD, kBodyType, GSURIP, put_surface);
        int member = NONE(), found = 0;
        FNDSQM(users, kBodyType, NONE(), member, found);
        if (found != 0) continue;
        int surface_name = NONE();
        GSURIP(surface, 115, surface_name);
        if (!generated_name(surface_name)) continue;
        int status = 0;
        DLMSUR(surface, ISET, status);
        if (ISTAT == 0) ISTAT = status;
    }
    DELARR(kArrayType, array);
    remove_item(kBodyType, IBOD, name, RMVBOD);
}

}  // namespace vantel
