/*
 * Has ANTDAT fill the caller's COUNT for type 120, then returns that same value.
 */
#include "properties/point_count.h"

#include "modeldb/instances.h"

namespace vantel {

int CNTPNT(int& COUNT) {
    ANTDAT(120, COUNT);
    return COUNT;
}

}  // namespace vantel
