// CREATE CRACK, CHANGE CRACK and DELETE CRACK.
#include "crack/definitions/crack_command.h"

#include <array>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/axisymmetric_crack_geometry.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/crack_lines.h"
#include "crack/definitions/crack_lines_internal.h"
#include "crack/mesher/crack_messages.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/surface_projection.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/crack_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/mathlib.h"
#include "support/messages.h"

namespace vantel {

using namespace crack_lines;

namespace {

constexpr int kLargestSuperelement = 9999;  // the crack line names hold it in 8 characters
constexpr int kShapeType = 160;
constexpr int kLineType = 130;
constexpr int kPropagationKind = 20;

// Entry codes of the crack menus.
enum Entry {
    // These are the numbers MENSEL hands back. COMCRC refuses codes outside 1 to 24, so a further
    // entry needs that bound raised as well as a case in run_entry.
    kEnd = 1,
    kSurface = 2,
    kOpening = 3,
    kPropagation = 4,
    kFront = 5,
    kPlaneLine = 6,
    kTipType = 7,
    kTipCount = 8,
    kSideNode = 9,
    kTipSize = 10,
    kTransitionSize = 11,
    kRatio = 12,
    kFrontCount = 13,
    kOpeningCount = 14,
    kLayers = 15,
    kOver = 16,
    kUnder = 17,
    kContact = 18,
    kPerturbation = 19,
    kFormula = 20,
    kConnectorType = 21,
    kConnectorSurface = 22,
    kConnectorOpening = 23,
    kConnectorFront = 24,
};

// The working copy of one run of the crack command.
struct Crack {
    int isup = 0;
    // Stays -1 for a new crack until finish creates the record, which is why the steps before that
    // test it before they write.
    int record = -1;
    bool create = true;
    bool connector = false;
    int model_kind = 1;  // 1 3D model (and plain cracks), 2 axisymmetric connector model
    int con = -1;        // connector part record
    int part = 1;        // 1 PIN, 2 BOX
    // prop_curve is a working curve in its own plane, deleted when the command leaves its menu.
    // The line and the surface are what finish makes from it and keeps in the model.
    int prop_curve = -1, prop_line = -1, prop_surface = -1;
    // The shape last seen by connector_surface. A different one means that the opening, front and
    // propagation lines lie on another part and must go.
    int remembered_shape = -1;
    int first_kind = 0, first_sign = 1;
    // These flags steer the default menu entry and the completeness test of finish. They are set
    // and cleared apart from the item numbers, so a step that drops a line must clear its flag
    // too.
    bool given_kind = false, given_surface = false, given_opening = false, given_front = false;
    // Tells finish to place the propagation curve again and make a new propagation surface.
    // Reading a stored crack leaves it false, so an untouched propagation is kept.
    bool redefined = false;
    // The words of the crack record.
    int kind = 1;
    // Three unit direction vectors followed by the origin, here the identity. A connector with a
    // transformation replaces it in connector_surface.
    std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float depth = -1.0f;
    // The second entries are used for crack kind 2, which has two opening and two front lines.
    std::array<int, 2> opening{-1, -1}, front{-1, -1};
    int ref20 = -1;
    int tip_type = 1, tip_count = 6;
    float tip_size = -1.0f, side = 0.5f, transition_size = -1.0f;
    int perturbed = -1, direction = -3, formula = 2;
    std::array<int, 5> counts{-1, -1, 1, 0, 0};  // opening, front, layers, over, under
    std::array<int, 4> surfaces{-1, -1, -1, -1};
    int method = 1;
    float ratio = 4.0f;
    int contact = 0;

