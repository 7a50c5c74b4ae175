// CREATE CONNECTOR of the axisymmetric model: the part menu, the pin and box
// dialogues with their checks, the thread layout, and the generation of the
// plane pin or box with its end tubes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cmdinput/command_input.h"
#include "crack/definitions/connector_command.h"
#include "crack/definitions/connector_dialogue_internal.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/geometry_set.h"
#include "crack/definitions/thread_profile.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/record_files.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace connector_slot;
using namespace connector_dialogue;

// COMCAX puts this level into the shared generation block at the start of each round, and
// make_part hands the dimension below to the point, line, surface and tube generators.
constexpr int kPlaneLevel = 3;
constexpr int kPlane = 2;  // model dimension of the generators
constexpr int kCartesian = 0;

// The block is shared: a value that one step writes through this reference, such as the number nk
// set in make_part, stands for the steps that run after it.
ConnectorGeneration& block() { return connector_generation(); }

// The pin's coordinate system, radii, z range, profile length and extension
// side. False when the command ends.
bool pin_dialogue(Run& r) {
    ConnectorGeneration& g = block();
    g.part_letter = padded("P", 80);
    std::string name(8, ' ');
    int number = 0, status = 0;
    CG3SYS(name, 8, 0, r.system, r.csys, number, 0, kCartesian, status);
    // A status other than 0 does not end the dialogue: the part goes on without a coordinate
    // system record.
    if (status != 0) r.csys = NONE();
    float ras = 0, rae = 0, rbs = 0, rbe = 0, zs = 0, ze = 0;
    if (!read_real(ras, 0.0f, "INNER PIN RADIUS AT START", false, positive("INNER RADIUS MUST BE GREATER THAN ZERO.")))
        return false;
    if (!read_real(rae, 0.0f, "INNER PIN RADIUS AT END", false, [](float v) {
            if (v > 0.0f) return true;
            refuse({"END INNER RADIUS MUST BE GREATER THAN", "ZERO."}, -1);
            return false;
        }))
        return false;
    // Each inner radius is read before its outer one because the check captures the inner value:
    // with an inner radius of 50, an answer of 50 is refused and 50.5 is taken.
    if (!read_real(rbs, 0.0f, "OUTER RADIUS AT START", false, [ras](float v) {
            if (v > ras) return true;
            refuse({"OUTER RADIUS MUST BE GREATER THAN INNER."}, -1);
            return false;
        }))
        return false;
    if (!read_real(rbe, 0.0f, "OUTER RADIUS AT END", false, [rae](float v) {
            if (v > rae) return true;
            refuse({"END OUTER RADIUS MUST BE GREATER THAN INNER."}, -1);
            return false;
        }))
        return false;
    // A z end not past z start sends both back.
    for (;;) {
        if (!read_real(zs, 0.0f, "Z-VALUE AT START OF THREADED TUBE", false, [](float) { return true; })) return false;
        if (!read_real(ze, 0.0f, "Z-VALUE AT END OF THREADED TUBE", false, [](float) { return true; })) return false;
        // Equal values are refused too, so the length taken from them is above zero; for a box,
        // make_part later divides by that length.
        if (ze > zs) break;
        say({"ZSTART MUST BE SMALLER THAN ZEND."}, 0);
    }
    g.threads = 1;
    const float length = ze - zs;
    // The profile length must lie strictly between 0 and the tube length: with z from 10 to 60, 50
    // is refused and 49 is taken. The tests are written as negations, so a value that is not a
    // number is refused as well.
    if (!read_real(g.profile_length, 0.0f, "LENGTH OF THREAD PROFILE", false, [length](float v) {
            if (!(v > 0.0f)) {
                refuse({"PROFILE LENGTH MUST BE GREATER THAN ZERO."}, -1);
                return false;
            }
            if (!(v < length)) {
                refuse({"PROFILE TO LONG COMPARED TO CON.LENGTH."}, -1);
                return false;
            }
            return true;
        }))
        return false;
    r.side = kSidePin;
    if (!menu(r.side, -119, -381, -1)) return false;
    // The first pair of radii is the wall away from the thread, the second pair the thread side.
    // The pin passes its inner radii first and the box its outer radii, so the second pair is the
    // pin's outer wall in both cases.
    publish_part(ras, rae, rbs, rbe, zs, ze);
    return true;
}

