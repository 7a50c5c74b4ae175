// PROPERTY LOAD: the dialogue and the handlers of the item and load-case loads.
#include "properties/load_definition.h"

#include <algorithm>
#include <array>
#include <span>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/item_names.h"
#include "frame/menus.h"
#include "frame/model_open_close.h"
#include "frame/prompts.h"
#include "frame/referrer_sequences.h"
#include "frame/selection_input.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/geometry_loads.h"
#include "properties/line_loads.h"
#include "properties/load_dialogue_internal.h"
#include "properties/load_transfer.h"
#include "properties/transfer/point_loads.h"
#include "support/messages.h"

namespace vantel {

namespace {

using namespace load_dialogue;

// PROPERTY LOAD asks the load case once, then loops over the menu of load kinds, collects the
// items or the line a kind needs and calls its handler, until END or an interrupt. Item loads go
// through each_load with a callback that edits one load at a time. Gravity and rigid-body motion
// are instead single records of the load case, looked up first, written by store_case_load and
// then transferred. TO-MASS runs the item handlers again with their mass flag set and transfers
// the load case once at the end.
constexpr int kTransformationType = 70;
constexpr int kLoadUser = 113;

void say(std::initializer_list<std::string_view> lines, int severity) {
    for (const std::string_view line : lines) MSGPUT(line);
    MSGUSE(severity);
}

// Deletes SET unless it is NONE or named.
void drop_unnamed(int& set) {
    if (set == NONE()) return;
    std::string name(8, ' ');
    int nchar = 0;
    DMGNAM(set, name, nchar);
    // A set with a name belongs to the user and outlives the command; one without a name was made
    // only for this selection.
    if (nchar == 0) DMDEL(set);
}

// A set of the points of the items of SET, its bodies, surfaces and lines
// taken down to their points; SET itself is not changed.
int points_of(int set) {
    int all = NONE(), points = NONE(), status = 0;
    // The items are copied first because EXPSET expands the set it is given, and the caller's set
    // must keep its members.
    NEWSET(all);
    for (const int type : {120, 130, 140, 150}) ADTSET(all, 0, 0, type, status);
    ADDSET(all, set, status);
    EXPSET(all, 7, 1, 1, 2, 1, 0);
    NEWSET(points);
    // Type 120 is the only type entered in this set, so adding the expanded set carries over just
    // the points.
    ADTSET(points, 0, 0, 120, status);
    ADDSET(points, all, status);
    DMDEL(all);
    return points;
}

// The real and imaginary values of LOAD from index FIRST: COUNT real parts
// with prompts REAL - k, COUNT imaginary parts with prompts IMAG - k, END
// at the first imaginary stopping. A typed imaginary value other than 0, or
// an expression, makes the load complex (integer 0). False on an interrupt.
bool ask_parts(Load& load, int count, int real_prompt, int imag_prompt) {
    for (int k = 0; k < count; ++k) {
        if (read_value(load, k, real_prompt - k, 0) < 0) return false;
    }
    for (int k = 0; k < count; ++k) {
        bool typed = false;
        // Only the first imaginary question offers menu -217; a result of 0 at any of them ends
        // the questions and leaves the later values as they stood.
        const int r = read_value(load, count + k, imag_prompt - k, k == 0 ? -217 : 0, &typed);
        if (r < 0) return false;
        if (r == 0) break;
        const auto i = static_cast<std::size_t>(count + k);
        // An accepted default does not count as typed, so stepping through an existing load does
        // not change its complex flag.
        if (typed && (load.refs[i] != NONE() || load.reals[i] != 0.0F)) load.ints[0] = 1;
    }
    return true;
}

// 1 when any of the values from FIRST to LAST - 1 is not 0 or is an expression.
int any_given(const Load& load, int first, int last) {
    for (int k = first; k < last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Some load kinds have fewer expression references than reals, so the index is checked
        // before refs is read.
        if (load.reals[i] != 0.0F || (i < load.refs.size() && load.refs[i] != NONE())) return 1;
    }
    return 0;
}

// The side menu into integers 1 and 2 (the layer where the load has room for it).
Step ask_shell_side(Load& load, int mode) {
    int side = 0, layer = 0;
    if (!load_dialogue::ask_side(mode == 1 ? 0 : load.ints[1], side, layer)) return Step::stop;
    load.ints[1] = side;
    if (load.ints.size() >= 3) load.ints[2] = layer;
    return Step::store;
}

// A load-case load of kind code KIND in load case LCASE holding INTS and
// REALS, made anew when RECORD is NONE or was made with other counts;
// NONE when the model file is full.
int store_case_load(int record, int lcase, int kind, std::span<const int> ints, std::span<const float> reals) {
    const int ni = static_cast<int>(ints.size()), nr = static_cast<int>(reals.size());
    if (record != NONE()) {
        // The buffers must hold the largest case load written here, a complex rigid-body motion of
        // 2 integers and 15 reals.
        std::array<int, 4> old_ints{};
        std::array<float, 20> old_reals{};
        int old_ni = 0, old_nr = 0;
        GLODAR(record, old_ni, old_ints, old_nr, old_reals);
        // Equal counts allow the record to be overwritten in place and keep its number. A
        // rigid-body motion changed from real to complex grows from 9 to 15 reals and has to be
        // made anew.
        if (old_ni == ni && old_nr == nr) {
            PLODAR(record, ni, ints, nr, reals);
            return record;
        }
        RMILOD(record);
        DELLOD(record);
    }
    const std::array<int, 1> key{kind};
    int status = 0;
    record = NONE();
    NEWLOD(lcase, 1, NONE(), 2, key, ni, nr, record, status);
    // The earlier record is already deleted at this point, so on NONE the caller must not go on
    // using the number it passed in.
    if (status != 0 || record == NONE()) return NONE();
    PLODAR(record, ni, ints, nr, reals);
    return record;
}

// The item selection of load kind CODE; NONE when the kind takes none.
int select_items(int code) {
    int set = NONE();
    // The first four flags admit points, lines, surfaces and bodies, in that order: codes 3 to 5
    // take surfaces only, 14 and 15 lines only.
    switch (code) {
    case 1: case 11: case 12: SELGEO(1, 1, 1, 1, 0, 0, 1, set); break;
    case 3: case 4: case 5: SELGEO(0, 0, 1, 0, 0, 0, 1, set); break;
    case 6: SELGEO(0, 1, 1, 1, 0, 0, 1, set); break;
    case 14: case 15: SELGEO(0, 1, 0, 0, 0, 0, 1, set); break;
    default: break;
    }
    return set;
}

// The line named for BEAM-CONCENTRATED and PART-LINE; NONE for END.
int named_line() {
    std::string name(20, ' ');
    int nchar = 0, line = NONE(), type = 0, icode = 0;
    const std::array<int, 1> types{kLineType};
    PFMNAM(name, nchar, line, type, icode, kEndMenu, -1, -773, 3, types, 1);
    if (abandoned() || icode != 0) return NONE();
    return line;
}

}  // namespace

// --- The dialogue ------------------------------------------------------------------------------------

void PRPLOD(int& MODE) {
    // The load case holds for the whole loop; another one needs a new command.
    int lc = 0;
    if (!ask_at_least(lc, -811, 0, true, 1)) return;
    for (;;) {
        int code = -1;
        MENSEL(code, MODE == 1 ? -425 : -407, -812, -1);
        // END and an interrupt both leave here, before any set has been made.
        if (abandoned() || code < 1 || code > 20) return;
        int set = NONE(), line = NONE();
        const bool items = code == 1 || code == 11 || code == 12 || (code >= 3 && code <= 6) || code == 14 ||
                           code == 15;
        if (items) {
            set = select_items(code);
            if (abandoned() || set == NONE()) {
                drop_unnamed(set);
                return;
            }
        } else if (code == 18 || code == 20) {
            line = named_line();
            if (line == NONE()) return;
        }
        // The menu code and the stored load code are two numberings that overlap: menu entry 14 is
        // load code 10, while load code 14 belongs to menu entry 11. The handlers expect the load
        // code.
        switch (code) {
        case 1: PRLCON(MODE, lc, 1, set, kSetType, 0, 0); break;
        case 11: PRLCON(MODE, lc, 14, set, kSetType, 0, 0); break;
        case 12: PRLCON(MODE, lc, 15, set, kSetType, 0, 0); break;
        case 3: PRLNPR(MODE, lc, 4, set); break;
        case 4: PRLCPR(MODE, lc, 6, set); break;
        case 5: PRLHPR(MODE, lc, 8, set); break;
        case 6: PRLTMP(MODE, lc, 9, set); break;
        case 14: PRLLEX(MODE, lc, 10, set, kSetType, 0, 0); break;
        case 15: PRLLEX(MODE, lc, 16, set, kSetType, 0, 0); break;
        case 18: PRLCBM(MODE, lc, 5, line, 0, 0); break;
        case 20: PRLPLN(MODE, lc, 17, line, 0, 0); break;
        case 9: PRLGRV(MODE, lc); break;
        case 16: PRLRGD(MODE, lc, 1); break;
        case 17: PRLRGD(MODE, lc, 2); break;
        case 19: PRLMAS(MODE, lc); break;
        default: break;
        }
        // Runs after the handler because the handler still reads the set; for kinds without a
        // selection the set is NONE and nothing happens.
        drop_unnamed(set);
        // An interrupt inside the handler leaves before the journal line is written.
        if (abandoned()) return;
        WRILOG();
    }
}

// --- Item loads ----------------------------------------------------------------------------------------

void PRLCON(int MODE, int LCASE, int LCODE, int SEL, int SELTYP, int GCASE, int TOMASS) {
    int real_prompt = 0, imag_prompt = 0;
    switch (LCODE) {
    case 1: real_prompt = -821; imag_prompt = -831; break;
    case 14: real_prompt = -931; imag_prompt = -941; break;
    case 15: real_prompt = -951; imag_prompt = -961; break;
    default: illegal_code(LCODE, "PRLCON");
    }
    bool temporary = false;
    int set = load_dialogue::set_of_selection(SEL, SELTYP, temporary);
    int items = set;
    // Loads of code 1 are kept on points, so lines, surfaces and bodies are replaced by their
    // points; codes 14 and 15 stay on the selected items.
    if (LCODE == 1 && set != NONE()) items = points_of(set);
    // The twelve reals are six real parts followed by their six imaginary parts, and each can be
    // an expression.
    load_dialogue::each_load(TOMASS != 0 ? 2 : MODE, LCASE, LCODE, items, load_dialogue::fresh(5, 12, 12),
                             [&](Load& load) {
                                 if (TOMASS != 0) return load_dialogue::mark_for_mass(load, load.ints[0] != 0, 2,
                                                                                      GCASE, LCASE);
                                 int kind = 1;
                                 if (!load_dialogue::ask_system(load, kind)) return Step::stop;
                                 if (!ask_parts(load, 6, real_prompt, imag_prompt)) return Step::stop;
                                 return Step::store;
                             });
    // Without the comparison, codes 14 and 15 would delete the caller's set, or a temporary one
    // twice.
    if (items != set) DMDEL(items);
    if (temporary) DMDEL(set);
}

void PRLNPR(int MODE, int LCASE, int LCODE, int SEL) {
    load_dialogue::each_load(MODE, LCASE, LCODE, SEL, load_dialogue::fresh(3, 2, 2), [&](Load& load) {
        if (read_value(load, 0, -862, 0) < 0) return Step::stop;
        const int r = read_value(load, 1, -868, -217);
        if (r < 0) return Step::stop;
        // Any answer but END makes the pressure complex, even an imaginary part of 0.
        load.ints[0] = r == 0 ? 0 : 1;
        if (r == 0) {
            // A load that was complex before must lose both its old imaginary value and the
            // expression behind it.
            load.reals[1] = 0.0F;
            load.refs[1] = NONE();
        }
        return ask_shell_side(load, MODE);
    });
}

void PRLCPR(int MODE, int LCASE, int LCODE, int SEL) {
    load_dialogue::each_load(MODE, LCASE, LCODE, SEL, load_dialogue::fresh(3, 6, 6), [&](Load& load) {
        int kind = 1;
        if (!load_dialogue::ask_system(load, kind)) return Step::stop;
        for (int k = 0; k < 3; ++k) {
            if (read_value(load, k, -864 - k, 0) < 0) return Step::stop;
        }
        for (int k = 0; k < 3; ++k) {
            const int r = read_value(load, 3 + k, -877 - k, k == 0 ? -217 : 0);
            if (r < 0) return Step::stop;
            if (r == 0) break;
        }
        // Worked out from the stored values, so components left alone after an early END still
        // count.
        load.ints[0] = any_given(load, 3, 6);
        return ask_shell_side(load, MODE);
    });
}

void PRLHPR(int MODE, int LCASE, int LCODE, int SEL) {
    // The load has one real and no expression references, since that real only carries a sign.
    load_dialogue::each_load(MODE, LCASE, LCODE, SEL, load_dialogue::fresh(3, 0, 1), [&](Load& load) {
        // The sign is turned back into its menu entry: -1 is entry 1 and +1 is entry 2, so a
        // change offers the stored choice. New loads start at entry 1.
        const int stored = MODE == 1 || load.reals[0] < 0.0F ? 1 : 2;
        int entry = stored;
        MENSEL(entry, -703, -867, stored);
        if (abandoned()) return Step::stop;
        load.reals[0] = entry == 2 ? 1.0F : -1.0F;
        return ask_shell_side(load, MODE);
    });
}

void PRLTMP(int MODE, int LCASE, int LCODE, int SEL) {
    Load fresh = load_dialogue::fresh(4, 2, 2);
    fresh.ints = {0, 1, 1, 0};
    load_dialogue::each_load(MODE, LCASE, LCODE, SEL, fresh, [&](Load& load) {
        // A stored value outside the menu would make a bad default; 0, for example, becomes 1.
        const int stored = std::clamp(load.ints[1], 1, 3);
        int spec = stored;
        MENSEL(spec, -314, -841, stored);
        if (abandoned()) return Step::stop;
        if (spec < 1 || spec > 3) spec = stored;
        load.ints[1] = spec;
        load.ints[2] = 1;
        // Entry 1 asks -842, entry 2 asks -843 and then -844 for its second value, and entry 3
        // asks -844 alone.
        if (read_value(load, 0, -(841 + spec), 0) < 0) return Step::stop;
        if (spec == 2 && read_value(load, 1, -844, 0) < 0) return Step::stop;
        return Step::store;
    });
}

// --- Load-case loads --------------------------------------------------------------------------------------

void PRLGRV(int MODE, int LCASE) {
    // A load case holds at most one gravity record: defining needs it absent, changing needs it
    // present.
    int record = case_load(LCASE, 1);
    if (MODE == 1 && record != NONE()) return say({"GRAVITY ALREADY EXIST"}, 1);
    if (MODE != 1 && record == NONE()) return say({"NO GRAVITY TO CHANGE"}, 1);

    int system = 1;
    MENSEL(system, -402, -1111, -1);
    if (abandoned() || system == 3) return;
    int transformation = NONE();
    if (system == 2) {
        std::string name(20, ' ');
        int nchar = 0, type = 0, icode = 0;
        const std::array<int, 1> types{kTransformationType};
        PFMNAM(name, nchar, transformation, type, icode, kEndMenu, -1, -271, 3, types, 1);
        if (abandoned() || icode != 0 || transformation == NONE()) return;
    }
    std::array<int, 2> ints{0, 0};
    // The defaults of a new gravity load; when changing, the stored values replace them below and
    // are offered instead.
    std::array<float, 3> values{0.0F, 0.0F, -9.81F};
    if (record != NONE()) {
        int ni = 2, nr = 3;
        GLODAR(record, ni, ints, nr, values);
    }
    int contribution = ints[1] + 1;
    MENSEL(contribution, -410, -921, 1);
    if (abandoned()) return;
    ints[0] = 0;
    // The menu counts from 1 and the record from 0, so entry 2 is stored as 1.
    ints[1] = contribution == 2 ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        float& v = values[static_cast<std::size_t>(k)];
        ASKREA(v, v, -922 - k);
        if (abandoned()) return;
    }

