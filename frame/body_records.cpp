/*
 * Puts one integer reference into a body's record, using the index of the item code in a fixed
 * table as its place in the data; a code not in the table is reported as an error.
 */
#include "frame/body_records.h"

#include <array>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kBodyType = 150;
// The order is the storage layout: item 64 has index 2, so reordering moves stored fields.
constexpr std::array<int, 8> kItems = {3, 7, 64, 100, 113, 135, 136, 137};

}  // namespace

void PBODIL(int BODY, int ITEM, int VALUE) {
    for (std::size_t k = 0; k < kItems.size(); ++k) {
        if (kItems[k] != ITEM) continue;
        int A = 0;
        int LEN = 0;
        BUFDAT(kBodyType, BODY, A, LEN);
        PUI4VA(A, static_cast<int>(k), LEN, VALUE);
        return;
    }
    SPGMSG(-12);
    MSGTXT("LIP");
    MSGINT(ITEM);
    SYSERR("PBODIL");
}

}  // namespace vantel
