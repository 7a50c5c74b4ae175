// PROPERTY LOAD along lines: LINE-LOAD, LINE-MOMENT, BEAM-CONCENTRATED and PART-LINE.
#include "properties/line_loads.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/load_dialogue_internal.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace load_dialogue;

// The line-load handlers share one pattern: each builds a fresh record, gets the set of lines to
// work on and gives each_load a callback that puts the questions for one load. The callback fills
// the load's integers, reals and expression references, then returns Step::store, or Step::stop
// when an answer is missing or refused. Components come first because the coordinate system chosen
// with them fixes the prompt set of the imaginary parts. With TOMASS set the questions are skipped
// and existing loads are marked for conversion into masses. Sets made here are deleted after
// each_load returns.
constexpr int kElementKindMenu = -412;
constexpr int kElementKindPrompt = -863;  // "Surface of Shell"
constexpr int kBeamElements = 4;
constexpr int kLayered = 9;
constexpr int kTwoNodeBeam = 15;  // element type of two-noded beams

// Integer words (0-based) of the line-load records.
constexpr int kComplex = 0;
constexpr int kElementKind = 1;
constexpr int kLayer = 2;
// 1 when the distance was measured from the line's first end point, 2 when from the second; a
// later change offers that end again.
constexpr int kReferenceEnd = 4;
constexpr int kMassState = 5;
// Real words: force components 0-2, imaginary parts or phase angles 6-8, and
// the distances from the first and the second end point.
constexpr int kImaginary = 6;
// For a concentrated load the two distances add up to the line's length; for a part-line load they
// are the unloaded lengths at the two ends.
constexpr int kFromFirst = 12;
constexpr int kFromSecond = 13;

// The prompt set of a coordinate-system kind: 0 cartesian, 10 cylindrical, 20 spherical.
int prompt_offset(int kind) { return kind == 2 ? 10 : kind == 3 ? 20 : 0; }

// The coordinate system and the three real components (forces, or moments
// when MOMENTS); OFFSET receives the prompt set. False to stop.
bool ask_components(Load& load, bool moments, int& offset) {
    int kind = 1;
    if (!load_dialogue::ask_system(load, kind)) return false;
    offset = prompt_offset(kind);
    // The prompt number is base plus offset plus component, negated: moments in cylindrical axes
    // ask -724, -725 and -726.
    const int base = moments ? 714 : 711;
    for (int k = 0; k < 3; ++k) {
        if (read_value(load, k, -(base + offset + k), 0) < 0) return false;
    }
    return true;
}

int any_imaginary(const Load& load) {
    for (int k = kImaginary; k < kImaginary + 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // An expression counts even when its present value is 0, since it may give another value
        // later.
        if (load.reals[i] != 0.0F || load.refs[i] != NONE()) return 1;
    }
    return 0;
}

// The element-kind menu with default DEFAULT_KIND (-1 the menu's own), then
// the layer for layered elements. False to stop.
bool ask_element_kind(Load& load, int default_kind) {
    int kind = default_kind;
    MENSEL(kind, kElementKindMenu, kElementKindPrompt, default_kind);
    if (abandoned()) return false;
    int layer = 1;
    if (kind == kLayered && !load_dialogue::ask_layer(layer)) return false;
    // Both words are written only after the last answer, so an interrupted dialogue leaves the
    // stored kind and layer as they were.
    load.ints[kElementKind] = kind;
    load.ints[kLayer] = layer;
    return true;
}

// Menu -721 of the complex kind (skipped when changing a load that has one)
// and the three imaginary parts or phase angles. False to stop.
bool ask_complex(Load& load, int mode, int offset) {
    int kind = load.ints[kComplex];
    if (mode == 1 || kind < 1 || kind > 3) {
        // Any answer outside 1 to 3 skips the imaginary questions below.
        kind = 4;
        MENSEL(kind, -721, -774, -1);
        if (abandoned()) return false;
    }
    if (kind >= 1 && kind <= 3) {
        // The offset must come from the same coordinate system as the real parts: kind 2 in
        // cylindrical axes asks -785, -786 and -787.
        const int base = kind == 1 ? 741 : 775;
        for (int k = 0; k < 3; ++k) {
            if (read_value(load, kImaginary + k, -(base + offset + k), 0) < 0) return false;
        }
        load.ints[kComplex] = kind;
    }
    // A complex kind with three zero values and no expressions is stored as a plain real load.
    if (any_imaginary(load) == 0) load.ints[kComplex] = 0;
    return true;
}

// The line's end points and its length along its curve.
struct Ends {
    int first = NONE();
    int second = NONE();
    float length = 0.0F;
};
Ends ends_of(int line) {
    Ends e;
    GEPLIN(line, e.first, e.second);
    int curve = NONE(), word = 0;
    // A line may use only a stretch of its curve, so the length is taken between its two curve
    // parameters and not over the whole curve.
    float t1 = 0.0F, t2 = 0.0F;
    GLINCV(line, curve, word, t1, t2);
    e.length = BSPWR2(curve, t1, t2);
    return e;
}

