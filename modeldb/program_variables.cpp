// Program variables: integer and real slots kept in the model file's program
// variables record (type 1020, root directory), where the program frame keeps
// its run counters and saved settings between runs.
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The program variables record brought in with the root directory current.
struct Variables {
    int A = 0;
    int LEN = 0;
};

// False (STATUS -35) when no model file is open: the emergency save may ask
// before the model is opened and must then be told, not stopped.
bool bring_in(Variables& r, std::string_view routine, int& STATUS) {
    STATUS = 0;
    if (!pg::position().file_open) {
        STATUS = -35;
        return false;
    }
    pg::make_root_current(routine);
    const int P = GPTNXT(pg::type::kProgramVariables, 1);
    if (P == NONE()) {
        SPGMSG(-14);
        SYSERR(routine);
    }
    BUFDAT(pg::type::kProgramVariables, P, r.A, r.LEN);
    return true;
}

// Offset of integer slot ISLOT; a slot beyond the stored count stops the run.
int integer_offset(const Variables& r, int ISLOT, std::string_view routine) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    int ni = 0;
    GEINVA(r.A, v.nint, r.LEN, ni);
    if (ISLOT > ni) pg::illegal_value("IXIARR", ISLOT, routine);
    return v.int_slot0 + ISLOT;
}

// Offset of real slot RSLOT, behind the stored number of integer slots.
int real_offset(const Variables& r, int RSLOT, std::string_view routine) {
    const pg::ProgramVariablesLayout& v = pg::layouts().variables;
    int ni = 0;
    int nr = 0;
    GEINVA(r.A, v.nint, r.LEN, ni);
    GEINVA(r.A, v.nreal, r.LEN, nr);
    if (RSLOT > nr) pg::illegal_value("IXRARR", RSLOT, routine);
    return v.int_slot0 + ni + 2 + (RSLOT - 1) * pg::layouts().wpr;
}

}  // namespace

void GDBVDT(int& IVAL, int ISLOT, float& RVAL, int RSLOT, int& STATUS) {
    Variables r;
    if (!bring_in(r, "GDBVDT", STATUS)) return;
    if (ISLOT >= 1) GEINVA(r.A, integer_offset(r, ISLOT, "GDBVDT"), r.LEN, IVAL);
    if (RSLOT >= 1) GEREVA(r.A, real_offset(r, RSLOT, "GDBVDT"), r.LEN, RVAL);
    pg::restore_current_directory("GDBVDT");
}

void PDBVDT(int IVAL, int ISLOT, float RVAL, int RSLOT, int& STATUS) {
    Variables r;
    if (!bring_in(r, "PDBVDT", STATUS)) return;
    if (ISLOT >= 1) PUINVA(r.A, integer_offset(r, ISLOT, "PDBVDT"), r.LEN, IVAL);
    if (RSLOT >= 1) PUREVA(r.A, real_offset(r, RSLOT, "PDBVDT"), r.LEN, RVAL);
    pg::restore_current_directory("PDBVDT");
}

}  // namespace vantel
