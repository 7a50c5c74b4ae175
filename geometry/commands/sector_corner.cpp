// DEFINE SECTOR-CORNER: a radius (typed, or the DISTANCE between two points)
// and a corner point, then surface after surface: the two boundary lines of
// the surface that meet at the point are trimmed at the radius, the surface
// is split along the chord and the arc about the corner point put in its
// place (corner_surface.cpp). The tangent points are made under a
// coordinate tolerance of 1.0E-4, so that only a point that is really there
// is taken for one.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/set_geometry.h"
#include "frame/settings.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "support/mathlib.h"

namespace vantel {

namespace {

using namespace corner;

constexpr int kRadiusMenu = -175;
constexpr int kPromptRadius = -2025;
constexpr int kPromptCornerPoint = -2026;
constexpr int kPromptSurface = -2027;
constexpr int kPromptFirstPoint = -2031;
constexpr int kPromptSecondPoint = -2032;
constexpr int kDistance = 1, kEnd = 2;
constexpr int kUsers = 114;
constexpr float kTightTolerance = 1.0e-4f;

// An existing item of record type TYPE read with PROMPT (menu -204); NONE on
// END or an interrupt (the caller runs the interrupt check).
int read_item(int type, int prompt) {
    std::string name(8, ' ');
    int nchar = 0, item = NONE(), itype = -1, code = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, item, itype, code, kEndMenu, -1, prompt, 3, types, 1);
    return code == 0 ? item : NONE();
}

// The coordinate tolerance VALUE everywhere it is kept, as SET TOLERANCE
// COORDINATES keeps it. False when the model file or the node search tree
// does not take it.
bool take_tolerance(float value) {
    int status = 0;
    return take_coordinate_tolerance(value) && refile_nodes(status) && status == 0;
}

// The coordinate tolerance of 1.0E-4 while the tangent points are made;
// the tolerance before is put back by restore() or at the latest on the way out.
class TightTolerance {
public:
    TightTolerance() : old_(GETR(201)) {}
    TightTolerance(const TightTolerance&) = delete;
    TightTolerance& operator=(const TightTolerance&) = delete;
    ~TightTolerance() { restore(); }
    bool tighten() {
        tight_ = true;
        return take_tolerance(kTightTolerance);
    }
    bool restore() {
        if (!tight_) return true;
        tight_ = false;
        return take_tolerance(old_);
    }

private:
    float old_;
    bool tight_ = false;
};

// L1 and L2: the first two lines at V (in V's referrer sequence) that bound S.
bool lines_at(int s, int v, int& l1, int& l2) {
    l1 = l2 = NONE();
    int lines = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), corners = 0, n = 0;
    GSURLN(s, lines, vertices, flags, shape, corners, n);
    const std::vector<int> boundary = geometry_words::array_items(lines, n);
    if (boundary.empty()) return false;
    int head = NONE();
    GPNTIP(v, kUsers, head);
    int member = NONE();
    if (head != NONE()) GSQNXT(head, member);
    for (; member != NONE() && l2 == NONE(); GSQNXT(member, member)) {
        int line = NONE(), type = 0;
        GSQDAT(member, line, type);
        if (type != kLineType || line == l1) continue;
        if (std::find(boundary.begin(), boundary.end(), line) == boundary.end()) continue;
        if (l1 == NONE()) l1 = line;
        else l2 = line;
    }
    return l2 != NONE();
}

// A corner line: straight and without a mesh.
bool sector_line(int line) {
    if (!straight(line)) return false;
    if (line_meshed(line)) {
        say({"Mesh exists on line " + item_name(kLineType, line), "Command ignored."});
        return false;
    }
    return true;
}

enum class Next { kSurface, kEnd };

// One surface S with the corner point V and radius R.
Next one_surface(int s, int v, float r) {
    Corner c;
    c.r = r;
    if (!lines_at(s, v, c.l1, c.l2)) return Next::kEnd;
    if (!sector_line(c.l1) || !sector_line(c.l2)) return Next::kEnd;
    if (!find_corner(c, "Sector-Corner")) return Next::kEnd;
    if (!ask_handling(c)) return Next::kEnd;
    c.reach = corner_reach(r, c.len1, c.len2);
    if (!c.reach.fits) {
        say({"Radius too large for corner."});
        return Next::kEnd;
    }
    // A tangent point within the coordinate tolerance of V would be V itself.
    if (r <= GCOTOL()) {
        say({"Radius too small for corner."});
        return Next::kEnd;
    }
    far_ends_within_tolerance(c);
    tangent_points(c);
    if (!tangent_points_apart(c)) {
        say({"Radius too small for corner."});
        return Next::kEnd;
    }
    if (!surface_may_be_cornered(s) || !corner_opens_into(c, s) || !lines_may_be_trimmed(c)) return Next::kEnd;

    Quiet quiet;
    {
        TightTolerance tight;
        if (!tight.tighten()) return Next::kEnd;
        c.t1 = make_point(c.x1);
        c.t2 = make_point(c.x2);
        quiet.drawing_off();
        if (!tight.restore()) return Next::kEnd;
    }
    quiet.messages_off();
    if (c.t1 == NONE() || c.t2 == NONE()) return Next::kEnd;
    GPNTCO(c.t1, c.x1);
    GPNTCO(c.t2, c.x2);
    ArcFrame frame;
    if (!sector_arc_frame(c, frame)) return Next::kEnd;

    const std::string v_name = item_name(kPointType, v);
    bool v_deleted = false;
    const bool go_on = corner_in_surface(c, s, frame, quiet, true, v_deleted);
    if (v_deleted) {
        // The next surface would need V: the command ends with it.
        quiet.messages_on();
        say({"Point " + v_name + " deleted"});
        return Next::kEnd;
    }
    return go_on ? Next::kSurface : Next::kEnd;
}

}  // namespace

void PNTDST(float& DIST, int& ISTAT) {
    ISTAT = 0;
    const int first = read_item(kPointType, kPromptFirstPoint);
    if (CMDABT() != 0) return;
    if (first == NONE()) {
        ISTAT = -1;
        return;
    }
    const int second = read_item(kPointType, kPromptSecondPoint);
    if (CMDABT() != 0) return;
    if (second == NONE()) {
        ISTAT = -1;
        return;
    }
    std::array<float, 3> a{}, b{};
    GPNTCO(first, a);
    GPNTCO(second, b);
    DIST = VDISTN(3, a, b);
}

void COMSCR() {
    ALTREA();
    PALREA(0.0f);
    int code = 0;
    MENSEL(code, kRadiusMenu, kPromptRadius, kEnd);
    if (CMDABT() != 0) return;
    float r = 0.0f;
    if (code == kDistance) {
        int status = 0;
        PNTDST(r, status);
        if (CMDABT() != 0 || status == -1) return;
    } else if (code == 0) {
        r = GALREA();
    } else {
        return;
    }
    if (!(r > 0.0f)) return;

    const int v = read_item(kPointType, kPromptCornerPoint);
    if (CMDABT() != 0 || v == NONE()) return;
    for (;;) {
        const int s = read_item(kSurfaceType, kPromptSurface);
        if (CMDABT() != 0 || s == NONE()) return;
        if (one_surface(s, v, r) == Next::kEnd) return;
        WRILOG();
    }
}

}  // namespace vantel
