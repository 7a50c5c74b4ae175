#include "crack/mesher/geometry_load_chains.h"

#include <array>
#include <span>
#include <string_view>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "support/messages.h"

namespace vantel {

namespace {

// The item codes in the order of the words their setters put them in.
constexpr std::array<int, 8> kBodyItems = {3, 7, 64, 100, 113, 135, 136, 137};
constexpr std::array<int, 12> kPointItems = {3, 5, 60, 61, 100, 113, 114, 115, 134, 135, 136, 137};
constexpr std::array<int, 12> kLineItems = {2, 3, 7, 8, 9, 10, 62, 100, 113, 114, 135, 136};
constexpr std::array<int, 13> kSurfaceItems = {3, 7, 8, 9, 10, 63, 100, 102, 113, 114, 135, 136, 137};

void get_field(int type, std::span<const int> items, int record, int item, int& value, std::string_view routine) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k] != item) continue;
        int a = 0;
        int len = 0;
        BUFDAT(type, record, a, len);
        GEI4VA(a, static_cast<int>(k), len, value);
        return;
    }
    SPGMSG(-12);
    MSGTXT("LIP");
    MSGINT(item);
    SYSERR(routine);
}

}  // namespace

void LDGBOD(int BODY, int ITEM, int& VALUE) { get_field(150, kBodyItems, BODY, ITEM, VALUE, "LDGBOD"); }

void LDGLIN(int LINE, int ITEM, int& VALUE) { get_field(130, kLineItems, LINE, ITEM, VALUE, "LDGLIN"); }

void LDGPNT(int POINT, int ITEM, int& VALUE) { get_field(120, kPointItems, POINT, ITEM, VALUE, "LDGPNT"); }

void LDGSUR(int SURFACE, int ITEM, int& VALUE) { get_field(140, kSurfaceItems, SURFACE, ITEM, VALUE, "LDGSUR"); }

}  // namespace vantel
