// EXTRUDE: the dialogue (the COPY and EXTRUDE selections with their name
// prefixes, the system, the steps, the kind of joining) and the sweep.
#include <array>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "display/drawing/display_state.h"
#include "frame/button_panel.h"
#include "frame/menus.h"
#include "frame/name_counters.h"
#include "frame/prompts.h"
#include "frame/selection_input.h"
#include "frame/settings.h"
#include "geometry/commands/coordinate_systems.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/extrude.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/connector_records.h"
#include "geometry/kernel/geometry_record_words.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/element_attributes.h"
#include "properties/sections.h"
#include "support/memory.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace geometry_words;
using Vec = std::array<float, 3>;
using Matrix = std::array<float, 12>;
using Item = std::pair<int, int>;  // record type, record

constexpr int kGeometry = 1 | 2 | 4;  // points, lines, surfaces
constexpr int kPromptCopy = -2118;
constexpr int kPromptExtrude = -2111;
constexpr int kSystemMenu = -174;
constexpr int kPromptSystem = -157;
constexpr int kPromptSteps = -2112;
constexpr int kStepMenu = -710;
constexpr int kPromptDX = -2113;
constexpr int kPromptDY = -2115;
constexpr int kPromptDZ = -2117;
constexpr int kPromptDPHI = -2116;
constexpr int kPromptRepeat = -167;
constexpr int kKindMenu = -173;
constexpr int kPromptKind = -2119;
constexpr int kIllegalValue = -124;  // "ILLEGAL INPUT VALUE"
constexpr int kSuperfluous = -125;   // "... SUPERFLOUS VALUES IGNORED"
constexpr int kMostSteps = 10000;
constexpr int kPrefixLength = 8;
constexpr int kSetType = 170;
constexpr int kQuietLevels = 2;  // messages of severity up to 2 are off while the items are made
constexpr int kCopyElementType = 189;
// How far, in degrees, the sum of the step angles may pass a whole turn:
// above the rounding of up to 10,000 single-precision values that add up to 360.
constexpr double kTurnSlack = 1.0e-3;

constexpr int kGlobal = 1;
constexpr int kCylindrical = 2;

enum Kind { kCopyOnly = 1, kPointToLine = 2, kLineToSurface = 3, kSurfaceToBody = 4 };

constexpr std::array<int, 8> kSetMembers{170, 150, 140, 130, 120, 160, 70, 20};

// The members of closed set SET by record type, in the order of SETLST.
std::vector<Item> listed(int set) {
    std::vector<Item> items;
    int list = 0;
    SETLST(list, set);
    std::array<int, 2> key{};
    std::array<int, 1> data{};
    int seq = 0, found = 0;
    for (BTMFST(list, key, seq, data, found); found == 1; BTMNXT(list, key, seq, data, found))
        items.emplace_back(key[0], key[1]);
    BTMFRE(list);
    return items;
}

// A new open set accepting the member types of EXTRUDE's sets; NONE when it cannot be made.
int open_set() {
    int set = NONE(), status = 0;
    NEWSET(set);
    OPNSET(set, status);
    if (status != 0) {
        DMDEL(set);
        return NONE();
    }
    for (const int type : kSetMembers) ADTSET(set, 0, 0, type, status);
    return set;
}

// The counters the prefix names of one step have reached, by prefix and
// kind. Each use of a prefix starts again from the naming state in force
// before it and takes the lowest free names; the names below the counter
// reached by an earlier use of the same prefix in the same step are all
// taken, so the next use starts there instead of searching past them again.
class PrefixCounters {
public:
    void step(int n) {
        if (n == step_) return;
        step_ = n;
        reached_.clear();
    }
    int step() const { return step_; }
    std::array<int, kNameClasses>* reached(const std::string& prefix) {
        const auto it = reached_.find(prefix);
        return it == reached_.end() ? nullptr : &it->second;
    }
    void keep(const std::string& prefix, const std::array<int, kNameClasses>& counters) { reached_[prefix] = counters; }

private:
    int step_ = 0;
    std::map<std::string, std::array<int, kNameClasses>> reached_;
};

