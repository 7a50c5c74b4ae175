// CREATE CONNECTOR: the model and part menus, the pin and box dialogues with
// their checks, the thread layout and the generation of a 3D pin or box.
#include "crack/definitions/connector_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "crack/definitions/connector_dialogue_internal.h"
#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_generators.h"
#include "crack/definitions/connector_grid_internal.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_helpers.h"
#include "crack/definitions/geometry_set.h"
#include "crack/definitions/model_extents.h"
#include "crack/definitions/thread_profile.h"
#include "frame/menus.h"
#include "geometry/commands/generate.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

using namespace connector_slot;
using namespace connector_dialogue;

constexpr int kChange = 1;  // menu -142
// read_threads() refuses a larger number before it looks at the places for the profile curves.
constexpr int kMaxThreads = 9;
constexpr int kMostStations = 999;  // three name columns for the station
// The item type FNDNAM has to report before make_sets() accepts the name CONTACT as a set.
constexpr int kSetType = 170;
constexpr float kRadialRatio = 0.25f;

// Returns a reference, so what the dialogues write stays in the shared block for the later steps,
// such as generate() and generate_tubes(), to read.
ConnectorGeneration& block() { return connector_generation(); }

// The number of threads: 1 to 9, and no more than the 30 places of the
// placed profile curves allow for the box ((T + 1) copies of the profile).
bool read_threads(int curves) {
    ConnectorGeneration& g = block();
    return read_int(g.threads, 1, "NUMBER OF INDEPENDENT THREADS", true, [curves](int t) {
        if (t < 1 || t > kMaxThreads) {
            refuse({"NUMBER OF THREADS MUST BE 1-9."}, -1);
            return false;
        }
        // The test for curves above zero also keeps the division below from a zero divisor. With 7
        // curves, 3 threads need 4 x 7 = 28 places and pass; 4 threads need 35 and are refused,
        // and the message names 30 / 7 - 1 = 3 as the limit.
        if (curves > 0 && (t + 1) * curves > kPlacedCurves) {
            MSGPUT("WITH A THREAD PROFILE OF $ CURVES AT MOST $ THREADS:");
            MSGINT(curves);
            MSGINT(kPlacedCurves / curves - 1);
            MSGPUT("(THREADS + 1) x CURVES MUST NOT EXCEED 30.");
            MSGUSE(-1);
            NEWTRY(1);
            return false;
        }
        return true;
    });
}

