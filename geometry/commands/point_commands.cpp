/*
 * Asks for point positions, constructs them and creates or moves points with them. read_position
 * takes three typed coordinates or hands over to option_dialogue, which changes a Working position
 * step by step and records each step in an integer and a real list. RPTPNT replays these lists on
 * another point, so the two must agree on codes, arguments and their order. CONPNT serves both by
 * finding a common point of three shapes. COMPNT drives the rounds and keeps the accepted position
 * in last_position as the default for the next definition.
 */
#include "geometry/commands/point_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/numbered_messages.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/spherical_coordinates.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Vec3 = std::array<float, 3>;
using Matrix = std::array<float, 12>;

constexpr int kPointType = 120;
constexpr int kShapeType = 160;
constexpr int kTransformationType = 70;

// Codes of the recorded edit (the entries of menu -112).
constexpr int kPointName = 0;
// The codes between 0 and 7 have no constants: 1 to 3 set a coordinate and 4 to 6 add to one.
// option_dialogue and RPTPNT both derive the coordinate index from them.
constexpr int kShapeIntersection = 7;
constexpr int kInterpolation = 8;
constexpr int kLocalSystem = 9;
constexpr int kMoveByTransformation = 10;
// Closes a recorded edit. RPTPNT accepts a list only when it reaches this code.
constexpr int kLeave = -1;

// Menus and prompts of the dialogue.
constexpr int kEndOnlyMenu = -204;
constexpr int kUpdateMenu = -112;
constexpr int kSystemMenu = -218;
constexpr int kEndCode = 1;
constexpr int kPromptPointName = -201;
constexpr int kPromptX = -202;
constexpr int kPromptY = -203;
constexpr int kPromptZ = -204;
constexpr int kPromptFirstPoint = -205;
constexpr int kPromptSecondPoint = -206;
constexpr int kPromptFactor = -207;
constexpr int kPromptNewPointX = -2143;
constexpr int kPromptUpdate = -420;
constexpr int kPromptSystem = -438;
constexpr int kPromptTransformation = -133;
constexpr int kPromptSelectPoints = -127;
constexpr std::array<int, 3> kPromptShapes{-226, -227, -228};
// Prompts of coordinates (codes 1-3) and increments (4-6), by kind.
constexpr std::array<std::array<int, 6>, 3> kStepPrompts{{
    {-430, -434, -436, -422, -423, -424},
    {-432, -435, -436, -425, -426, -424},
    {-432, -435, -437, -425, -426, -427},
}};
// Program flags of menu -112: cartesian, cylindrical and spherical entries.
constexpr std::array<int, 3> kKindFlags{8, 9, 10};

// The last position entered, kept for the run.
Vec3 last_position{};

Vec3 apply(const Matrix& t, const Vec3& p) {
    Vec3 q{};
    TRFPNT(p, t, 0, 0, q);
    return q;
}

Vec3 coordinates_of(int ipnt) {
    Vec3 p{};
    GPNTCO(ipnt, p);
    return p;
}

bool too_large(float v) { return !within_coordinate_limit(std::span<const float>(&v, 1)); }

// Issues LINE at severity 2 and steps the input back, so that the field is asked again.
void refuse(const char* line) {
    MSGPUT(line);
    MSGUSE(2);
    NEWTRY(1);
}

// The working state of the option dialogue: the position in the coordinates
// of the current kind (1 global cartesian, 2 cylindrical, 3 spherical) with
// the local system's matrix and its inverse.
struct Working {
    // Decides how local is read; t and inverse are used only for kinds 2 and 3.
    int kind = 1;
    Matrix t{};
    Matrix inverse{};
    Vec3 local{};

