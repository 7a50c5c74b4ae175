// System-error stop, misuse reports of the message library and the print
// module, the walk-back and the stop of the run.
#include "support/messages.h"
#include "support/run_stop.h"

namespace vantel {

void SYSERR(std::string_view) { STPRUN(1); }

void MSGMIS(std::string_view, std::string_view, int) {}

void PRTMIS(std::string_view, std::string_view, int) { STPRUN(1); }

void WALK() {}

void STPRUN(int ISTAT) { throw RunStop{ISTAT}; }

}  // namespace vantel