    bool axisymmetric() const { return connector && model_kind == 2; }
};

void say(int number, int severity) {
    CRCMSG(number);
    MSGUSE(severity);
}

void say_text(const char* text, int severity) {
    MSGPUT(text);
    MSGUSE(severity);
}

void say_sizes_too_large() {
    MSGPUT("SUM OF SIZES OF CRACKTIP ELEMENT AND SIZE OF");
    MSGPUT("TRANSITION ELEMENTS TIMES NUMBER OF TRANSITION");
    MSGPUT("ELEMENTS MUST BE SMALLER THAN 1.0");
    MSGUSE(1);
}

// Words 1, 15, 16-19 and 48-51, when the record exists.
void store_lines(const Crack& c) {
    if (c.record != NONE()) P500DT(c.record, c.kind, c.depth, c.opening, c.front, c.surfaces);
}

// The kind and orientation sign of the first crack surface.
void take_first_surface(Crack& c) {
    // Refreshes the working copy from the surface record; first_sign later goes to DFPRCR. Without
    // a first surface the old values stay.
    if (c.surfaces[0] == NONE()) return;
    int shape = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE();
    GT510D(c.surfaces[0], c.first_kind, shape, r2, r3, r4, c.first_sign);
}

int first_shape(const Crack& c) {
    if (c.surfaces[0] == NONE()) return NONE();
    int kind = 0, shape = NONE(), r2 = NONE(), r3 = NONE(), r4 = NONE(), sign = 0;
    GT510D(c.surfaces[0], kind, shape, r2, r3, r4, sign);
    return shape;
}

void delete_propagation_curve(Crack& c) {
    if (c.prop_curve != NONE()) BSPDEL(c.prop_curve);
    c.prop_curve = NONE();
}

// The plane propagation curve back from the propagation line: the line's
// curve carried from the frame in which it was placed at the middle of
// opening line 1 into that frame's plane.
int profile_of(int prop_line, int opening, int surface) {
    int line_curve = NONE(), path = NONE(), word = 0;
    float t1 = 0.0f, t2 = 0.0f, u1 = 0.0f, u2 = 0.0f;
    GLINCV(prop_line, line_curve, word, t1, t2);
    GLINCV(opening, path, word, u1, u2);
    if (line_curve == NONE() || path == NONE()) return NONE();
    // The frame stands at the middle of the opening line's parameter range: 0.2 to 0.8 gives 0.5.
    const float t = 0.5f * (u1 + u2);
    const Vec origin = curve_point(path, t);
    Vec d{}, tangent{}, n{};
    BSPVAL(path, t, 1, d);
    VUNITN(d, 3, tangent);
    int ierr = 0;
    SRFNRM(surface, origin, n, ierr);
    if (ierr != 0) return NONE();
    // The second axis is the reversed surface normal, the first is normal to it and to the path,
    // and the third is the path tangent without its part along the normal. For normal (0, 0, 1)
    // and tangent (1, 0, 0) the axes are (0, -1, 0), (0, 0, -1) and (1, 0, 0).
    const Vec e2{-n[0], -n[1], -n[2]};
    Vec e1{}, e3{};
    VCROSS(e2, tangent, e1);
    VUNITN(e1, 3, e1);
    VCROSS(e1, e2, e3);
    const std::array<float, 12> frame{e1[0], e1[1], e1[2], e2[0], e2[1], e2[2],
                                      e3[0], e3[1], e3[2], origin[0], origin[1], origin[2]};
    // The frame takes plane coordinates to the model, so its inverse brings the placed curve back
    // into the plane. The resulting curve belongs to the caller, who deletes it through
    // delete_propagation_curve.
    std::array<float, 12> inverse{};
    TRNINV(frame, inverse);
    int profile = NONE();
    BSPCPT(line_curve, inverse, profile, ierr);
    return ierr == 0 ? profile : NONE();
}

// Reads the record of a crack being changed into the working copy.
void read_record(Crack& c) {
    // Comes first because the steps below look up the surfaces and the opening line it fills in.
    G500DT(c.record, c.kind, c.depth, c.opening, c.front, c.surfaces);
    G500P1(c.record, c.ref20);
    G500IR(c.record, c.tip_type, c.tip_count, c.tip_size, c.side, c.transition_size);
    G500I3(c.record, c.perturbed, c.direction, c.formula);
    G500CH(c.record, c.counts);
    G500IA(c.record, c.method, c.ratio);
    G500I1(c.record, c.contact);
    take_first_surface(c);
    c.remembered_shape = first_shape(c);
    c.prop_surface = c.ref20;
    if (c.ref20 != NONE()) {
        int kind = 0, shape = NONE(), curve = NONE(), opening = NONE(), line = NONE(), sign = 0;
        GT510D(c.ref20, kind, shape, curve, opening, line, sign);
        c.prop_line = line;
        // The plane curve is rebuilt so that define_front can use it again; this needs the
        // propagation line, the opening and the first surface. If one is missing, prop_curve stays
        // NONE.
        if (line != NONE() && c.opening[0] != NONE() && c.surfaces[0] != NONE())
            c.prop_curve = profile_of(line, c.opening[0], c.surfaces[0]);
    }
    c.given_kind = c.given_surface = c.given_opening = c.given_front = true;
}

// Reads a count with prompt PROMPT (default CURRENT when above 0), refusing
// values below LOWEST with message BELOW. False after an interrupt.
bool read_count(int& value, int current, int prompt, int lowest, int below) {
    for (;;) {
        // A current value of 0 counts as no default as well, so the layers over and under, which
        // start at 0, are then asked for without one.
        if (current <= 0) NODFLT();
        int n = current;
        ASKINT(n, current > 0 ? current : 0, prompt);
        if (CMDABT() != 0) return false;
        if (n < lowest) {
            say(below, 0);
            NEWTRY(1);
            continue;
        }
        // Written only once accepted: after an interrupt the caller's count is unchanged.
        value = n;
        return true;
    }
}

// --- Entries ---------------------------------------------------------------------------------

// SURFACE of a plain crack: three shapes. False after an interrupt.
bool plain_surface(Crack& c) {
    const std::array<int, 1> shapes{kShapeType};
    const std::array<int, 3> prompts{-1455, -1456, -1457};
    // The answers are not stored in the order asked: the second goes to surfaces[2] and the third
    // to surfaces[1].
    const std::array<std::size_t, 3> slots{0, 2, 1};
    std::array<int, 3> made{NONE(), NONE(), NONE()};
    std::string first_name(20, ' ');
    int first_nchar = 0, first_item = NONE();
    for (std::size_t k = 0; k < 3; ++k) {
        // The second prompt offers the first answer as its name. Accepting the same item makes no
        // second record, and that slot stays NONE.
        std::string name = k == 1 ? first_name : std::string(20, ' ');
        int nchar = k == 1 ? first_nchar : 0, item = NONE(), type = -1, code = 0;
        PFMNAM(name, nchar, item, type, code, -204, 0, prompts[k], 3, shapes, 1);
        if (CMDABT() != 0) return false;
        // Giving up at one of the prompts deletes the records made so far and returns to the menu
        // with the earlier surfaces still in place.
        if (code != 0) {
            for (int& r : made)
                if (r != NONE()) DEL510(r);
            return true;
        }
        if (k == 0) {
            first_name = name;
            first_nchar = nchar;
            first_item = item;
        }
        if (type != kShapeType || item == NONE() || (k == 1 && item == first_item)) continue;
        int kind = 0, status = 0;
        GSHPFL(item, kind);
        made[k] = NEW510(kind, item, NONE(), NONE(), NONE(), 1, status);
        if (status != 0) made[k] = NONE();
    }
    // The crack takes the new records only after all three prompts, so a step left halfway changes
    // nothing in it.
    for (std::size_t k = 0; k < 3; ++k) c.surfaces[slots[k]] = made[k];
    c.given_surface = true;
    take_first_surface(c);
    return true;
}

// SURFACE of a connector crack. False when the command ends.
bool connector_surface(Crack& c) {
    int part = 1;
    MENSEL(part, -119, -1412, -1);
    if (CMDABT() != 0) return false;
    int con = NONE();
    FNDCNC(part, c.model_kind, con);
    // Without a connector of this part and model kind the user goes back to the menu; this does
    // not end the command.
    if (con == NONE()) {
        say_text("CONNECTOR NOT CREATED", -1);
        NEWTRY(1);
        return true;
    }
    std::string code(1, ' ');
    int ipart = 0, transformation = NONE();
    std::array<int, 2> shapes{NONE(), NONE()};
    float r5 = 0, r6 = 0, r7 = 0, r8 = 0, r9 = 0, r10 = 0;
    GCNDAT(con, code, ipart, r5, r6, r7, r8, r9, r10, transformation, shapes);
    // On the first choice there is no remembered shape, so nothing counts as changed and no lines
    // are dropped.
    const bool changed = c.remembered_shape != NONE() && shapes[0] != c.remembered_shape;
    c.remembered_shape = shapes[0];
    c.con = con;
    c.part = part;
    if (changed) {
        say(-1013, 0);
        if (c.opening[0] != NONE()) {
            say(-1033, 0);
            delete_crack_line(c.opening[0]);
            c.given_opening = false;
        }
        if (c.front[0] != NONE()) {
            delete_crack_line(c.front[0]);
            if (c.kind == 2) delete_crack_line(c.front[1]);
            c.given_front = false;
            // A depth of -1 makes element_size ask for a front first in the 3D model, because the
            // old depth belonged to the deleted front.
            c.depth = -1.0f;
        }
        if (c.prop_line != NONE()) delete_crack_line(c.prop_line);
        store_lines(c);
    }
    // The order of the two shapes is swapped for a pin, and the signs with it. Shape 0 thus
    // carries sign 1 and shape 1 sign -1 for both parts; only which of them is the first crack
    // surface differs.
    const std::array<int, 2> on = part == 1 ? std::array<int, 2>{shapes[1], shapes[0]} : shapes;
    const std::array<int, 2> signs = part == 1 ? std::array<int, 2>{-1, 1} : std::array<int, 2>{1, -1};
    for (std::size_t k = 0; k < 2; ++k) {
        int kind = 0;
        if (on[k] != NONE()) GSHPFL(on[k], kind);
        // An existing surface record is rewritten in place, so its number stays valid in the crack
        // record.
        if (c.surfaces[k] != NONE()) {
            PT510D(c.surfaces[k], kind, on[k], NONE(), NONE(), NONE(), signs[k]);
        } else {
            int status = 0;
            c.surfaces[k] = NEW510(kind, on[k], NONE(), NONE(), NONE(), signs[k], status);
            if (status != 0) return false;
        }
    }
    if (transformation != NONE()) {
        int number = 0;
        GTRNMX(transformation, number, c.system);
    }
    c.given_surface = true;
    take_first_surface(c);
    return true;
}

// CRACK-OPENING of a plain crack.
void plain_opening(Crack& c) {
    const std::array<int, 1> lines{kLineType};
    std::array<int, 2> chosen{NONE(), NONE()};
    // Kind 2 asks for two opening lines, any other kind for one. The answers are collected in
    // chosen, and leaving early keeps the opening the crack had.
    for (int k = 0; k < (c.kind == 2 ? 2 : 1); ++k) {
        std::string name(20, ' ');
        int nchar = 0, item = NONE(), type = -1, code = 0;
        const int prompt = k == 1 ? -1462 : (c.kind == 2 ? -1459 : -1461);
        PFMNAM(name, nchar, item, type, code, -204, 0, prompt, 3, lines, 1);
        if (CMDABT() != 0 || code != 0 || type != kLineType) return;
        chosen[static_cast<std::size_t>(k)] = item;
    }
    int status = 0;
    // The surfaces are tested against the two ends of the first line. On a nonzero status the
    // opening is refused and the old one stays.
    CRSORI(c.surfaces, line_end(chosen[0], false), line_end(chosen[0], true), status);
    if (status != 0) {
        NEWTRY(c.kind == 2 ? 2 : 1);
        return;
    }
    c.opening = chosen;
    c.given_opening = true;
    // The front was defined from the former opening, so it must be given again; take_first_surface
    // then picks up the orientation as it stands after CRSORI.
    c.given_front = false;
    take_first_surface(c);
}

// The element size checks and the size read; false after an interrupt.
bool element_size(Crack& c, bool tip) {
    // Outside the axisymmetric model sizes are limited by the crack depth, so a front must have
    // given one. The axisymmetric model needs its propagation line instead.
    if (!c.axisymmetric() && !(c.depth > 0.0f)) {
        say(-1036, 1);
        NEWTRY(1);
        return true;
    }
    if (c.axisymmetric() && c.prop_line == NONE()) {
        say_text("CRACK PROPAGATION LINE MUST BE DEFINED FIRST", 1);
        NEWTRY(1);
        return true;
    }
    // A reference to the field being set, so that one loop serves both sizes. It is written only
    // when a size has passed every test.
    float& current = tip ? c.tip_size : c.transition_size;
    for (;;) {
        float size = current;
        ASKREA(size, current, -1428);
        if (CMDABT() != 0) return false;
        bool ok = true;
        // Written as a negated comparison so that a value that is not a number is refused too.
        if (!(size > 0.0f)) {
            say(-1034, 1);
            ok = false;
        } else if (!c.axisymmetric() && size > c.depth) {
            say(-1037, 1);
            ok = false;
        } else if (c.axisymmetric() &&
                   !((tip ? size : static_cast<float>(c.counts[2]) * size + c.tip_size) < 1.0f)) {
            // In the axisymmetric model the tip element and the transition layers together must
            // stay below 1. A tip size of 0.1 with three layers of 0.2 gives 0.7 and passes; with
            // five layers it is 1.1.
            say_sizes_too_large();
            ok = false;
        } else if (c.connector) {
            float thick = 0.0f;
            GCOTHI(c.con, 1, 0.0f, thick);
            // Reached only by a size that passed the tests above; in a connector it must also be
            // smaller than the value GCOTHI returns for the part.
            if (!(size < thick)) {
                say(-1038, 1);
                ok = false;
            }
        }
        if (ok) {
            current = size;
            return true;
        }
        NEWTRY(1);
    }
}

// The element sizes a new front or crack plane line gives when none are set.
void default_sizes(Crack& c, float tip) {
    // Sizes already above 0 are kept. A front of depth 8 passes 0.8, which gives 0.8 for the tip
    // and 1.6 for the transition; a tip size of 0.5 set earlier would give a transition of 1.0.
    if (!(c.tip_size > 0.0f)) c.tip_size = tip;
    if (!(c.transition_size > 0.0f)) c.transition_size = 2.0f * c.tip_size;
}

// CRACK-FRONT; false when the command ends.
bool define_front(Crack& c) {
    // The old front goes before the new one is made, and the record is rewritten at once so that
    // it follows the deletion even if the command ends in DFFRCR.
    if (c.front[0] != NONE()) {
        delete_crack_line(c.front[0]);
        if (c.kind == 2) delete_crack_line(c.front[1]);
        c.given_front = false;
        store_lines(c);
    }
    float depth = c.depth, out = c.depth;
    int f1 = NONE(), f2 = NONE(), status = 0;
    DFFRCR(c.surfaces, c.con, c.opening[0], c.opening[1], c.prop_curve, depth, c.kind, c.system, c.isup, out, f1,
           f2, status);
    if (status != 0) return false;
    c.depth = out;
    c.front = {f1, f2};
    // Must follow the new depth, from which the default tip size is taken.
    default_sizes(c, 0.1f * c.depth);
    // DFFRCR can succeed without giving a front line; the menu then offers the front again.
    c.given_front = f1 != NONE();
    return true;
}

// CRACK-PROPAGATION of a plain or 3D connector crack; false when the command ends.
bool define_propagation(Crack& c) {
    if (c.prop_surface != NONE()) {
        delete_crack_line(c.prop_line);
        DEL510(c.prop_surface);
        // Empties the record's reference, which would otherwise still name the surface just
        // deleted.
        if (c.record != NONE()) P500P1(c.record, NONE());
    }
    // Must come before DFPRCR, which puts its new curve in prop_curve; the number of the old one
    // would be lost.
    delete_propagation_curve(c);
    float length = 0.0f;
    if (c.connector) {
        GCOTHI(c.con, 0, 0.0f, length);
    } else {
        int curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(c.opening[0], curve, word, t1, t2);
        // A plain crack has no part dimension to go by and takes the parameter range of its
        // opening line: 1 to 4 gives 3, and DFPRCR receives twice that, 6.
        length = std::fabs(t2 - t1);
    }
    int dummy = NONE(), status = 0;
    DFPRCR(c.record, c.front, 2.0f * length, c.first_sign, c.prop_curve, dummy, status);
    // DFPRCR also works on the front lines, so the flag is matched to them on both sides of the
    // status test.
    if (c.front[0] == NONE()) c.given_front = false;
    if (status != 0) return false;
    c.redefined = true;
    if (c.front[0] != NONE()) c.given_front = true;
    return true;
}

// CRACK-PROPAGATION of an axisymmetric connector crack; false when the command ends.
bool define_plane_line(Crack& c) {
    // In the axisymmetric model this single line stands in for opening and front. given_opening
    // therefore follows it, and finish does not ask for a front.
    if (c.prop_line != NONE()) {
        delete_crack_line(c.prop_line);
        if (c.record != NONE()) {
            store_lines(c);
            P500P1(c.record, NONE());
        }
        c.given_opening = c.given_front = false;
    }
    int status = 0;
    DFPLCR(c.surfaces, c.con, c.system, c.prop_line, c.isup, 0, status);
    if (status != 0) return false;
    // The tip size starts at 0.1 outright, not at a tenth of a depth: this model has no depth, and
    // its sizes are held against 1.0.
    default_sizes(c, 0.1f);
    c.given_opening = c.prop_line != NONE();
    return true;
}

// CRACK-OPENING of a connector crack; false when the command ends.
bool connector_opening(Crack& c) {
    if (c.opening[0] != NONE()) {
        delete_crack_line(c.opening[0]);
        // The front was built on the opening lines, so it is deleted with them and both flags are
        // cleared.
        delete_crack_line(c.front[0]);
        if (c.kind == 2) {
            delete_crack_line(c.opening[1]);
            delete_crack_line(c.front[1]);
        }
        store_lines(c);
        c.given_opening = c.given_front = false;
    }
    int o1 = NONE(), o2 = NONE(), status = 0;
    DFOPCR(c.surfaces, c.kind, o1, o2, c.isup, c.system, status);
    if (status != 0) return false;
    c.opening = {o1, o2};
    // An existing propagation curve has to be placed again on the new opening, which finish does
    // when this is set.
    c.redefined = true;
    c.given_opening = o1 != NONE();
    return true;
}

enum class Ending { kMenu, kDone };

// END: completes and stores the crack.
Ending finish(Crack& c) {
    const bool needs_front = !c.axisymmetric();
    // An incomplete crack returns to the menu before anything is stored. The axisymmetric model is
    // let through without a front.
    if (!c.given_surface || !c.given_opening || (needs_front && !c.given_front)) {
        say(-1010, 0);
        NEWTRY(1);
        return Ending::kMenu;
    }
    // A new crack gets its record only here, so leaving the menu earlier creates none.
    if (c.record == NONE()) {
        int status = 0;
        c.record = NEW500(c.isup, status);
        if (status != 0 || c.record == NONE()) return Ending::kDone;
    }
    // Four elements around the tip go only with tip type 2. The message appears only when another
    // type than 1 has to be replaced.
    if (c.tip_count == 4) {
        if (c.tip_type != 1) say(-1051, 1);
        c.tip_type = 2;
    }
    store_lines(c);
    P500IR(c.record, c.tip_type, c.tip_count, c.tip_size, c.side, c.transition_size);
    P500I3(c.record, c.perturbed, c.direction, c.formula);
    P500CH(c.record, c.counts);
    // Only these models have opening and front lines to treat; the axisymmetric one has its
    // propagation line alone.
    if (needs_front) {
        PCRLMP(c.opening[0], 1);
        if (c.front[0] != NONE()) PCRLMP(c.front[0], 1);
        if (c.kind == 2) {
            if (c.opening[1] != NONE()) PCRLMP(c.opening[1], 1);
            if (c.front[1] != NONE()) PCRLMP(c.front[1], 1);
        }
    }
    P500IA(c.record, c.method, c.ratio);
    P500I1(c.record, c.contact);
    // The propagation is placed at the end because it depends on the final opening, front and
    // surfaces. PRPLIN makes the line, and the propagation surface record refers to that line and
    // to the opening.
    if (c.redefined && c.prop_curve != NONE()) {
        int line = NONE(), status = 0;
        PRPLIN(c.prop_curve, c.opening[0], c.front, c.surfaces, c.isup, line, status);
        if (status != 0) return Ending::kDone;
        int opening_curve = NONE(), word = 0;
        float t1 = 0.0f, t2 = 0.0f;
        GLINCV(c.opening[0], opening_curve, word, t1, t2);
        c.prop_surface = NEW510(kPropagationKind, first_shape(c), opening_curve, c.opening[0], line, 0, status);
        // If the surface record cannot be made, the crack is stored without a propagation surface.
        if (status != 0) c.prop_surface = NONE();
        c.prop_line = line;
        P500P1(c.record, c.prop_surface);
        // Once the line has been placed, the plane curve has done its work.
        delete_propagation_curve(c);
    } else if (c.axisymmetric()) {
        P500P1(c.record, c.prop_line);
    } else {
        // A changed crack keeps the propagation it has; a new one has none.
        P500P1(c.record, c.create ? NONE() : c.prop_surface);
    }
    // The coordinate system is written at creation only; a changed crack keeps the one in its
    // record.
    if (c.create) P500RA(c.record, c.system);
    if (c.axisymmetric()) {
        int status = 0;
        // Comparing a float for equality works here because 0.25 is exact in binary and the field
        // is set from that same constant.
        AXCRGE(c.con, c.prop_line, c.surfaces, c.tip_count, c.tip_size, c.counts[2], c.transition_size,
               c.counts[3], c.counts[4], c.isup, c.side == 0.25f ? 1 : 0, 2, status);
        // Status 1 leads back to the menu, where the values can be changed and END chosen again;
        // any other failure stops the run.
        if (status == 1) return Ending::kMenu;
        if (status != 0) SYSERR("COMCRC");
        say_text("CRACK REFINEMENT REGION ESTABLISHED.", 0);
    }
    return Ending::kDone;
}

// The menu of the crack and its default entry.
void menu_of(const Crack& c, int& menu, int& entry) {
    // The default entry is the first step still missing, in the order type, surface, opening,
    // front, and END when none is. A connector in the axisymmetric model is offered the plane line
    // as its opening and no front.
    if (c.connector) {
        menu = c.model_kind == 1 ? -118 : -133;
        if (!c.given_kind) entry = kConnectorType;
        else if (!c.given_surface) entry = kConnectorSurface;
        else if (!c.given_opening) entry = c.model_kind == 1 ? kConnectorOpening : kPlaneLine;
        else if (c.model_kind == 1 && !c.given_front) entry = kConnectorFront;
        else entry = kEnd;
        return;
    }
    menu = c.kind == 1 ? -141 : -159;
    if (!c.given_surface) entry = kSurface;
    else if (!c.given_opening) entry = kOpening;
    else if (!c.given_front) entry = kFront;
    else entry = kEnd;
}

// Whether the surface (and for some entries the opening) is there; reports when not.
bool has_surface(const Crack& c) {
    if (c.given_surface) return true;
    say(-1029, -1);
    return false;
}
bool has_opening(const Crack& c) {
    if (!has_surface(c)) return false;
    // Looks at the line itself rather than at given_opening, since the steps that ask for it pass
    // the line on.
    if (c.opening[0] != NONE()) return true;
    say(-1055, 0);
    return false;
}

// Runs one entry; false when the command ends.
bool run_entry(Crack& c, int code) {
    // A false result ends the command. Entries of the form "not there, or define it" return true
    // when something is missing, so the message is followed by the menu again.
    switch (code) {
    case kEnd: return finish(c) == Ending::kMenu;
    case kSurface: return plain_surface(c);
    case kOpening:
        if (has_surface(c)) plain_opening(c);
        // plain_opening returns nothing, so an interrupt in it has to be picked up here.
        return CMDABT() == 0;
    case kPropagation: return !has_opening(c) || define_propagation(c);
    case kFront:
    case kConnectorFront: return !has_opening(c) || define_front(c);
    case kPlaneLine: return !has_surface(c) || define_plane_line(c);
    case kTipType: {
        // The menu knows answers 1 and 2 while the field holds 1, 2 or 4. Type 4 is shown as
        // answer 2, and type 2, which finish sets for four elements, as answer 1; answer 2 is
        // stored as 4.
        int answer = c.tip_type == 4 ? 2 : (c.tip_type == 2 ? 1 : c.tip_type);
        MENSEL(answer, -121, -1414, answer);
        if (CMDABT() != 0) return false;
        c.tip_type = answer == 2 ? 4 : answer;
        return true;
    }
    case kTipCount:
        for (;;) {
            int n = c.tip_count;
            ASKINT(n, c.tip_count, -1427);
            if (CMDABT() != 0) return false;
            if (n == 4 || n == 6 || n == 8) {
                c.tip_count = n;
                return true;
            }
            say(-1035, 1);
            NEWTRY(1);
        }
    case kSideNode: {
        int answer = 2;
        MENSEL(answer, -122, -1415, 2);
        if (CMDABT() != 0) return false;
        c.side = answer == 1 ? 0.25f : 0.5f;
        return true;
    }
    case kTipSize: return element_size(c, true);
    case kTransitionSize: return element_size(c, false);
    case kRatio: {
        int status = 0;
        CRRATI(c.ratio, c.method, status);
        return status == 0;
    }
    case kFrontCount:
        for (;;) {
            // Read into a local, so that a count refused by the limit of 7 for kind 2 does not
            // replace the current one.
            int n = 0;
            if (!read_count(n, c.counts[1], -1431, 1, -1072)) return false;
            if (c.kind == 2 && n > 7) {
                say(-1071, 0);
                NEWTRY(1);
                continue;
            }
            c.counts[1] = n;
            return true;
        }
    case kOpeningCount:
        if (c.kind == 1) {
            say(-1066, 1);
            return true;
        }
        return read_count(c.counts[0], c.counts[0], -1432, 1, -1072);
    case kLayers:
        for (;;) {
            int n = 0;
            if (!read_count(n, c.counts[2], -1433, 1, -1072)) return false;
            // The same limit as in element_size, tested from the side of the layer count: with a
            // tip of 0.1 and layers of 0.2, four layers give 0.9 and pass, five give 1.1 and are
            // refused.
            if (c.axisymmetric() && !(static_cast<float>(n) * c.transition_size + c.tip_size < 1.0f)) {
                say_sizes_too_large();
                NEWTRY(1);
                continue;
            }
            c.counts[2] = n;
            return true;
        }
    case kOver:
    case kUnder: {
        if (c.kind == 2) {
            say(-1067, 1);
            return true;
        }
        // Both entries share this code; mine is the count being set and other the one on the
        // opposite side.
        const std::size_t mine = code == kOver ? 3 : 4, other = code == kOver ? 4 : 3;
        for (;;) {
            int n = 0;
            if (!read_count(n, c.counts[mine], code == kOver ? -1434 : -1435, 0, -1074)) return false;
            // Outside the axisymmetric model the two sides together may have at most 3 layers:
            // with 2 over the crack, 1 under it is accepted and 2 are refused.
            if (!c.axisymmetric() && (n > 3 || n + c.counts[other] > 3)) {
                say(-1068, 0);
                NEWTRY(1);
                continue;
            }
            c.counts[mine] = n;
            return true;
        }
    }
    case kContact: {
        int answer = (!c.create && c.contact == 2) ? 1 : 2;
        MENSEL(answer, -146, -1453, answer);
        if (CMDABT() != 0) return false;
        c.contact = answer;
        return true;
    }
    case kPerturbation: {
        int status = 0;
        CRPERT(c.perturbed, c.direction, status);
        return status == 0;
    }
    case kFormula: {
        int answer = 1;
        MENSEL(answer, -123, -1416, 1);
        if (CMDABT() != 0) return false;
        c.formula = answer;
        return true;
    }
    case kConnectorType: {
        int answer = c.model_kind;
        MENSEL(answer, -132, -382, -1);
        if (CMDABT() != 0) return false;
        // A crack being changed cannot be turned into an axisymmetric one; the request ends the
        // command and stores nothing.
        if (answer == 2 && !c.create) {
            CCNMSG(-211);
            return false;
        }
        c.model_kind = answer;
        c.given_kind = true;
        return true;
    }
    case kConnectorSurface: return connector_surface(c);
    case kConnectorOpening: return !has_surface(c) || connector_opening(c);
    default: SYSERR("COMCRC");
    }
    return false;
}

// Steps 1 to 5 of the command: the superelement, its crack and the crack
// type. False when the command ends here.
bool start(Crack& c, int mode) {
    for (;;) {
        // Each pass starts from a fresh working copy, because a refused meshed crack comes back
        // here with its values already read.
        c = Crack{};
        c.create = mode == 1;
        int isup = 0;
        for (;;) {
            NODFLT();
            ASKINT(isup, 0, -1426);
            if (CMDABT() != 0) return false;
            if (isup >= 1 && isup <= kLargestSuperelement) break;
            MSGPUT("THE SUPERELEMENT NUMBER MUST BE FROM 1 TO $$$$");
            MSGINT(kLargestSuperelement);
            MSGUSE(1);
            NEWTRY(1);
        }
        c.isup = isup;
        FND500(isup, c.record);
        // Done for a new crack too when the superelement already has a record, so the working copy
        // starts from its stored coordinate system.
        if (c.record != NONE()) G500RA(c.record, c.system);
        if (!c.create) {
            if (c.record == NONE()) {
                say(-1015, 0);
                NEWTRY(3);
                return false;
            }
            read_record(c);
            int meshed = 0;
            G500MF(c.record, meshed);
            if (meshed != 0) {
                say(-1028, 1);
                NEWTRY(1);
                // read_record may have built a propagation curve, and the reset at the top of the
                // loop would lose its number.
                delete_propagation_curve(c);
                continue;
            }
        } else if (c.record != NONE()) {
            int kind = 0;
            float depth = -1.0f;
            std::array<int, 2> r16{}, r18{};
            std::array<int, 4> r48{};
            G500DT(c.record, kind, depth, r16, r18, r48);
            // A record alone does not prevent creation; only one with a depth above 0 does. A
            // record without a depth is filled by this run.
            if (depth > 0.0f) {
                say(-1020, 0);
                NEWTRY(3);
                return false;
            }
        }
        int type = 1;
        MENSEL(type, -120, -1454, -1);
        if (CMDABT() != 0) return false;
        if (type == 3) {
            c.connector = true;
            // A connector crack starts as kind 1 in the 3D model; the connector type entry of the
            // menu can change the model.
            c.kind = 1;
            c.model_kind = 1;
        } else {
            c.kind = type == 2 ? 2 : 1;
            // Kind 2 begins with 3 elements along the front instead of no default, within its
            // limit of 7.
            if (c.kind == 2) c.counts[1] = 3;
        }
        return true;
    }
}

}  // namespace

void COMCRC(int MODE) {
    Crack c;
    if (!start(c, MODE)) return;
    for (;;) {
        int menu = 0, entry = kEnd;
        // Worked out again on every pass, so the menu and its default follow what the last entry
        // set or cleared.
        menu_of(c, menu, entry);
        int code = entry;
        MENSEL(code, menu, -1411, entry);
        if (CMDABT() != 0) break;
        // A code outside the entry numbers stops the run before it can reach run_entry.
        if (code < 1 || code > 24) SYSERR("COMCRC");
        if (!run_entry(c, code)) break;
    }
    // Reached however the menu loop ends, by END, an interrupt or a failed step; if finish has
    // already deleted the curve, nothing is left to do.
    delete_propagation_curve(c);
}

void DELCRA(int& /*ISTAT*/) {
    int isup = 0;
    NODFLT();
    ASKINT(isup, 0, -1426);
    if (CMDABT() != 0) return;
    int answer = 1;
    MENSEL(answer, -145, -382, -1);
    if (CMDABT() != 0) return;
    // Only answer 1 goes on to DLCREC; any other one ends here with a message and leaves the model
    // unchanged.
    if (answer != 1) {
        say_text("DELETE OF AXISYMMETRIC CRACK NOT IMPLEMENTED", -1);
        return;
    }
    int status = 0;
    DLCREC(isup, status);
    if (status != 0) SYSERR("DELCRA");
}

}  // namespace vantel