    // Goes from curved coordinates to the local system's cartesian ones and then through t to
    // global. to_local runs the same path backwards, with the inverse first.
    Vec3 global() const {
        if (kind == 1) return local;
        Vec3 c{};
        if (kind == 2) CYLCAR(local, c);
        else SPHXYZ(local, c);
        return apply(t, c);
    }
    Vec3 to_local(const Vec3& g) const {
        if (kind == 1) return g;
        const Vec3 c = apply(inverse, g);
        Vec3 l{};
        if (kind == 2) CARCYL(c, l);
        else XYZSPH(c, l);
        return l;
    }
    void set_global(const Vec3& g) { local = to_local(g); }
    // The system of transformation ITRN; a kind word other than 2 or 3 is
    // taken as the global cartesian system.
    void use_system(int itrn) {
        // Changes kind and matrices but leaves local alone, so local is meaningless until it is
        // set again. Callers take global() before the switch and pass it to set_global afterwards.
        int number = 0, word = 0;
        GTRNMX(itrn, number, t);
        TRNINV(t, inverse);
        GTRNW1(itrn, word);
        kind = word == 2 || word == 3 ? word : 1;
    }
    void use_global() { kind = 1; }
};

void set_kind_flags(int kind) {
    // Exactly one of the three flags becomes 0 and the others -1. This has to follow each change
    // of kind, or the menu would keep the switches of the previous system.
    for (int k = 1; k <= 3; ++k) set_menu_switch(kKindFlags[static_cast<std::size_t>(k - 1)], k == kind ? 0 : -1);
}

// P1 + F (P2 - P1) in the coordinates of W's kind; false when a coordinate passes the limit.
bool interpolate(const Working& w, int p1, int p2, float f, Vec3& result) {
    // Both points are interpolated in the current coordinates, not in space. In a cylindrical
    // system, (10, 0, 0) and (10, 90, 0) with F 0.5 give (10, 45, 0), which lies on the arc and
    // not on the chord. F is not confined to 0 to 1, so the result can lie beyond either point.
    const Vec3 a = w.to_local(coordinates_of(p1));
    const Vec3 b = w.to_local(coordinates_of(p2));
    for (std::size_t k = 0; k < 3; ++k) {
        result[k] = a[k] + f * (b[k] - a[k]);
        // Leaves RESULT partly filled; both callers ignore it when the answer is false.
        if (too_large(result[k])) return false;
    }
    return true;
}

// "X= ..., Y= ..., Z= ..." (by kind) shown before the next question.
void show_position(const Working& w) {
    static constexpr std::array<const char*, 3> kLines{
        "X= $$$$$$$$$E$$$, Y= $$$$$$$$$E$$$, Z= $$$$$$$$$E$$$",
        "R= $$$$$$$$$E$$$, PHI= $$$$$$$$$E$$$, Z= $$$$$$$$$E$$$",
        "R= $$$$$$$$$E$$$, PHI= $$$$$$$$$E$$$, THETA= $$$$$$$$$E$$$",
    };
    MSGPUT(kLines[static_cast<std::size_t>(w.kind - 1)]);
    for (const float v : w.local) MSGREA(v);
    std::string line(80, ' ');
    int length = 0;
    // The filled-in text is taken back out of the message buffer to be used as a prompt line, and
    // the buffer is then cleared for the next message.
    MSGPOP(line, length);
    MSGCLR();
    PRMLIN(line);
}

// An existing item of record type TYPE read by name with menu MENU; ICODE the
// keyword's code when one was chosen. False on an interrupt.
bool read_item(int menu, int prompt, int type, int& iref, int& icode) {
    std::string name(8, ' ');
    int nchar = 0, itype = 0;
    iref = NONE();
    icode = 0;
    const std::array<int, 1> types{type};
    PFMNAM(name, nchar, iref, itype, icode, menu, -1, prompt, 2, types, 1);
    return CMDABT() == 0;
}

// A real through ASKREA, asked again while it passes the coordinate limit.
// False on an interrupt.
bool read_limited(float& value, float def, int prompt) {
    for (;;) {
        // Starts from the default again on each attempt, so a refused number is not offered back.
        float v = def;
        ASKREA(v, def, prompt);
        if (CMDABT() != 0) return false;
        if (!too_large(v)) {
            // VALUE is written only when accepted; an interrupt leaves the caller's number as it
            // was.
            value = v;
            return true;
        }
        refuse("TOO LARGE COORDINATE VALUE.");
    }
}

// How the option dialogue ended.
enum class Outcome { Done, Left, Interrupted, Failed };

