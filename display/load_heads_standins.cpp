#include "display/load_heads_standins.h"

#include "modeldb/load_store.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

// The load target code of a record type; 0 for a type that carries no loads.
int load_target(int type) {
    switch (type) {
    case 10: return 2;
    case 20: return 4;
    case 120: return 10;
    case 130: return 12;
    case 140: return 13;
    case 150: return 14;
    default: return 0;
    }
}

}  // namespace

void GITLOD(int LC, int ITYPE, int IP, int& HEAD) {
    HEAD = NONE();
    const int target = load_target(ITYPE);
    if (IP == NONE() || target == 0) return;
    int loadcase = NONE();
    GKYLOD(LC, loadcase);
    if (loadcase == NONE()) return;
    GIPLHH(loadcase, target, IP, HEAD);
}

}  // namespace vantel