// Steps 8 to 10 of the pin: its coordinate system, radii, z range, threads,
// profile length and menus, the z range asked again while it is shorter
// than three axial pitches. False when the command ends.
bool pin_dialogue(Run& r) {
    ConnectorGeneration& g = block();
    g.part_letter = padded("P", 80);
    std::string name(8, ' ');
    int number = 0, status = 0;
    CG3SYS(name, 8, 0, r.system, r.csys, number, 0, 2, status);
    // A failed coordinate system does not stop the dialogue: the part goes on with NONE, which is
    // then handed to the generators.
    if (status != 0) r.csys = NONE();
    int curves = 0;
    {
        // GCNTHR fills these arrays too, but the dialogue needs the curve count alone, which
        // limits the threads in read_threads().
        std::array<int, 6> c{};
        std::array<int, 5> k{};
        std::array<float, 5> v{};
        GCNTHR(r.thread, curves, c, k, v);
    }
    float ras = 0, rae = 0, rbs = 0, rbe = 0, zs = 0, ze = 0;
    // Later radii are offered from earlier answers: an inner radius of 12 offers 12 for the end
    // and 24 for the outside. Each outer radius is checked against the inner one at its own end.
    if (!read_real(ras, 10.0f, "INNER PIN RADIUS AT START", false, positive("INNER RADIUS MUST BE GREATER THAN ZERO.")))
        return false;
    if (!read_real(rae, ras, "INNER PIN RADIUS AT END", false, positive("END INNER RADIUS MUST BE GREATER THAN ZERO.")))
        return false;
    if (!read_real(rbs, 2.0f * ras, "OUTER RADIUS AT START", false, [ras](float v) {
            if (v > ras) return true;
            refuse({"OUTER RADIUS MUST BE GREATER THAN INNER."}, -1);
            return false;
        }))
        return false;
    if (!read_real(rbe, rbs, "OUTER RADIUS AT END", false, [rae](float v) {
            if (v > rae) return true;
            refuse({"END OUTER RADIUS MUST BE GREATER THAN INNER."}, -1);
            return false;
        }))
        return false;
    if (!read_real(zs, 0.0f, "Z-VALUE AT START OF THREADED TUBE", false, [](float) { return true; })) return false;
    // Each pass asks z end, threads, profile length and both menus anew, while the radii above
    // stay as given. The loop is left by the pitch test or by a reader that ends the command.
    for (;;) {
        // A refused z end is asked again from the same line.
        if (!read_real(ze, zs + 100.0f, "Z-VALUE AT END OF THREADED TUBE", false, [zs](float v) {
                if (v > zs) return true;
                put_real_line("ZEND MUST BE GREATER THAN ZSTART: $$$$$$.$$", zs);
                MSGUSE(0);
                return false;
            }))
            return false;
        if (!read_threads(curves)) return false;
        // A tenth of the outer radius, cut to whole units: a radius of 127 offers 12.
        const float def = std::trunc(rbs / 10.0f);
        if (!read_real(g.profile_length, def, "LENGTH OF THREAD PROFILE", false,
                       positive("PROFILE LENGTH MUST BE GREATER THAN ZERO.")))
            return false;
        r.side = kSidePin;
        if (!menu(r.side, -119, -381, -1)) return false;
        r.end_shape = kAbrupt;
        if (!menu(r.end_shape, -114, -379, -1)) return false;
        const float length = ze - zs;
        const float rise = rbe - rbs;
        // The profile length runs along the sloping wall, and the pitch is its share along the
        // axis. With length 40, rise 30 and profile length 10 the slant is 50 and the pitch 8, so
        // 40 passes the limit of 24. The slant cannot be zero, since z end was checked to lie
        // above z start.
        const float slant = std::sqrt(length * length + rise * rise);
        const float pitch = g.profile_length * length / slant;
        if (length >= 3.0f * pitch) break;
        CCNMSG(-127);
        // Z start is read here because the next pass begins with z end, which is checked against
        // it.
        if (!read_real(zs, 0.0f, "Z-VALUE AT START OF THREADED TUBE", false, [](float) { return true; }))
            return false;
    }
    publish_part(ras, rae, rbs, rbe, zs, ze);
    return true;
}

// Steps 8b to 10b of the box: the pin's data taken over and the box's outer
// radii read. False when the command ends.
bool box_dialogue(Run& r) {
    ConnectorGeneration& g = block();
    g.part_letter = padded("B", 80);
    // Has to come before the radius questions, whose checks compare with the pin's outer radius at
    // the same end.
    const PinWall pin = take_over_pin(r);
    const float rbs = pin.rbs, rbe = pin.rbe;
    float box_ras = 0, box_rae = 0;
    if (!read_real(box_ras, 0.0f, "OUTER BOX RADIUS AT START", false, [rbs](float v) {
            if (v > rbs) return true;
            MSGPUT("OUTER BOX RADIUS MUST BE GREATER THAN");
            put_real_line("PIN OUTER RADIUS: $$$$$.$$", rbs);
            MSGUSE(0);
            NEWTRY(1);
            return false;
        }))
        return false;
    if (!read_real(box_rae, box_ras, "OUTER BOX RADIUS AT END", false, [rbe](float v) {
            if (v > rbe) return true;
            MSGPUT("END OUTER BOX RADIUS MUST BE GREATER THAN");
            put_real_line("END PIN OUTER RADIUS: $$$$$.$$", rbe);
            MSGUSE(-1);
            NEWTRY(1);
            return false;
        }))
        return false;
    // The first pair is the outer wall of the box, the second the pin's outer radii, where the two
    // parts meet. The z range is the pin's, so it is not asked.
    publish_part(box_ras, box_rae, rbs, rbe, pin.zs, pin.ze);
    return true;
}

