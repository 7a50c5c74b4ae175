// The PROPERTY command frame: the two menu levels, the dispatch to the
// handlers and the journal line of each finished sub-command.
#include "properties/property_command.h"

#include "cmdinput/command_input.h"
#include "frame/menus.h"
#include "frame/numbered_messages.h"
#include "properties/initial_conditions.h"
#include "properties/load_definition.h"
#include "properties/orientation_properties.h"
#include "properties/sections.h"
#include "properties/boundary_conditions.h"
#include "properties/linear_dependencies.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kDefineMenu = -301;
constexpr int kDefinePrompt = -116;  // "Property Kind"
constexpr int kChangeMenu = -302;
constexpr int kChangePrompt = -117;  // "Change Property kind"

constexpr int kEnd = 1;
constexpr int kChange = 2;

// Runs the handler of menu code CODE (3 to 17) with the menu level LEVEL.
void run_handler(int code, int level) {
    int mode = level;
    switch (code) {
    case 3: PRPTHK(mode); break;
    case 4: COMCSC(mode); break;
    case 5: PRPLCB(mode); break;
    case 6: PRPTRN(mode); break;
    case 7: PRPMAT(mode); break;
    case 8: PRPICO(mode, 1); break;
    case 9: PRPICO(mode, 2); break;
    case 10: PRPBND(mode); break;
    case 11: PRPDEP(mode); break;
    case 12: break;  // no menu offers it
    case 13: PRPLOD(mode); break;
    case 14: PRPPMS(mode); break;
    case 15: PRPECC(mode); break;
    case 16: PRPLCS(mode); break;
    case 17: PRPHNG(mode); break;
    default: break;
    }
}

}  // namespace

void COMPRP(int MODE) {
    int level = MODE;
    for (;;) {
        int code = 0;
        if (level == 1) {
            MENSEL(code, kDefineMenu, kDefinePrompt, -1);
        } else if (level == 2) {
            MENSEL(code, kChangeMenu, kChangePrompt, -1);
        } else {
            MSGPUT("PROPERTY MENU LEVEL $$$$$$ DOES NOT EXIST");
            MSGINT(level);
            SYSERR("COMPRP");
        }
        if (CMDABT() != 0) return;
        if (code < 1 || code > 17) {
            MESMSG(-2);
            MSGUSE(-1);
            return;
        }
        if (code == kEnd) {
            if (level == 1 || MODE == 2) return;
            level = 1;
            continue;
        }
        if (code == kChange) {
            level = 2;
            continue;
        }
        run_handler(code, level);
        if (CMDABT() != 0) return;
        WRILOG();
    }
}

}  // namespace vantel
