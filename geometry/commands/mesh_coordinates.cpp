// The mesh coordinate state and its mappings.
#include "geometry/commands/mesh_coordinates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "display/drawing/display_state.h"
#include "frame/button_panel.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/elements.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec = std::array<float, 3>;

// The shape kinds 1 to 5 serve directly as the mapping mode: INISHP stores the kind it reads. Mode
// 0 means no shape.
constexpr int kPlane = 1;
constexpr int kSphere = 2;
constexpr int kCylinder = 3;
constexpr int kCone = 4;
constexpr int kInterpolation = 5;
// Set by INIMCS alone; it lies outside the range 1 to 5 that INISHP accepts, so a shape cannot
// select it.
constexpr int kLocalSystem = 10;

constexpr int kArrayType = 230;
constexpr int kCylindrical = 2;
constexpr int kSpherical = 3;

// One section of an interpolation table: its A and B points, the flatness
// flag of the cell that ends at it, and its station.
struct Section {
    Vec a{};
    Vec b{};
    // Section 0 has no cell ending at it, so its flag and station keep the value 0; stations are
    // thus measured from section 0.
    float flag = 0.0F;
    float station = 0.0F;
};

// The mesh coordinate state.
struct SHPDAT {
    int mode = 0;
    int option = 0;
    float tolerance = 0.1F;
    // Used by the modes other than interpolation and local system: XYZMCS subtracts it, MCSXYZ
    // adds it back before projecting.
    Vec offset{};
    // Mode 10.
    int system_kind = 0;
    // The local-to-global matrix; TRFPNT applies it in either direction, chosen by its fourth
    // argument.
    std::array<float, 12> system{};
    // Plane.
    std::array<float, 4> plane{};
    Vec origin{};
    Vec e1{};
    Vec e2{};
    // Sphere.
    Vec centre{};
    float radius = 0.0F;
    // Cylinder and cone.
    Vec axis_a{};
    Vec axis_b{};
    float radius_a = 0.0F;
    float radius_b = 0.0F;
    Vec axis_point{};
    Vec axis_direction{};
    Vec across{};
    Vec across2{};
    // Interpolation: length S, width W and the sections 0..m.
    float length = 0.0F;
    float width = 0.0F;
    std::vector<Section> sections;
    float pi = 3.1415927F;
    float half_pi = 1.5707964F;
    float three_half_pi = 4.712389F;
    // The last mesh coordinates of a local-system mapping; their angle is the
    // next one's reference once a point has been mapped since the set-up.
    Vec last{};
    bool have_reference = false;
};

// The one state shared by the set-up calls and the mappings. INISHP or INIMCS must run before
// points are mapped, and a later set-up replaces the earlier one. XYZMCS also writes here (the
// last angle), so the order in which points are mapped can change its results.
SHPDAT& state() {
    static SHPDAT s;
    return s;
}

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
float dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A zero vector gives a zero vector instead of a division by zero.
Vec unit(const Vec& v) {
    const float l = std::sqrt(dot(v, v));
    return l > 0.0F ? Vec{v[0] / l, v[1] / l, v[2] / l} : Vec{};
}
// NONE gives the origin, so callers test for NONE first where a real point is needed.
Vec point_at(int point) {
    Vec p{};
    if (point != NONE()) GPNTCO(point, p);
    return p;
}
Vec vec(std::span<const float> v, std::size_t from = 0) { return {v[from], v[from + 1], v[from + 2]}; }

