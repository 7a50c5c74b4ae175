// The graphical cutting tool: the input of a dragged cut line, the cutting
// plane it makes (snapped onto nearby points when snap is on), the picks and
// plane crossings on lines and surfaces, and one pass of cuts with it.
#include "geometry/commands/cut_graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/cut_command.h"
#include "geometry/commands/cut_lines.h"
#include "geometry/commands/cut_surfaces.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surface_orientation.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "picture/core/picture_core.h"
#include "support/mathlib.h"
#include "support/memory.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;

constexpr int kSetType = 170;
// Tool type for cutting a line at a point; lines are cut at points made on them, surfaces by a
// plane shape.
constexpr int kPointTool = 120;
constexpr int kEndMenu = -204;
// Prompt of the first coordinate; the other eight count down from it, -1832 to -1839.
constexpr int kPromptFirst = -1831;
constexpr int kPromptResolution = -279;
constexpr int kUsers = 114;
// Serves both as the limit for PLN3PT when it makes a plane and as the relative tolerance in the
// search for plane crossings.
constexpr float kPlaneNormalTolerance = 0.001F;

// Offsets of P1, P2, D and P3 in the input points.
constexpr std::size_t kP1 = 0, kP2 = 3, kD = 6, kP3 = 9;

// Takes the three values from offset K on, so K is 0, 3, 6 or 9 in the input points and not a
// point number.
Vec at(std::span<const float> v, std::size_t k) { return {v[k], v[k + 1], v[k + 2]}; }
void put(std::span<float> v, std::size_t k, const Vec& x) { std::copy(x.begin(), x.end(), v.begin() + k); }
Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
float dist(const Vec& a, const Vec& b) { return VDISTN(3, a, b); }

// Distance of X from the straight line through A and B.
float line_distance(const Vec& x, const Vec& a, const Vec& b) {
    Vec foot{};
    float d = 0.0F, t = 0.0F;
    VPRJLN(x, a, b, 3, foot, d, t);
    return d;
}

// The foot of X on the plane; X minus this foot is the shift that carries the plane onto X without
// turning it.
Vec plane_foot(const Vec& x, std::span<const float> plane) {
    Vec foot{};
    float d = 0.0F, side = 0.0F;
    VPRJPL(x, plane, 3, foot, d, side);
    return foot;
}

float plane_distance(const Vec& x, std::span<const float> plane) {
    Vec foot{};
    float d = 0.0F, side = 0.0F;
    VPRJPL(x, plane, 3, foot, d, side);
    return d;
}

// Whether X lies within the dragged segment at its own depth, or within TOL
// of the eye ray or of the end ray (the ray through P3).
bool in_drag(const Vec& x, std::span<const float> pnts, float tol) {
    // X is first brought onto the eye ray, then measured along D from there, so its depth does not
    // matter. For an eye ray along z through the origin and D = (10, 0, 0), X = (4, 0, 7) gives u
    // = 0.4 and is inside; X = (12, 0, 7) gives 1.2 and counts just when TOL is at least 2, its
    // distance from the end ray.
    const Vec p1 = at(pnts, kP1), p2 = at(pnts, kP2), d = at(pnts, kD), p3 = at(pnts, kP3);
    Vec foot{};
    float dray = 0.0F, t = 0.0F;
    VPRJLN(x, p1, p2, 3, foot, dray, t);
    Vec along{};
    float dd = 0.0F, u = 0.0F;
    VPRJLN(x, foot, add(foot, d), 3, along, dd, u);
    if (u > 0.0F && u < 1.0F) return true;
    if (dray <= tol) return true;
    return line_distance(x, p3, add(p3, sub(p2, p1))) <= tol;
}

// The curve of a line with its parameter window (ascending), the line's end
// at the low parameter A and at the high one B, and whether A is the line's
// end point rather than its start.
struct LineCurve {
    int curve = NONE();
    // Ascending window of the curve that the line covers; a line may run against the curve, which
    // is why the order is not that of start and end.
    float lo = 0.0F, hi = 0.0F;
    Vec a{}, b{};
    bool reversed = false;
};
// The curve of line LINE; false when it has none.
bool line_curve(int line, LineCurve& c) {
    // Fetches curve, window and end points, and sorts them by the curve's parameter. Callers can
    // then walk from lo to hi and know which end they meet first.
    int word = 0;
    float t1 = 0.0F, t2 = 0.0F;
    GLINCV(line, c.curve, word, t1, t2);
    if (c.curve == NONE()) return false;
    c.lo = std::min(t1, t2);
    c.hi = std::max(t1, t2);
    int ipa = NONE(), ipb = NONE();
    GEPLIN(line, ipa, ipb);
    GPNTCO(ipa, c.a);
    GPNTCO(ipb, c.b);
    Vec low{};
    BSPVAL(c.curve, c.lo, 0, low);
    // The curve point at the low parameter is compared with both end points. If it lies nearer to
    // the second, the line runs against the curve and the ends are swapped so that A belongs to
    // lo.
    c.reversed = dist(low, c.a) > dist(low, c.b);
    if (c.reversed) std::swap(c.a, c.b);
    return true;
}

