// Stand-ins: the containment tests read the records' references directly;
// the modelling subsystem's own readers replace them.
#include "geometry/commands/containment_standins.h"

#include <vector>

#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

// The NUMBER references of the virtual pointer array ARRAY (empty on failure).
std::vector<int> array_items(int array, int number) {
    std::vector<int> items;
    // A count below 1 must stop here, as a negative one would turn into a huge size in the assign
    // below.
    if (array == NONE() || number < 1) return items;
    int slot = 0;
    int status = 0;
    FIXARR(230, array, slot, status);
    // A failed fix leaves no slot to release, and the empty list makes the caller's loop find
    // nothing.
    if (status != 0) return items;
    // Entries that the read leaves untouched stay NONE, which the callers skip.
    items.assign(static_cast<std::size_t>(number), NONE());
    GAPARR(slot, 1, items, number, status);
    // The slot is given back before the caller starts its loop, so BODHAS holds none while SURHAS
    // fixes the line array of each surface.
    RELARR(array, slot, status);
    return items;
}

}  // namespace

void LINHAS(int KIND, int IP, int IPLIN, int& IFOUND) {
    IFOUND = 0;
    if (KIND == 130) {
        IFOUND = IP == IPLIN ? 1 : 0;
    } else if (KIND == 120) {
        int start = NONE();
        int end = NONE();
        GEPLIN(IPLIN, start, end);
        // Either end counts, so a closed line whose start and end are the same point needs no
        // special case.
        IFOUND = IP == start || IP == end ? 1 : 0;
    }
}

void SURHAS(int KIND, int IP, int IPSUR, int& IFOUND) {
    IFOUND = 0;
    if (KIND == 140) {
        IFOUND = IP == IPSUR ? 1 : 0;
        return;
    }
    if (KIND != 130 && KIND != 120) return;
    int lines = NONE(), ib2 = NONE(), ib1 = NONE(), proj = NONE(), nb = 0, nlin = 0;
    GSURLN(IPSUR, lines, ib2, ib1, proj, nb, nlin);
    for (const int line : array_items(lines, nlin)) {
        if (line == NONE()) continue;
        if (KIND == 130) IFOUND = line == IP ? 1 : 0;
        else LINHAS(KIND, IP, line, IFOUND);
        // The loop must stop at a hit because the next pass sets IFOUND afresh.
        if (IFOUND == 1) return;
    }
}

void BODHAS(int KIND, int IP, int IPBOD, int& IFOUND) {
    IFOUND = 0;
    if (KIND == 150) {
        IFOUND = IP == IPBOD ? 1 : 0;
        return;
    }
    if (KIND != 140 && KIND != 130 && KIND != 120) return;
    int name = NONE(), w6 = 0, w2 = 0, w3 = 0, surfaces = NONE(), nsurf = 0;
    GBODSF(IPBOD, name, w6, w2, w3, surfaces, nsurf);
    // With surfaces 5, NONE and 8 and a search for surface 8, the first pass gives 0, the second
    // is skipped and the third gives 1 and returns.
    for (const int surface : array_items(surfaces, nsurf)) {
        if (surface == NONE()) continue;
        if (KIND == 140) IFOUND = surface == IP ? 1 : 0;
        else SURHAS(KIND, IP, surface, IFOUND);
        if (IFOUND == 1) return;
    }
}

void SDMHAS(int KIND, int IP, int IPSDM, int& IFOUND) {
    IFOUND = 0;
    if (KIND == 210) {
        IFOUND = IP == IPSDM ? 1 : 0;
    } else if (KIND == 120) {
        // Words 6 and 7 of the spring/damper/mass record: its two end points.
        int a = 0;
        int len = 0;
        // BUFDAT supplies the record's position and length, which both GEI4VA reads below depend
        // on, so it has to come first.
        BUFDAT(210, IPSDM, a, len);
        int start = NONE();
        int end = NONE();
        GEI4VA(a, 6, len, start);
        GEI4VA(a, 7, len, end);
        IFOUND = IP == start || IP == end ? 1 : 0;
    }
}

}  // namespace vantel