// The option dialogue from XYZ; on Done XYZ is the global result.
Outcome option_dialogue(Vec3& xyz, std::vector<int>& iedit, std::vector<float>& redit) {
    Working w;
    w.set_global(xyz);
    set_kind_flags(w.kind);
    for (;;) {
        show_position(w);
        int iref = NONE(), code = 0;
        if (!read_item(kUpdateMenu, kPromptUpdate, kPointType, iref, code)) return Outcome::Interrupted;
        // The code is recorded before its arguments are asked. An edit broken off midway therefore
        // ends without its closing code, and RPTPNT turns it down.
        iedit.push_back(code);
        if (code == kPointName) {
            iedit.push_back(iref);
            w.set_global(coordinates_of(iref));
        } else if (code >= 1 && code <= 6) {
            // Code 5 gives index (5 - 1) % 3 = 1, the second coordinate, as an increment. In a
            // cylindrical system its prompt is row 1, column 4 of the table, -426.
            const std::size_t k = static_cast<std::size_t>((code - 1) % 3);
            const bool increment = code > 3;
            float v = 0.0f;
            const int prompt = kStepPrompts[static_cast<std::size_t>(w.kind - 1)][static_cast<std::size_t>(code - 1)];
            if (!read_limited(v, increment ? 0.0f : w.local[k], prompt)) return Outcome::Interrupted;
            w.local[k] = increment ? w.local[k] + v : v;
            // The number as entered is recorded, not the resulting coordinate, so a replayed
            // increment shifts each point from its own position.
            redit.push_back(v);
        } else if (code == kShapeIntersection) {
            std::array<int, 3> shapes{};
            for (std::size_t s = 0; s < 3; ++s) {
                int end = 0;
                if (!read_item(kEndOnlyMenu, kPromptShapes[s], kShapeType, shapes[s], end)) return Outcome::Interrupted;
                if (end != 0) return Outcome::Left;
                iedit.push_back(shapes[s]);
            }
            // The iteration works in global coordinates and starts at the present position, which
            // influences which of several intersections is found.
            Vec3 g = w.global();
            int status = 0;
            CONPNT(shapes, g, status);
            if (status != 0) return Outcome::Failed;
            w.set_global(g);
        } else if (code == kInterpolation) {
            std::array<int, 2> points{};
            for (std::size_t p = 0; p < 2; ++p) {
                int end = 0;
                const int prompt = p == 0 ? kPromptFirstPoint : kPromptSecondPoint;
                if (!read_item(kEndOnlyMenu, prompt, kPointType, points[p], end)) return Outcome::Interrupted;
                if (end != 0) return Outcome::Left;
            }
            Vec3 result{};
            float f = 0.5f;
            // Only the factor is asked again after a refusal; the two points stay. Points and
            // factor enter the record after the factor is accepted, so refused factors are not
            // replayed.
            for (;;) {
                ASKREA(f, 0.5f, kPromptFactor);
                if (CMDABT() != 0) return Outcome::Interrupted;
                if (interpolate(w, points[0], points[1], f, result)) break;
                refuse("FACTOR GIVES TOO LARGE COORDINATE VALUE.");
            }
            w.local = result;
            iedit.insert(iedit.end(), points.begin(), points.end());
            redit.push_back(f);
        } else if (code == kLocalSystem) {
            // Taken before the system changes and put back at the end of the branch: the point
            // stays where it is in space and only its coordinates are expressed anew.
            const Vec3 g = w.global();
            int itrn = NONE(), global = 0;
            if (!read_item(kSystemMenu, kPromptSystem, kTransformationType, itrn, global)) return Outcome::Interrupted;
            if (global != 0) {
                // A 1 stands alone for the global system, whereas a 0 is followed by the
                // transformation. RPTPNT depends on this to know whether another integer belongs
                // to the step.
                iedit.push_back(1);
                w.use_global();
            } else {
                iedit.push_back(0);
                iedit.push_back(itrn);
                w.use_system(itrn);
            }
            set_kind_flags(w.kind);
            w.set_global(g);
        } else if (code == kMoveByTransformation) {
            int itrn = NONE(), end = 0;
            if (!read_item(kEndOnlyMenu, kPromptTransformation, kTransformationType, itrn, end)) {
                return Outcome::Interrupted;
            }
            if (end != 0) {
                // Takes back the code recorded above, since the step was declined and the dialogue
                // goes on. A code without its transformation would make the replay read the next
                // code as an item.
                iedit.pop_back();
                continue;
            }
            iedit.push_back(itrn);
            Matrix t{};
            int number = 0;
            GTRNMX(itrn, number, t);
            // The transformation acts on the global point whatever the current kind, and the
            // result is converted back into that kind.
            w.set_global(apply(t, w.global()));
        } else {
            // The leaving code is already in the record at this point, so a completed dialogue
            // closes its own edit.
            xyz = w.global();
            return Outcome::Done;
        }
    }
}