// Makes a point at X with an automatic name and no message.
void make_point(const Vec& x, int& ipnt, int& existed, int& status) {
    std::string name(8, ' ');
    int nchar = 0, aux = 0;
    CREPNT(name, 8, nchar, x, 0, ipnt, aux, existed, status);
}

// Walks the crossings of PLANE with the curve of C from its start, each
// window starting 2 TOL past the crossing before: VISIT(X) is given each
// crossing and returns false to stop the walk.
template <class Visit>
void walk_crossings(const LineCurve& c, std::span<const float> plane, float tol, float rtol, float zero,
                    Visit visit) {
    // Start of the part still to be searched. A crossing at parameter 2.0 with TOL 0.01 moves it
    // to 2.02, so the same crossing is not found again.
    float window = c.lo;
    for (;;) {
        Vec x{};
        int result = 0;
        float u = 0.0F;
        PLNBSL(c.curve, plane, 3, window, c.hi, tol / 10.0F, rtol, zero, x, result, u);
        if (result != 1 || !visit(x)) return;
        window = u + 2.0F * tol;
        // Stops when no more than 2 TOL of the curve is left. Written as a negation, the test also
        // ends the walk when the parameter is not a number.
        if (!(window < c.hi - 2.0F * tol)) return;
    }
}

// The points of the lines, surfaces and bodies of SET and of what they are built from.
std::vector<int> points_below(int set) {
    // Works on a scratch set, since expanding the set itself would add the points and lines below
    // to the caller's selection. A NONE set, such as an absent display set, gives an empty list.
    std::vector<int> out;
    if (set == NONE()) return out;
    int scratch = NONE(), status = 0;
    NEWSET(scratch);
    for (const int type : {kPointType, kLineType, kSurfaceType, kBodyType}) {
        const std::vector<int> members = set_members(set, type);
        if (members.empty()) continue;
        ADTSET(scratch, 0, 0, type, status);
        add_members(scratch, 0, 0, type, members, status);
    }
    EXPSET(scratch, 1 | 2 | 4, 1, 1, 2, 1, 0);
    out = set_members(scratch, kPointType);
    // The scratch set must go before the return, as nothing else holds its number.
    DMDEL(scratch);
    return out;
}

// Moves the drag's plane onto the nearest selected or displayed points: S1
// near the eye ray, S2 near the end ray. False when no plane is left.
bool snap_plane(int set, std::span<float> pnts, float tol, float capt, std::span<float> plane) {
    // The nearest point to each ray, within CAPT, is looked for among the points of the selection
    // and the display set. One hit shifts the plane, two hits also turn it. The input points are
    // then moved into the new plane.
    const Vec p1 = at(pnts, kP1), p2 = at(pnts, kP2), p3 = at(pnts, kP3);
    const Vec p3b = add(p3, sub(p2, p1));
    float best1 = 1.0E6F, best2 = 1.0E6F;
    Vec s1{}, s2{};
    bool found1 = false, found2 = false;
    for (const int source : {set, get_display_state().display_set}) {
        for (const int ipnt : points_below(source)) {
            Vec x{};
            GPNTCO(ipnt, x);
            const float d1 = line_distance(x, p1, p2);
            // A point taken for the eye ray is not tried for the end ray, so one point does not
            // serve both at the time it is chosen. At equal distance the earlier one stays.
            if (d1 < capt && d1 < best1) {
                best1 = d1;
                s1 = x;
                found1 = true;
                continue;
            }
            const float d2 = line_distance(x, p3, p3b);
            if (d2 < capt && d2 < best2) {
                best2 = d2;
                s2 = x;
                found2 = true;
            }
        }
    }
    // Nothing near either ray: plane and points stay as dragged, which is a success.
    if (!found1 && !found2) return true;
    Vec r1 = p1, r2 = p2, r3 = p3;
    if (found1 != found2) {
        const Vec s = found1 ? s1 : s2;
        // With one hit the plane keeps its direction and moves by the offset from it to the point.
        // A plane x = 5 with a point at x = 5.1 becomes x = 5.1.
        const Vec move = sub(s, plane_foot(s, plane));
        r1 = add(r1, move);
        r2 = add(r2, move);
        r3 = add(r3, move);
    } else if (dist(s1, s2) > tol) {
        r1 = s1;
        r3 = s2;
        // With two separate hits the plane goes through both and holds the eye direction: the
        // third point is the first hit moved along the eye ray. Hits no farther apart than TOL
        // give no direction, so the dragged points are kept.
        r2 = add(s1, sub(p1, p2));
    }
    int ok = 0;
    PLN3PT(r1, r2, r3, tol, kPlaneNormalTolerance, ok, plane);
    // If the snapped points give no plane, for instance when they lie on one line, the plane of
    // the drag itself is used.
    if (ok == 0) PLN3PT(p1, p2, p3, tol, kPlaneNormalTolerance, ok, plane);
    if (ok == 0) return false;
    // The later tests measure against these points, so they must lie in the plane that is really
    // used for the cut.
    for (const std::size_t k : {kP1, kP2, kP3}) put(pnts, k, plane_foot(at(pnts, k), plane));
    return true;
}