    // Gravity keeps 2 integers and 3 reals, so store_case_load normally overwrites it in place and
    // does not reach its own RMILOD call; hence the call here, ahead of the new data.
    if (record != NONE()) RMILOD(record);
    record = store_case_load(record, LCASE, 1, ints, values);
    if (record == NONE()) return;
    // The location code is 1 without a transformation and 3 with one.
    PLODIT(record, transformation == NONE() ? 1 : 3, NONE(), transformation);
    CNTTRN(transformation, record, kLoadUser);
    CURLCS(LCASE, 0);
    // The transfer comes last because it works from the finished record.
    XFRGRV(record, LCASE);
}

void PRLRGD(int MODE, int LCASE, int KIND) {
    const bool velocity = KIND == 2;
    // The KIND argument and the stored kind code differ by one: acceleration 1 is stored as 2,
    // velocity 2 as 3.
    int record = case_load(LCASE, velocity ? 3 : 2);
    if (MODE == 1 && record != NONE()) {
        return say({velocity ? "RIGID-BODY-VELOCITY ALREADY EXIST" : "RIGID-BODY-ACCELERATION ALREADY EXIST"}, 1);
    }
    if (MODE != 1 && record == NONE()) {
        return say({velocity ? "NO RIGID-BODY-VELOCITY TO CHANGE" : "NO RIGID-BODY-ACCELERATION TO CHANGE"}, 1);
    }
    int system = 1;
    MENSEL(system, -218, -276, -1);
    if (abandoned()) return;

    std::array<float, 15> values{};
    for (int k = 0; k < 6; ++k) {
        // The default is 0 when changing too: the stored components are not read back, so all
        // those wanted must be given again.
        ASKREA(values[static_cast<std::size_t>(k)], 0.0F, -1731 - k);
        if (abandoned()) return;
    }
    bool complex = false;
    for (int k = 0; k < 6; ++k) {
        // ALTREA lets the menu prompt accept a number as well; answer 0 means one was typed and
        // GALREA fetches it, while any menu entry ends the imaginary parts. NOAREA has to come
        // before the interrupt check so that the setting is not left on.
        ALTREA();
        int answer = 1;
        MENSEL(answer, kEndMenu, -1741 - k, -1);
        NOAREA();
        if (abandoned()) return;
        if (answer != 0) break;
        values[static_cast<std::size_t>(6 + k)] = GALREA();
        // Typing a number is enough to make the motion complex, even a 0.
        complex = true;
    }
    const std::array<int, 2> ints{complex ? 1 : 0, 0};
    // Plain: the six real parts and three zeros; complex: the six imaginary
    // parts follow the real ones, then the three zeros.
    std::vector<float> reals(values.begin(), values.begin() + 6);
    if (complex) reals.insert(reals.end(), values.begin() + 6, values.begin() + 12);
    // The zeros always close the record: at indices 6 to 8 of 9 reals when plain, at 12 to 14 of
    // 15 when complex.
    reals.insert(reals.end(), 3, 0.0F);
    record = store_case_load(record, LCASE, velocity ? 3 : 2, ints, reals);
    if (record == NONE()) return;
    PLODIT(record, 1, NONE(), NONE());
    CURLCS(LCASE, 0);
    XFRRGD(record, LCASE, KIND);
}

