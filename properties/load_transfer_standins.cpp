// Stand-in: answers that the load transfer is not built yet.
#include "properties/load_transfer_standins.h"

#include "frame/numbered_messages.h"
#include "support/messages.h"

namespace vantel {

void XFRLOD(int /*ILC*/, int /*IALL*/) {
    MESMSG(-2);
    MSGUSE(-1);
}

}  // namespace vantel
