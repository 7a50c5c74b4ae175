/*
 * Decides whether one geometry item is part of another by walking down from owner to parts: a body
 * asks its surfaces, a surface its boundary lines, and a line compares its end points. The item's
 * type selects the test, and a type that cannot occur in the owner gives 0. The answer travels
 * back up through IFOUND, and the walk ends at the first hit. Springs, dampers and masses stand
 * outside this chain and are compared directly with their own end points.
 */
#include "geometry/commands/containment.h"

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/record_files.h"

namespace vantel {

using namespace geometry_words;

void LINHAS(int KIND, int IP, int IPLIN, int& IFOUND) {
    IFOUND = 0;
    if (KIND == kLineType) {
        IFOUND = IP == IPLIN ? 1 : 0;
    } else if (KIND == kPointType) {
        int start = NONE();
        int end = NONE();
        GEPLIN(IPLIN, start, end);
        IFOUND = IP == start || IP == end ? 1 : 0;
    }
}

void SDMHAS(int KIND, int IP, int IPSDM, int& IFOUND) {
    IFOUND = 0;
    if (KIND == kSpringType) {
        IFOUND = IP == IPSDM ? 1 : 0;
    } else if (KIND == kPointType) {
        int w1 = 0, name = NONE(), kind = 0, start = NONE(), end = NONE();
        GSDMDT(IPSDM, w1, name, kind, start, end);
        IFOUND = IP == start || IP == end ? 1 : 0;
    }
}

// The boundary-line and surface arrays are read whole and released before the
// walk, so that nested walks hold no array slot.
void SURHAS(int KIND, int IP, int IPSUR, int& IFOUND) {
    IFOUND = 0;
    if (KIND == kSurfaceType) {
        IFOUND = IP == IPSUR ? 1 : 0;
        return;
    }
    // Leaves before the surface record is read, since no other type can match a boundary line or
    // its ends.
    if (KIND != kLineType && KIND != kPointType) return;
    int lines = NONE(), ib2 = NONE(), ib1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(IPSUR, lines, ib2, ib1, proj, nb, nlin);
    for (const int line : array_items(lines, nlin)) {
        if (line == NONE()) continue;
        if (KIND == kLineType) IFOUND = line == IP ? 1 : 0;
        else LINHAS(KIND, IP, line, IFOUND);
        // Without this return the next line would overwrite a hit with 0.
        if (IFOUND == 1) return;
    }
}

void BODHAS(int KIND, int IP, int IPBOD, int& IFOUND) {
    IFOUND = 0;
    if (KIND == kBodyType) {
        IFOUND = IP == IPBOD ? 1 : 0;
        return;
    }
    if (KIND != kSurfaceType && KIND != kLineType && KIND != kPointType) return;
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), nsurf = 0;
    GBODSF(IPBOD, name, w6, w2, w3, surfaces, nsurf);
    for (const int surface : array_items(surfaces, nsurf)) {
        if (surface == NONE()) continue;
        // For a point the search nests two levels deeper, through SURHAS and LINHAS; for a line
        // SURHAS settles it by comparing references.
        if (KIND == kSurfaceType) IFOUND = surface == IP ? 1 : 0;
        else SURHAS(KIND, IP, surface, IFOUND);
        if (IFOUND == 1) return;
    }
}

}  // namespace vantel