// Plane, sphere, cylinder and cone data of a shape.
void set_up_analytic(SHPDAT& s, int kind, const std::array<int, 10>& items, const std::array<float, 10>& r) {
    if (kind == kPlane) {
        const Vec normal = vec(r, 2);
        if (items[0] != NONE() && items[1] != NONE() && items[2] != NONE()) {
            const Vec p1 = point_at(items[0]), p2 = point_at(items[1]), p3 = point_at(items[2]);
            int ok = 0;
            PLN3PT(p1, p2, p3, s.tolerance, GETR(228), ok, s.plane);
            // When the three points span no plane (ok 0), the normal and offset stored with the
            // shape are used instead.
            if (ok == 0) s.plane = {normal[0], normal[1], normal[2], r[5]};
            s.origin = p1;
            // Two coincident points give no direction for e1, so this is reported as an error in
            // the shape.
            if (VDISTN(3, p2, p1) <= s.tolerance) {
                MSGPUT("ERROR IN SHAPE TYPE.");
                SYSERR("INISHP");
            }
            s.e1 = unit(sub(p2, p1));
        } else {
            // A plane made without defining points: its foot of the origin and
            // any direction in it.
            s.plane = {normal[0], normal[1], normal[2], r[5]};
            // The plane is held as normal . x = offset, so with a unit normal the foot is offset
            // times normal: normal (0, 0, 1) and offset 4 give (0, 0, 4).
            s.origin = {r[5] * normal[0], r[5] * normal[1], r[5] * normal[2]};
            Vec across{};
            PRPVEC(normal, 0.0F, across);
            s.e1 = unit(across);
        }
        s.e2 = unit(cross(normal, s.e1));
        return;
    }
    if (kind == kSphere) {
        s.centre = vec(r, 2);
        s.radius = r[5];
        return;
    }
    // Cylinder and cone.
    s.axis_point = vec(r, 2);
    s.axis_direction = vec(r, 5);
    // With defining points the radii belong to those two points. Without them the axis runs one
    // step of the direction vector from the stored point, and r[9] is the change of a cone's
    // radius over that step: r[8] = 2 and r[9] = 0.5 give radii 2 and 2.5.
    if (items[0] != NONE() && items[1] != NONE()) {
        s.axis_a = point_at(items[0]);
        s.axis_b = point_at(items[1]);
        s.radius_a = r[0];
        s.radius_b = kind == kCone ? r[1] : r[0];
    } else {
        s.axis_a = s.axis_point;
        s.axis_b = add(s.axis_point, s.axis_direction);
        s.radius_a = r[8];
        s.radius_b = kind == kCone ? r[8] + r[9] : r[8];
    }
    PRPVEC(s.axis_direction, 0.0F, s.across);
    s.across2 = cross(s.axis_direction, s.across);
}

// The sections of an interpolation table.
void set_up_interpolation(SHPDAT& s, int table, int count) {
    // Cleared first, so a table that cannot be read leaves no cells; cell_search then returns
    // false and MCSXYZ returns its input unchanged.
    s.sections.clear();
    if (table == NONE() || count < 10) return;
    // One longer than the table, so that t[i] is the table's item i, counted from 1.
    std::vector<float> t(static_cast<std::size_t>(count) + 1, 0.0F);
    int slot = 0, status = 0;
    // The array is held from here to RELARR; the values are copied out between the two, and the
    // rest works on the copy.
    FIXARR(kArrayType, table, slot, status);
    if (status != 0) return;
    for (int i = 1; i <= count; ++i) GERARR(slot, i, t[static_cast<std::size_t>(i)]);
    RELARR(table, slot, status);
    s.length = t[1];
    s.width = t[2];
    // The number of values per section, which sets the stride of the loop below; the values past
    // the eighth are skipped.
    const int n = static_cast<int>(std::lround(t[3]));
    Section first;
    first.a = {t[4], t[5], t[6]};
    first.b = {t[7], t[8], t[9]};
    s.sections.push_back(first);
    if (n < 8) return;   // a section needs its points, flag and station
    // An upper limit that also counts the leading values; the check in the loop stops at the true
    // end. With 34 values and n = 8, m is 4, but section 4 would need item 42 and is not read.
    const int m = count / n;
    for (int j = 1; j <= m; ++j) {
        // Section 1 starts after item 10: its points are items 11 to 16, its flag 17 and its
        // station 18. With n = 8, section 2 starts at item 19.
        const std::size_t at = static_cast<std::size_t>(10 + (j - 1) * n);
        if (at + 8 > t.size() - 1) break;
        Section sec;
        sec.a = {t[at + 1], t[at + 2], t[at + 3]};
        sec.b = {t[at + 4], t[at + 5], t[at + 6]};
        sec.flag = t[at + 7];
        sec.station = t[at + 8];
        s.sections.push_back(sec);
    }
}

