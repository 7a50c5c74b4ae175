// The geometry of a corner: the shared end point of two lines and their
// angle, the offered radius, tangent distance and trim flags, the tangent
// points, the arc's local cylindrical system and the arc itself; with the
// corner-arc mark, the boundary trees of a surface and the switches the
// corner commands put back.
#include <algorithm>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "display/drawing/display_state.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/settings.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "support/mathlib.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using corner::Vec;
using corner::Matrix;

// The corner-arc mark: word 12 of the line record, a reserved integer that
// every new line starts with 0. A file-format position: it cannot change
// without a compatibility break.
constexpr int kCornerArcMark = 12;
constexpr int kUsers = 114;
constexpr int kName = 115;
constexpr int kCylindrical = 2;
constexpr int kDeleteMenu = -172;
constexpr int kPromptDelete = -113;
constexpr int kCorner = 2;

double dot(const Vec& a, const Vec& b) {
    return static_cast<double>(a[0]) * b[0] + static_cast<double>(a[1]) * b[1] + static_cast<double>(a[2]) * b[2];
}
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b) {
    Vec c{};
    VCROSS(a, b, c);
    return c;
}
float length(const Vec& a) { return static_cast<float>(std::sqrt(dot(a, a))); }
// A vector shorter than twice the coordinate tolerance lengthened to it in
// its own direction (a zero vector stays zero).
Vec at_least_two_tolerances(const Vec& a) {
    const float least = 2.0f * GCOTOL();
    const float l = length(a);
    if (l >= least || l == 0.0f) return a;
    const float f = least / l;
    return {a[0] * f, a[1] * f, a[2] * f};
}
Vec coordinates(int point) {
    Vec xyz{};
    GPNTCO(point, xyz);
    return xyz;
}

// The global-to-local frame with origin O, x axis along EX and xy plane
// through EY, inverted to the local-to-global matrix. The axes are built at
// the global origin and O put in as the translation afterwards, so that a
// frame far from the origin keeps the directions of its axes.
bool frame_about(const Vec& o, const Vec& ex, const Vec& ey, Matrix& local_to_global) {
    const Vec zero{};
    Matrix global_to_local{};
    int ierr = 0;
    TRN3PT(zero, ex, ey, TOLZER(), global_to_local, ierr);
    if (ierr != 0) return false;
    TRNINV(global_to_local, local_to_global);
    std::copy(o.begin(), o.end(), local_to_global.begin() + 9);
    return true;
}

// The angle with cosine C in degrees, 360 degrees being TWO_PI.
float degrees(float c, float two_pi) { return std::acos(std::clamp(c, -1.0f, 1.0f)) * 360.0f / two_pi; }

}  // namespace

// --- The corner-arc mark --------------------------------------------------------------------------

bool is_corner_arc(int ILIN) {
    return geometry_words::get_word(geometry_words::kLineType, ILIN, geometry_words::kLineBound, kCornerArcMark) == 1;
}

void mark_corner_arc(int ILIN, int MARK) {
    geometry_words::put_word(geometry_words::kLineType, ILIN, geometry_words::kLineBound, kCornerArcMark, MARK);
}

// --- Trees of a surface's boundary items ----------------------------------------------------------

namespace {

// ITREE a new tree holding (TYPE, item) for the entries of ARRAY up to the first NONE.
void boundary_tree(int array, int type, int& tree) {
    tree = 0;
    if (BTMNEW(tree, 2, 1, 1, 0) != 0) {
        tree = 0;
        return;
    }
    if (array == NONE()) return;
    int slot = 0, status = 0;
    FIXARR(geometry_words::kArrayType, array, slot, status);
    if (status != 0) return;
    const std::array<int, 1> data{0};
    for (int k = 1;; ++k) {
        int item = NONE();
        GEPARR(slot, k, item);
        if (item == NONE()) break;
        const std::array<int, 2> key{type, item};
        int inserted = 0;
        BTMINS(tree, key, data, inserted);
    }
    RELARR(array, slot, status);
}

}  // namespace

void SPTTRE(int ISUR, int& ITREE) {
    int lines = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), corners = 0, n = 0;
    GSURLN(ISUR, lines, vertices, flags, shape, corners, n);
    boundary_tree(vertices, corner::kPointType, ITREE);
}

void SLNTRE(int ISUR, int& ITREE) {
    int lines = NONE(), vertices = NONE(), flags = NONE(), shape = NONE(), corners = 0, n = 0;
    GSURLN(ISUR, lines, vertices, flags, shape, corners, n);
    boundary_tree(lines, corner::kLineType, ITREE);
}

