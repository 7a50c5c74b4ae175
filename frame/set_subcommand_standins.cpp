// Stand-ins: each answers that its command is not built yet.
#include "frame/set_subcommand_standins.h"

#include "cmdinput/command_input.h"
#include "frame/unbuilt_commands.h"

namespace vantel {

void COMFIL(int MODE) {
    if (MODE == 3 && INPPRI() == 0) {
        INPBAK();
        return;
    }
    command_not_implemented();
}

void CSTWRM() { command_not_implemented(); }
void CSTPRI() { command_not_implemented(); }
void CSTPLO() { command_not_implemented(); }
void CSTJRN() { command_not_implemented(); }
void CSTNAM() { command_not_implemented(); }
void CSTPFX() { command_not_implemented(); }

void CSTTSK() { command_not_implemented(); }
void CSTDFL() { command_not_implemented(); }
void COMSGR() { command_not_implemented(); }

}  // namespace vantel
