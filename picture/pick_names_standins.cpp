// Stand-ins: the pick tables keep what they are told.
#include "picture/pick_names_standins.h"

#include <algorithm>
#include <map>

#include "support/text.h"

namespace vantel {

namespace {

struct PickTables {
    std::map<int, int> type_flags;
    std::map<std::string, std::set<std::string>> names;
    int framing = 0;
    std::string text1 = std::string(8, ' ');
    std::string text2 = std::string(8, ' ');
};

// Built at the first call, so a static object elsewhere may use the tables while it is itself
// being set up.
PickTables& tables() {
    static PickTables t;
    return t;
}

// Padding and then trimming makes "SET" and "SET" with trailing blanks the same key.
std::string class_key(std::string_view CLASS) { return std::string(trimmed(padded(CLASS, 8))); }

// The length is held to 0..8 and then to the text's own size: NAMELEN 12 with a 10-character NAME
// keeps 8 characters, and a negative one gives the empty name.
std::string name_key(std::string_view NAME, int NAMELEN) {
    const std::size_t n = std::min(NAME.size(), static_cast<std::size_t>(std::clamp(NAMELEN, 0, 8)));
    return std::string(trimmed(NAME.substr(0, n)));
}

}  // namespace

void PCKDTY(int ITYPE, int IONOFF) { tables().type_flags[ITYPE] = IONOFF; }

void PCKTXT(int ON, std::string_view TEXT1, std::string_view TEXT2) {
    PickTables& t = tables();
    t.framing = ON != 0 ? 1 : 0;
    set_text(t.text1, ON != 0 ? TEXT1 : "");
    set_text(t.text2, ON != 0 ? TEXT2 : "");
}

void PCKBRK(int ION, std::string_view OPEN, int NOPEN, std::string_view CLOSE, int NCLOSE) {
    // A negative length becomes 0 before the cast, which would otherwise turn it into a huge count
    // and keep the whole text.
    PCKTXT(ION, OPEN.substr(0, std::min(OPEN.size(), static_cast<std::size_t>(std::max(NOPEN, 0)))),
           CLOSE.substr(0, std::min(CLOSE.size(), static_cast<std::size_t>(std::max(NCLOSE, 0)))));
}

void PCKNAM(std::string_view CLASS, std::string_view NAME, int NAMELEN) {
    tables().names[class_key(CLASS)].insert(name_key(NAME, NAMELEN));
}

void PCKDLN(std::string_view CLASS, std::string_view NAME, int NAMELEN) {
    tables().names[class_key(CLASS)].erase(name_key(NAME, NAMELEN));
}

void PCKDEL(std::string_view CLASS, std::string_view NAME, int NAMELEN) { PCKDLN(CLASS, NAME, NAMELEN); }

// An unknown class is entered here with an empty set, so there is a set to refer to; the reference
// must not be used after reset_pick_names.
const std::set<std::string>& pick_names(std::string_view CLASS) { return tables().names[class_key(CLASS)]; }

int pick_type_flag(int ITYPE) {
    const auto it = tables().type_flags.find(ITYPE);
    return it == tables().type_flags.end() ? 0 : it->second;
}

int pick_framing(std::string& TEXT1, std::string& TEXT2) {
    TEXT1 = tables().text1;
    TEXT2 = tables().text2;
    return tables().framing;
}

void reset_pick_names() { tables() = PickTables{}; }

}  // namespace vantel