// The corners P1..P4 of cell j (1-based) as twelve reals.
std::array<float, 12> cell_corners(const SHPDAT& s, std::size_t j) {
    // j must lie between 1 and the number of cells, since sections j - 1 and j are both read.
    const Section& from = s.sections[j - 1];
    const Section& to = s.sections[j];
    std::array<float, 12> q{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The corners go round the cell: A then A of the next section, then back along B. The
        // first patch parameter therefore runs with the station and the second from A to B; XYZMCS
        // and MCSXYZ both rely on this order.
        q[i] = from.a[i];
        q[3 + i] = to.a[i];
        q[6 + i] = to.b[i];
        q[9 + i] = from.b[i];
    }
    return q;
}

// The cell search of an interpolation shape: R the nearest point found; the
// mesh coordinates of R in the last taken cell when MESH is given. False
// when no cell was taken.
bool cell_search(const SHPDAT& s, const Vec& x, Vec& r, Vec* mesh) {
    // The empty case is tested first because size() - 1 is unsigned and would wrap to a huge
    // count.
    const std::size_t cells = s.sections.empty() ? 0 : s.sections.size() - 1;
    if (cells == 0) return false;
    std::vector<float> d(cells + 1, 0.0F);
    std::vector<Vec> near(cells + 1);
    std::vector<bool> flat(cells + 1, false);
    // c is the distance to beat. It starts at a point known to be on the surface, the A point of
    // section 0, and the first pass lowers it.
    float c = VDISTN(3, x, s.sections.front().a);
    for (std::size_t j = 1; j <= cells; ++j) {
        const std::array<float, 12> q = cell_corners(s, j);
        const std::span<const float> qs(q);
        flat[j] = std::lround(s.sections[j].flag) == 1;
        int code = 0;
        // A flat cell gives its nearest point directly, so its distance can lower c at once.
        if (flat[j]) {
            QUADNR(x, qs.subspan(0, 3), qs.subspan(3, 3), qs.subspan(6, 3), qs.subspan(9, 3), near[j], code);
            d[j] = VDISTN(3, x, near[j]);
            c = std::min(c, d[j]);
        } else {
            TETVOL(x, qs.subspan(0, 3), qs.subspan(3, 3), qs.subspan(6, 3), qs.subspan(9, 3), near[j], code);
            d[j] = VDISTN(3, x, near[j]);
            // The distance to TETVOL's point is kept in d[j] just to rule cells out. What lowers c
            // is the nearest corner, because the corners lie on the curved patch itself.
            float corner = VDISTN(3, x, vec(q, 0));
            for (std::size_t k = 1; k < 4; ++k) corner = std::min(corner, VDISTN(3, x, vec(q, 3 * k)));
            c = std::min(c, corner);
        }
    }
    bool taken = false;
    for (std::size_t j = 1; j <= cells; ++j) {
        // Cells whose d[j] is beyond c are skipped without the patch solution. Equality counts
        // until a cell is taken, since c may be that cell's own distance; afterwards a tie keeps
        // the earlier cell. Flat cells at distances 3, 2 and 2 give c = 2 and the second cell is
        // taken.
        if (!(taken ? d[j] < c : d[j] <= c)) continue;
        const std::array<float, 12> q = cell_corners(s, j);
        if (flat[j]) {
            r = near[j];
        } else {
            Vec patch{};
            int status = 0;
            QUADIT(q, x, patch, status);
            const float e = VDISTN(3, x, patch);
            // The first taken cell sets r even when e exceeds c, because the limit from the first
            // pass came without a point in r.
            if (!taken || e < c) {
                r = patch;
                c = e;
            }
        }
        taken = true;
        if (mesh != nullptr) {
            std::array<float, 2> uv{};
            int status = 0;
            QUADPR(q, r, uv, status);
            // The station is interpolated between the two sections and the width scaled: stations
            // 10 and 20, width 4 and uv (0.25, 0.5) give (12.5, 2, 0).
            const float s0 = s.sections[j - 1].station, s1 = s.sections[j].station;
            *mesh = {(1.0F - uv[0]) * s0 + uv[0] * s1, s.width * uv[1], 0.0F};
        }
    }
    return taken;
}