// The dialogue of RDPNTC and RDPNTM: OPTION the code of "<" in MENU.
void read_position(std::span<float> XYZ, int& ISTAT, int MENU, int IPROMPT, int IDEF, int OPTION,
                   std::vector<int>& IEDIT, std::vector<float>& REDIT, int& ISTAT2) {
    ISTAT = 0;
    ISTAT2 = 0;
    // Emptied at the start, so empty lists on return tell COMPNT that plain coordinates were
    // typed.
    IEDIT.clear();
    REDIT.clear();
    set_kind_flags(1);
    Vec3 xyz{XYZ[0], XYZ[1], XYZ[2]};
    float x = xyz[0];
    for (;;) {
        // Lets the menu question take the x coordinate directly, with the present x as its
        // default; GALREA fetches it once no keyword has matched.
        ALTREA();
        PALREA(xyz[0]);
        int code = 0;
        MENSEL(code, MENU, IPROMPT, IDEF);
        if (CMDABT() != 0) return;
        if (code == kEndCode) {
            ISTAT = 1;
            return;
        }
        if (code == OPTION) {
            const Outcome outcome = option_dialogue(xyz, IEDIT, REDIT);
            // Only a failed construction is reported through ISTAT2. An interrupt is left for the
            // caller to see through CMDABT, and XYZ changes only when the dialogue was completed.
            if (outcome == Outcome::Failed) ISTAT2 = -1;
            if (outcome == Outcome::Done) std::copy(xyz.begin(), xyz.end(), XYZ.begin());
            return;
        }
        x = GALREA();
        if (!too_large(x)) break;
        refuse("TOO LARGE COORDINATE VALUE.");
    }
    float y = xyz[1], z = xyz[2];
    if (!read_limited(y, xyz[1], kPromptY)) return;
    if (!read_limited(z, xyz[2], kPromptZ)) return;
    // The three coordinates are stored together at the end, so an interrupt at y or z leaves XYZ
    // untouched.
    XYZ[0] = x;
    XYZ[1] = y;
    XYZ[2] = z;
}

// Projection of X onto shape S: the foot and the signed distance; false when
// the projection cannot be made (X on a sphere's centre or a tube's axis,
// a degenerate axis, or a shape kind without a projection).
struct Shape {
    int kind = 0;
    // Real words of the shape record as GSHPP delivers them; their meaning depends on kind, as
    // project shows.
    std::array<float, 10> p{};
};