// Steps 11 to 16: cut choice, radial and circumferential counts, profile
// counts with the cross-section and end checks. False when the command ends.
bool element_counts(Run& r) {
    ConnectorGeneration& g = block();
    r.cut = 1;
    if (!menu(r.cut, -138, -376, -1)) return false;
    // The circumferential count is asked for the pin alone. A box has to fit the pin there, so it
    // reads just a radial count of its own.
    if (r.part == kPin) {
        if (!read_int(g.radial, g.radial, padded("NUMBER OF ELEMENTS ALONG RADIAL LINES", 80), false, [](int v) {
                if (v >= 1) return true;
                refuse({"NUMBER OF ELEMENTS MUST BE POSITIVE."}, 0);
                return false;
            }))
            return false;
        CCNMSG(-117);
        const int t = g.threads;
        int c = 0;
        if (!read_int(c, 4 * t, "NUMBER OF CIRCUMFIRENCIAL ELEMENTS", false, [t](int v) {
                if (v <= 0) {
                    refuse({"NUMBER OF ELEMENTS MUST BE POSITIVE."}, 0);
                    return false;
                }
                // The smallest legal answer is one above three per thread, and the rounding below
                // lifts it to four: with 2 threads, 7 is accepted and becomes 8.
                if (v <= 3 * t) {
                    CCNMSG(-125);
                    NEWTRY(1);
                    return false;
                }
                return true;
            }))
            return false;
        if (c % t != 0) {
            // Rounds up to the next multiple: 14 elements on 3 threads become 15. An exact
            // multiple does not get here, so it is not raised by a further step.
            c = (c / t + 1) * t;
            MSGPUT("SINCE THE NUMBER OF ELEMENTS MUST BE A");
            MSGPUT("MULTIPLE OF THE NUMBER OF INDIVIDUAL ");
            MSGPUT("THREADS, THE NUMBER OF CIRCUMFIRENCIAL ");
            // The full stop follows the field, not part of it.
            MSGPUT("ELEMENTS IS CORRECTED TO $$$");
            MSGINT(c);
            MSGAPP(0, ".");
            MSGUSE(0);
        }
        // From here on the count is per thread, not for the whole circumference: 15 elements on 3
        // threads are stored as 5.
        g.circumferential = c / t;
        CCNMSG(-112);
    } else {
        g.radial = 3;
        if (!read_int(g.radial, 3, "NUMBER OF ELEMENTS ALONG RADIAL LINES", false, [](int v) {
                if (v >= 1) return true;
                refuse({"NUMBER OF ELEMENTS MUST BE POSITIVE."}, 0);
                return false;
            }))
            return false;
    }
    // The first reading starts with the flag down. It is raised when the user chooses to change
    // the counts after the end check; a failed even-sum check leaves it as it is.
    r.counts_offered = false;
    if (!read_profile_counts(r)) return false;
    for (;;) {
        const auto& e = g.counts;
        // This sum must be even, and the user cannot override the check. A cut thread counts
        // top_count in place of e[2] and e[3]. With 4, 3, 3, 4 and a split count of 2 the sum is
        // 16; cut, with a top count of 5, it is 15 and the counts are asked again.
        const int around = e[1] + (r.cut == kCut ? g.top_count : e[2] + e[3]) + e[4] + g.split_count;
        if (around % 2 != 0) {
            CCNMSG(-122);
            if (!read_profile_counts(r)) return false;
            continue;
        }
        // An odd sum, such as 3 + 2 + 4, passes without a message. An even one is shown, and the
        // user may keep it. After a change both checks run again on the new counts.
        if ((e[0] + g.split_count + e[5]) % 2 == 0) {
            CCNMSG(-118);
            MSGPUT("GIVEN NUMBER OF ELEMENTS: ");
            MSGPUT("FIRST THREAD LINE  $$$ ");
            MSGPUT("SPLITLINE          $$$ ");
            MSGINT(e[0]);
            MSGINT(g.split_count);
            MSGUSE(0);
            MSGPUT("LAST THREAD LINE   $$$ ");
            MSGINT(e[5]);
            MSGPUT(" ");
            MSGUSE(0);
            int answer = kChange;
            if (!menu(answer, -142, -385, -1)) return false;
            if (answer == kChange) {
                r.counts_offered = true;
                if (!read_profile_counts(r)) return false;
                continue;
            }
        }
        break;
    }
    CCNMSG(-113);
    return true;
}

// --- Thread layout and generation -------------------------------------------------------------------

// Step 24: the axis points and the two cones.
void axis_and_cones(Run& r) {
    // Has to run after make_part() has raised the threaded radii of a box, because the second cone
    // is built from them. The two axis points carry both cones and are used again by DF3TUB.
    const auto& w = thread_data().w;
    for (std::size_t k = 0; k < 2; ++k) {
        const Vec local{0.0f, 0.0f, k == 0 ? w[kZStart] : w[kZEnd]};
        Vec global{};
        TRFPNT(local, r.system, 0, 0, global);
        std::string name(8, ' ');
        int nchar = 0, aux = 0, existed = 0, status = 0;
        CREPNT(name, 8, nchar, global, 0, r.axis[k], aux, existed, status);
        if (status != 0) r.axis[k] = NONE();
    }
    r.shapes[0] = connector_grid::cone(r.axis, w[kRadiusAStart], w[kRadiusAEnd], "COMCNC");
    r.shapes[1] = connector_grid::cone(r.axis, w[kRadiusBStart], w[kRadiusBEnd], "COMCNC");
}

