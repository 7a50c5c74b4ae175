// SET MESH-CORNER, SET NOT-MESH-CORNER, SET MESH-PARAMETERS and SET MESH:
// which boundary points of surfaces are mesh corners and of which kind, the
// numbered mesh parameters, and per-surface and per-body mesh options.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "frame/set_geometry.h"
#include "frame/set_geometry_internal.h"
#include "frame/settings.h"
#include "geometry/commands/set_geometry_services_standins.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/driver/mesh_command.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/set_geometry_services_standins.h"
#include "support/messages.h"

namespace vantel {

namespace {

using set_geometry::members;
using set_geometry::read_real;

constexpr int kPoint = 120, kLine = 130, kSurface = 140, kBody = 150, kTransformation = 70, kArray = 230;
constexpr int kNotCorner = -1;

// The boundary of a surface while its points and corner marks are fixed.
struct Boundary {
    int surface = NONE();
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), corners = 0, n = 0;
    int point_slot = 0, mark_slot = 0;

    // Position (from 1) of POINT among the boundary points; 0 when it is not one.
    int position_of(int point) const {
        for (int k = 1; k <= n; ++k) {
            int p = NONE();
            GEPARR(point_slot, k, p);
            if (p == point) return k;
        }
        return 0;
    }
    int mark(int k) const {
        int m = 0;
        GEIARR(mark_slot, k, m);
        return m;
    }
    void set_mark(int k, int m) {
        int status = 0;
        PUIARR(mark_slot, k, m, status);
    }
};

// How a surface's corner points were read.
enum class Corners { kWritten, kNoSurface, kArraysFailed, kInterrupted };

// Reads a surface (prompt SURFACE_PROMPT) and then points of its boundary
// (POINT_PROMPT) until END, calling ACT with each point's position and the
// point (false from ACT: an interrupt); then writes the marks and corner
// count back. Arrays that cannot be fixed or released leave the surface
// unwritten. Marks changed before an interrupt are in their array already,
// so the count is written with them.
Corners corner_points(int surface_prompt, int point_prompt, const std::function<bool(Boundary&, int, int)>& act) {
    const std::array<int, 1> surfaces{kSurface};
    const std::array<int, 1> points{kPoint};
    std::string name(20, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    PFMNAM(name, nchar, iref, itype, icode, -204, -1, surface_prompt, 3, surfaces, 1);
    if (CMDABT() != 0) return Corners::kInterrupted;
    if (icode != 0) return Corners::kNoSurface;
    Boundary b;
    b.surface = iref;
    GSURLN(b.surface, b.lines, b.points, b.marks, b.shape, b.corners, b.n);
    int status = 0;
    FIXARR(kArray, b.points, b.point_slot, status);
    if (status != 0) return Corners::kArraysFailed;
    FIXARR(kArray, b.marks, b.mark_slot, status);
    if (status != 0) {
        RELARR(b.points, b.point_slot, status);
        return Corners::kArraysFailed;
    }
    bool go_on = true;
    for (;;) {
        PFMNAM(name, nchar, iref, itype, icode, -204, -1, point_prompt, 3, points, 1);
        if (CMDABT() != 0) {
            go_on = false;
            break;
        }
        if (icode != 0) break;
        const int k = b.position_of(iref);
        if (k == 0) {
            MSGPUT("GIVEN POINT NOT ON THE SURFACE. CANNOT BE A CORNER");
            MSGUSE(-1);
            NEWTRY(1);
            continue;
        }
        if (!act(b, k, iref)) {
            go_on = false;
            break;
        }
    }
    int released_points = 0, released_marks = 0;
    RELARR(b.points, b.point_slot, released_points);
    RELARR(b.marks, b.mark_slot, released_marks);
    if (released_points != 0 || released_marks != 0) return Corners::kArraysFailed;
    PSURNO(b.surface, b.lines, b.points, b.marks, b.shape, b.corners, b.n);
    return go_on ? Corners::kWritten : Corners::kInterrupted;
}

// --- SET MESH sub-commands -----------------------------------------------------------------------

// The surfaces and bodies of a new selection (prompt -338 "Where") of MASK;
// NONE when none was made.
int where(int mask) {
    int set = NONE();
    PF3GEO(mask, -338, 1, set, 0);
    return CMDABT() != 0 ? NONE() : set;
}

// COORDINATE-SYSTEM; false on an interrupt.
bool coordinate_system() {
    int set = where(4 | 8);
    if (set == NONE()) return CMDABT() == 0;
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> transformations{kTransformation};
    PFMNAM(name, nchar, iref, itype, icode, -109, -1, -339, 3, transformations, 1);
    if (CMDABT() != 0) {
        DMDEL(set);
        return false;
    }
    if (icode != 1) {
        const int system = icode == 2 ? NONE() : iref;
        for (const int body : members(set, kBody)) {
            int old = NONE();
            GBODIP(body, 3, old);
            drop_transformation_user(old, body, kBody);
            PBODIP(body, 3, system);
            CNTTRN(system, body, kBody);
        }
        for (const int surface : members(set, kSurface)) {
            int old = NONE();
            GSURIP(surface, 3, old);
            drop_transformation_user(old, surface, kSurface);
            PSURIP(surface, 3, system);
            CNTTRN(system, surface, kSurface);
        }
    }
    DMDEL(set);
    return true;
}

// CORNER-TYPE; false on an interrupt.
bool corner_type() {
    return corner_points(-323, -343, [](Boundary& b, int k, int) {
        const int old = b.mark(k);
        int code = old;
        // A corner (mark 1) offers its own entry. Any other mark names no
        // entry, and the menu's own default (END) is never offered: the reader
        // would put the last kind in its place, so the kind must be named.
        if (old != 1) NODFLT();
        MENSEL(code, -162, -357, old > 0 ? old : -1);
        if (CMDABT() != 0) return false;
        if (old == kNotCorner && code != kNotCorner) ++b.corners;
        if (old != kNotCorner && code == kNotCorner) --b.corners;
        b.set_mark(k, code);
        return true;
    }) != Corners::kInterrupted;
}

// METHOD; false on an interrupt.
bool method() {
    int code = -1;
    MENSEL(code, -169, -337, -1);
    if (CMDABT() != 0) return false;
    if (code != 1) return true;
    int value = 3001;
    MENSEL(value, -170, -337, -1);
    if (CMDABT() != 0) return false;
    const int set = where(4);
    if (set == NONE()) return CMDABT() == 0;
    for (const int surface : members(set, kSurface)) PSURMM(surface, value);
    int done = set;
    DMDEL(done);
    return true;
}

// EDGE; false on an interrupt.
bool edge() {
    int code = -1;
    MENSEL(code, -176, -337, -1);
    if (CMDABT() != 0) return false;
    if (code != 1) return true;
    int set = where(4);
    if (set == NONE()) return CMDABT() == 0;
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    const std::array<int, 1> lines{kLine};
    PFMNAM(name, nchar, iref, itype, icode, -204, -1, -221, 3, lines, 1);
    if (CMDABT() != 0) {
        DMDEL(set);
        return false;
    }
    if (icode == 0) {
        int width = 1;
        ASKINT(width, 1, -386);
        if (CMDABT() != 0) {
            DMDEL(set);
            return false;
        }
        for (const int surface : members(set, kSurface)) SURNPR(surface, iref, width);
    }
    DMDEL(set);
    return true;
}

// VERSION; false when SET MESH ends (END or an interrupt).
bool version() {
    for (;;) {
        ALTINT();
        PALINT(GETI(194));
        int code = -99;
        MENSEL(code, -177, -359, 0);
        if (CMDABT() != 0 || code == -1) return false;
        if (code == 2) {
            PUTI(194, 2);
            return true;
        }
        const int value = GALINT();
        if (value >= 1 && value <= 2) {
            PUTI(194, value);
            return true;
        }
        set_geometry::say(value < 1 ? "lowest version number with compatibility is 1"
                                    : "latest available mesh version is 2",
                          1);
        NEWTRY(1);
    }
}

bool in_range_1(float v) { return v >= 0.0f && v <= 1.0f; }
bool in_range_half(float v) { return v > 0.0f && v <= 0.5f; }
bool in_range_180(float v) { return v > 0.0f && v <= 180.0f; }

}  // namespace

void CSTMCR(int ICORN) {
    const bool corner = ICORN == 1;
    for (;;) {
        const Corners done = corner_points(corner ? -323 : -324, corner ? -325 : -326, [corner](Boundary& b, int k, int point) {
            const int mark = b.mark(k);
            const bool is_corner = mark == 1 || mark == point;
            if (corner && !is_corner) {
                ++b.corners;
                b.set_mark(k, 1);
            } else if (!corner) {
                if (is_corner) --b.corners;
                b.set_mark(k, kNotCorner);
            }
            return true;
        });
        if (done != Corners::kWritten || CMDABT() != 0) return;
        WRILOG();
    }
}

void CSTMPR() {
    for (;;) {
        int code = 6;
        MENSEL(code, -110, -335, -1);
        if (CMDABT() != 0 || code == 6) return;
        float value = 0.0f;
        switch (code) {
        case 1: {
            int on = 1;
            MENSEL(on, -213, -327, GETI(167) == 1 ? 1 : 2);
            if (CMDABT() != 0) return;
            PUTI(167, on == 1 ? 3 : 1);
            break;
        }
        case 2:
            if (!read_real(value, GETR(236), -328, in_range_1, {"ILLEGAL VALUE. MUST BE 0.0,..,1.0"}, -1)) return;
            PUTR(236, value);
            break;
        case 3:
            if (!read_real(value, GETR(238) - 1.5f, -329, in_range_half, {"ILLEGAL VALUE. MUST BE 0.0< .. <=0.5"}, -1)) {
                return;
            }
            PUTR(238, value + 1.5f);
            break;
        case 4: {
            int fineness = 2;
            MENSEL(fineness, -621, -334, -1);
            if (CMDABT() != 0) return;
            PUTI(166, fineness);
            break;
        }
        case 5:
            if (!read_real(value, GETR(247), -397, in_range_180, {"ILLEGAL VALUE. MUST BE 0.0< .. <=180.0"}, -1)) {
                return;
            }
            PUTR(247, value);
            break;
        default: break;
        }
        WRILOG();
    }
}

void CSTMSH() {
    for (;;) {
        int code = -1;
        MENSEL(code, -161, -337, -1);
        if (CMDABT() != 0) return;
        bool go_on = true;
        switch (code) {
        case 1: go_on = coordinate_system(); break;
        case 2: go_on = corner_type(); break;
        case 4: go_on = method(); break;
        case 5: go_on = edge(); break;
        case 6: go_on = version(); break;
        default: break;
        }
        if (code == -1) {
            WRILOG();
            return;
        }
        if (!go_on || CMDABT() != 0) return;
        WRILOG();
    }
}

}  // namespace vantel
