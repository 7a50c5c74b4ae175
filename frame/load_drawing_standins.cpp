// Stand-in: the load display draws the loads; until it exists nothing is drawn.
#include "frame/load_drawing_standins.h"

namespace vantel {

void DRWLD1() {}

void DRWLD2() {}

}  // namespace vantel
