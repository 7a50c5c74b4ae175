// CHECK ELEMENT-SHAPE: the parameter rules, the run over the elements and
// the three measures.
#include "mesh/commands/check_element_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cmdinput/command_input.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "modeldb/element_types.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/nodes.h"
#include "modeldb/sets.h"
#include "picture/core/pictures.h"
#include "support/message_stop.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kElementType = 20;
constexpr int kSetType = 170;
constexpr int kMeshSelection = 1;
constexpr float kDegrees = 180.0f / 3.14159265f;
// A measure's value for an element that cannot be given a ratio, such as one with coincident
// corners or a limit that is not positive. It only has to be 1 or more, because RUNESH counts that
// as outside.
constexpr float kOutside = 1.0e6f;

// The limits kept from one command to the next: the maximum angle and the
// angle mode (the first real is set anew before every measure).
struct Limits {
    std::array<float, 2> reals{};
    std::array<int, 1> ints{};
};
// Lives as long as the program, so an angle mode and maximum angle entered in one CHKESH run are
// still there in the next; reset_element_shape_limits clears them.
Limits limits;

// --- The parameter rules ----------------------------------------------------------------------

enum class RuleKind { Real, Integer, Menu };

// A rule of a data set: its condition tokens (1 ends them; 2 menu sets the
// menu; 3 i v needs integer i = v; 4 i v needs integer i != v), the kind of
// value, its index (1-based into the reals or the integers) and its prompt.
struct Rule {
    int set;
    std::array<int, 4> condition;
    RuleKind kind;
    int index;
    int prompt;
};

// The menu rule of set 2 must stand before the two real rules, because their conditions read the
// integer it fills and PFMDAT tests each rule only when it reaches it. Mode 1 asks for the minimum
// alone, mode 2 for the maximum alone, mode 3 for both: with 3, the condition 4 1 2 1 finds 3 !=
// 2, steps on three places and ends at the closing 1.
constexpr std::array<Rule, 5> kRules{{
    {1, {1, 0, 0, 0}, RuleKind::Real, 1, -394},
    {2, {2, -155, 1, 0}, RuleKind::Menu, 1, -395},
    {2, {4, 1, 2, 1}, RuleKind::Real, 1, -396},
    {2, {4, 1, 1, 1}, RuleKind::Real, 2, -397},
    {3, {1, 0, 0, 0}, RuleKind::Real, 1, -398},
}};

// Whether RULE applies with INTS; MENU the menu it names.
bool applies(const Rule& rule, std::span<const int> ints, int& menu) {
    menu = 0;
    // The step depends on the token: a menu token takes one argument, a comparison two. Conditions
    // that follow one another must all hold.
    for (std::size_t k = 0; k < rule.condition.size();) {
        const int token = rule.condition[k];
        if (token == 1) return true;
        if (token == 2) {
            menu = rule.condition[k + 1];
            k += 2;
            continue;
        }
        const int value = ints[static_cast<std::size_t>(rule.condition[k + 1] - 1)];
        if (token == 3 && value != rule.condition[k + 2]) return false;
        if (token == 4 && value == rule.condition[k + 2]) return false;
        k += 3;
    }
    return true;
}

// --- Element data -----------------------------------------------------------------------------

struct ElementData {
    int type = 0;
    int number = 0;
    int dim = 0;
    std::vector<int> nodes;
    std::vector<float> x;  // 3 per node
};

// Reads IEL's nodes, type, number and dimension class (its selection current).
// False when the element cannot be measured (MINDIM the lowest dimension class).
bool element_data(int iel, int mindim, ElementData& e) {
    int nn = 0;
    GELIDT(iel, 209, nn);
    e.nodes.assign(static_cast<std::size_t>(std::max(nn, 0)), NONE());
    GELBIP(iel, nn, e.nodes, nn);
    GELIDT(iel, 207, e.type);
    GELIDT(iel, 206, e.number);
    int status = 0;
    DTDDIM(e.type, e.dim, status);
    if (status != 0 || e.type == 56 || e.type == 57 || e.type == 58 || e.dim < mindim) return false;
    e.x.assign(3 * e.nodes.size(), 0.0f);
    for (std::size_t k = 0; k < e.nodes.size(); ++k) GNODXZ(e.nodes[k], std::span<float>(e.x).subspan(3 * k, 3));
    return true;
}