// The angle of mesh coordinates M (its second value) brought within 180
// degrees of the reference.
void near_reference(SHPDAT& s, Vec& m) {
    // The first point after a set-up keeps its angle. Later ones are shifted by whole turns: with
    // reference 170, an angle of -175 differs by -345 and becomes 185. A difference of exactly 180
    // is left alone.
    if (s.have_reference) {
        const float reference = s.last[1];
        while (m[1] - reference > 180.0F) m[1] -= 360.0F;
        while (m[1] - reference < -180.0F) m[1] += 360.0F;
    }
}

}  // namespace

// --- Set-up -------------------------------------------------------------------------------------

void INISHP(int ISHP, int IOPT, int& NDIM) {
    SHPDAT& s = state();
    s.option = IOPT;
    s.tolerance = GETR(201);
    // A set-up drops the mesh origin, so set_mesh_origin has to be called after INISHP.
    s.offset = {};
    s.have_reference = false;
    NDIM = 3;
    if (ISHP == NONE()) {
        s.mode = 0;
    } else {
        int name = NONE(), kind = 0;
        std::array<int, 3> counts{};
        std::array<int, 10> items{};
        std::array<float, 10> r{};
        GSHPP(ISHP, name, kind, counts, items, r);
        // Other kinds have no mapping here; they are reported before the mode is changed.
        if (kind < kPlane || kind > kInterpolation) {
            MSGPUT("ERROR IN SHAPE TYPE.");
            SYSERR("INISHP");
        }
        s.mode = kind;
        if (kind == kInterpolation) {
            // Mesh coordinates on a table are station and width with a third value of 0, hence
            // NDIM 2.
            set_up_interpolation(s, items[2], counts[2]);
            NDIM = 2;
        } else {
            set_up_analytic(s, kind, items, r);
        }
    }
    s.pi = GETR(229);
    s.half_pi = 0.5F * s.pi;
    s.three_half_pi = 1.5F * s.pi;
}

// Selects the local system ITRN for XYZMCS and MCSXYZ and forgets the angle reference, so the
// first point mapped afterwards sets a new one. With NONE the mode becomes 0.
void INIMCS(int ITRN) {
    SHPDAT& s = state();
    s.have_reference = false;
    if (ITRN == NONE()) {
        s.mode = 0;
        return;
    }
    s.mode = kLocalSystem;
    s.option = 0;
    s.tolerance = GETR(201);
    int number = 0;
    GTRNMX(ITRN, number, s.system);
    GTRNW1(ITRN, s.system_kind);
}

// Takes effect for mode 0 and the analytic shapes, and lasts until INISHP or
// reset_mesh_coordinates clears it.
void set_mesh_origin(std::span<const float> OFFSET) { state().offset = vec(OFFSET); }

// Returns to mode 0 with the default tolerance, no sections, no offset and no angle reference.
void reset_mesh_coordinates() { state() = SHPDAT(); }

// --- Mappings -------------------------------------------------------------------------------------

void XYZMCS(std::span<const float> X, std::span<float> XMCS) {
    SHPDAT& s = state();
    const Vec x = vec(X);
    Vec m = x;
    if (s.mode == kLocalSystem) {
        Vec local{};
        // The final 1 asks for global to local; MCSXYZ passes 0 for the way back.
        TRFPNT(x, s.system, 0, 1, local);
        if (s.system_kind == kCylindrical) {
            CARCYL(local, m);
            near_reference(s, m);
        } else if (s.system_kind == kSpherical) {
            XYZSPH(local, m);
            near_reference(s, m);
        }
        // Stored after the shift, so angles stay continuous along a chain of points even past a
        // full turn: 170, then 185, then on beyond 360.
        s.last = m;
        s.have_reference = true;
    } else if (s.mode == kInterpolation) {
        Vec r = x;
        Vec mesh = x;
        // Without a cell the point passes through unchanged.
        if (!cell_search(s, x, r, &mesh)) mesh = x;
        m = mesh;
    } else {
        m = sub(x, s.offset);
    }
    for (std::size_t i = 0; i < 3; ++i) XMCS[i] = m[i];
}

