#include "mesh/surfaces/boundary_treatment_standins.h"

#include "geometry/commands/meshing_services.h"
#include "mesh/surfaces/boundary_list.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

void ADJCNR(int /*IHEAD*/, int /*IBUF*/, int& ISTAT) { ISTAT = 1; }
void CUTSMK(int /*IHEAD*/, int /*IBUF*/, int& ISTAT) { ISTAT = -1; }
void CSPTPO(int /*IHEAD*/, int /*IBUF*/, int& ISTAT) { ISTAT = -1; }

void CSTCNR(int IHEAD, int /*IBUF*/, int& /*NTRI*/, int& ISTAT) {
    ISTAT = 0;
    int first = NONE();
    GFETBL(IHEAD, 1, first);
    int entry = first;
    while (entry != NONE()) {
        int item = NONE(), type = 0, nel = 0, code = 0, dir = 0;
        float cosine = 0.0f;
        GTBLEN(entry, item, type, cosine, nel, code, dir);
        if (code == -3 || (code <= -9 && code >= -17)) {
            ISTAT = -1;
            return;
        }
        GTBLNX(entry, entry);
        if (entry == first) return;
    }
}

void ADDTRI(int /*IHEAD*/, int /*IBUF*/, int& ISTAT) { ISTAT = -1; }

void CUTONE(int /*IHEAD*/, int /*IBUF*/, int& ICUT, int& ISTAT) {
    ICUT = 0;
    ISTAT = -1;
}

void CUTTOP(int /*IBUF*/, int /*IHEAD*/, int /*IQ*/, int /*IR*/, int /*ICODE1*/, int /*ICODE2*/, int /*ICODE3*/,
            int /*ICODE4*/, int /*NA*/, int /*NB*/, int /*NEDGE*/, int& INEW, int& ISTAT) {
    INEW = NONE();
    ISTAT = -1;
}

void CUTTRI(int /*IBUF*/, int /*IHEAD*/, int /*ICORN*/, int /*N1*/, int /*N2*/, int& ISTAT) { ISTAT = -1; }

void CONROT(int /*IBUF*/, int /*IHEAD*/, int /*NCOORD*/, int& ISTAT) { ISTAT = -1; }

}  // namespace vantel
