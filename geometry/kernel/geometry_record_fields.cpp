#include "geometry/kernel/geometry_record_fields.h"

#include <array>
#include <span>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr std::array<int, 12> kPointItems = {3, 5, 60, 61, 100, 113, 114, 115, 134, 135, 136, 137};
constexpr std::array<int, 12> kLineItems = {2, 3, 7, 8, 9, 10, 62, 100, 113, 114, 135, 136};
constexpr std::array<int, 13> kSurfaceItems = {3, 7, 8, 9, 10, 63, 100, 102, 113, 114, 135, 136, 137};

void put_field(int type, std::span<const int> items, int record, int item, int value, std::string_view routine) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k] != item) continue;
        int a = 0;
        int len = 0;
        BUFDAT(type, record, a, len);
        PUI4VA(a, static_cast<int>(k), len, value);
        return;
    }
    SPGMSG(-12);
    MSGTXT("LIP");
    MSGINT(item);
    SYSERR(routine);
}

}  // namespace

void SLINIP(int LINE, int ITEM, int VALUE) { put_field(130, kLineItems, LINE, ITEM, VALUE, "SLINIP"); }

void PSURIL(int SURFACE, int ITEM, int VALUE) { put_field(140, kSurfaceItems, SURFACE, ITEM, VALUE, "PSURIL"); }

void PPNTIP(int POINT, int ITEM, int VALUE) { put_field(120, kPointItems, POINT, ITEM, VALUE, "PPNTIP"); }

}  // namespace vantel
