// The common pattern of the load handlers of PROPERTY LOAD (properties only):
// a load in hand with its values, read once and stored on every item of a
// selection when defining, or read and rewritten for each load of a code on
// the first item of the selection when changing.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace vantel::load_dialogue {

inline constexpr int kPointType = 120;
inline constexpr int kLineType = 130;
inline constexpr int kSetType = 170;
inline constexpr int kEndMenu = -204;  // END as the one entry

// A geometry load in hand: its record (NONE while new), coordinate system A,
// transformation B, and its integers, expression references and reals.
struct Load {
    int record = -1;
    int a = -1;
    int b = -1;
    std::vector<int> ints;
    std::vector<int> refs;
    std::vector<float> reals;
};

// A new load: NINT integers 0, NPTR references NONE, NREAL reals 0.
Load fresh(int nint, int nptr, int nreal);

// What a handler does with the load in hand: store (or rewrite) it, pass to
// the next load of the item, or end the handler without storing it.
enum class Step { store, skip, stop };

// MODE 1: ASK fills FRESH once and, on store, it goes on every item of SET.
// MODE 2: ASK runs for each load of CODE in load case LC on the first item
// of SET, in running order, each stored one being rewritten.
void each_load(int mode, int lc, int code, int set, Load fresh, const std::function<Step(Load&)>& ask);

// Reads real K of the load (0-based) as a real or an expression with prompt
// PROMPT, its value the default (0 when it was an expression). MENU 0 offers
// numbers and expressions, -217 adds END. Returns 1 when a value was given
// (TYPED then true unless the default was taken), 0 for END, -1 on an interrupt.
int read_value(Load& load, int k, int prompt, int menu, bool* typed = nullptr);

// The coordinate-system question into A and B; false on an interrupt. KIND
// the kind word of a LOCAL-COORDINATE-SYSTEM chosen (2 cylindrical, 3
// spherical), else 1.
bool ask_system(Load& load, int& kind);

// The menu -416 of the shell side: SIDE -1, 1, 0 and LAYER 0 for the
// surface entries, the layer number (asked, at least 1) for the layer
// entries; the default is the surface entry of DEFAULT_SIDE. False on an interrupt.
bool ask_side(int default_side, int& side, int& layer);

// Asks an integer with prompt PROMPT and default IDEF (none when NODEFAULT)
// until it is at least LOWEST, refusing others with "ILLEGAL INPUT VALUE";
// false on an interrupt.
bool ask_at_least(int& value, int prompt, int idef, bool nodefault, int lowest);
// Asks "Layer number" (default 1) until it is at least 1; false on an interrupt.
bool ask_layer(int& layer);

// Marks the load for conversion into masses at the next transfer of load
// case LC with the acceleration of gravity load case GCASE: its integers
// STATE (0-based), STATE + 1 and STATE + 2 become 1, GCASE and LC. A complex
// load is refused with the two messages and passed over.
Step mark_for_mass(Load& load, bool complex, int state, int gcase, int lc);

// The items of SEL: SEL itself when SELTYP is 170, else a new set of the one
// item, which TEMPORARY tells the caller to delete.
int set_of_selection(int sel, int seltyp, bool& temporary);

// The system-error stop of handler ROUTINE given a stored code it does not know.
[[noreturn]] void illegal_code(int code, std::string_view routine);

// True after an interrupt (the command input's abandon check).
bool abandoned();

}  // namespace vantel::load_dialogue
