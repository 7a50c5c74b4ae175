// Stand-in: answers that the axisymmetric crack geometry is not built yet.
#include "crack/definitions/axisymmetric_crack_standins.h"

#include "frame/numbered_messages.h"
#include "support/messages.h"

namespace vantel {

void AXCRGE(int /*ICON*/, int /*IPRLIN*/, std::span<const int> /*ISRF*/, int /*NTIP*/, float /*TIPSIZ*/,
            int /*NLAYER*/, float /*TRSIZE*/, int /*NOVER*/, int /*NUNDER*/, int /*ISUP*/, int /*IQUART*/,
            int /*IAX*/, int& ISTAT) {
    MESMSG(-2);
    MSGUSE(-1);
    ISTAT = 1;
}

}  // namespace vantel