// Nodes are numbered from 1, so node 3 is read from positions 6 to 8. The same layout serves
// coordinates and normals.
std::array<float, 3> at(const std::vector<float>& x, int node) {
    const auto k = static_cast<std::size_t>(3 * (node - 1));
    return {x[k], x[k + 1], x[k + 2]};
}

float length(const std::array<float, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

std::array<float, 3> minus(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<float, 3> cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// V made unit length; false for a vector of length 0.
bool unit(std::array<float, 3>& v) {
    const float l = length(v);
    // Written as a negated test so that a length that is not a number is refused too, before the
    // division.
    if (!(l > 0.0f)) return false;
    for (float& c : v) c /= l;
    return true;
}

void report(std::string_view text, int number, float value) {
    MSGPUT(text);
    MSGINT(number);
    MSGREA(value);
    MSGUSE(0);
}

// Used when the command is aborted after the result set exists: neither the working selection nor
// the partly filled result is kept.
void drop(int& selection, int& result) {
    DMDEL(selection);
    DMDEL(result);
}

}  // namespace

// --- The command ------------------------------------------------------------------------------

void CHKESH() {
    int selection = NONE();
    PF3GEO(44, -391, 1, selection, 1016);
    if (selection == NONE()) return;
    if (CMDABT() != 0) {
        DMDEL(selection);
        return;
    }
    std::string name(8, ' ');
    int nchar = 0, iref = NONE(), itype = 0, icode = 0;
    static constexpr std::array<int, 1> kSets{kSetType};
    PFMNAM(name, nchar, iref, itype, icode, -204, -1, -392, 1, kSets, 1);
    if (CMDABT() != 0 || icode != 0 || nchar == 0) {
        DMDEL(selection);
        return;
    }
    int result = NONE(), status = 0;
    NEWSET(result);
    ADTSET(result, 1, 0, kElementType, status);
    DMPNAM(result, name, nchar, status);

    // The first flag asks the measures for a message on each failing element, the second is the
    // angle mode. Menu choice 4 sets the first, and it stays set for the later measures of this
    // command.
    std::array<int, 2> flags{0, limits.ints[0]};
    for (;;) {
        int code = -1;
        MENSEL(code, -154, -393, -1);
        if (CMDABT() != 0) return drop(selection, result);
        if (code == -1) {
            PCKNAM("SET", name, nchar);
            DMDEL(selection);
            return;
        }
        if (code < 1 || code > 4) {
            DMDEL(selection);
            return;
        }
        if (code == 4) {
            flags[0] = 1;
            continue;
        }
        // The first real is shared by the three measures with different meanings (aspect ratio,
        // minimum angle, twist angle), so it is put back to 10 to keep one measure's answer out of
        // the next.
        limits.reals[0] = 10.0f;
        PFMDAT(code, limits.reals, limits.ints);
        if (CMDABT() != 0) return drop(selection, result);
        // Copied again because PFMDAT may just have changed the mode, and ELMANG reads it from the
        // flags.
        flags[1] = limits.ints[0];
        static constexpr std::array<ShapeMeasure, 3> kMeasures{ELMASP, ELMANG, ELMTWS};
        // The menu code picks both the parameter set and the measure, so the order of this table
        // must match the set numbers in kRules: 1 aspect ratio, 2 angles, 3 twist.
        RUNESH(selection, result, flags, limits.reals, kMeasures[static_cast<std::size_t>(code - 1)]);
        if (CMDABT() != 0) return drop(selection, result);
    }
}

// --- Parameters and runs -----------------------------------------------------------------------

void PFMDAT(int ISET, std::span<float> REALS, std::span<int> INTS) {
    if (ISET < 1 || ISET > 3) {
        MSGPUT("DATA SET $$ OUT OF RANGE");
        MSGINT(ISET);
        SYSERR("PFMDAT");
    }
    for (const Rule& rule : kRules) {
        if (rule.set != ISET) continue;
        int menu = 0;
        if (!applies(rule, INTS, menu)) continue;
        const auto k = static_cast<std::size_t>(rule.index - 1);
        switch (rule.kind) {
        case RuleKind::Real: ASKREA(REALS[k], REALS[k], rule.prompt); break;
        case RuleKind::Integer: ASKINT(INTS[k], INTS[k], rule.prompt); break;
        case RuleKind::Menu: {
            if (menu == 0) SYSERR("PFMDAT");
            int code = INTS[k];
            MENSEL(code, menu, rule.prompt, -1);
            // The code goes through a local variable so that an aborted menu leaves the kept mode
            // as it was.
            if (CMDABT() == 0) INTS[k] = code;
            break;
        }
        }
        if (CMDABT() != 0) return;
    }
}

// Sorts the elements by the measure's scaled value: below 1 is within, 1 or more is outside, and a
// nonzero status is unchecked whatever the value. An abort ends the loop early, but the failing
// elements found so far are still added to IRES and the counts reported.
void RUNESH(int ISEL, int IRES, std::span<const int> IFLAG, std::span<const float> LIMITS, ShapeMeasure MEASURE) {
    int within = 0, outside = 0, unchecked = 0;
    const std::vector<int> elements = set_members(ISEL, kElementType);
    std::vector<int> failing;
    for (const int element : elements) {
        if (CMDABT() != 0) break;
        int status = 0;
        // element_data relies on the mesh selection being current. It is set for one element at a
        // time and CURAUX follows the measure before its status is looked at, so the pairing also
        // holds for elements that cannot be measured.
        CURSEL(kMeshSelection, 0, status);
        if (status != 0) return;
        float value = 0.0f;
        MEASURE(element, IFLAG, LIMITS, value, status);
        int back = 0;
        CURAUX(1, back);
        if (back != 0) return;
        if (status != 0) {
            ++unchecked;
        } else if (value < 1.0f) {
            ++within;
        } else {
            ++outside;
            failing.push_back(element);
        }
    }
    int status = 0;
    add_members(IRES, 1, 0, kElementType, failing, status);
    if (outside == 0) {
        MSGPUT("ALL ELEMENTS CHECKED ARE WITHIN LIMIT");
    } else {
        MSGPUT("$$$$$$ ELEMENTS CHECKED ARE NOT WITHIN LIMIT");
        MSGINT(outside);
        MSGPUT("$$$$$$ ELEMENTS CHECKED ARE WITHIN LIMIT");
        MSGINT(within);
    }
    if (unchecked > 0) {
        MSGPUT("$$$$$$ ELEMENTS ARE NOT CHECKED");
        MSGINT(unchecked);
    }
    MSGUSE(0);
}

// --- Measures ------------------------------------------------------------------------------------

void ELMASP(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT) {
    VALUE = 0.0f;
    ISTAT = -1;
    ElementData e;
    if (!element_data(IEL, 2, e)) return;
    ISTAT = 0;
    std::vector<std::array<float, 3>> corners;
    for (int k = 1; k <= static_cast<int>(e.nodes.size()); ++k) {
        int kind = -1;
        DTDNKD(e.type, k, kind);
        if (kind == 0) corners.push_back(at(e.x, k));
    }
    float longest = 0.0f, shortest = 0.0f;
    bool first = true;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            const float d = length(minus(corners[j], corners[i]));
            if (d == 0.0f) {
                VALUE = kOutside;
                return;
            }
            longest = first ? d : std::max(longest, d);
            shortest = first ? d : std::min(shortest, d);
            first = false;
        }
    }
    // Also catches an element with fewer than two corners, where both lengths are still 0, and so
    // keeps the division below from a zero divisor.
    if (longest < 1.0e-6f || shortest < 1.0e-6f) {
        VALUE = kOutside;
        return;
    }
    const float ratio = longest / shortest;
    VALUE = LIMITS[0] > 0.0f ? ratio / LIMITS[0] : kOutside;
    if (VALUE > 1.0f && IFLAG[0] == 1) report("Element $$$$$$$ aspect ratio  $$$$$.$$$$$$", e.number, ratio);
}