// Goes from mesh coordinates back to a global point. For the analytic shapes the result is
// projected onto the shape, so a point that was off it before XYZMCS comes back as its projection,
// not as itself.
void MCSXYZ(std::span<const float> XMCS, std::span<float> X) {
    SHPDAT& s = state();
    const Vec m = vec(XMCS);
    Vec x = m;
    if (s.mode == kLocalSystem) {
        Vec local = m;
        if (s.system_kind == kCylindrical) CYLCAR(m, local);
        else if (s.system_kind == kSpherical) SPHXYZ(m, local);
        // A system that is neither cylindrical nor spherical keeps x = m, matching XYZMCS, which
        // leaves such points in global coordinates.
        if (s.system_kind == kCylindrical || s.system_kind == kSpherical) TRFPNT(local, s.system, 0, 0, x);
    } else if (s.mode == kInterpolation) {
        const std::size_t cells = s.sections.empty() ? 0 : s.sections.size() - 1;
        if (cells > 0) {
            // Values outside the table are held at its edge. The inner max keeps the upper limit
            // from falling below 0, which std::clamp does not allow.
            const float station = std::clamp(m[0], 0.0F, std::max(s.length, 0.0F));
            const float q = std::clamp(m[1], 0.0F, std::max(s.width, 0.0F));
            // The last cell is the fallback for a station beyond the last section's.
            std::size_t j = cells;
            for (std::size_t k = 1; k <= cells; ++k) {
                // A station on a section belongs to the cell ending there: with stations 0, 10 and
                // 20, station 10 is the end of cell 1, and 12 lies in cell 2 at parameter 0.2.
                if (station <= s.sections[k].station) {
                    j = k;
                    break;
                }
            }
            const float s0 = s.sections[j - 1].station, s1 = s.sections[j].station;
            // Two sections at the same station, or a table without width, give parameter 0 instead
            // of a division by zero.
            const std::array<float, 2> uv{s1 != s0 ? (station - s0) / (s1 - s0) : 0.0F,
                                          s.width > 0.0F ? q / s.width : 0.0F};
            QUADIP(cell_corners(s, j), uv, x);
        }
    } else {
        PONSHP(add(m, s.offset), x);
    }
    for (std::size_t i = 0; i < 3; ++i) X[i] = x[i];
}

// --- Angle reference -------------------------------------------------------------------------------

void set_angle_reference(std::span<const float> MESH) {
    // Call this after the set-up, which clears the reference. With a reference angle of 350, a
    // next point at 5 degrees is returned as 365.
    SHPDAT& s = state();
    s.last = vec(MESH);
    s.have_reference = true;
}

// Gives local coordinates without reading or changing the angle reference, so it can be called
// between XYZMCS calls without disturbing their continuity. Angles end up within -180 to 180. In
// other modes, and in a cartesian system, X is returned unchanged and the mesh origin is not
// applied.
void unreferenced_mesh_coordinates(std::span<const float> X, std::span<float> M) {
    const SHPDAT& s = state();
    Vec m = vec(X);
    if (s.mode == kLocalSystem && (s.system_kind == kCylindrical || s.system_kind == kSpherical)) {
        Vec local{};
        TRFPNT(m, s.system, 0, 1, local);
        if (s.system_kind == kCylindrical) CARCYL(local, m);
        else XYZSPH(local, m);
        while (m[1] > 180.0F) m[1] -= 360.0F;
        while (m[1] < -180.0F) m[1] += 360.0F;
    }
    for (std::size_t i = 0; i < 3; ++i) M[i] = m[i];
}