// The naming state in force, replaced by the prefix naming of PREFIX
// numbered with the step of COUNTERS for the life of the object and put back
// after it. An empty prefix leaves the naming as it is.
class PrefixNaming {
public:
    PrefixNaming(const std::string& prefix, PrefixCounters& counters)
        : prefix_(prefix), counters_(counters), on_(prefix_name_switch()), common_(name_prefix()),
          number_(prefix_name_number()) {
        if (prefix_.empty()) return;
        const std::array<int, kNameClasses>* reached = counters_.reached(prefix_);
        for (int k = 1; k <= kNameClasses; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            saved_[i] = prefix_name_counter(k);
            if (reached != nullptr) set_prefix_name_counter(k, std::max(saved_[i], (*reached)[i]));
        }
        set_name_prefix(prefix_);
        set_prefix_name_switch(1);
        set_prefix_name_number(counters_.step());
    }
    ~PrefixNaming() {
        if (prefix_.empty()) return;
        std::array<int, kNameClasses> reached{};
        for (int k = 1; k <= kNameClasses; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            reached[i] = prefix_name_counter(k);
            set_prefix_name_counter(k, saved_[i]);
        }
        counters_.keep(prefix_, reached);
        set_name_prefix(common_);
        set_prefix_name_switch(on_);
        set_prefix_name_number(number_);
    }
    PrefixNaming(const PrefixNaming&) = delete;
    PrefixNaming& operator=(const PrefixNaming&) = delete;

private:
    const std::string& prefix_;
    PrefixCounters& counters_;
    int on_;
    std::string common_;
    int number_;
    std::array<int, kNameClasses> saved_{};
};

// What the command changes for its run, put back on every way out: setting
// 189, automatic drawing, the message levels, and the sets it holds.
class CommandState {
public:
    CommandState() : copy_element_type_(GETI(kCopyElementType)), drawing_(automatic_drawing()) {}
    ~CommandState() {
        if (quiet_) MSGLVL("ON", kQuietLevels);
        set_automatic_drawing(drawing_);
        PUTI(kCopyElementType, copy_element_type_);
        for (int* set : {&selection, &copy_set}) {
            if (*set != NONE()) DMDEL(*set);
        }
        if (copy_list != 0) BTMFRE(copy_list);
    }
    CommandState(const CommandState&) = delete;
    CommandState& operator=(const CommandState&) = delete;

    // For the steps: copies take their source's element type, nothing is
    // drawn, and messages up to severity 2 are off.
    void quiet() {
        PUTI(kCopyElementType, 1);
        set_automatic_drawing(0);
        MSGLVL("OFF", kQuietLevels);
        quiet_ = true;
    }
    // Messages back and drawing as it was, before the command's last display.
    void loud() {
        if (quiet_) MSGLVL("ON", kQuietLevels);
        quiet_ = false;
        set_automatic_drawing(drawing_);
    }
    int drawing() const { return drawing_; }

    int selection = NONE();  // a selection set being read
    int copy_list = 0;       // the members of the COPY selection, until the steps begin
    int copy_set = NONE();   // the COPY selection of the current step

private:
    int copy_element_type_;
    int drawing_;
    bool quiet_ = false;
};

// A message of severity 1 said while the levels are off.
void said_anyway(std::string_view text) {
    MSGLVL("ON", kQuietLevels);
    MSGPUT(text);
    MSGUSE(1);
    MSGLVL("OFF", kQuietLevels);
}

// A name prefix (at most 8 characters, blank none) under PROMPT; false on an interrupt.
bool ask_prefix(std::string_view prompt, std::string& prefix) {
    std::string text(kPrefixLength, ' ');
    int n = 0;
    NXTTXT(text, n, " ", prompt);
    if (CMDABT() != 0) return false;
    const std::size_t last = text.find_last_not_of(' ');
    prefix = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    return true;
}

// The whole selection SET drawn, the display set kept as it was.
void draw_alone(int set) {
    DisplayState d = get_display_state();
    const int kept = d.display_set;
    d.display_set = set;
    put_display_state(d);
    REDMOD();
    d.display_set = kept;
    put_display_state(d);
}

