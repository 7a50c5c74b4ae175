#include "crack/mesher/crack_mesher_standins.h"

#include "frame/numbered_messages.h"
#include "support/messages.h"

namespace vantel {

void CRACKM(int /*ISUP*/, int /*IREC*/, float /*TOL*/, int& STATUS) {
    MESMSG(-2);
    MSGUSE(-1);
    STATUS = 1;
}

}  // namespace vantel
