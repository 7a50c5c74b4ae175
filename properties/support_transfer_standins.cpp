#include "properties/support_transfer_standins.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "modeldb/record_files.h"

namespace vantel {

namespace {

// Bounded, so that a long run through the stand-ins does not grow without end.
constexpr std::size_t kMostCalls = 4096;
std::vector<TransferCall> calls;

void record(std::string_view routine, int item) {
    if (calls.size() < kMostCalls) calls.push_back({std::string(routine), item});
}

}  // namespace

void XBNPNT(int IPNT) { record("XBNPNT", IPNT); }
void XBNLIN(int ILIN) { record("XBNLIN", ILIN); }
void XBNSUR(int ISUR) { record("XBNSUR", ISUR); }
void XBNBOD(int IBOD) { record("XBNBOD", IBOD); }
void BNDNOD(int NODE, int /*ICSYS*/, std::span<const int> /*CODES*/) { record("BNDNOD", NODE); }

void CPYPRP(int ITRN, int& ICOPY) {
    record("CPYPRP", ITRN);
    ICOPY = NONE();
}

void XLDPNT(int IPNT) { record("XLDPNT", IPNT); }
void XLDLIN(int ILIN) { record("XLDLIN", ILIN); }
void XLDSUR(int ISUR) { record("XLDSUR", ISUR); }
void XLDBOD(int IBOD) { record("XLDBOD", IBOD); }

std::vector<TransferCall> support_transfer_calls() { return std::exchange(calls, {}); }

}  // namespace vantel