// Projects P onto the current shape. Mode 0 returns P, and so does a sphere, cylinder or cone
// projection that reports a status. The mesh origin is not added here; MCSXYZ does that before
// calling.
void PONSHP(std::span<const float> P, std::span<float> Q) {
    const SHPDAT& s = state();
    const Vec p = vec(P);
    Vec q = p;
    float dist = 0.0F, side = 0.0F;
    int status = 0;
    switch (s.mode) {
    case 0: break;
    case kPlane: VPRJPL(p, s.plane, 3, q, dist, side); break;
    case kSphere:
        VDIFUN(p, s.centre, s.radius, 3, s.tolerance, q, dist, status);
        if (status != 0) q = p;
        break;
    case kCylinder:
        VOFFLN(p, s.axis_a, s.axis_b, s.radius_a, 3, s.tolerance, q, dist, status);
        if (status != 0) q = p;
        break;
    case kCone:
        PNTRAD(p, s.axis_a, s.axis_b, s.radius_a, s.radius_b, 3, s.tolerance, q, dist, status);
        if (status != 0) q = p;
        break;
    case kInterpolation: {
        Vec r = p;
        if (!cell_search(s, p, r, nullptr)) r = p;
        q = r;
        break;
    }
    // A local system has no shape to project onto, so mode 10 ends here; MCSXYZ handles that mode
    // without calling PONSHP.
    default: SYSERR("PONSHP");
    }
    for (std::size_t i = 0; i < 3; ++i) Q[i] = q[i];
}

// Reports the current shape as two axis points and two radii, with KIND the mode. A plane gives
// its foot of the origin and that point plus the normal, a sphere its centre twice; modes without
// an axis give zeros.
void shape_axis(int& KIND, std::span<float> AXIS1, std::span<float> AXIS2, float& R1, float& R2) {
    const SHPDAT& s = state();
    KIND = s.mode;
    Vec a{}, b{};
    R1 = 0.0F;
    R2 = 0.0F;
    switch (s.mode) {
    case kPlane: {
        const Vec n{s.plane[0], s.plane[1], s.plane[2]};
        a = {s.plane[3] * n[0], s.plane[3] * n[1], s.plane[3] * n[2]};
        b = add(a, n);
        break;
    }
    case kSphere:
        a = b = s.centre;
        R1 = R2 = s.radius;
        break;
    case kCylinder:
    case kCone:
        a = s.axis_a;
        b = s.axis_b;
        R1 = s.radius_a;
        R2 = s.radius_b;
        break;
    default: break;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        AXIS1[i] = a[i];
        AXIS2[i] = b[i];
    }
}

// --- CHANGE MESH ------------------------------------------------------------------------------------

namespace {

constexpr int kPointOwner = 120;
constexpr int kLineOwner = 130;
constexpr int kSurfaceOwner = 140;
constexpr int kMeshMenu = -715;   // DISPLAY 1, END 2, or a real
constexpr int kPromptSurfaces = -490;
// One prompt for each real of an entry: P1, P2 and the displacement, three values each. The menu
// itself asks the first.
constexpr std::array<int, 9> kPromptMove{-491, -492, -493, -494, -495, -496, -497, -498, -499};
constexpr int kMostElementNodes = 27;
// The least sine of the angle between two element edges that spans a plane.
constexpr float kPlaneNormal = 0.258819F;

// The surfaces of a new selection; empty on END or an interrupt.
std::vector<int> mesh_surfaces(int& set) {
    // The selection set goes back to the caller, which has to delete it, also when no surface was
    // found.
    PF3GEO(4, kPromptSurfaces, 1, set, 0);
    if (set == NONE()) return {};
    return set_members(set, geometry_words::kSurfaceType);
}

// The display set becomes SURFACE and its mesh, drawn as mesh.
void show_mesh_of(int surface) {
    DisplayState d = get_display_state();
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, geometry_words::kSurfaceType, status);
    OPNSET(set, status);
    // Returning here leaves the display state as it was.
    if (status != 0) return;
    ADMSET(set, 0, 0, geometry_words::kSurfaceType, surface, status);
    CLOSET(set);
    EXPSET(set, 16 | 128, 1, 1, 2, 1, 0);
    // The previous display set is deleted as the new one replaces it; the state is stored before
    // REDMOD so that the redraw can use it.
    if (d.display_set != NONE() && d.display_set != set) DMDEL(d.display_set);
    d.display_set = set;
    d.display_mode = 1;
    put_display_state(d);
    REDMOD();
}

