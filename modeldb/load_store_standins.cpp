// Stand-ins for the load store until it exists: no routine can make a load
// yet, so nothing can reach these. Should a model file hold loads all the
// same, the run stops before a load head is left pointing at a freed record.
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

void GIPLDF(int /*HEAD*/, int& /*RECORD*/) {
    SPGMSG(-116);
    SYSERR("GIPLDF");
}

void DELLOD(int /*RECORD*/) {
    SPGMSG(-116);
    SYSERR("DELLOD");
}

}  // namespace vantel
