// The run-wide wind-up flag.
#include "support/windup_flag.h"

namespace vantel {

namespace {
int& windup_flag() {
    static int flag = 0;
    return flag;
}
}  // namespace

void GETWDF(int& IFLAG) { IFLAG = windup_flag(); }

void SETWDF() { windup_flag() = 1; }

void CLRWDF() { windup_flag() = 0; }

}  // namespace vantel