float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool project(const Shape& s, const Vec3& x, float c, Vec3& foot, float& dist) {
    const Vec3 a{s.p[2], s.p[3], s.p[4]};
    switch (s.kind) {
    case 1: {  // plane: unit normal, P6 = n . point
        // Positive on the side the normal points to. For the plane z = 5 with normal (0, 0, 1),
        // the point (1, 2, 8) has distance 3 and foot (1, 2, 5).
        dist = dot(a, x) - s.p[5];
        for (std::size_t k = 0; k < 3; ++k) foot[k] = x[k] - dist * a[k];
        return true;
    }
    case 2: {  // sphere: centre, radius
        const Vec3 v{x[0] - a[0], x[1] - a[1], x[2] - a[2]};
        const float l = std::sqrt(dot(v, v));
        // Near the centre there is no usable direction and the division by l would break down.
        // Written as a negated comparison, the test turns down a NaN as well.
        if (!(l > c)) return false;
        for (std::size_t k = 0; k < 3; ++k) foot[k] = a[k] + s.p[5] * v[k] / l;
        // Negative inside the sphere. Radius 5 about the origin and the point (10, 0, 0) give foot
        // (5, 0, 0) and distance 5.
        dist = l - s.p[5];
        return true;
    }
    case 3:
    case 4: {  // cylinder and cone: axis A, A + D; radius P9 at A, P9 + P10 at A + D
        const Vec3 d{s.p[5], s.p[6], s.p[7]};
        const float dd = dot(d, d);
        if (!(dd > 0.0f)) return false;
        const Vec3 ax{x[0] - a[0], x[1] - a[1], x[2] - a[2]};
        // Position along the axis in units of D: 0 at A and 1 at A + D. It is not clamped, so the
        // shape extends beyond both axis points.
        const float t = dot(ax, d) / dd;
        Vec3 q{};
        for (std::size_t k = 0; k < 3; ++k) q[k] = a[k] + t * d[k];
        const Vec3 v{x[0] - q[0], x[1] - q[1], x[2] - q[2]};
        const float l = std::sqrt(dot(v, v));
        if (!(l > c)) return false;
        // The radius at this axial position; with P9 = 2 and P10 = 1, t = 0.5 gives 2.5. The foot
        // keeps the same t, so on a cone the distance is measured square to the axis and not to
        // the surface.
        const float r = s.p[8] + t * s.p[9];
        for (std::size_t k = 0; k < 3; ++k) foot[k] = q[k] + r * v[k] / l;
        dist = l - r;
        return true;
    }
    default: return false;
    }
}

void report_no_intersection(int& status) {
    status = -1;
    MESMSG(-517);
    MSGUSE(2);
}

}  // namespace

// --- The coordinate dialogue -------------------------------------------------------------------

void RDPNTC(std::span<float> XYZ, int& ISTAT, int MENU, int IPROMPT, std::vector<int>& IEDIT,
            std::vector<float>& REDIT, int& ISTAT2) {
    // Here the option dialogue has menu code -1, while RDPNTM uses code 2 and lets its caller
    // choose the menu default.
    read_position(XYZ, ISTAT, MENU, IPROMPT, 0, -1, IEDIT, REDIT, ISTAT2);
}

void RDPNTM(std::span<float> XYZ, int& ISTAT, int MENU, int IPROMPT, std::vector<int>& IEDIT,
            std::vector<float>& REDIT, int& ISTAT2, int IDEF) {
    read_position(XYZ, ISTAT, MENU, IPROMPT, IDEF, 2, IEDIT, REDIT, ISTAT2);
}

void RPTPNT(std::span<float> XYZ, std::span<const int> IEDIT, std::span<const float> REDIT, int& ISTAT) {
    // Preset to failure, so each early return below reports an edit that was not replayed. XYZ is
    // written only at the closing code and otherwise keeps its input.
    ISTAT = -1;
    Working w;
    w.set_global(Vec3{XYZ[0], XYZ[1], XYZ[2]});
    std::size_t i = 0, r = 0;
    const auto next_int = [&](int& v) {
        // Guards the end of the list: a step whose arguments are cut off ends the replay instead
        // of reading past the end.
        if (i >= IEDIT.size()) return false;
        v = IEDIT[i++];
        return true;
    };
    const auto next_real = [&](float& v) {
        if (r >= REDIT.size()) return false;
        v = REDIT[r++];
        return true;
    };
    // An edit that ends before its ">" was left unfinished: it is not replayed.
    for (int code = 0; next_int(code);) {
        if (code == kPointName) {
            int ipnt = NONE();
            if (!next_int(ipnt)) return;
            w.set_global(coordinates_of(ipnt));
        } else if (code >= 1 && code <= 6) {
            float v = 0.0f;
            if (!next_real(v)) return;
            const std::size_t k = static_cast<std::size_t>((code - 1) % 3);
            // An increment builds on this point's own coordinate, while a set value replaces it.
            // With a recorded 5, a coordinate of 2 becomes 7 under code 4 and 5 under code 1.
            w.local[k] = code > 3 ? w.local[k] + v : v;
        } else if (code == kShapeIntersection) {
            std::array<int, 3> shapes{};
            for (int& s : shapes) {
                if (!next_int(s)) return;
            }
            Vec3 g = w.global();
            int status = 0;
            CONPNT(shapes, g, status);
            if (status != 0) return;
            w.set_global(g);
        } else if (code == kInterpolation) {
            int p1 = NONE(), p2 = NONE();
            float f = 0.0f;
            if (!next_int(p1) || !next_int(p2) || !next_real(f)) return;
            Vec3 result{};
            if (!interpolate(w, p1, p2, f, result)) {
                MSGPUT("FACTOR GIVES TOO LARGE COORDINATE VALUE.");
                MSGUSE(2);
                return;
            }
            w.local = result;
        } else if (code == kLocalSystem) {
            // The order matches the dialogue: global point first, then the new system, then the
            // point expressed in it.
            const Vec3 g = w.global();
            int which = 0;
            if (!next_int(which)) return;
            if (which == 0) {
                int itrn = NONE();
                if (!next_int(itrn)) return;
                w.use_system(itrn);
            } else {
                w.use_global();
            }
            w.set_global(g);
        } else if (code == kMoveByTransformation) {
            int itrn = NONE();
            if (!next_int(itrn)) return;
            Matrix t{};
            int number = 0;
            GTRNMX(itrn, number, t);
            w.set_global(apply(t, w.global()));
        } else if (code == kLeave) {
            const Vec3 g = w.global();
            std::copy(g.begin(), g.end(), XYZ.begin());
            ISTAT = 0;
            return;
        } else {
            return;
        }
    }
}