// --- Corner arithmetic ----------------------------------------------------------------------------

double corner_half_angle_tangent(std::span<const float> D1, std::span<const float> D2) {
    const Vec a{D1[0], D1[1], D1[2]}, b{D2[0], D2[1], D2[2]};
    const double cx = static_cast<double>(a[1]) * b[2] - static_cast<double>(a[2]) * b[1];
    const double cy = static_cast<double>(a[2]) * b[0] - static_cast<double>(a[0]) * b[2];
    const double cz = static_cast<double>(a[0]) * b[1] - static_cast<double>(a[1]) * b[0];
    const double denominator = std::sqrt(dot(a, a)) * std::sqrt(dot(b, b)) + dot(a, b);
    if (denominator <= 0.0) return -1.0;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / denominator;
}

float offered_corner_radius(float LEN1, float LEN2, double TANHALF) {
    if (!(TANHALF > 0.0)) return 0.0f;
    const double r = static_cast<double>(std::min(LEN1, LEN2)) * TANHALF;
    return static_cast<float>(std::trunc(1000.0 * r) / 1000.0);
}

CornerReach corner_reach(float T, float LEN1, float LEN2) {
    CornerReach reach;
    reach.t = T;
    reach.k1 = 1.0001f * T <= LEN1 ? 1 : 0;
    reach.k2 = 1.0001f * T <= LEN2 ? 1 : 0;
    reach.fits = !(0.9999f * T > LEN1 || 0.9999f * T > LEN2);
    return reach;
}

CornerReach rounded_corner_reach(float R, float OFFERED, float LEN1, float LEN2, double TANHALF) {
    if (R == OFFERED) {
        // The arc tangent at the far end of the shorter line: that line ends
        // at its tangent point, the longer one is cut.
        CornerReach reach;
        reach.t = std::min(LEN1, LEN2);
        reach.k1 = LEN1 > LEN2 ? 1 : 0;
        reach.k2 = LEN2 > LEN1 ? 1 : 0;
        return reach;
    }
    if (!(TANHALF > 0.0)) {
        CornerReach reach;
        reach.fits = false;
        return reach;
    }
    const double t = static_cast<double>(R) / TANHALF;
    if (!(t < 1.0e30)) {
        CornerReach reach;
        reach.fits = false;
        return reach;
    }
    return corner_reach(static_cast<float>(t), LEN1, LEN2);
}

namespace corner {

// --- Switches ---------------------------------------------------------------------------------

Quiet::~Quiet() {
    restore_drawing();
    messages_on();
    restore_elements();
}

void Quiet::drawing_off() {
    if (drawing_switched_) return;
    drawing_ = automatic_drawing();
    drawing_switched_ = true;
    set_automatic_drawing(0);
}

void Quiet::restore_drawing() {
    if (!drawing_switched_) return;
    drawing_switched_ = false;
    set_automatic_drawing(drawing_);
}

void Quiet::messages_off() {
    if (messages_switched_) return;
    messages_switched_ = true;
    MSGLVL("OFF", 2);
}

void Quiet::messages_on() {
    if (!messages_switched_) return;
    messages_switched_ = false;
    MSGLVL("ON", 2);
}

void Quiet::set_elements(int n) {
    if (!elements_switched_) elements_ = GETI(kDefaultElements);
    elements_switched_ = true;
    PUTI(kDefaultElements, n);
}

void Quiet::restore_elements() {
    if (!elements_switched_) return;
    elements_switched_ = false;
    PUTI(kDefaultElements, elements_);
}

// --- Items and messages ---------------------------------------------------------------------------

std::string item_name(int type, int item) {
    std::string name(8, ' ');
    int nchar = 0;
    if (type == kPointType) GPNTNM(item, name, nchar);
    else if (type == kLineType) GLINNM(item, name, nchar);
    else GSURNM(item, name, nchar);
    return name.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, static_cast<int>(name.size()))));
}

bool has_referrer(int type, int item) {
    int head = NONE();
    if (type == kPointType) GPNTIP(item, kUsers, head);
    else if (type == kLineType) GIPLIN(item, kUsers, head);
    else GSURIP(item, kUsers, head);
    int member = NONE(), found = 0;
    FNDSQM(head, -1, NONE(), member, found);
    return found != 0;
}

void say(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(1);
}

int make_point(const Vec& xyz, bool& existed) {
    std::string name(8, ' ');
    int nchar = 0, point = NONE(), aux = 0, found = 0, status = 0;
    CREPNT(name, 8, nchar, xyz, 0, point, aux, found, status);
    existed = found != 0;
    return status == 0 ? point : NONE();
}

