// The corner commands' shared working state and steps: the corner of two
// lines, the tangent points, the arc's frame and line, the split of the
// corner surface with the arc put in place of the chord, and what a command
// switched (messages, automatic drawing, integer setting 147), put back on
// every way out. For geometry/commands/rounded_corner.cpp and sector_corner.cpp.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "geometry/commands/corners.h"
#include "modeldb/record_files.h"

namespace vantel::corner {

using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;

inline constexpr int kPointType = 120;
inline constexpr int kLineType = 130;
inline constexpr int kSurfaceType = 140;
inline constexpr int kBodyType = 150;
inline constexpr int kEndMenu = -204;
// The default number of elements, which the surface cut gives its cut lines.
inline constexpr int kDefaultElements = 147;

// What a corner command switched off or changed; each is put back once, by
// the step that puts it back or, at the latest, when the command ends.
class Quiet {
public:
    Quiet() = default;
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    ~Quiet();
    void drawing_off();
    void restore_drawing();
    void messages_off();
    void messages_on();
    // Integer setting 147 becomes N, its value before kept for the restore.
    void set_elements(int n);
    void restore_elements();

private:
    bool drawing_switched_ = false;
    int drawing_ = 0;
    bool messages_switched_ = false;
    bool elements_switched_ = false;
    int elements_ = 0;
};

// One corner: the two lines, where they meet and the arc's ends on them.
struct Corner {
    int l1 = NONE(), l2 = NONE();
    int v = NONE();                  // the corner point
    int far1 = NONE(), far2 = NONE();  // the other end of each line
    Vec pv{}, d1{}, d2{};            // V and the directions to the far ends
    float len1 = 0.0f, len2 = 0.0f;
    double tanhalf = 0.0;            // tan(theta / 2)
    float cosine = 0.0f;             // cos(theta)
    float r = 0.0f;                  // the radius
    CornerReach reach;               // tangent distance and trim flags
    int handling = 0;                // 1 CORNER-COMPLEMENT, 2 CORNER, 3 NONE
    Vec x1{}, x2{};                  // the tangent points' coordinates
    int t1 = NONE(), t2 = NONE();    // and the points there
    int m = NONE();                  // the centre point of a rounded corner, made by the command
    int p1 = NONE(), p2 = NONE();    // the corner pieces of the two lines
    int n1 = 0, n2 = 0;              // and their element counts
};

// The arc's local cylindrical system and its two ends in it.
struct ArcFrame {
    Matrix local_to_global{};
    Vec start{}, end{};
};

// --- Items and messages ---------------------------------------------------------------------------
// The name of ITEM of record type TYPE (120, 130, 140) with its own length.
std::string item_name(int type, int item);
// Whether the referrer sequence of ITEM (record type 120, 130 or 140) has a member.
bool has_referrer(int type, int item);
// Issues LINES with severity 1 as one message.
void say(std::initializer_list<std::string_view> lines);
// A point at XYZ with an automatic name and no message (an existing point
// within the coordinate tolerance is taken); NONE when it cannot be made.
int make_point(const Vec& xyz);
// The same, EXISTED telling whether the point was there already.
int make_point(const Vec& xyz, bool& existed);

// --- The corner --------------------------------------------------------------------------------
// Reads a line name with PROMPT (menu -204). False on END or an interrupt.
bool read_line(int prompt, int& line);
// False, with "Curved lines are not allowed.", for a line on an open curve of order 3 or more.
bool straight(int line);
// Whether LINE has a mesh.
bool line_meshed(int line);
// The shared end point of C.l1 and C.l2 and everything that follows from
// it (V, far ends, directions, lengths, the angle). The messages of a pair
// without a corner name COMMAND ("Rounded-Corner", "Sector-Corner"); false
// when there is no corner.
bool find_corner(Corner& c, std::string_view command);
// Menu -172 "Delete" (default CORNER). False on an interrupt or another answer.
bool ask_handling(Corner& c);
// A line whose tangent point would lie within the coordinate tolerance of
// its far end is not cut (its trim flag becomes 0): the piece beyond would
// have no length, and the far end is the tangent point.
void far_ends_within_tolerance(Corner& c);
// C.x1 and C.x2: the points at the tangent distance from V along each line;
// the far end itself for a line that is not cut.
void tangent_points(Corner& c);
// False when a tangent point lies within the coordinate tolerance of V: far
// from the origin a short tangent distance is lost in the rounding of the
// coordinates, and no arc can be made about the corner point itself.
bool tangent_points_apart(const Corner& c);
// The unit normal of the lines' plane, D1 x D2, lengthened to twice the
// coordinate tolerance when shorter.
Vec corner_normal(const Corner& c);
// The centre of a rounded corner: (t, R, 0) in the corner frame of V whose
// x axis points to the first tangent point and whose z axis is the normal.
Vec rounded_centre(const Corner& c);
// The arc frames: about the centre XM from the tangent points (rounded), or
// about V in the lines' plane (sector). False when a tangent point lies at
// the centre.
bool rounded_arc_frame(const Corner& c, const Vec& xm, ArcFrame& f);
bool sector_arc_frame(const Corner& c, ArcFrame& f);

// Whether each line that must be cut at its tangent point can be: one that
// other items than surfaces build on is not replaced by pieces. False with
// the message issued.
bool lines_may_be_trimmed(const Corner& c);

// --- The corner in a surface ---------------------------------------------------------------------
// Whether surface S may be cornered: not meshed ("Mesh on ... exists.") and
// in no body (it could not be split). False with the message issued.
bool surface_may_be_cornered(int s);
// Whether the corner of C opens into surface S, so that the chord between
// the tangent points runs inside it. A flat surface that lies outside the
// angle of the lines (a reentrant corner) gives the message and false.
bool corner_opens_into(const Corner& c, int s);
// The steps from the trimming to the deletion of the chosen part, for the
// surface S that holds both lines. SECTOR keeps the mesh-corner flags as they
// are and ends the command when the part to delete is used. The result says
// whether the command may go on with another surface; V_DELETED whether V
// went with the deleted part.
bool corner_in_surface(Corner& c, int s, const ArcFrame& frame, Quiet& quiet, bool sector, bool& v_deleted);

// --- Trimming and the arc --------------------------------------------------------------------------
// Cuts LINE at point P; FIRST and SECOND the pieces (NONE when it was not cut).
void trim(int line, int p, int& first, int& second);
// P1, P2 and their element counts from the lines at V (the whole line for
// one that is not cut). False when one is not found.
bool corner_pieces(Corner& c);
// The arc from C.t1 to C.t2 in FRAME: its transformation found or made, the
// centre point deleted when nothing uses it, the line made (or an equal one
// taken) with the line defaults on a new one and the corner-arc mark.
// NONE when it cannot be made.
int make_arc(Corner& c, const ArcFrame& frame);

}  // namespace vantel::corner