// --- Moving points and constructions ------------------------------------------------------------

void CONPNT(std::span<const int> ISHP, std::span<float> XYZ, int& ISTAT) {
    ISTAT = 0;
    std::array<Shape, 3> shapes{};
    for (std::size_t s = 0; s < 3; ++s) {
        int iname = NONE();
        std::array<int, 3> ipnt{};
        std::array<int, 10> ival{};
        GSHPP(ISHP[s], iname, shapes[s].kind, ipnt, ival, shapes[s].p);
    }
    const float converged = TOLGEO();
    // The smallest distance from a centre or axis at which project still forms a direction;
    // convergence is judged by the separate tolerance above.
    const float c = GETR(201);
    Vec3 x{XYZ[0], XYZ[1], XYZ[2]};
    for (int pass = 0;; ++pass) {
        float d = 0.0f;
        // Projects onto the shapes one after another, each starting from the previous foot. For
        // the planes x = 1, y = 2 and z = 3, one round from the origin lands on (1, 2, 3). Curved
        // or oblique shapes disturb each other's result and need further passes.
        for (const Shape& s : shapes) {
            Vec3 foot{};
            if (!project(s, x, c, foot, d)) return report_no_intersection(ISTAT);
            x = foot;
        }
        std::array<Vec3, 3> feet{};
        std::array<float, 3> dist{};
        for (std::size_t s = 0; s < 3; ++s) {
            if (!project(shapes[s], x, c, feet[s], dist[s])) return report_no_intersection(ISTAT);
        }
        // The mean of the three feet is both the start of the next pass and the answer. The
        // distances tested next belong to the position before averaging.
        for (std::size_t k = 0; k < 3; ++k) x[k] = (feet[0][k] + feet[1][k] + feet[2][k]) / 3.0f;
        if (std::fabs(dist[0]) <= converged && std::fabs(dist[1]) <= converged && std::fabs(dist[2]) <= converged) {
            std::copy(x.begin(), x.end(), XYZ.begin());
            return;
        }
        // Bounds the iteration for shapes without a common point: pass 151, the 152nd, is the
        // last. XYZ then still holds the starting position.
        if (pass > 150) return report_no_intersection(ISTAT);
    }
}

float COOLIM() { return GETR(239); }

// --- The command ----------------------------------------------------------------------------------

