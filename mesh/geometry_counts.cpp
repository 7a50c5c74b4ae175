/*
 * Each count is one ANTDAT query for a fixed record type; ANTBOD also returns it.
 */
#include "mesh/geometry_counts.h"

#include "modeldb/instances.h"

namespace vantel {

int ANTBOD(int& COUNT) {
    ANTDAT(150, COUNT);
    return COUNT;
}

void ANTLIN(int& COUNT) { ANTDAT(130, COUNT); }

void ANTSUR(int& COUNT) { ANTDAT(140, COUNT); }

void ANTSDM(int& COUNT) { ANTDAT(210, COUNT); }

}  // namespace vantel