void refuse_angle(std::string_view limit, float total) {
    MSGPUT(limit);
    MSGPUT("Current sum of extruding angles is $$$$$$.$");
    MSGREA(total);
    MSGPUT("Command ignored.");
    MSGUSE(1);
}

// The step table: COUNT steps read under the step menu; false when the
// command is to end (END at the first read, an interrupt, a refused angle).
bool read_steps(bool cylindrical, int count, std::vector<Vec>& steps) {
    steps.clear();
    steps.reserve(static_cast<std::size_t>(count));
    Vec defaults{};     // the default of each component: the last value given
    Vec current{};      // the step vector last given
    int direction = 0;  // the sign of the first angle: 1 positive, -1 negative
    bool cut = false;   // a repeat count cut to the steps still open was reported
    const int first_prompt = cylindrical ? kPromptDPHI : kPromptDX;
    const std::size_t first_component = cylindrical ? 1 : 0;
    for (int reads = 1; static_cast<int>(steps.size()) < count; ++reads) {
        ALTREA();
        PALREA(defaults[first_component]);
        int code = 0;
        MENSEL(code, kStepMenu, first_prompt, 0);
        if (CMDABT() != 0) return false;
        if (code == 2) {
            if (reads == 1) return false;
            // END: the steps still open repeat the step last given.
            steps.resize(static_cast<std::size_t>(count), current);
            break;
        }
        int repeat = 1;
        Vec step{};
        if (code == 1) {
            const int open = count - static_cast<int>(steps.size());
            ASKINT(repeat, open, kPromptRepeat);
            if (CMDABT() != 0) return false;
            if (repeat > open) {
                // More steps than are still open would pass the end of the table.
                if (!cut) {
                    SCTMSG(kSuperfluous);
                    MSGUSE(0);
                    cut = true;
                }
                repeat = open;
            }
            ASKREA(step[first_component], defaults[first_component], first_prompt);
            if (CMDABT() != 0) return false;
        } else {
            step[first_component] = GALREA();
            if (cylindrical && direction > 0 && step[1] < 0.0f) {
                MSGPUT("Previous PHI value was positive.");
                MSGPUT("Extruding is only allowed in positive PHI direction");
                MSGUSE(1);
                return false;
            }
            if (cylindrical && direction < 0 && step[1] >= 0.0f) {
                MSGPUT("Previous PHI value was negative.");
                MSGPUT("Extruding is only allowed in negative PHI direction");
                MSGUSE(1);
                return false;
            }
        }
        if (!cylindrical) {
            ASKREA(step[1], defaults[1], kPromptDY);
            if (CMDABT() != 0) return false;
            ASKREA(step[2], defaults[2], kPromptDZ);
            if (CMDABT() != 0) return false;
            defaults = step;
        } else {
            defaults[1] = step[1];
            if (direction == 0) direction = step[1] < 0.0f ? -1 : 1;
            if (count == 1 && std::fabs(step[1]) > 360.0f) {
                MSGPUT("Max allowed extrude angle is 360 degrees.");
                MSGUSE(1);
                return false;
            }
        }
        current = step;
        for (int r = 0; r < repeat; ++r) steps.push_back(step);
    }
    if (!cylindrical) return true;
    // The angles as given add up in double precision, and a whole turn may be
    // passed by the rounding of the values given (50 steps of 7.2 degrees).
    double sum = 0.0;
    for (const Vec& s : steps) sum += s[1];
    const float total = static_cast<float>(sum);
    if (sum > 360.0 + kTurnSlack) {
        refuse_angle("Max allowed extruding angle is 360 degrees.", total);
        return false;
    }
    if (sum < -360.0 - kTurnSlack) {
        refuse_angle("Max allowed extruding angle is -360 degrees.", total);
        return false;
    }
    if (total == 0.0f) {
        MSGPUT("Given extruding angle is 0 degrees.");
        MSGPUT("Command ignored.");
        MSGUSE(1);
        return false;
    }
    return true;
}

// The record type the front items of KIND have.
int front_type(int kind) {
    switch (kind) {
    case kPointToLine: return kPointType;
    case kLineToSurface: return kLineType;
    case kSurfaceToBody: return kSurfaceType;
    default: return 0;
    }
}

