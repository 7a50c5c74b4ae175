// Stand-ins until the picture store exists: no store, nothing recorded.
#include "graphics/kernel/picture_store.h"

namespace vantel {

void DRVBUF(int&) {}

void RETREC(int&) {}

void MEMSTO(int CODE, int& ARG) {
    if (CODE == 6) ARG = -1;  // no store, so no room can be made
}

}  // namespace vantel
