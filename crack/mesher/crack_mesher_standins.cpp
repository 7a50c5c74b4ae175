/*
 * Both boundary-surface steps read none of their inputs and end in one shared helper, which
 * reports and fails.
 */
#include "crack/mesher/crack_mesher_standins.h"

#include "frame/numbered_messages.h"
#include "support/messages.h"

namespace vantel {

namespace {

void not_yet(int& STATUS) {
    MESMSG(-2);
    MSGUSE(-1);
    // Overwrites whatever STATUS held on entry, so a caller's initial 0 cannot pass for success.
    STATUS = -1;
}

}  // namespace



void BNDTTC(int, int, int, int, int, int, std::span<const float>, std::span<const int>, float, int, int, int, int,
            int, int, std::span<const float>, int& STATUS) {
    not_yet(STATUS);
}
void BNDSFC(int, int, int, int, int, int, std::span<const float>, float, int, int, int, int, int, int,
            std::span<const float>, int& STATUS) {
    not_yet(STATUS);
}

}  // namespace vantel