int make_point(const Vec& xyz) {
    bool existed = false;
    return make_point(xyz, existed);
}

// --- The corner --------------------------------------------------------------------------------

bool read_line(int prompt, int& line) {
    std::string name(8, ' ');
    int nchar = 0, type = -1, code = 0;
    line = NONE();
    const std::array<int, 1> types{kLineType};
    PFMNAM(name, nchar, line, type, code, kEndMenu, -1, prompt, 3, types, 1);
    if (CMDABT() != 0) return false;
    return code == 0 && line != NONE();
}

bool straight(int line) {
    int curve = NONE(), orientation = 1;
    float u0 = 0.0f, u1 = 0.0f;
    GLINCV(line, curve, orientation, u0, u1);
    int i0 = 0, l1 = 0, l2 = 0, d = 0, order = 0, n = 0;
    bool open = false;
    float first = 0.0f, last = 0.0f;
    BSPHDR(curve, i0, l1, l2, open, d, order, n, first, last);
    if (open && order >= 3) {
        say({"Curved lines are not allowed."});
        return false;
    }
    return true;
}

bool line_meshed(int line) {
    int first = NONE();
    GMCLIN(line, NONE(), first);
    return first != NONE();
}

namespace {

// The length of a straight line: the span of its curve parameter.
float line_length(int line) {
    int curve = NONE(), orientation = 1;
    float u0 = 0.0f, u1 = 0.0f;
    GLINCV(line, curve, orientation, u0, u1);
    return u1 - u0;
}

}  // namespace

bool find_corner(Corner& c, std::string_view command) {
    int a1 = NONE(), b1 = NONE(), a2 = NONE(), b2 = NONE();
    GEPLIN(c.l1, a1, b1);
    GEPLIN(c.l2, a2, b2);
    if (a1 == a2) {
        c.v = a1, c.far1 = b1, c.far2 = b2;
    } else if (a1 == b2) {
        c.v = a1, c.far1 = b1, c.far2 = a2;
    } else if (a2 == b1) {
        c.v = a2, c.far1 = a1, c.far2 = b2;
    } else if (b1 == b2) {
        c.v = b1, c.far1 = a1, c.far2 = a2;
    } else {
        say({"Lines do not share any common end point", "Command ignored"});
        return false;
    }
    c.len1 = line_length(c.l1);
    c.len2 = line_length(c.l2);
    c.pv = coordinates(c.v);
    c.d1 = minus(coordinates(c.far1), c.pv);
    c.d2 = minus(coordinates(c.far2), c.pv);
    const float l1 = length(c.d1), l2 = length(c.d2);
    if (l1 == 0.0f || l2 == 0.0f) return false;
    c.cosine = static_cast<float>(dot(c.d1, c.d2)) / (l1 * l2);
    c.tanhalf = corner_half_angle_tangent(c.d1, c.d2);
    const std::string impossible = "Not possible to create " + std::string(command) + ".";
    if (c.cosine <= -1.0f || c.tanhalf < 0.0) {
        say({"Angle between lines is 180 degrees.", impossible});
        return false;
    }
    // Lines that leave the corner in one direction span no plane: there is
    // no arc between them.
    if (c.tanhalf == 0.0) {
        say({"Angle between lines is 0 degrees.", impossible});
        return false;
    }
    return true;
}

bool ask_handling(Corner& c) {
    int code = 0;
    MENSEL(code, kDeleteMenu, kPromptDelete, kCorner);
    if (CMDABT() != 0) return false;
    if (code < 1 || code > 3) return false;
    c.handling = code;
    return true;
}

namespace {

// The point at distance T from V along LINE (V one of its ends).
Vec along(int line, int v, float t) {
    int curve = NONE(), orientation = 1;
    float u0 = 0.0f, u1 = 0.0f;
    GLINCV(line, curve, orientation, u0, u1);
    int a = NONE(), b = NONE();
    GEPLIN(line, a, b);
    float u = 0.0f;
    if (v == a) u = orientation == 1 ? u0 + t : u1 - t;
    else u = orientation == 1 ? u1 - t : u0 + t;
    Vec xyz{};
    BSPVAL(curve, u, 0, xyz);
    return xyz;
}

}  // namespace

void far_ends_within_tolerance(Corner& c) {
    const float tol = GCOTOL();
    if (c.reach.k1 == 1 && c.len1 - c.reach.t <= tol) c.reach.k1 = 0;
    if (c.reach.k2 == 1 && c.len2 - c.reach.t <= tol) c.reach.k2 = 0;
}

