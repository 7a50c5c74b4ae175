// Stand-in of the name look-up: no geometric records exist yet, so no name
// is defined.
#include "geometry/kernel/geometry_records_standins.h"

#include "modeldb/record_files.h"

namespace vantel {

void FNDNAM(std::string_view NAME, int NCH, int& IP, int& ITYPE) {
    (void)NAME;
    (void)NCH;
    IP = NONE();
    ITYPE = -1;
}

}  // namespace vantel
