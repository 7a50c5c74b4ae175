// The two directories every transfer onto the mesh moves between: the mesh
// selection (1, 0), current only around the reads and writes of nodes,
// elements and their records, and auxiliary 1, where the geometry lives and
// which is current between operations. Each returns false when the switch
// failed; the transfer then ends without a message.
#pragma once

#include "modeldb/model_database.h"

namespace vantel::transfer {

inline bool to_selection() {
    int status = 0;
    CURSEL(1, 0, status);
    return status == 0;
}
inline bool to_geometry() {
    int status = 0;
    CURAUX(1, status);
    return status == 0;
}

}  // namespace vantel::transfer