// The pin's data taken over and the box's outer radii read. False when the
// command ends or there is no pin (the menu is then offered again: PIN set).
bool box_dialogue(Run& r, bool& no_pin) {
    ConnectorGeneration& g = block();
    g.part_letter = padded("B", 80);
    FNDCNC(kPin, kModelAxisymmetric, r.pin);
    if (r.pin == NONE()) {
        refuse({"FIRST PIN MUST BE CREATED."}, -1);
        no_pin = true;
        return false;
    }
    // The box is not asked for its z range or its thread-side radii: they are the pin's, and the
    // pin's outer radii are also the lower bounds for the two radii read next.
    const PinWall pin = take_over_pin(r);
    const float rbs = pin.rbs, rbe = pin.rbe;
    float box_ras = 0, box_rae = 0;
    if (!read_real(box_ras, 0.0f, "OUTER BOX RADIUS AT START", false, [rbs](float v) {
            if (v > rbs) return true;
            refuse({"OUTER BOX RADIUS MUST BE GREATER THAN PIN OUTER RADIUS."}, -1);
            return false;
        }))
        return false;
    if (!read_real(box_rae, 0.0f, "OUTER BOX RADIUS AT END", false, [rbe](float v) {
            if (v > rbe) return true;
            refuse({"END OUTER BOX RADIUS MUST BE GREATER THAN END PIN OUTER RADIUS."}, -1);
            return false;
        }))
        return false;
    publish_part(box_ras, box_rae, rbs, rbe, pin.zs, pin.ze);
    return true;
}

// The cut choice, the radial count and the profile counts, asked again
// while the counts round the thread cross-section add up to an odd number.
// False after an interrupt.
bool element_counts(Run& r) {
    ConnectorGeneration& g = block();
    r.cut = 1;
    if (!menu(r.cut, -138, -376, -1)) return false;
    if (!read_count(g.radial, "NUMBER OF ELEMENTS ALONG RADIAL LINES", false)) return false;
    if (r.part == kPin) CCNMSG(-112);
    r.counts_offered = false;
    if (!read_profile_counts(r)) return false;
    for (;;) {
        const auto& e = g.counts;
        // With e[1] = 4, e[2] = 2, e[3] = 3, e[4] = 4 and a split count of 2, an uncut profile
        // gives 4 + 5 + 4 + 2 = 15, and the counts are asked again. A cut profile has the top
        // count in place of e[2] + e[3]; a top count of 4 gives 14 and passes.
        const int around = e[1] + (r.cut == kCut ? g.top_count : e[2] + e[3]) + e[4] + g.split_count;
        if (around % 2 == 0) break;
        CCNMSG(-122);
        // Only the profile counts are read again; the cut choice and the radial count stand.
        r.counts_offered = true;
        if (!read_profile_counts(r)) return false;
    }
    CCNMSG(-113);
    return true;
}

// The axis points and the cone of radius A.
void axis_and_cone(Run& r) {
    const auto& w = thread_data().w;
    for (std::size_t k = 0; k < 2; ++k) {
        // Local coordinates hold the radius first and z second, so a point on the axis has 0 in
        // the first place.
        const Vec local{0.0f, k == 0 ? w[kZStart] : w[kZEnd], 0.0f};
        Vec global{};
        TRFPNT(local, r.system, 0, 0, global);
        std::string name(8, ' ');
        int nchar = 0, aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, global, 0, r.axis[k], aux, existed, status);
        if (status != 0 || r.axis[k] == NONE()) SYSERR("COMCAX");
    }
    r.shapes = {connector_grid::cone(r.axis, w[kRadiusAStart], w[kRadiusAEnd], "COMCAX"), NONE()};
}

// The lines and surface of each end tube of the part.
void generate_tubes(const Run& r, int record) {
    ConnectorGeneration& g = block();
    auto& w = thread_data().w;
    int count = 0, newest = NONE();
    GCNCTB(record, count, newest);
    // A part without end tubes has a count of 0 and nothing is made. The points of a tube come
    // before its lines, and the lines before the surface they bound.
    for (int s = 1; s <= count; ++s) {
        const Tube t = load_tube(record, s);
        CTBPNT(t.r1, t.r2, w[kZStart], w[kZEnd], t.m1, t.m2, r.system, kPlane);
        CT2LIN(t.m1, t.m2, t.n1, t.n2, g.circumferential, t.axial);
        CT2SUR(t.m1, t.m2, r.part_set, kPlane);
        widen(r.system, std::max(w[kRadiusBStart], w[kRadiusBEnd]), w[kZStart], w[kZEnd]);
    }
}

