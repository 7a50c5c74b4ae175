// DEFINE ROUNDED-CORNER: two straight lines that share an end point, a radius
// (offered: the arc that ends at the far end of the shorter line) and what to
// delete. The arc's centre lies at the tangent distance along the first line
// and the radius across it, in the plane of the lines. In a surface that
// holds both lines the surface is split along the chord and the arc put in
// (corner_surface.cpp); free lines are trimmed and the chosen pieces deleted.
#include <array>
#include <string>

#include "cmdinput/command_input.h"
#include "crack/mesher/coordinate_tolerance.h"
#include "frame/prompts.h"
#include "geometry/commands/corners.h"
#include "geometry/commands/corners_internal.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/model_database.h"

namespace vantel {

namespace {

using namespace corner;

constexpr int kPromptFirstLine = -2021;
constexpr int kPromptSecondLine = -2022;
constexpr int kPromptRadius = -2023;
constexpr int kUsers = 114;
constexpr int kCorner = 2, kNone = 3;  // 1: the complement

// Reads one corner line: a straight line without a mesh.
bool corner_line(int prompt, int& line) {
    if (!read_line(prompt, line)) return false;
    if (!straight(line)) return false;
    if (line_meshed(line)) {
        say({"Mesh exists on selected line. Command ignored"});
        return false;
    }
    return true;
}

// The first surface in the referrer sequence of L1 that L2's sequence also holds.
int corner_surface(int l1, int l2) {
    int head1 = NONE(), head2 = NONE();
    GIPLIN(l1, kUsers, head1);
    GIPLIN(l2, kUsers, head2);
    if (head1 == NONE() || head2 == NONE()) return NONE();
    int member = NONE();
    for (GSQNXT(head1, member); member != NONE(); GSQNXT(member, member)) {
        int item = NONE(), type = 0;
        GSQDAT(member, item, type);
        if (type != kSurfaceType) continue;
        int other = NONE(), found = 0;
        FNDSQM(head2, kSurfaceType, item, other, found);
        if (found != 0) return item;
    }
    return NONE();
}

Vec coordinates_of(int point) {
    Vec xyz{};
    GPNTCO(point, xyz);
    return xyz;
}

// Deletes LINE when nothing uses it; otherwise says why it stays.
void delete_piece(int line) {
    if (has_referrer(kLineType, line)) {
        const std::string name = item_name(kLineType, line);
        say({"line " + name + " cannot be deleted.", " " + name + " is used by higher level entity."});
        return;
    }
    int status = 0;
    DLMLIN(line, 1, status);
}

// Free lines: each is trimmed at its tangent point, the arc joins the two,
// and CORNER deletes the corner pieces (V with them when nothing else uses
// it), CORNER-COMPLEMENT the outer pieces of the cut lines.
void free_lines(Corner& c, const Vec& xm, Quiet& quiet) {
    std::array<int, 2> first{NONE(), NONE()}, second{NONE(), NONE()};
    for (const int which : {1, 2}) {
        int& k = which == 1 ? c.reach.k1 : c.reach.k2;
        if (k == 0) continue;
        const std::size_t i = static_cast<std::size_t>(which - 1);
        trim(which == 1 ? c.l1 : c.l2, which == 1 ? c.t1 : c.t2, first[i], second[i]);
        if (first[i] != NONE()) continue;
        if ((which == 1 ? c.t1 : c.t2) != (which == 1 ? c.far1 : c.far2)) return;
        k = 0;
    }
    quiet.messages_on();
    if (!corner_pieces(c)) return;
    ArcFrame frame;
    if (!rounded_arc_frame(c, xm, frame)) return;
    quiet.restore_drawing();
    const int arc = make_arc(c, frame);
    if (arc == NONE()) return;
    if (c.handling == kNone) {
        SHWLIN(arc);
        return;
    }
    const std::array<int, 2> corner_piece{c.p1, c.p2};
    for (std::size_t i = 0; i < 2; ++i) {
        const bool cut = first[i] != NONE();
        const int outer = !cut ? NONE() : first[i] == corner_piece[i] ? second[i] : first[i];
        const int goes = c.handling == kCorner ? corner_piece[i] : outer;
        const int stays = c.handling == kCorner ? outer : corner_piece[i];
        if (stays != NONE()) SHWLIN(stays);
        if (goes != NONE()) delete_piece(goes);
    }
    if (!has_referrer(kPointType, c.v)) {
        int status = 0;
        DLMPNT(c.v, 1, status);
    }
}

}  // namespace

void COMRCR() {
    Corner c;
    if (!corner_line(kPromptFirstLine, c.l1)) return;
    if (!corner_line(kPromptSecondLine, c.l2)) return;
    if (!find_corner(c, "Rounded-Corner")) return;

    const float offered = offered_corner_radius(c.len1, c.len2, c.tanhalf);
    float r = offered;
    ASKREA(r, offered, kPromptRadius);
    if (CMDABT() != 0) return;
    if (!(r > 0.0f)) return;
    c.r = r;
    c.reach = rounded_corner_reach(r, offered, c.len1, c.len2, c.tanhalf);
    if (!c.reach.fits) {
        say({"Radius too large for corner."});
        return;
    }
    // A tangent point or a centre within the coordinate tolerance of the
    // corner would be the corner point itself: no arc can be made there.
    const float tol = GCOTOL();
    if (c.reach.t <= tol || r <= tol) {
        say({"Radius too small for corner."});
        return;
    }
    if (!ask_handling(c)) return;

    // The centre: (t, R, 0) in the corner frame of V, x towards T1, z along the normal.
    far_ends_within_tolerance(c);
    tangent_points(c);
    if (!tangent_points_apart(c)) {
        say({"Radius too small for corner."});
        return;
    }
    const Vec xm = rounded_centre(c);

    const int s = corner_surface(c.l1, c.l2);
    if (s != NONE() && (!surface_may_be_cornered(s) || !corner_opens_into(c, s))) return;
    if (!lines_may_be_trimmed(c)) return;

    Quiet quiet;
    c.t1 = make_point(c.x1);
    c.t2 = make_point(c.x2);
    quiet.drawing_off();
    bool centre_existed = false;
    const int centre = make_point(xm, centre_existed);
    quiet.messages_off();
    if (c.t1 == NONE() || c.t2 == NONE() || centre == NONE()) return;
    // Only a centre made here goes again when nothing uses it: a point that
    // was there already is the user's.
    c.m = centre_existed ? NONE() : centre;
    c.x1 = coordinates_of(c.t1);
    c.x2 = coordinates_of(c.t2);

    if (s == NONE()) {
        free_lines(c, xm, quiet);
        return;
    }
    ArcFrame frame;
    if (!rounded_arc_frame(c, xm, frame)) return;
    bool v_deleted = false;
    corner_in_surface(c, s, frame, quiet, false, v_deleted);
}

}  // namespace vantel