// Step 25: the part set and the contact set. False when the box finds no
// contact set.
bool make_sets(Run& r) {
    // The pin makes CONTACT and the box looks it up, so both parts share one contact set. The part
    // set takes four item types, the contact set type 140 alone.
    r.part_set = new_set(r.part == kPin ? "PIN" : "BOX", {120, 130, 140, 150});
    if (r.part == kPin) {
        r.contact_set = new_set("CONTACT", {140});
        return true;
    }
    int item = NONE(), type = -1;
    FNDNAM("CONTACT", 7, item, type);
    if (item == NONE() || type != kSetType) {
        // A name CONTACT that names another item (a point, say) is no contact
        // set either.
        say({"CONTACT ELEMENT SET IS DELETED.", "CONNECTOR MUST BE DELETED, AND", "CREATED AGAIN."}, 0);
        return false;
    }
    r.contact_set = item;
    return true;
}

// Step 27: the generators, the interrupt polled after each group. False
// after an interrupt.
bool generate(Run& r, float scale) {
    ConnectorGeneration& g = block();
    CG3PNT(r.s1, r.s2, r.top, r.s3, r.s4, r.cut, r.system);
    // A false return makes make_part() skip store_part(), so an interrupted part gets no connector
    // record.
    if (CMDABT() != 0) return false;
    // A profile need not fill the whole array, so unused places have to read as NONE.
    r.placed.fill(NONE());
    CG3LIN(g.curves, g.curve_count, g.marked_curve, r.frame, scale, r.part, r.cut, r.system, r.csys, kRadialRatio,
           r.placed);
    CG3SU1(r.cut, r.shapes, r.part_set, r.contact_set, r.csys);
    CG3SU2(r.cut, r.shapes, r.part_set, r.contact_set, r.csys);
    CG3SU3(r.cut, r.shapes, r.part_set, r.contact_set, r.csys);
    if (CMDABT() != 0) return false;
    CG3BO1(r.cut, r.part_set, r.csys);
    CG3BO2(r.part_set, r.csys);
    CG3BO3(r.part_set, r.csys);
    return CMDABT() == 0;
}

// Step 31: the geometry of each end tube of the part.
void generate_tubes(const Run& r, int record) {
    ConnectorGeneration& g = block();
    auto& w = thread_data().w;
    int count = 0, newest = NONE();
    GCNCTB(record, count, newest);
    for (int s = 1; s <= count; ++s) {
        // Tubes are numbered from 1 and read back from the record, so DF3TUB must have run first.
        const Tube t = load_tube(record, s);
        CTBPNT(t.r1, t.r2, w[kZStart], w[kZEnd], t.m1, t.m2, r.system, 3);
        CT3LIN(t.m1, t.m2, t.n1, t.n2, g.circumferential, t.axial, r.system, t.csys);
        CT3SUR(t.m1, t.m2, t.shapes[0], t.shapes[1], r.part_set, t.csys);
        CT3BOD(t.m1, t.m2, r.part_set, t.csys);
        widen(r.system, std::max(w[kRadiusBStart], w[kRadiusBEnd]), w[kZStart], w[kZEnd]);
        if (CMDABT() != 0) return;
    }
}