// "Select reference point on line" until an end point of the line in ALLOWED
// (one or both) is named, DEFAULT_POINT offered when not NONE. NONE for END
// or an interrupt.
int reference_point(std::span<const int> allowed, int default_point) {
    for (;;) {
        std::string name(20, ' ');
        int nchar = 0, point = NONE(), type = 0, icode = 0;
        if (default_point != NONE()) GPNTNM(default_point, name, nchar);
        const std::array<int, 1> types{kPointType};
        // The 0 or -1 tells the prompt whether NAME already holds a default.
        PFMNAM(name, nchar, point, type, icode, kEndMenu, default_point != NONE() ? 0 : -1, -771, 3, types, 1);
        if (abandoned() || icode != 0 || point == NONE()) return NONE();
        for (const int end : allowed) {
            if (point == end) return point;
        }
        MSGPUT("POINT $$$$$$$$ IS NOT AN END POINT OF THE LINE");
        // A negative count cast to size_t would become huge and print the whole padded name.
        MSGTXT(name.substr(0, static_cast<std::size_t>(std::max(nchar, 0))));
        MSGUSE(-1);
        NEWTRY(1);
    }
}

// "Distance from reference point to load on line axis", default DEFAULT.
bool ask_distance(float& distance, float default_value) {
    // The sign is not checked here; the callers stop on a negative distance.
    distance = default_value;
    ASKREA(distance, default_value, -772);
    return !abandoned();
}

void illegal_distance(std::string_view second_line, float value) {
    MSGPUT("ILLEGAL LOAD DISTANCE");
    MSGPUT(second_line);
    MSGREA(value);
    MSGUSE(1);
}

// Marks a line load for conversion into masses (TO-MASS).
Step to_mass(Load& load, int gcase, int lc) {
    return load_dialogue::mark_for_mass(load, load.ints[kComplex] > 0, kMassState, gcase, lc);
}

int set_of_line(int line) {
    // The temporary flag is not passed on, so the caller owns the set and deletes it once
    // each_load is done.
    bool temporary = false;
    return load_dialogue::set_of_selection(line, kLineType, temporary);
}

}  // namespace

void PRLLEX(int MODE, int LCASE, int LCODE, int SEL, int SELTYP, int GCASE, int TOMASS) {
    if (LCODE != 10 && LCODE != 16) illegal_code(LCODE, "PRLLEX");
    const bool moments = LCODE == 16;
    bool temporary = false;
    int set = load_dialogue::set_of_selection(SEL, SELTYP, temporary);
    Load fresh = load_dialogue::fresh(8, 12, 12);
    // Integer 3 tells the loads apart: 1 for forces along the line, 3 for moments and, in PRLCBM,
    // 2 for a concentrated load.
    fresh.ints = {0, 0, 1, moments ? 3 : 1, 0, 0, 0, 0};
    // Conversion works on loads that exist already, so TOMASS forces mode 2 whatever MODE says.
    load_dialogue::each_load(TOMASS != 0 ? 2 : MODE, LCASE, LCODE, set, fresh, [&](Load& load) {
        if (TOMASS != 0) {
            // Only loads given to two-noded beams can become masses; the first load of another
            // element kind stops the conversion with a message.
            if (load.ints[kElementKind] == kBeamElements) return to_mass(load, GCASE, LCASE);
            MSGPUT("LOAD IS NOT CONVERTED TO MASS");
            MSGPUT("RE-APPLY LOAD TO BEAM-2NODES ELEMENTS");
            MSGUSE(1);
            return Step::stop;
        }
        int offset = 0;
        if (!ask_components(load, moments, offset)) return Step::stop;
        const int base = moments ? 744 : 741;
        for (int k = 0; k < 3; ++k) {
            const int r = read_value(load, kImaginary + k, -(base + offset + k), k == 0 ? -217 : 0);
            if (r < 0) return Step::stop;
            // Ending here leaves the later imaginary components of a changed load as they stood,
            // which is why the complex flag is worked out from the stored values and not from the
            // answers.
            if (r == 0) break;
        }
        load.ints[kComplex] = any_imaginary(load);
        SKPINP();
        const int stored = load.ints[kElementKind];
        // Kinds 1 to 4 are offered again; the 0 of a fresh load and the layered kind 9 fall back
        // to the menu's own default.
        if (!ask_element_kind(load, stored >= 1 && stored <= 4 ? stored : -1)) return Step::stop;
        return Step::store;
    });
    // A set handed in by the caller stays the caller's.
    if (temporary) DMDEL(set);
}