// The layout, generation and storage of the pin or box.
void make_part(Run& r) {
    ConnectorGeneration& g = block();
    auto& w = thread_data().w;
    float scale = 1.0f;
    // The layout runs first because nk must be set before the work grid is made, and CG2LIN later
    // takes the scale found here.
    g.nk = lay_out(r, scale) + 1;
    if (!make_work_grid()) {
        release_work_grid();
        SYSERR("COMCAX");
    }
    if (r.part == kBox) {
        const float length = w[kZEnd] - w[kZStart];
        const float rise = w[kRadiusBEnd] - w[kRadiusBStart];
        // Gives the radial shift that moves the sloping thread-side line by r.h at right angles to
        // itself. With length 40 and rise 30 the slope is 50 long, so r.h = 2 gives 2 * 50 / 40 =
        // 2.5. Both ends get the same shift, which keeps the slope.
        const float raise = r.h * std::sqrt(length * length + rise * rise) / length;
        w[kRadiusBStart] += raise;
        w[kRadiusBEnd] += raise;
    }
    axis_and_cone(r);
    r.part_set = new_set(r.part == kPin ? "PIN" : "BOX", {120, 130, 140});
    bool stopped = false;
    CG2PNT(r.s1, r.s2, r.top, r.s3, r.s4, r.cut, r.part, r.system, kPlane);
    // An interrupt after the points, or after the lines and surfaces, skips the connector record,
    // the tubes and the set, but control still reaches the release of the work grid at the end.
    if (CMDABT() != 0) stopped = true;
    if (!stopped) {
        r.placed.fill(NONE());
        CG2LIN(g.curves, g.curve_count, g.marked_curve, r.frame, scale, r.part, r.cut, r.system, r.csys, r.placed,
               kPlane);
        CG2SUR(g.curve_count, r.cut, r.part_set, r.part, kPlane);
        stopped = CMDABT() != 0;
    }
    if (!stopped) {
        // The record is stored before the tube dialogue because DF2TUB and generate_tubes find the
        // part through it.
        const int record = store_part(r, kModelAxisymmetric, "COMCAX");
        DF2TUB(record, r.part, r.side, r.csys, kPlane, r.axis, 0);
        // An interrupt in the tube dialogue: the tubes defined so far keep
        // their records, nothing more is generated.
        if (CMDABT() == 0) generate_tubes(r, record);
        const std::array<int, 3> types{120, 130, 140};
        // Also runs when the tube dialogue was interrupted, since the part itself is complete by
        // then.
        GEOSET(r.part_set, types, 3);
    }
    release_work_grid();
}

}  // namespace

// Each round looks up which of thread, pin and box exist, offers the next missing one and acts on
// the choice. Making a thread, or a refusal that can be put right from the menu, leads back to the
// menu; a finished pin or box ends the command. For a part the order is fixed: dialogue, element
// counts, then make_part, so an interrupt in the questions leaves no geometry behind.
void COMCAX() {
    ConnectorGeneration& g = block();
    g.threads = 1;
    for (;;) {
        // A fresh Run for each round keeps answers of a refused choice out of the next one.
        Run r;
        g.level = kPlaneLevel;
        FNDCNC(kThread, 0, r.thread);
        if (r.thread != NONE()) {
            FNDCNC(kPin, kModelAxisymmetric, r.pin);
            FNDCNC(kBox, kModelAxisymmetric, r.box);
        }
        // The default follows the order of work: with a thread and a pin but no box it is the box,
        // and with all three present it is the end of the menu.
        const int def = r.thread == NONE() ? kThread : r.pin == NONE() ? kPin : r.box == NONE() ? kBox : kEnd;
        r.part = def;
        if (!menu(r.part, -113, -371, def)) return;
        if (r.part == kEnd) return;
        if (r.part == kThread) {
            if (r.thread != NONE()) {
                refuse({"THREAD IS ALREADY DEFINED."}, -1);
                continue;
            }
            int status = 0;
            DFTHPR(status);
            if (CMDABT() != 0) return;
            continue;
        }
        // Pin and box are looked up only when a thread exists, so this test has to stand before
        // the ones that use r.pin and r.box.
        if (r.thread == NONE()) {
            refuse({"CORRESPONDING THREAD MUST BE CREATED", "BEFORE PIN/BOX CAN BE CREATED."}, -1);
            continue;
        }
        if (r.part == kPin && r.pin != NONE()) {
            refuse({"PIN IS ALREADY DEFINED."}, -1);
            continue;
        }
        if (r.part == kBox && r.box != NONE()) {
            refuse({"BOX IS ALREADY DEFINED."}, -1);
            return;
        }
        auto& w = thread_data().w;
        // These two entries live in the shared thread data, so they are cleared before the
        // dialogue of a new part.
        w[kExtension] = w[kRemainder] = 0.0f;
        if (r.part == kPin) {
            if (!pin_dialogue(r)) return;
        } else {
            bool no_pin = false;
            if (!box_dialogue(r, no_pin)) {
                if (no_pin) continue;
                return;
            }
        }
        if (!element_counts(r)) return;
        make_part(r);
        return;
    }
}

}  // namespace vantel