// Steps 7 to 33 for a pin or a box.
void make_part(Run& r) {
    auto& w = thread_data().w;
    // Cleared before the dialogue, since this data is shared and could still hold the values of an
    // earlier part.
    w[kExtension] = w[kRemainder] = 0.0f;
    if (!(r.part == kPin ? pin_dialogue(r) : box_dialogue(r))) return;
    if (!element_counts(r)) return;
    float scale = 1.0f;
    // The station total is the layout's result plus the threads plus one: 40 with 2 threads gives
    // 43. It is checked before make_work_grid(), so the early return has no grid to release.
    block().nk = lay_out(r, scale) + block().threads + 1;
    if (block().nk > kMostStations) {
        // A station number of four digits would push the generated names
        // past eight characters.
        MSGPUT("TOO MANY THREAD TURNS: $$$$$ STATIONS NEEDED,");
        MSGINT(block().nk);
        MSGPUT("AT MOST 999 CAN BE NAMED. NOTHING IS GENERATED.");
        MSGUSE(1);
        return;
    }
    if (!make_work_grid()) {
        release_work_grid();
        SYSERR("COMCNC");
    }
    if (r.part == kBox) {
        // The threaded wall of the box stands off by r.h at right angles to the slope, which is
        // r.h x slant / length along the radius: r.h 2, length 40 and rise 30 give 2 x 50 / 40 =
        // 2.5. Both ends move equally, so the slope stays. lay_out() has already run on the
        // unraised radii.
        const float length = w[kZEnd] - w[kZStart];
        const float rise = w[kRadiusBEnd] - w[kRadiusBStart];
        const float raise = r.h * std::sqrt(length * length + rise * rise) / length;
        w[kRadiusBStart] += raise;
        w[kRadiusBEnd] += raise;
    }
    axis_and_cones(r);
    if (make_sets(r)) {
        if (r.end_shape != kAbrupt) SYSERR("COMCNC");
        if (generate(r, scale)) {
            // Stored before the tube steps, which take the record to define and load their tubes.
            const int record = store_part(r, kModel3D, "COMCNC");
            DF3TUB(record, r.part, r.side, r.csys, r.axis, 0);
            // An interrupt in the tube dialogue ends the command: the tubes
            // defined so far keep their records, nothing more is generated.
            if (CMDABT() == 0) generate_tubes(r, record);
            // Comes after the tubes because their surfaces and bodies also go into the part set.
            // It is reached after an interrupted tube step too.
            const std::array<int, 4> types{120, 130, 140, 150};
            GEOSET(r.part_set, types, 4);
            const std::array<int, 1> contact{140};
            GEOSET(r.contact_set, contact, 1);
        }
    }
    // Common exit for what follows make_work_grid(), including a missing contact set and an
    // interrupted generation.
    release_work_grid();
}

}  // namespace

// Settles the model kind first, then repeats the part menu. The command ends when a menu is left,
// on END, on an interrupt, for a box that already exists, or after make_part(), whatever came of
// it.
void COMCNC() {
    ConnectorGeneration& g = block();
    int model = kModel3D;
    if (!menu(model, -132, -382, -1)) return;
    int other = NONE();
    if (model == kModelAxisymmetric) {
        // Looking for a pin is enough to find the other model, since a box is not made without
        // one.
        FNDCNC(kPin, kModel3D, other);
        if (other != NONE()) {
            say({"3D-MODEL IS ALREADY CREATED", "AND MUST BE DELETED BEFORE NEW MODEL", "CAN BE CREATED."}, 0);
            return;
        }
        COMCAX();
        return;
    }
    FNDCNC(kPin, kModelAxisymmetric, other);
    if (other != NONE()) {
        say({"AXISYMMETRIC MODEL IS ALREADY CREATED", "AND MUST BE DELETED BEFORE NEW MODEL", "CAN BE CREATED."}, 0);
        return;
    }
    for (;;) {
        // Each round starts with a new Run and looks the three records up again, so a thread just
        // made is seen.
        Run r;
        g.level = 4;
        FNDCNC(kThread, 0, r.thread);
        FNDCNC(kPin, kModel3D, r.pin);
        FNDCNC(kBox, kModel3D, r.box);
        // Offers the first item still missing: with thread and pin present that is the box, with
        // all three present the end.
        const int def = r.thread == NONE() ? kThread : r.pin == NONE() ? kPin : r.box == NONE() ? kBox : kEnd;
        r.part = def;
        if (!menu(r.part, -113, -371, def)) return;
        switch (r.part) {
        case kThread:
            if (r.thread != NONE()) {
                refuse({"THREAD IS ALREADY DEFINED."}, -1);
                continue;
            }
            {
                int status = 0;
                // The status is not evaluated: the next round looks the thread up and offers it
                // again if it is missing. The continue statements in this switch act on the
                // enclosing loop.
                DFTHPR(status);
            }
            if (CMDABT() != 0) return;
            continue;
        case kEnd: return;
        default: break;
        }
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
        if (r.part == kBox && r.pin == NONE()) {
            refuse({"FIRST PIN MUST BE CREATED."}, -1);
            continue;
        }
        make_part(r);
        return;
    }
}

}  // namespace vantel