namespace {

// The points of the closed set ISET, in the set's order.
std::vector<int> points_of(int iset) {
    std::vector<int> points;
    int status = 0;
    OPNSET(iset, status);
    // A set that cannot be opened gives an empty list, which COMPNT treats like a set without
    // points.
    if (status != 0) return points;
    RWDSET(iset, kPointType);
    int aux = 0, sel = 0, type = 0, member = NONE();
    for (NXMSET(iset, aux, sel, type, member); member != NONE(); NXMSET(iset, aux, sel, type, member)) {
        if (type == kPointType) points.push_back(member);
    }
    // The members are copied out and the set is closed before the caller changes any of them.
    CLOSET(iset);
    return points;
}

}  // namespace

void COMPNT(int MODE) {
    const bool define = MODE == 1;
    std::string previous_name(8, ' ');
    Vec3 previous{};
    const float tolerance = GETR(201);
    const bool automatic = GETI(193) == 1;
    for (;;) {
        std::string name(8, ' ');
        int nchar = 0;
        int set = NONE();
        std::vector<int> points;
        Vec3 xyz = last_position;
        if (define) {
            if (automatic) {
                CNXNAM(1, name, nchar);
            } else {
                int iref = NONE(), itype = 0, icode = 0;
                const std::array<int, 1> types{kPointType};
                PFMNAM(name, nchar, iref, itype, icode, kEndOnlyMenu, 0, kPromptPointName, 1, types, 1);
                if (CMDABT() != 0 || icode != 0) return;
            }
        } else {
            PF3GEO(1, kPromptSelectPoints, 1, set, 0);
            if (CMDABT() != 0 || set == NONE()) return;
            points = points_of(set);
            if (points.empty()) {
                DMDEL(set);
                return;
            }
            // The first point supplies the defaults offered in the dialogue, also when several
            // points are to be moved.
            xyz = coordinates_of(points.front());
        }
        const int prompt = automatic ? kPromptNewPointX : kPromptX;
        std::vector<int> iedit;
        std::vector<float> redit;
        int status = 0, status2 = 0;
        const auto end_command = [&] {
            // Each way out after the selection has to delete the working set; when a point is
            // being defined there is none.
            if (set != NONE()) DMDEL(set);
        };
        if (define || points.size() == 1) {
            RDPNTC(xyz, status, -111, prompt, iedit, redit, status2);
            const bool interrupted = CMDABT() != 0;
            const float dx = xyz[0] - previous[0], dy = xyz[1] - previous[1], dz = xyz[2] - previous[2];
            // Repeating the previous round, with the same name and a position closer than the
            // tolerance, ends the command instead of storing the point again.
            if (!interrupted && status == 0 && name == previous_name &&
                std::sqrt(dx * dx + dy * dy + dz * dz) < tolerance) {
                return end_command();
            }
            previous_name = name;
            previous = xyz;
            if (interrupted) return end_command();
        } else {
            RDPNTM(xyz, status, -149, prompt, iedit, redit, status2, 2);
            if (CMDABT() != 0) return end_command();
        }
        if (status == 1 || status2 != 0) return end_command();
        // Saved after a move as well as after a definition, and kept when the command ends.
        last_position = xyz;

        int istat = 0;
        if (define) {
            int ipnt = NONE(), aux = 0, existed = 0;
            CREPNT(name, 8, nchar, xyz, 1, ipnt, aux, existed, istat);
        } else {
            for (const int ipnt : points) {
                Vec3 target = xyz;
                // Plain coordinates send all selected points to the same position. A recorded edit
                // is replayed from each point's own position, so an increment of 5 moves each of
                // them by 5.
                if (!iedit.empty()) {
                    target = coordinates_of(ipnt);
                    int replayed = 0;
                    RPTPNT(target, iedit, redit, replayed);
                    // A point on which the edit cannot be replayed stays where it is and the
                    // others go on, whereas a failure in CHGPNT stops the loop.
                    if (replayed != 0) continue;
                }
                CHGPNT(ipnt, target, istat);
                if (istat != 0) break;
            }
            // Deleted before istat is examined, so the returns below leave no set behind.
            DMDEL(set);
        }
        // A position beyond the coordinate limit was refused and the command
        // abandoned: nothing more is read.
        if (istat == kOutsideCoordinateLimit) return;
        if (istat != 0) {
            CHKPGE(istat, "COMPNT");
            return;
        }
        WRILOG();
    }
}

void reset_point_commands() { last_position = Vec3{}; }

}  // namespace vantel
