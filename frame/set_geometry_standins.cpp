// Stand-ins: each answers that its command is not built yet.
#include "frame/set_geometry_standins.h"

#include "frame/unbuilt_commands.h"

namespace vantel {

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

}  // namespace vantel
