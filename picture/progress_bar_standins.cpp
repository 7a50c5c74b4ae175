/*
 * Counts a long command's steps in the caller's own ICOUNT and MODE, which must therefore persist
 * between calls.
 */
#include "picture/progress_bar_standins.h"

namespace vantel {

void PRGBAR(std::string_view /*TEXT*/, int& ICOUNT, int /*TOTAL*/, int /*ITHRES*/, int& MODE) {
    switch (MODE) {
    case 1:
        ICOUNT = 1;
        MODE = 2;
        break;
    case 2: ++ICOUNT; break;
    case 4:
        ++ICOUNT;
        MODE = 2;
        break;
    default: break;
    }
}

}  // namespace vantel