// The run of one pass: what it made, removed and put back when it ends.
class Pass {
public:
    // Takes the drawing setting and the coordinate tolerance as they are before the pass changes
    // either.
    explicit Pass(int set) : set_(set), drawing_(automatic_drawing()), tolerance_(GETR(201)) {}
    // Covers the early exits of the pass. The tolerance comes back before the points and the plane
    // are deleted, and drawing is restored last.
    ~Pass() {
        if (tree_ != 0) BTMFRE(tree_);
        if (tolerance_changed_) PUTR(201, tolerance_);
        delete_cut_points(points_, existed_);
        if (shape_ != NONE() && shape_existed_ == 0) delete_cut_plane(shape_);
        set_automatic_drawing(drawing_);
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void drawing_off() const { set_automatic_drawing(0); }
    void drawing_back() const { set_automatic_drawing(drawing_); }
    // Does nothing for a single item cut without a set; with a set the pieces take the item's
    // place in it.
    void replace(int type, int item, std::span<const int> pieces, int n) const {
        if (set_ != NONE()) replace_in_set(set_, type, item, pieces, n);
    }
    // The temporary plane for the surfaces (made once, or per surface with snap on).
    bool make_plane(std::span<const float> pnts, std::span<const float> plane, std::span<const float> snaps,
                    int nsnap, bool snap, float resolution, int& status);
    // After this shape() is NONE, which is the sign for the pass to make a plane for the next
    // surface.
    void drop_plane() {
        if (shape_ != NONE() && shape_existed_ == 0) delete_cut_plane(shape_);
        shape_ = NONE();
    }
    int shape() const { return shape_; }
    // A reference, so that the handle BTMNEW writes lands in the pass and the destructor frees the
    // tree.
    int& tree() { return tree_; }

private:
    int set_;
    int drawing_;
    float tolerance_;
    // True just while setting 201 holds the small working value, so the destructor knows whether
    // it must put the old one back.
    bool tolerance_changed_ = false;
    int tree_ = 0;
    int shape_ = NONE();
    int shape_existed_ = 0;
    std::array<int, 3> points_{NONE(), NONE(), NONE()};
    // A 1 keeps the point. The flags start so and return to it after the plane is made, when the
    // points are already gone.
    std::array<int, 3> existed_{1, 1, 1};
};

// Adjusts the drag's three points to the surface's own snap points, makes temporary points there
// and the plane through them. False when a point or the plane fails; the destructor then removes
// the rest.
bool Pass::make_plane(std::span<const float> pnts, std::span<const float> plane, std::span<const float> snaps,
                      int nsnap, bool snap, float resolution, int& status) {
    // The tolerance as it was before the pass lowers it; the comparisons of snap points below need
    // this one.
    const float tol = tolerance_;
    Vec r1 = at(pnts, kP1), r2 = at(pnts, kP2), r3 = at(pnts, kP3);
    drawing_off();
    // A small tolerance keeps the plane's points from being moved onto nearby
    // points; a resolution of 0 (typed input) must not make it 0.
    PUTR(201, resolution > 0.0F ? std::min(resolution, 0.001F) : 0.001F);
    tolerance_changed_ = true;
    if (snap) {
        if (nsnap == 1) {
            const Vec x = at(snaps, 0);
            // A snap point already in the plane needs no shift; 0.0001 is the largest offset that
            // is left alone.
            if (plane_distance(x, plane) > 0.0001F) {
                const Vec move = sub(x, plane_foot(x, plane));
                r1 = add(r1, move);
                r2 = add(r2, move);
                r3 = add(r3, move);
            }
        } else if (nsnap >= 2) {
            // The plane needs two snap points for its turn, so a third one is not used.
            const Vec s1 = at(snaps, 0), s2 = at(snaps, 3);
            if (dist(s1, s2) > tol) {
                r1 = s1;
                r3 = s2;
                r2 = add(s1, sub(at(pnts, kP1), at(pnts, kP2)));
            }
            std::array<float, 4> snapped{};
            int ok = 0;
            PLN3PT(r1, r2, r3, tol, kPlaneNormalTolerance, ok, snapped);
            // The dragged points are dropped onto the snapped plane rather than replaced by the
            // snap points, so the temporary points do not land on the model points the plane was
            // snapped to. Without a plane the dragged points are used.
            if (ok != 0) {
                r1 = plane_foot(at(pnts, kP1), snapped);
                r2 = plane_foot(at(pnts, kP2), snapped);
                r3 = plane_foot(at(pnts, kP3), snapped);
            } else {
                r1 = at(pnts, kP1);
                r2 = at(pnts, kP2);
                r3 = at(pnts, kP3);
            }
        }
    }
    const std::array<Vec, 3> r{r1, r2, r3};
    for (std::size_t k = 0; k < 3; ++k) {
        int ipnt = NONE(), existed = 0;
        make_cut_point(static_cast<int>(k) + 1, r[k], snap, ipnt, existed, status);
        if (status != 0) return false;
        // Stored at once, so that a failure at the next point still lets the destructor delete
        // this one.
        points_[k] = ipnt;
        existed_[k] = existed;
    }
    drawing_back();
    make_cut_plane(points_, existed_, shape_, shape_existed_, status);
    existed_.fill(1);
    // The small tolerance stays in force until the plane is made too, and goes back whether that
    // worked or not.
    PUTR(201, tolerance_);
    tolerance_changed_ = false;
    return status == 0 && shape_ != NONE();
}

}  // namespace

