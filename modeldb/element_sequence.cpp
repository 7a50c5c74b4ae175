/*
 * Clears the outputs before the range check, so a position outside the sequence or without an
 * element returns zeros and NONE rather than stale numbers.
 */
#include "modeldb/element_sequence.h"

#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

void GELSEQ(int IPOS, int& IEXT, int& ISEC, int& IINT, int& ELEMENT) {
    IEXT = 0;
    ISEC = 0;
    IINT = 0;
    ELEMENT = NONE();
    int count = 0;
    NUMELM(count);
    if (IPOS < 1 || IPOS > count) return;
    GSQELM(IPOS, ELEMENT);
    if (ELEMENT == NONE()) return;
    GELIDT(ELEMENT, 206, IEXT);
    GELIDT(ELEMENT, 208, IINT);
}

}  // namespace vantel
