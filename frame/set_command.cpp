// The SET command: its menu and the dispatch to the sub-command handlers.
#include "frame/set_command.h"

#include "cmdinput/command_input.h"
#include "frame/command_files.h"
#include "frame/menus.h"
#include "frame/output_settings.h"
#include "frame/set_geometry.h"
#include "frame/set_graphics.h"
#include "frame/set_settings.h"

namespace vantel {

namespace {

constexpr int kSetMenu = -104;
constexpr int kSetPrompt = -114;
// Lies outside the handler codes 2 to 24, so leaving the menu cannot be mistaken for a
// sub-command.
constexpr int kEnd = -1;
constexpr int kCommandInputFile = 1;

// Runs the handler of a SET code (2 to 24); the codes, not the menu
// positions, select the handler.
void run_handler(int code) {
    switch (code) {
        case 2: CSTELR(); break;
        case 3: CSTNEL(); break;
        case 4: COMSGR(); break;
        case 5: CSTETY(); break;
        case 6: CSTPRJ(); break;
        case 7: COSTOL(); break;
        // Opposite sub-commands share one handler and differ only in its flag: code 11 runs
        // CSTPLS(1) for plane strain, code 12 CSTPLS(0) for plane stress.
        case 8: CSTOUT(1); break;
        case 9: CSTOUT(0); break;
        case 10: CSTPRI(); break;
        case 11: CSTPLS(1); break;
        case 12: CSTPLS(0); break;
        case 13: CSTMCR(1); break;
        case 14: CSTMCR(0); break;
        case 15: CSTWRM(); break;
        case 16: CSTMPR(); break;
        case 17: CSTMSH(); break;
        case 18: CSTJRN(); break;
        case 19: CSTPLO(); break;
        case 20: CSTNAM(); break;
        case 21: CSTTSK(); break;
        case 22: CSTDFL(); break;
        case 23: CSTMEL(); break;
        case 24: CSTPFX(); break;
        default: break;
    }
}

}  // namespace

void COMSET() {
    for (;;) {
        // Set afresh on each pass, so the previous sub-command's code is not carried into the next
        // menu call.
        int code = kEnd;
        MENSEL(code, kSetMenu, kSetPrompt, -1);
        if (CMDABT() != 0 || code == kEnd) return;
        // Handled before run_handler, whose switch has no case 1.
        if (code == kCommandInputFile) {
            LOGCOF();
            COMFIL(2);
            return;
        }
        run_handler(code);
        // Comes before the interrupt check because a handler returns normally when interrupted and
        // keeps what it had stored; WRILOG therefore runs after an interrupted handler too.
        WRILOG();
        if (CMDABT() != 0) return;
    }
}

}  // namespace vantel