// --- Input ----------------------------------------------------------------------------------

void GRFINP(std::span<float> PNTS, int& NPNT, float& RESOL, int& ICODE, int& ISTAT) {
    // Reads nine reals, P1, P2 and D in that order, and then the resolution. NPNT becomes 3 just
    // when all of them were given; an interrupt midway leaves it 0, so half an input is not used.
    ISTAT = 0;
    NPNT = 0;
    ICODE = 0;
    WRILOG();
    PICCLN(1);
    PICCLD(1);
    // Called before MENSEL so that a number may be typed at the menu; with code 0 GALREA fetches
    // it as the first coordinate.
    ALTREA();
    int code = 0;
    MENSEL(code, kEndMenu, kPromptFirst, -1);
    if (CMDABT() == 0 && code == 0) {
        PNTS[0] = GALREA();
        bool interrupted = false;
        for (std::size_t k = 1; k < 9 && !interrupted; ++k) {
            ASKREA(PNTS[k], 0.0F, kPromptFirst - static_cast<int>(k));
            interrupted = CMDABT() != 0;
        }
        if (!interrupted) {
            RESOL = 0.0F;
            ASKREA(RESOL, 0.0F, kPromptResolution);
            if (CMDABT() == 0) {
                WRILOG();
                NPNT = 3;
            }
        }
    } else if (CMDABT() == 0 && code == 1) {
        // The menu's code 1 ends the graphical cut; cut_graphics_pass() hands it on and the
        // command stops asking.
        ICODE = 1;
    }
    // Undoes the two calls made at the start; input, end and interrupt all pass here.
    PICCLN(0);
    PICCLD(0);
}

