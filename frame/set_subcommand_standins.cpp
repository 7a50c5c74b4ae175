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

void CSTELR() { command_not_implemented(); }
void CSTETY() { command_not_implemented(); }
void CSTNEL() { command_not_implemented(); }
void CSTMEL() { command_not_implemented(); }
void CSTPLS(int /*ISTRESS*/) { command_not_implemented(); }
void CSTMSH() { command_not_implemented(); }
void CSTMCR(int /*ICORNER*/) { command_not_implemented(); }
void CSTMPR() { command_not_implemented(); }
void CSTOUT(int /*IOUT*/) { command_not_implemented(); }

void COSTOL() { command_not_implemented(); }
void CSTPRJ() { command_not_implemented(); }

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
