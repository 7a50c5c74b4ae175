#include "properties/connect_transfer_standins.h"

#include "frame/property_records.h"
#include "modeldb/record_files.h"

namespace vantel {

void GTGPRL(int IFIRST, int ICODE, int& IFLAG, int& IREC) {
    IREC = IFIRST;
    while (IREC != NONE()) {
        int code = 0, next = NONE();
        property_record_link(IREC, code, next);
        if (IFLAG != 0 && code == ICODE) return;
        IREC = next;
        IFLAG = 1;
    }
    IFLAG = 0;
}

void ECCBMN(int /*ISEL*/, int /*ILIN*/, int /*IELEM*/, int /*IEND*/, std::span<float> /*ECC*/,
            std::span<const float> /*RVALS*/, std::span<const int> /*IVALS*/, int /*NNOD*/) {}

void XFRGSW(int /*IGSW*/, int& /*IFGSW*/, int /*IUNUSED*/, int /*ISEL*/) {}

}  // namespace vantel