std::string_view nothing_to_extrude(int kind) {
    switch (kind) {
    case kPointToLine: return "No selected points to extrude";
    case kLineToSurface: return "No selected lines to extrude";
    default: return "No selected surfaces to extrude";
    }
}

// The sweep's fixed parts.
struct Sweep {
    int kind = kCopyOnly;
    int system_kind = kGlobal;
    int system = NONE();
    Matrix matrix{};
    std::string front_prefix;
    std::string extrude_prefix;
    std::string copy_prefix;
    bool keep_results = false;  // the items made are gathered for the display at the end
};

// The joining item of a front item and its copy, by the kind of the sweep.
int join(const Sweep& w, int item, int copy, const Vec& step) {
    int made = NONE();
    switch (w.kind) {
    case kPointToLine: made = extrude_point(item, copy, w.system_kind, w.system, w.matrix, step[1]); break;
    case kLineToSurface: EXTSUR(item, copy, made, w.system_kind, w.system, w.matrix, step, step[1]); break;
    case kSurfaceToBody: EXTBOD(item, copy, made, w.system_kind, w.system, w.matrix, step, step[1]); break;
    default: break;
    }
    return made;
}

// The steps; false on an interrupt.
bool sweep(const Sweep& w, const std::vector<Vec>& steps, std::vector<Item>& front, CommandState& state,
           std::vector<Item>& results) {
    const int type = front_type(w.kind);
    const int joined_type = type + 10;  // one dimension higher: point 120, line 130, surface 140, body 150
    const int mode = w.system_kind == kCylindrical ? 2 : 1;
    const int system = w.system_kind == kCylindrical ? w.system : NONE();
    const std::string blank;
    PrefixCounters counters;
    bool extruded = false;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        counters.step(static_cast<int>(s) + 1);
        const Vec& step = steps[s];
        Matrix m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, step[0], step[1], step[2]};
        if (w.kind != kCopyOnly) {
            std::vector<Item> next;
            next.reserve(front.size());
            for (const auto& [t, item] : front) {
                if (t != type) continue;
                int copy = NONE(), reused = 0;
                {
                    const PrefixNaming naming(w.front_prefix, counters);
                    CPYITM(type, item, NONE(), m, mode, system, blank, 0, 0, NONE(), copy, reused);
                }
                if (CMDABT() != 0) return false;
                if (copy == NONE()) continue;
                next.emplace_back(type, copy);
                int made = NONE();
                {
                    const PrefixNaming naming(w.extrude_prefix, counters);
                    made = join(w, item, copy, step);
                }
                extruded = true;
                if (w.keep_results && made != NONE()) results.emplace_back(joined_type, made);
                if (CMDABT() != 0) return false;
            }
            if (!extruded) said_anyway(nothing_to_extrude(w.kind));
            front = std::move(next);
        }
        if (state.copy_set != NONE()) {
            const int collector = open_set();
            if (collector == NONE()) return true;
            int copy = NONE(), reused = 0;
            {
                const PrefixNaming naming(w.copy_prefix, counters);
                CPYITM(kSetType, state.copy_set, NONE(), m, mode, system, blank, 0, 0, collector, copy, reused);
            }
            CLOSET(collector);
            DMDEL(state.copy_set);
            state.copy_set = collector;
            if (w.keep_results)
                for (const Item& i : listed(collector)) results.push_back(i);
            if (CMDABT() != 0) return false;
        }
    }
    return true;
}

// The items made, with their lower-level items, become the display set and are drawn.
void display(const std::vector<Item>& results) {
    if (results.empty()) return;
    const int set = open_set();
    if (set == NONE()) return;
    int status = 0;
    for (const auto& [type, item] : results) ADMSET(set, type == 20 ? 1 : 0, 0, type, item, status);
    CLOSET(set);
    EXPSET(set, 1 | 2 | 4, 1, 1, 2, 1, 0);
    DisplayState d = get_display_state();
    if (d.display_set != NONE() && d.display_set != set) DMDEL(d.display_set);
    d.display_set = set;
    put_display_state(d);
    REDMOD();
}

}  // namespace