// Turns the raw input into a usable drag: counts what is left after short vectors, and moves P1,
// P2 and P3 to the depth of the model. ISTAT is 1 when there is no usable input.
void GRFLIN(std::span<float> PNTS, int& NPNT, float& RESOL, int& ICODE, int& ISTAT) {
    ISTAT = 0;
    GRFINP(PNTS, NPNT, RESOL, ICODE, ISTAT);
    if (ICODE == 1) return;
    if (NPNT == 0) {
        ISTAT = 1;
        return;
    }
    const Vec p1 = at(PNTS, kP1), p2 = at(PNTS, kP2), d = at(PNTS, kD);
    if (dist(p1, p2) < RESOL) --NPNT;
    // A drag shorter than the resolution is a mere pick, so the count falls from 3 to 2. With a
    // resolution of 0 neither length test takes anything off, since no length is below 0.
    if (VLENGN(3, d) < RESOL) --NPNT;
    if (NPNT < 2) {
        ISTAT = 1;
        return;
    }
    // The ray points s before and s behind the depth of the model's centre.
    const Vec low{GETR(203), GETR(204), GETR(205)}, high{GETR(206), GETR(207), GETR(208)};
    const Vec centre{0.5F * (low[0] + high[0]), 0.5F * (low[1] + high[1]), 0.5F * (low[2] + high[2])};
    // A hundredth of the mean box side, but at least 1. A box of 600 by 300 by 300 gives 1200 /
    // 300 = 4, so the two ray points end up 8 apart.
    const float s = std::max(((high[0] - low[0]) + (high[1] - low[1]) + (high[2] - low[2])) / 300.0F, 1.0F);
    Vec foot{};
    float dd = 0.0F, t = 0.0F;
    VPRJLN(centre, p1, p2, 3, foot, dd, t);
    const Vec direction = sub(p2, p1);
    Vec q1{}, q2{};
    int flag = 0;
    PTOWRD(foot, add(foot, direction), 3, -s, q1, flag);
    // PTOWRD gives no point when it fails, so its flag becomes the status and the input points
    // stay as they were read.
    if (flag != 0) {
        ISTAT = flag;
        return;
    }
    PTOWRD(q1, add(q1, direction), 3, 2.0F * s, q2, flag);
    if (flag != 0) {
        ISTAT = flag;
        return;
    }
    put(PNTS, kP1, q1);
    put(PNTS, kP2, q2);
    // P3 is rebuilt from the moved first point, so that P3 - P1 is still D and the end ray runs
    // parallel to the eye ray.
    put(PNTS, kP3, add(q1, d));
}

// --- Picks and crossings --------------------------------------------------------------------

void GRFPKL(int ILIN, std::span<const float> PNTS, float TOL, float TOL10, float ZERO, float CAPT, int& IPNT,
            int& IFOUND, int& ISTAT) {
    // Finds the curve point nearest to the eye ray and makes a point there. IFOUND stays 0 for a
    // miss, a pick at an end of the line, or a point that existed already.
    IFOUND = 0;
    ISTAT = 0;
    IPNT = NONE();
    LineCurve c;
    if (!line_curve(ILIN, c)) return;
    int i0 = 0, l1 = 0, l2 = 0, dim = 0, order = 0, ncoef = 0;
    bool open = false;
    float tf = 0.0F, tl = 0.0F;
    BSPHDR(c.curve, i0, l1, l2, open, dim, order, ncoef, tf, tl);
    // An open curve of order 2 with two coefficients is a straight segment, for which the direct
    // line-to-line solution of GRFPKS serves.
    if (open && order == 2 && ncoef == 2) {
        GRFPKS(ILIN, PNTS, TOL, TOL10, ZERO, CAPT, IPNT, IFOUND, ISTAT);
        return;
    }
    if (c.hi - c.lo <= 0.0F) return;
    const Vec p1 = at(PNTS, kP1), p2 = at(PNTS, kP2);
    float t = 0.0F;
    Vec foot{};
    DRAWB2(c.curve, c.lo, c.hi, p1, p2, TOL10, t, foot);
    float d = 0.0F;
    int status = 0;
    BSPLOC(c.curve, foot, TOL10, ZERO, t, d, status);
    // The curve passes the ray at a greater distance than the capture distance, so the pick is not
    // meant for this line.
    if (status != 0 || d > CAPT) return;
    int end = 0;
    BSPEND(c.curve, c.lo, c.hi, t, TOL10, end);
    if (end != 0) return;
    // Near an end the cut would leave a tiny piece. The distance is measured in the curve's
    // parameter here, while GRFPKS measures it in coordinates.
    if (std::fabs(t - c.lo) <= CAPT || std::fabs(c.hi - t) <= CAPT) return;
    Vec x{};
    BSPVAL(c.curve, t, 0, x);
    int existed = 0;
    make_point(x, IPNT, existed, ISTAT);
    // IPNT may name a point although IFOUND is 0: it was there before and must not be deleted by
    // the caller. A found pick is therefore a new point in each case.
    IFOUND = ISTAT == 0 && existed == 0 ? 1 : 0;
}