// --- TO-MASS ----------------------------------------------------------------------------------------------

void PRLMAS(int /*MODE*/, int LCASE) {
    // The program flags of the menu's entries: 0 offers the kinds that can be
    // converted, 2 the others, -1 hides ALL-LOAD-TYPES.
    struct Flag {
        int k, value;
    };
    constexpr std::array<Flag, 12> kFlags{{{16, 0}, {17, 0}, {26, 0}, {27, 0}, {13, 2}, {14, 2}, {15, 2},
                                           {18, 2}, {19, 2}, {20, 2}, {22, 2}, {28, -1}}};
    // The switches are shared with other menus, so their values are kept and put back right after
    // this one.
    std::array<int, kFlags.size()> before{};
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        before[i] = menu_switch(kFlags[i].k);
        set_menu_switch(kFlags[i].k, kFlags[i].value);
    }
    int code = 0;
    MENSEL(code, -617, -981, -1);
    // Restored before the interrupt is looked at; otherwise leaving here would keep later menus
    // filtered for TO-MASS.
    for (std::size_t i = 0; i < kFlags.size(); ++i) set_menu_switch(kFlags[i].k, before[i]);
    if (abandoned()) return;

    int gcase = 0;
    // Giving 0 leaves the command without converting anything.
    if (!ask_at_least(gcase, -925, 0, false, 0) || gcase == 0) return;
    int set = NONE();
    SELGEO(1, 1, 0, 0, 0, 0, 1, set);
    if (abandoned() || set == NONE()) {
        drop_unnamed(set);
        return;
    }
    // The selection may mix points and lines; only the type that the chosen load kind sits on is
    // visited, points for code 103 and lines for the others.
    for (const int item : set_members(set, code == 103 ? kPointType : kLineType)) {
        switch (code) {
        // Each item is passed alone with its type code, so the handler builds its own temporary
        // set, and mode 2 limits it to loads that exist.
        case 103: PRLCON(2, LCASE, 1, item, 120, gcase, 1); break;
        case 9: PRLLEX(2, LCASE, 10, item, kLineType, gcase, 1); break;
        case 4: PRLCBM(2, LCASE, 5, item, gcase, 1); break;
        case 2: PRLPLN(2, LCASE, 17, item, gcase, 1); break;
        default: break;
        }
    }
    drop_unnamed(set);
    CURLCS(LCASE, 0);
    // One transfer of the load case after the loop covers all converted items.
    XFRLOD(LCASE, 0);
}

}  // namespace vantel
