/*
 * Writes one field of a point, line, surface or body record, chosen by item code. Each record type
 * has a list of codes, and a code's position in it is the word number, which put_field then uses
 * to store the value. A code missing from the list ends in the system-error stop naming the
 * calling setter.
 */
#include "geometry/kernel/geometry_record_fields.h"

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
// Position is meaning here: item 100 stands fifth, so it goes to word 4. Inserting or reordering
// an entry would redirect the writes of those after it.
constexpr std::array<int, 12> kPointItems = {3, 5, 60, 61, 100, 113, 114, 115, 134, 135, 136, 137};
constexpr std::array<int, 12> kLineItems = {2, 3, 7, 8, 9, 10, 62, 100, 113, 114, 135, 136};
constexpr std::array<int, 13> kSurfaceItems = {3, 7, 8, 9, 10, 63, 100, 102, 113, 114, 135, 136, 137};

std::span<const int> items_of(int type) {
    switch (type) {
        case 120: return kPointItems;
        case 130: return kLineItems;
        case 140: return kSurfaceItems;
        case 150: return kBodyItems;
        // An unknown type gets an empty list, so every item fails the search and reaches the stop.
        default: return {};
    }
}

void put_field(int type, int record, int item, int value, std::string_view routine) {
    // Looked up before the record is fetched, so an illegal item stops the run with the record
    // unchanged.
    const int k = geometry_field_word(type, item, routine);
    int a = 0;
    int len = 0;
    BUFDAT(type, record, a, len);
    PUI4VA(a, k, len, value);
}

}  // namespace

int geometry_field_word(int TYPE, int ITEM, std::string_view ROUTINE) {
    const std::span<const int> items = items_of(TYPE);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k] == ITEM) return static_cast<int>(k);
    }
    SPGMSG(-12);
    MSGTXT("LIP");
    MSGINT(ITEM);
    SYSERR(ROUTINE);
}

void SLINIP(int LINE, int ITEM, int VALUE) { put_field(130, LINE, ITEM, VALUE, "SLINIP"); }

void PSURIL(int SURFACE, int ITEM, int VALUE) { put_field(140, SURFACE, ITEM, VALUE, "PSURIL"); }

void PPNTIP(int POINT, int ITEM, int VALUE) { put_field(120, POINT, ITEM, VALUE, "PPNTIP"); }

}  // namespace vantel
