// Stand-in until the buffer device is built: it records nothing.
#include "graphics/kernel/picture_store.h"

namespace vantel {

void DRVBUF(int&) {}

}  // namespace vantel