void PRLCBM(int MODE, int LCASE, int LCODE, int LINE, int GCASE, int TOMASS) {
    int set = set_of_line(LINE);
    Load fresh = load_dialogue::fresh(8, 14, 14);
    fresh.ints = {0, kBeamElements, 0, 2, 1, 0, 0, 0};
    load_dialogue::each_load(TOMASS != 0 ? 2 : MODE, LCASE, LCODE, set, fresh, [&](Load& load) {
        if (TOMASS != 0) return to_mass(load, GCASE, LCASE);
        int offset = 0;
        // The order matters: ask_components sets the offset that ask_complex needs for its
        // prompts.
        if (!ask_components(load, false, offset) || !ask_complex(load, MODE, offset)) return Step::stop;
        const Ends e = ends_of(LINE);
        const bool from_second = MODE != 1 && load.ints[kReferenceEnd] == 2;
        const std::array<int, 2> both{e.first, e.second};
        const int point = reference_point(both, MODE == 1 ? NONE() : from_second ? e.second : e.first);
        if (point == NONE()) return Step::stop;
        float distance = 0.0F;
        const float stored = MODE == 1 ? 0.0F : load.reals[from_second ? kFromSecond : kFromFirst];
        if (!ask_distance(distance, stored) || distance < 0.0F) return Step::stop;
        // A distance equal to the length is allowed and puts the load on the far end point.
        if (distance > e.length) {
            illegal_distance("LENGTH OF SELECTED LINE IS $$$$$$G$$$$$$", e.length);
            return Step::stop;
        }
        const bool first = point == e.first;
        // Both distances are stored whichever end was named: on a line of length 10, a distance of
        // 3 from the second point gives 3 from the second and 7 from the first.
        load.reals[first ? kFromFirst : kFromSecond] = distance;
        load.reals[first ? kFromSecond : kFromFirst] = e.length - distance;
        load.ints[kReferenceEnd] = first ? 1 : 2;
        return Step::store;
    });
    DMDEL(set);
}

void PRLPLN(int MODE, int LCASE, int LCODE, int LINE, int GCASE, int TOMASS) {
    int set = set_of_line(LINE);
    Load fresh = load_dialogue::fresh(8, 14, 14);
    fresh.ints = {0, 0, 1, 1, 0, 0, 0, 0};
    load_dialogue::each_load(TOMASS != 0 ? 2 : MODE, LCASE, LCODE, set, fresh, [&](Load& load) {
        if (TOMASS != 0) return to_mass(load, GCASE, LCASE);
        int offset = 0;
        if (!ask_components(load, false, offset)) return Step::stop;
        // The load is constant over its stretch, so the second triple of components repeats the
        // first, expressions included.
        for (std::size_t k = 0; k < 3; ++k) {
            load.reals[k + 3] = load.reals[k];
            load.refs[k + 3] = load.refs[k];
        }
        if (!ask_complex(load, MODE, offset)) return Step::stop;
        const Ends e = ends_of(LINE);
        const std::array<int, 2> both{e.first, e.second};
        const int p1 = reference_point(both, MODE == 1 ? NONE() : e.first);
        if (p1 == NONE()) return Step::stop;
        float d1 = 0.0F;
        if (!ask_distance(d1, MODE == 1 ? 0.0F : load.reals[kFromFirst]) || d1 < 0.0F) return Step::stop;
        if (d1 >= e.length) {
            illegal_distance("LENGTH OF SELECTED LINE IS $$$$$$G$$$$$$", e.length);
            return Step::stop;
        }
        // The second reference can only be the end not named first, so each end gets exactly one
        // distance.
        const std::array<int, 1> other{p1 == e.first ? e.second : e.first};
        const int p2 = reference_point(other, MODE == 1 ? NONE() : other[0]);
        if (p2 == NONE()) return Step::stop;
        float d2 = 0.0F;
        if (!ask_distance(d2, MODE == 1 ? 0.0F : load.reals[kFromSecond]) || d2 < 0.0F) return Step::stop;
        // The loaded stretch must keep a length above 0: with length 10 and d1 = 3, d2 must be
        // below 7, and d2 = 2 leaves a stretch of 5.
        if (d2 >= e.length - d1) {
            illegal_distance("DISTANCE MUST BE LESS THAN $$$$$$$$$G$$$", e.length - d1);
            return Step::stop;
        }
        // The distances are filed by end point and not by the order of the questions, so naming
        // the second point first puts d1 in kFromSecond.
        load.reals[p1 == e.first ? kFromFirst : kFromSecond] = d1;
        load.reals[p2 == e.first ? kFromFirst : kFromSecond] = d2;
        int kind = 0, type = 0;
        GLINET(LINE, kind, type);
        // A line meshed with two-noded beams gets the beam kind as its default.
        return ask_element_kind(load, type == kTwoNodeBeam ? kBeamElements : -1) ? Step::store : Step::stop;
    });
    DMDEL(set);
}

}  // namespace vantel