// Same parameters as GRFPKL, two of them unused because a straight line needs no iteration on a
// curve.
void GRFPKS(int ILIN, std::span<const float> PNTS, float TOL, float, float, float CAPT, int& IPNT, int& IFOUND,
            int& ISTAT) {
    IFOUND = 0;
    ISTAT = 0;
    IPNT = NONE();
    int ipa = NONE(), ipb = NONE();
    GEPLIN(ILIN, ipa, ipb);
    Vec a{}, b{};
    GPNTCO(ipa, a);
    GPNTCO(ipb, b);
    const Vec p1 = at(PNTS, kP1), p2 = at(PNTS, kP2);
    const float angle = GETR(231);
    float s = 0.0F, t = 0.0F;
    int err = 0;
    LINLIN(a, b, p1, p2, 3, TOL, angle, s, t, err);
    // A coordinate tolerance above 1.0 can make the lines look unsolvable, so the solution is
    // tried once more with 1.0. The result -1 is accepted as a failure at once.
    if (err != 0 && err != -1 && TOL > 1.0F) LINLIN(a, b, p1, p2, 3, 1.0F, angle, s, t, err);
    if (err != 0) return;
    // S runs from 0 at the first end point to 1 at the second. For a line from (0, 0, 0) to (10,
    // 0, 0), s = 0.3 gives the cut at (3, 0, 0); 0 and 1 would cut at an end.
    if (s <= 0.0F || s >= 1.0F) return;
    const Vec x1 = add(a, Vec{s * (b[0] - a[0]), s * (b[1] - a[1]), s * (b[2] - a[2])});
    const Vec x2 = add(p1, Vec{t * (p2[0] - p1[0]), t * (p2[1] - p1[1]), t * (p2[2] - p1[2])});
    // X1 lies on the line and X2 on the eye ray; their gap is how far the pick missed in space.
    if (dist(x1, x2) > CAPT) return;
    if (dist(x1, a) <= CAPT || dist(x1, b) <= CAPT) return;
    int existed = 0;
    make_point(x1, IPNT, existed, ISTAT);
    IFOUND = ISTAT == 0 && existed == 0 ? 1 : 0;
}

// Makes a point at each accepted crossing of the plane with the line, listed from the line's
// start, with a flag for points that existed. ISTAT 2 means the lists were full; the points found
// up to then stay valid.
void GRFPLL(int ILIN, std::span<const float> PLANE, std::span<const float> PNTS, float TOL, float RTOL, float ZERO,
            float CAPT, std::span<int> IPNTS, std::span<int> IEXIST, int& NPNT, int MAXPNT, int& IFOUND,
            int& ISTAT) {
    NPNT = 0;
    IFOUND = 0;
    ISTAT = 0;
    LineCurve c;
    if (!line_curve(ILIN, c)) return;
    // A capture distance of 0 is how the caller says that snap is off.
    const bool snap = CAPT > 0.0F;
    const float accept = snap ? CAPT : TOL / 10.0F;
    const int most = std::clamp(MAXPNT, 0, static_cast<int>(std::min(IPNTS.size(), IEXIST.size())));
    walk_crossings(c, PLANE, TOL, RTOL, ZERO, [&](const Vec& x) {
        if (snap) {
            // With snap on, a crossing this close to an end means the plane runs through that end
            // point, and the search of this line stops.
            if (dist(x, c.a) <= CAPT || dist(x, c.b) <= CAPT) return false;
        } else {
            // Without snap a crossing at the high end ends the walk, as nothing follows it, while
            // one at the low end is passed over so that later ones are still found.
            if (dist(x, c.b) <= TOL) return false;
            if (dist(x, c.a) <= TOL) return true;
        }
        if (!in_drag(x, PNTS, accept)) return true;
        if (NPNT >= most) {
            ISTAT = 2;
            return false;
        }
        int ipnt = NONE(), existed = 0, status = 0;
        make_point(x, ipnt, existed, status);
        if (status != 0) {
            ISTAT = status;
            return false;
        }
        IPNTS[static_cast<std::size_t>(NPNT)] = ipnt;
        IEXIST[static_cast<std::size_t>(NPNT)] = existed;
        ++NPNT;
        IFOUND = 1;
        return true;
    });
    // The crossings come in the order of the curve; a line that runs against
    // its curve is cut from its start all the same.
    if (c.reversed) {
        // Both lists are turned together, so each flag stays with its point. The pass cuts in list
        // order and goes on with the remaining piece, which needs the order from the line's start.
        std::reverse(IPNTS.begin(), IPNTS.begin() + NPNT);
        std::reverse(IEXIST.begin(), IEXIST.begin() + NPNT);
    }
}

