// The common pattern of the load handlers.
#include "properties/load_dialogue_internal.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "cmdinput/command_input.h"
#include "cmdinput/command_readers.h"
#include "frame/expression_input.h"
#include "frame/menus.h"
#include "frame/prompts.h"
#include "modeldb/load_store.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "properties/coordinate_system_question.h"
#include "properties/geometry_loads.h"
#include "properties/sections.h"
#include "support/messages.h"

namespace vantel::load_dialogue {

namespace {

constexpr int kLayerPrompt = -869;  // "Layer number"
constexpr int kIllegalValue = -124;
constexpr int kSideMenu = -416;
constexpr int kSidePrompt = -863;  // "Surface of Shell"
// Capacity of each of the three arrays in read_load. It bounds the integers, references and reals
// separately, not their sum.
constexpr int kMostValues = 20;

Load read_load(int record) {
    Load load;
    load.record = record;
    std::array<int, kMostValues> ints{}, refs{};
    std::array<float, kMostValues> reals{};
    // The counts go in as the array capacity and are used afterwards as the number of values
    // found. The min below keeps the copies inside the arrays should a count exceed 20.
    int ni = kMostValues, ni4 = kMostValues, nr = kMostValues;
    GARLOD(record, ni, ints, ni4, refs, nr, reals);
    load.ints.assign(ints.begin(), ints.begin() + std::min(ni, kMostValues));
    load.refs.assign(refs.begin(), refs.begin() + std::min(ni4, kMostValues));
    load.reals.assign(reals.begin(), reals.begin() + std::min(nr, kMostValues));
    int word = 0;
    GLODIT(record, word, load.a, load.b);
    return load;
}

int count(const std::vector<int>& v) { return static_cast<int>(v.size()); }

}  // namespace

bool abandoned() { return CMDABT() != 0; }

void illegal_code(int code, std::string_view routine) {
    MSGPUT("ILLEGAL LOAD CODE $$$$$$");
    MSGINT(code);
    SYSERR(routine);
}

// References start as NONE so that read_value offers the stored real, 0.0, as the first default
// instead of treating the value as an expression.
Load fresh(int nint, int nptr, int nreal) {
    Load load;
    load.record = NONE();
    load.a = NONE();
    load.b = NONE();
    load.ints.assign(static_cast<std::size_t>(nint), 0);
    load.refs.assign(static_cast<std::size_t>(nptr), NONE());
    load.reals.assign(static_cast<std::size_t>(nreal), 0.0F);
    return load;
}

// FRESH is taken by value, so ASK fills a private copy. When defining, skip and stop have the same
// effect: nothing is stored.
void each_load(int mode, int lc, int code, int set, Load fresh, const std::function<Step(Load&)>& ask) {
    if (mode == 1) {
        if (ask(fresh) != Step::store) return;
        PLDSEL(lc, code, set, fresh.a, fresh.b, count(fresh.ints), count(fresh.refs),
               static_cast<int>(fresh.reals.size()), fresh.ints, fresh.refs, fresh.reals);
        return;
    }
    int record = NONE(), head = NONE(), nidx = 2;
    std::array<int, 2> index{};
    LODFND(lc, code, set, record, head, index, nidx);
    while (record != NONE()) {
        Load load = read_load(record);
        const Step step = ask(load);
        // Stopping keeps the rewrites already made to earlier loads; only the load in hand is
        // dropped.
        if (step == Step::stop) return;
        if (step == Step::store) {
            LODCHG(record, lc, code, load.a, load.b, count(load.ints), count(load.refs),
                   static_cast<int>(load.reals.size()), load.ints, load.refs, load.reals);
        }
        // The second index word is the running number. It advances after a skip too, or the same
        // load would be asked for again.
        index[1] += 1;
        GIPLDI(head, nidx, index, record);
    }
}

int read_value(Load& load, int k, int prompt, int menu, bool* typed) {
    const auto i = static_cast<std::size_t>(k);
    // An expression leaves 1.0 in the real, which is no value the user entered, so 0 is offered
    // instead.
    float value = load.refs[i] != NONE() ? 0.0F : load.reals[i];
    int iend = 0, ref = NONE();
    INPEXP(iend, value, ref, menu, prompt, 1, "", 0);
    if (abandoned()) return -1;
    if (iend != 0) return 0;
    // An expression counts as typed whatever DEFUSD tells. On END or an interrupt TYPED is left as
    // the caller set it.
    if (typed != nullptr) *typed = ref != NONE() || DEFUSD() == 0;
    load.refs[i] = ref;
    load.reals[i] = ref != NONE() ? 1.0F : value;
    return 1;
}

bool ask_system(Load& load, int& kind) {
    int system = NONE(), transformation = NONE();
    ASKCSY(system, transformation);
    if (abandoned()) return false;
    load.a = system;
    load.b = transformation;
    // Preset for the case where no system is chosen, since GTRNW1 is then not called.
    kind = 1;
    if (system != NONE()) GTRNW1(system, kind);
    return true;
}

bool ask_at_least(int& value, int prompt, int idef, bool nodefault, int lowest) {
    for (;;) {
        if (nodefault) NODFLT();
        ASKINT(value, idef, prompt);
        if (abandoned()) return false;
        if (value >= lowest) return true;
        SCTMSG(kIllegalValue);
        MSGPUT("THE NUMBER MUST BE " + std::to_string(lowest) + " OR MORE; " + std::to_string(value) + " WAS GIVEN");
        MSGUSE(-1);
        NEWTRY(1);
    }
}

bool ask_layer(int& layer) { return ask_at_least(layer, kLayerPrompt, 1, false, 1); }

bool ask_side(int default_side, int& side, int& layer) {
    // Sides -1, 1 and 0 are menu entries 1, 2 and 3; entries 4 to 6 repeat them in that order with
    // a layer. Entry 5 thus gives side 1 and asks for the layer.
    const int surface_entry = default_side < 0 ? 1 : default_side > 0 ? 2 : 3;
    int entry = surface_entry;
    MENSEL(entry, kSideMenu, kSidePrompt, surface_entry);
    if (abandoned()) return false;
    constexpr std::array<int, 6> kSides{-1, 1, 0, -1, 1, 0};
    // Keeps the table index within 0 to 5; an entry outside the menu counts as the default
    // surface.
    if (entry < 1 || entry > 6) entry = surface_entry;
    side = kSides[static_cast<std::size_t>(entry - 1)];
    layer = 0;
    if (entry >= 4) return ask_layer(layer);
    return true;
}

// Only the load in hand is changed; the returned store makes each_load write it. The load needs at
// least STATE + 3 integers.
Step mark_for_mass(Load& load, bool complex, int state, int gcase, int lc) {
    if (complex) {
        MSGPUT("COMPLEX LOAD CAN NOT BE CONVERTED TO MASS");
        MSGPUT("REMOVE IMAGINARY PART AND RE-CONVERT LOAD");
        MSGUSE(1);
        return Step::skip;
    }
    const auto s = static_cast<std::size_t>(state);
    load.ints[s] = 1;
    load.ints[s + 1] = gcase;
    load.ints[s + 2] = lc;
    return Step::store;
}

int set_of_selection(int sel, int seltyp, bool& temporary) {
    temporary = false;
    // A selection of NONE also comes back as it is, with TEMPORARY false, so the caller has no set
    // to delete.
    if (seltyp == kSetType || sel == NONE()) return sel;
    int set = NONE(), status = 0;
    NEWSET(set);
    ADTSET(set, 0, 0, seltyp, status);
    ADMSET(set, 0, 0, seltyp, sel, status);
    temporary = true;
    return set;
}

}  // namespace vantel::load_dialogue
