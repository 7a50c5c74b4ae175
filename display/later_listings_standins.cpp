// Stand-ins: each answers that its listing is not built yet and returns.
#include "display/later_listings_standins.h"

#include "frame/numbered_messages.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

// " COMMAND NOT YET IMPLEMENTED", without abandoning the PRINT command.
void not_built() {
    MESMSG(-2);
    MSGUSE(-1);
}

}  // namespace

void INFLIN(int, int, std::string_view, int, int, int) { not_built(); }
void INFPNT(int, int, std::string_view, int, int, int, int) { not_built(); }

void PRISDM(int, int, std::string_view, int, int) { not_built(); }
void PRICON(int, int, std::string_view, int, int) { not_built(); }

void PRITRN(int, int, std::string_view, int, float, float, int, int) { not_built(); }
void PRIGSW(int, std::string_view, int, int& ICOMP) {
    not_built();
    ICOMP = NONE();
}
void PRISET(int, int, int) { not_built(); }

}  // namespace vantel