// Walks the surface's boundary lines and counts where the plane crosses them within the drag. With
// snap on it also collects the line ends near a crossing, for make_plane() to move the plane onto.
void GRFPLS(int ISUR, std::span<const float> PLANE, std::span<const float> PNTS, float TOL, float RTOL, float ZERO,
            float CAPT, std::span<float> SNAP, int& NSNAP, int& IFOUND, int& ISTAT) {
    IFOUND = 0;
    NSNAP = 0;
    ISTAT = 0;
    int users = NONE(), member = NONE(), in_body = 0;
    GSURIP(ISUR, kUsers, users);
    if (users != NONE()) FNDSQM(users, kBodyType, NONE(), member, in_body);
    // A surface that belongs to a body is reported as not crossed, so the pass leaves it whole.
    if (in_body != 0) return;
    const bool snap = CAPT > 0.0F;
    const float accept = snap ? CAPT : TOL / 10.0F;
    const float same = snap ? CAPT : TOL;
    int array = NONE(), ib2 = NONE(), ib1 = NONE(), shape = NONE(), nb = 0, nlin = 0;
    GSURLN(ISUR, array, ib2, ib1, shape, nb, nlin);
    int accepted = 0;
    Vec first{};
    const int most_snaps = static_cast<int>(std::min<std::size_t>(3, SNAP.size() / 3));
    for (const int line : array_items(array, nlin)) {
        LineCurve c;
        if (line == NONE() || !line_curve(line, c)) continue;
        walk_crossings(c, PLANE, TOL, RTOL, ZERO, [&](const Vec& x) {
            if (snap) {
                for (const Vec& end : {c.a, c.b}) {
                    if (dist(end, x) > CAPT) continue;
                    bool known = false;
                    // Neighbouring lines share their end point, so the same coordinates turn up
                    // twice; exact equality is enough to know them again.
                    for (int k = 0; k < NSNAP; ++k) known = known || at(SNAP, 3 * static_cast<std::size_t>(k)) == end;
                    if (!known && NSNAP < most_snaps) put(SNAP, 3 * static_cast<std::size_t>(NSNAP++), end);
                }
            }
            // A plane through a corner crosses both lines that meet there. Such a repeat of the
            // first crossing is not counted, and it ends the walk of this line.
            if (accepted > 0 && dist(x, first) <= same) return false;
            if (in_drag(x, PNTS, accept)) {
                if (accepted == 0) first = x;
                ++accepted;
            }
            return true;
        });
    }
    // One crossing just touches the boundary; a cut needs a way in and a way out.
    IFOUND = accepted >= 2 ? 1 : 0;
}

// --- One pass ------------------------------------------------------------------------------

void CUTGRF(int ITYPE, int ITEM, int& ICODE, int& ISTAT) {
    // The item is also passed as the set when it is one. For a single line or surface there is no
    // set to receive the pieces.
    cut_graphics_pass(ITYPE, ITEM, ITYPE == kSetType ? ITEM : NONE(), ICODE, ISTAT);
}