void tangent_points(Corner& c) {
    // A line that is not cut ends at its tangent point: its far end, also
    // when the tangent distance falls short of the line's length within the
    // 0.01 % margin, so that the chord starts at a vertex of the surface.
    c.x1 = c.reach.k1 == 1 ? along(c.l1, c.v, c.reach.t) : coordinates(c.far1);
    c.x2 = c.reach.k2 == 1 ? along(c.l2, c.v, c.reach.t) : coordinates(c.far2);
}

bool tangent_points_apart(const Corner& c) {
    const float tol = GCOTOL();
    return length(minus(c.x1, c.pv)) > tol && length(minus(c.x2, c.pv)) > tol;
}

Vec corner_normal(const Corner& c) { return at_least_two_tolerances(cross(c.d1, c.d2)); }

Vec rounded_centre(const Corner& c) {
    const Vec n = corner_normal(c);
    const Vec up{c.pv[0] + n[0], c.pv[1] + n[1], c.pv[2] + n[2]};
    Matrix axes{};
    AXITRN(c.pv, c.x1, up, axes);
    const Vec local{c.reach.t, c.r, 0.0f};
    Vec xm{};
    TRFPNT(local, axes, 0, 0, xm);
    return xm;
}

bool rounded_arc_frame(const Corner& c, const Vec& xm, ArcFrame& f) {
    const Vec a0 = minus(c.x1, xm), b0 = minus(c.x2, xm);
    const float r1 = length(a0), r2 = length(b0);
    if (r1 == 0.0f || r2 == 0.0f) return false;
    // The angle from the vectors as they are: lengthened ones would not
    // divide by their own lengths.
    const float cosine = static_cast<float>(dot(a0, b0)) / (r1 * r2);
    const Vec a = at_least_two_tolerances(a0), b = at_least_two_tolerances(b0);
    const Vec z = cross(a, b);
    const Vec ey = at_least_two_tolerances(cross(z, a));
    const Vec ex = at_least_two_tolerances(cross(ey, z));
    if (!frame_about(xm, ex, ey, f.local_to_global)) return false;
    f.start = {r1, 0.0f, 0.0f};
    f.end = {r2, degrees(cosine, 2.0f * TOLPIV()), 0.0f};
    return true;
}

bool sector_arc_frame(const Corner& c, ArcFrame& f) {
    const Vec a = minus(c.x1, c.pv);
    const Vec z = corner_normal(c);
    const Vec ey = at_least_two_tolerances(cross(z, a));
    const Vec ex = at_least_two_tolerances(cross(ey, z));
    if (!frame_about(c.pv, ex, ey, f.local_to_global)) return false;
    f.start = {c.r, 0.0f, 0.0f};
    f.end = {c.r, degrees(c.cosine, 6.28318f), 0.0f};
    return true;
}

// --- The arc ----------------------------------------------------------------------------------

int make_arc(Corner& c, const ArcFrame& frame) {
    int trn = NONE(), number = 0;
    bool made = false;
    MTCTRN(frame.local_to_global, kCylindrical, trn, number);
    if (trn == NONE()) {
        std::string name(8, ' ');
        int nchar = 0, status = 0;
        Matrix given = frame.local_to_global;
        CRETRN(name, 8, nchar, given, trn, number, 0, status);
        if (status != 0 || trn == NONE()) return NONE();
        PTRNMX(trn, number, frame.local_to_global, status);
        if (status != 0) SYSERR("COMRCR");
        PTRNW1(trn, kCylindrical);
        made = true;
    }
    if (c.m != NONE() && !has_referrer(kPointType, c.m)) {
        int status = 0;
        DLMPNT(c.m, 1, status);
        c.m = NONE();
    }
    std::string name(8, ' ');
    int nchar = 0, arc = NONE(), existed = 0, status = 0;
    CRECLN(name, 8, nchar, c.t1, c.t2, 1, c.n1 + c.n2, arc, existed, kCylindrical, frame.start, frame.end,
           frame.local_to_global, trn, status);
    if (arc != NONE()) {
        // An equal line that was there already keeps its own properties.
        if (existed == 0) DFLLIN(arc);
        mark_corner_arc(arc, 1);
    }
    // Only a system made here goes again when nothing uses it; one found
    // among the model's transformations is the user's.
    int users = NONE();
    if (made) GTRNIP(trn, kUsers, users);
    if (made && users == NONE()) {
        int name_record = NONE();
        GTRNIP(trn, kName, name_record);
        DELTRN(trn);
        if (name_record != NONE()) DELNAM(name_record);
    }
    return arc;
}

}  // namespace corner

}  // namespace vantel