// Where a node is and what owns it, read in the model's mesh (selection 1).
struct NodeAtHand {
    // Filled while the mesh is selected and used after the switch back to the geometry, so
    // corrected needs no mesh reads.
    int node = NONE();
    Vec old{};
    int kind = 0;
    int owner = NONE();
    bool has_plane = false;
    std::array<float, 4> plane{};
};

// The plane through the node and two other nodes of its elements: the first
// other node met, and the first later one with which a plane can be built.
void element_plane(NodeAtHand& h, float tolerance) {
    int count = 0;
    GNODID(h.node, 202, count);
    int second = NONE();
    for (int k = 1; k <= count; ++k) {
        int element = NONE();
        GNODIP(h.node, k, 22, element);
        if (element == NONE()) continue;
        std::array<int, kMostElementNodes> nodes{};
        int nn = 0;
        GELBIP(element, kMostElementNodes, nodes, nn);
        // The count is limited to the array's size, in case GELBIP reports more nodes than fit.
        for (int j = 0; j < std::min(nn, kMostElementNodes); ++j) {
            const int other = nodes[static_cast<std::size_t>(j)];
            if (other == h.node || other == NONE()) continue;
            // The first other node stays fixed and later ones are tried with it. For a node at (0,
            // 0, 0) and a second at (1, 0, 0), (2, 0, 0) is collinear and is passed over, while
            // (0, 1, 0) gives the plane z = 0.
            if (second == NONE()) {
                second = other;
                continue;
            }
            Vec p2{}, p3{};
            GNODXZ(second, p2);
            GNODXZ(other, p3);
            int ok = 0;
            PLN3PT(h.old, p2, p3, tolerance, kPlaneNormal, ok, h.plane);
            if (ok != 0) {
                h.has_plane = true;
                return;
            }
        }
    }
}

// N corrected onto the geometry that owns the node (read in auxiliary 1).
Vec corrected(const NodeAtHand& h, const Vec& n) {
    const float tolerance = GETR(201);
    if (h.owner == NONE()) return n;
    // A node owned by a point stays where it is; a line without a curve, or a failed search along
    // the curve, holds its node in the same way.
    if (h.kind == kPointOwner) return h.old;
    if (h.kind == kLineOwner) {
        int curve = NONE(), word = 0;
        float t1 = 0.0F, t2 = 0.0F;
        GLINCV(h.owner, curve, word, t1, t2);
        if (curve == NONE()) return h.old;
        float t = 0.0F, dist = 0.0F;
        int status = 0;
        // The search is given the line's parameters t1 and t2, because the line may use just a
        // piece of its curve.
        BSPLC2(curve, n, t1, t2, tolerance, GETR(226), t, dist, status);
        if (status != 0) return h.old;
        Vec on{};
        BSPVAL(curve, t, 0, on);
        return on;
    }
    if (h.kind != kSurfaceOwner) return n;
    int lines = NONE(), points = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
    GSURLN(h.owner, lines, points, marks, shape, ncorn, nlin);
    Vec out = n;
    if (shape != NONE()) {
        int ndim = 0;
        // This replaces the shared mapping state, so code that maps points afterwards must do its
        // own set-up.
        INISHP(shape, 0, ndim);
        PONSHP(n, out);
        return out;
    }
    int trn = NONE();
    GSURIP(h.owner, 3, trn);
    if (trn != NONE()) {
        INIMCS(trn);
        Vec m{};
        XYZMCS(n, m);
        MCSXYZ(m, out);
        return out;
    }
    // With no shape, transformation or element plane there is nothing to correct onto, and the
    // node takes the full displacement.
    if (!h.has_plane) return n;
    float dist = 0.0F, side = 0.0F;
    VPRJPL(n, h.plane, 3, out, dist, side);
    return out;
}