// Reads one drag or pick, lists the items, and cuts them in turn: lines at points made on them,
// surfaces by a temporary plane. ISET is the set whose members are replaced by their pieces; it
// may be given for a single ITEM too.
void cut_graphics_pass(int ITYPE, int ITEM, int ISET, int& ICODE, int& ISTAT) {
    ISTAT = 0;
    ICODE = 0;
    if (ITEM == NONE()) return;
    std::array<float, 12> pnts{};
    int count = 0;
    float resolution = 0.0F;
    GRFLIN(pnts, count, resolution, ICODE, ISTAT);
    if (ICODE == 1 || count <= 0 || ISTAT != 0 || CMDABT() != 0) return;

    const float sigma = GETR(248);
    const bool snap = sigma > 0.0F;
    const float tol = GETR(201);
    const float zero = TOLZER();
    float capture = 0.0F;
    if (snap) {
        // With resolution 0.02, sigma 3 and tolerance 0.01 the capture distance is 0.06. A typed
        // resolution of 0 gives the tolerance itself, so capture stays above 0 while snap is on.
        capture = std::max(resolution * sigma, tol);
    } else {
        resolution *= 2.0F;
    }
    const int set = ITYPE == kSetType ? ITEM : NONE();

    std::array<float, 4> plane{};
    // Three valid vectors make a drag with a plane. With two there is just the eye ray, which can
    // pick lines but cuts no surface.
    const bool drag = count == 3;
    if (drag) {
        int ok = 0;
        PLN3PT(at(pnts, kP1), at(pnts, kP2), at(pnts, kP3), tol, kPlaneNormalTolerance, ok, plane);
        if (ok == 0) return;
        if (snap && set != NONE() && !snap_plane(set, pnts, tol, capture, plane)) return;
    }

    // Created after the input and the plane tests, which change nothing that would have to be put
    // back.
    Pass pass(ISET);
    int& tree = pass.tree();
    if (BTMNEW(tree, 2, 1, 1, 0) != 0) return;
    const auto enter = [&](int type, int item) {
        // The order of the two key words depends on snap, and the walk must read them back the
        // same way: type first with snap on, item first without.
        const std::array<int, 2> key = snap ? std::array<int, 2>{type, item} : std::array<int, 2>{item, type};
        const std::array<int, 1> data{0};
        int inserted = 0;
        BTMINS(tree, key, data, inserted);
    };
    if (set == NONE()) {
        enter(ITYPE, ITEM);
    } else {
        for (const int type : {kLineType, kSurfaceType})
            for (const int member : set_members(set, type)) enter(type, member);
    }

    std::array<int, kCutListSize> pieces{};
    std::array<float, kCutListSize> work{};
    std::array<int, kCutListSize> cuts{};
    std::array<int, kCutListSize> existed{};
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int selector = 0, found = 0;
    bool overflow = false;
    BTMFST(tree, key, selector, data, found);
    while (found != 0) {
        const int type = snap ? key[0] : key[1];
        const int item = snap ? key[1] : key[0];
        int npiece = 0;
        if (type == kLineType && !drag) {
            pass.drawing_off();
            int ipnt = NONE(), picked = 0;
            GRFPKL(item, pnts, tol, tol / 10.0F, zero, snap ? capture : resolution, ipnt, picked, ISTAT);
            pass.drawing_back();
            if (picked != 0) {
                CUTLNT(item, kPointTool, ipnt, pieces, work, kCutListSize, npiece, ISTAT);
                if (npiece > 1) {
                    // The point was made with drawing off, so that a useless one never shows; now
                    // that it cuts the line it is drawn.
                    SHWPNT(ipnt);
                    pass.replace(kLineType, item, pieces, npiece);
                } else {
                    int status = 0;
                    // No check for an existing point is needed: GRFPKL reports a pick just for a
                    // point that it created.
                    DLMPNT(ipnt, 1, status);
                }
            }
        } else if (type == kLineType) {
            pass.drawing_off();
            int ncut = 0, any = 0;
            GRFPLL(item, plane, pnts, tol, kPlaneNormalTolerance, zero, capture, cuts, existed, ncut, kCutListSize, any,
                   ISTAT);
            pass.drawing_back();
            int current = item;
            for (int k = 0; k < ncut; ++k) {
                const std::size_t kk = static_cast<std::size_t>(k);
                int status = 0;
                CUTLNT(current, kPointTool, cuts[kk], pieces, work, kCutListSize, npiece, status);
                // The first status of 0 that follows must not wipe out an overflow or an error, so
                // just a nonzero status is stored.
                if (status != 0) ISTAT = status;
                if (npiece > 1) {
                    SHWPNT(cuts[kk]);
                    pass.replace(kLineType, current, pieces, npiece);
                    // The crossings run from the line's start, so the next one lies on the second
                    // piece. Cutting a line from 0 to 10 at 3 and 7 gives 0-3 and 3-10, then 3-7
                    // and 7-10.
                    current = pieces[1];
                } else if (existed[kk] == 0) {
                    // The line was not split here, so a point made for it is removed; a point that
                    // was there before stays.
                    DLMPNT(cuts[kk], 1, status);
                }
            }
        } else if (drag) {
            std::array<float, 9> snaps{};
            int nsnap = 0, crosses = 0;
            GRFPLS(item, plane, pnts, tol, kPlaneNormalTolerance, zero, capture, snaps, nsnap, crosses, ISTAT);
            if (crosses != 0) {
                // With snap off one plane serves all surfaces of the pass. With snap on it is
                // dropped after each surface and made anew here, since the snap points differ from
                // surface to surface.
                if (pass.shape() == NONE() &&
                    !pass.make_plane(pnts, plane, snaps, nsnap, snap, resolution, ISTAT)) {
                    // A plane can fail with a status of 0; the -1 makes sure the caller sees an
                    // error.
                    if (ISTAT == 0) ISTAT = -1;
                    break;
                }
                CUTSFT(item, kShapeType, pass.shape(), pieces, work, kCutListSize, npiece, ISTAT);
                if (npiece > 1) pass.replace(kSurfaceType, item, pieces, npiece);
                if (snap) pass.drop_plane();
            }
        }
        if (ISTAT == 2) {
            // A list of the cut overflowed: what was found is cut, the pass goes on.
            overflow = true;
            ISTAT = 0;
        }
        if ((ISTAT != 0 && ISTAT != 1) || CMDABT() != 0) break;
        BTMNXT(tree, key, selector, data, found);
    }
    // The overflow was set aside during the walk and is reported now, unless a real error ended
    // the pass.
    if (overflow && (ISTAT == 0 || ISTAT == 1)) ISTAT = 2;
}

}  // namespace vantel
