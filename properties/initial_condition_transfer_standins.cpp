/*
 * Records requests to carry initial conditions to mesh nodes and leaves the mesh untouched. Each
 * routine hands its own name, the item and an item code to note, which appends to one program-wide
 * list. Callers get that list by reference, so they can also clear it.
 */
#include "properties/initial_condition_transfer_standins.h"

#include <cstddef>
#include <vector>

namespace vantel {

std::vector<InitialConditionTransferCall>& initial_condition_transfer_calls() {
    static std::vector<InitialConditionTransferCall> calls;
    return calls;
}

namespace {
// Enough for any test; a long run's list stops growing there.
constexpr std::size_t kMostKept = 100000;
void note(const char* routine, int item, int code) {
    auto& calls = initial_condition_transfer_calls();
    // Calls past the limit are dropped silently; clearing the list makes room again.
    if (calls.size() < kMostKept) calls.push_back({routine, item, code});
}
}  // namespace

void XICPNT(int IPNT) { note("XICPNT", IPNT, 0); }
void XICLIN(int ILIN) { note("XICLIN", ILIN, 0); }
void XICSUR(int ISUR) { note("XICSUR", ISUR, 0); }
void XICBOD(int IBOD) { note("XICBOD", IBOD, 0); }
void RNAPNT(int IPNT, int ICODE) { note("RNAPNT", IPNT, ICODE); }
void RNALIN(int ILIN, int ICODE) { note("RNALIN", ILIN, ICODE); }
void RNASUR(int ISUR, int ICODE) { note("RNASUR", ISUR, ICODE); }
void RNABOD(int IBOD, int ICODE) { note("RNABOD", IBOD, ICODE); }

}  // namespace vantel