// Moves the node of SURFACE nearest to the line P1-P2 by D, when it lies
// within 0.8 |D| of the line. Auxiliary 1 is current before and after.
void move_nearest_node(int surface, const Vec& p1, const Vec& p2, const Vec& d) {
    int array = NONE(), n = 0;
    GNPSUR(surface, 1, array, n);
    // The node numbers are copied out here, while auxiliary 1 is still current, before the mesh is
    // selected.
    const std::vector<int> nodes = geometry_words::array_items(array, n);
    const float tolerance = GETR(201);
    // Coincident P1 and P2 define no line, so the distance is then measured to P1.
    const bool one_point = VDISTN(3, p1, p2) < tolerance;
    int status = 0;
    CURSEL(1, 0, status);
    if (status != 0) return;
    NodeAtHand h;
    float best = 0.0F;
    for (const int node : nodes) {
        if (node == NONE()) continue;
        Vec x{}, foot{};
        GNODXZ(node, x);
        float dist = 0.0F, t = 0.0F;
        if (one_point) dist = VDISTN(3, x, p1);
        else VPRJLN(x, p1, p2, 3, foot, dist, t);
        // The first node is taken whatever its distance; at equal distances the earlier node
        // stays.
        if (h.node == NONE() || dist < best) {
            h.node = node;
            h.old = x;
            best = dist;
        }
    }
    // The reach grows with the displacement: D = (3, 4, 0) has length 5, so the node must lie
    // within 4. A zero D reaches just a node at distance 0.
    const bool moves = h.node != NONE() && best <= 0.8F * std::sqrt(dot(d, d));
    if (moves) {
        // Owner and element plane are read now because the mesh is still selected.
        GNODW2(h.node, h.kind, h.owner);
        if (h.kind == kSurfaceOwner) element_plane(h, tolerance);
    }
    // Restored before the test on moves, so auxiliary 1 is current again even when no node is
    // moved.
    CURAUX(1, status);
    if (!moves) return;
    const Vec target = corrected(h, add(h.old, d));
    // The target was worked out from the geometry; writing the node needs the mesh selected once
    // more.
    CURSEL(1, 0, status);
    if (status != 0) return;
    PNODXZ(h.node, target, status);
    CURAUX(1, status);
}

}  // namespace

// Runs CHANGE MESH: after the surfaces are chosen, it loops over entries of nine reals and moves
// at most one node per surface for each entry, until END or an interrupt. Moves already made are
// kept when the loop ends.
void CHAMSH() {
    int set = NONE();
    const std::vector<int> surfaces = mesh_surfaces(set);
    if (CMDABT() != 0 || surfaces.empty()) {
        if (set != NONE()) DMDEL(set);
        return;
    }
    WRILOG();
    PICCLN(1);
    bool displayed = false;
    bool first = true;
    for (;;) {
        ALTREA();
        int code = -1;
        if (first) {
            MENSEL(code, kMeshMenu, kPromptMove[0], 1);
        } else {
            NODFLT();
            MENSEL(code, kMeshMenu, kPromptMove[0], 0);
        }
        first = false;
        if (CMDABT() != 0 || code == 2) break;
        if (code == 1) {
            // The display covers the first chosen surface, though entries act on the others as
            // well.
            show_mesh_of(surfaces.front());
            displayed = true;
            NEWTRY(1);
            continue;
        }
        if (code != 0) break;
        std::array<float, 9> v{};
        // The menu has already read the first real, so the prompts below start at the second.
        v[0] = GALREA();
        bool interrupted = false;
        for (std::size_t k = 1; k < 9 && !interrupted; ++k) {
            ASKREA(v[k], 0.0F, kPromptMove[k]);
            interrupted = CMDABT() != 0;
        }
        // Leaving before the moves means a partly given entry changes nothing.
        if (interrupted) break;
        WRILOG();
        const Vec p1{v[0], v[1], v[2]}, p2{v[3], v[4], v[5]}, d{v[6], v[7], v[8]};
        for (const int surface : surfaces) move_nearest_node(surface, p1, p2, d);
        if (displayed) REDMOD();
    }
    // The breaks out of the loop all lead here, so the set is deleted and PICCLN(0) answers the
    // earlier PICCLN(1).
    DMDEL(set);
    PICCLN(0);
}

}  // namespace vantel