void ELMANG(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT) {
    VALUE = 0.0f;
    ISTAT = -1;
    ElementData e;
    if (!element_data(IEL, 2, e)) return;
    ISTAT = 0;
    // The count returned by ELANGL is used as the end of the range searched below, so it must not
    // exceed these 64 places.
    std::array<float, 64> angles{};
    int n = 0;
    ELANGL(e.type, e.x, angles, n);
    if (n <= 0) return;
    const auto [low, high] = std::minmax_element(angles.begin(), angles.begin() + n);
    const int mode = IFLAG[1];
    if ((mode == 1 || mode == 3) && *low < LIMITS[0]) {
        // The angle test is pass or fail, not a ratio; 2 is simply a value above 1. In mode 3 an
        // element can break both limits and is then reported twice but still counted once.
        VALUE = 2.0f;
        if (IFLAG[0] == 1) report("Element $$$$$$$ angle minimum $$$$$.$$$$$$", e.number, *low);
    }
    if ((mode == 2 || mode == 3) && *high > LIMITS[1]) {
        VALUE = 2.0f;
        if (IFLAG[0] == 1) report("Element $$$$$$$ angle maximum $$$$$.$$$$$$", e.number, *high);
    }
}

// Takes the largest sideways lean between the normals at a corner and at its two neighbours.
// Elements of a dimension class other than 2 keep status -1 and are counted as not checked.
void ELMTWS(int IEL, std::span<const int> IFLAG, std::span<const float> LIMITS, float& VALUE, int& ISTAT) {
    VALUE = 0.0f;
    ISTAT = -1;
    ElementData e;
    if (!element_data(IEL, 2, e) || e.dim != 2) return;
    ISTAT = 0;
    const std::vector<float> ones(e.nodes.size(), 1.0f);
    std::vector<float> normals(e.x.size(), 0.0f);
    ELSNRM(e.type, 0, e.x, ones, normals);
    float largest = 0.0f;
    for (int k = 1; k <= static_cast<int>(e.nodes.size()); ++k) {
        int kind = -1;
        DTDNKD(e.type, k, kind);
        if (kind != 0) continue;
        std::array<int, 4> q{};
        int count = 0, status = 0;
        DTDNDL(e.type, 0, k, q, count, status);
        if (status != 0) continue;
        std::array<int, 2> neighbours{};
        if (count == 1) neighbours = {q[0], q[1]};
        else if (count >= 3 && count <= 6) neighbours = {q[1], q[3]};
        else continue;
        std::array<float, 3> nk = at(normals, k);
        if (!unit(nk)) continue;
        for (const int n : neighbours) {
            std::array<float, 3> nn = at(normals, n);
            std::array<float, 3> edge = minus(at(e.x, n), at(e.x, k));
            if (!unit(nn) || !unit(edge)) continue;
            // The vector a is square to both the corner normal and the edge. The two products
            // after it give c, the neighbour's normal with its part along a removed, so the angle
            // between c and that normal is the twist about the edge. With corner normal (0,0,1)
            // and edge (1,0,0), a is (0,1,0): a neighbour normal (0, 0.174, 0.985) gives 10
            // degrees, while (0.174, 0, 0.985), which only bends along the edge, gives 0.
            std::array<float, 3> a = cross(nk, edge);
            if (!unit(a)) continue;
            std::array<float, 3> b = cross(a, nn);
            if (!unit(b)) continue;
            std::array<float, 3> c = cross(b, a);
            if (!unit(c)) continue;
            // Rounding can carry the product of two unit vectors slightly past 1, where acos has
            // no result.
            const float cosine = std::clamp(c[0] * nn[0] + c[1] * nn[1] + c[2] * nn[2], -1.0f, 1.0f);
            largest = std::max(largest, std::acos(cosine) * kDegrees);
        }
    }
    VALUE = LIMITS[0] > 1.0e-6f ? largest / LIMITS[0] : kOutside;
    if (VALUE > 1.0f && IFLAG[0] == 1) report("Element $$$$$$$ Twist angle   $$$$$.$$$$$$", e.number, largest);
}

// --- Start state -----------------------------------------------------------------------------------

void reset_element_shape_limits() { limits = Limits{}; }

}  // namespace vantel
