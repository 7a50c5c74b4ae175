#include "properties/support_transfer_standins.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace vantel {

namespace {

// Bounded, so that a long run through the stand-ins does not grow without end.
constexpr std::size_t kMostCalls = 4096;
std::vector<TransferCall> calls;

void record(std::string_view routine, int item) {
    if (calls.size() < kMostCalls) calls.push_back({std::string(routine), item});
}

}  // namespace

void XLDPNT(int IPNT) { record("XLDPNT", IPNT); }
void XLDLIN(int ILIN) { record("XLDLIN", ILIN); }
void XLDSUR(int ISUR) { record("XLDSUR", ISUR); }
void XLDBOD(int IBOD) { record("XLDBOD", IBOD); }

std::vector<TransferCall> support_transfer_calls() { return std::exchange(calls, {}); }

}  // namespace vantel