void COMEXT() {
    CommandState state;
    Sweep w;
    std::vector<Item> results;
    w.keep_results = state.drawing() != 0;

    // 1. The COPY selection and its prefix.
    PF3GEO(kGeometry, kPromptCopy, 1, state.selection, 0);
    if (CMDABT() != 0) return;
    bool copying = false;
    if (state.selection != NONE()) {
        EXPSET(state.selection, 1 | 2 | 4, 1, 1, 2, 1, 0);
        SETLST(state.copy_list, state.selection);
        DMDEL(state.selection);
        std::array<int, 2> key{};
        std::array<int, 1> data{};
        int seq = 0, found = 0;
        BTMFST(state.copy_list, key, seq, data, found);
        copying = found == 1;
        if (copying && (w.keep_results || state.drawing() != 0)) {
            int set = NONE();
            CPYSET(state.copy_list, set);
            if (w.keep_results)
                for (const Item& i : listed(set)) results.push_back(i);
            if (state.drawing() != 0) draw_alone(set);
            DMDEL(set);
        }
        if (!ask_prefix("Prefix for COPY names", w.copy_prefix)) return;
    }

    // 2. The EXTRUDE selection, the first front, and its prefix.
    std::vector<Item> front;
    PF3GEO(kGeometry, kPromptExtrude, 1, state.selection, 0);
    if (CMDABT() != 0) return;
    if (state.selection != NONE()) {
        front = listed(state.selection);
        DMDEL(state.selection);
    }
    if (front.empty() && !copying) return;
    if (!front.empty()) {
        if (w.keep_results) results.insert(results.end(), front.begin(), front.end());
        if (!ask_prefix("Prefix for EXTRUDE names", w.extrude_prefix)) return;
    }
    w.front_prefix = copying ? w.copy_prefix : w.extrude_prefix;

    // 3. The system.
    int code = 0;
    MENSEL(code, kSystemMenu, kPromptSystem, -1);
    if (CMDABT() != 0) return;
    w.system_kind = code == kCylindrical ? kCylindrical : kGlobal;
    if (w.system_kind == kCylindrical) {
        std::string name;
        int nchar = 0, status = 0;
        GCNNAM(name, 8, nchar, "X", 1, 0, 0, 0);
        DEFLCS(2, name, 8, nchar, w.system, w.matrix, status);
        if (CMDABT() != 0 || w.system == NONE() || (status != 0 && status != -1)) return;
        WRILOG();
    }

    // 4. The number of steps.
    int count = 0;
    for (;;) {
        ASKINT(count, 1, kPromptSteps);
        if (CMDABT() != 0 || count <= 0) return;
        if (count <= kMostSteps) break;
        SCTMSG(kIllegalValue);
        MSGUSE(-1);
        NEWTRY(1);
    }

    // 5-6. The steps.
    std::vector<Vec> steps;
    if (!read_steps(w.system_kind == kCylindrical, count, steps)) return;

    // 7. The kind of joining.
    code = 0;
    MENSEL(code, kKindMenu, kPromptKind, front.empty() ? kCopyOnly : -1);
    if (CMDABT() != 0 || code < kCopyOnly || code > kSurfaceToBody) return;
    w.kind = code;
    WRILOG();
    if (w.kind == kSurfaceToBody && w.system_kind == kCylindrical && count == 1 && std::fabs(steps[0][1]) == 360.0f) {
        MSGPUT("The 360-degree bodies created are not meshable.");
        MSGPUT("To create meshable bodies use smaller PHI-angles.");
        MSGUSE(1);
    }

    // 8-9. The steps, with the COPY selection as a set of its own.
    if (copying) CPYSET(state.copy_list, state.copy_set);
    BTMFRE(state.copy_list);
    state.quiet();
    const int refused = refused_positions();
    if (!sweep(w, steps, front, state, results)) {
        // The refusal of a position beyond the coordinate limit was issued
        // while messages were off.
        state.loud();
        if (refused_positions() != refused) {
            MSGPUT("TOO LARGE COORDINATE VALUE.");
            MSGUSE(2);
        }
        return;
    }

    // 10. The display.
    state.loud();
    if (state.drawing() != 0) display(results);
}

}  // namespace vantel
