// Pick names, the pick-alternatives table, the selection texts and the pick
// classes: what the model's drawers and the program's commands tell the
// event loop about the items a pick can name.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/kernel/graphics_library.h"
#include "picture/core/pick_state.h"
#include "picture/core/picture_core.h"
#include "picture/core/pictures.h"
#include "support/fixed_texts.h"
#include "support/memory.h"
#include "support/messages.h"
#include "support/text.h"

namespace vantel {

namespace {

// Keeps the one pick state that drawers and commands fill and that others reach through
// pick_state(). While picking is on, PBNAMT files an item's name in the entry tables and opens two
// nested names in the graphics library, which ENDPNM closes after the item is drawn. The number
// opened for the item is also part of its table key, which links a pick to its record.
// Alternatives give each offered kind its class number, and pick classes hold sets of names in
// trees. Entries and classes share the two-word key of pick_name_key.
PickState state;

// The pick class of a kind that no alternatives entry offers.
constexpr int kUnofferedClass = 3999;
// The text style of a kind whose items are named by their names.
constexpr int kNamedStyle = 2;

// The first COUNT characters of TEXT, a negative count taking none.
std::string_view leading(std::string_view text, int count) {
    // The clamp to zero comes before the cast, since a negative count turned into size_t would be
    // huge and take the whole text.
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// Four characters as one word, first character in the lowest byte, then
// byte-reversed so that words compare as the texts do.
int reversed_word(std::string_view four) {
    // FOUR must hold at least four characters. "ABCD" becomes hexadecimal 41424344 and "ABCE"
    // 41424345, so comparing the integers orders the texts.
    std::array<char, 4> bytes{};
    std::copy_n(four.begin(), 4, bytes.begin());
    std::int32_t word = 0;
    std::memcpy(&word, bytes.data(), sizeof word);
    return SWAPB4(word);
}

// The alternatives entry (0-based) offering KIND, -1 when none does.
int alternative_of(int KIND) {
    for (int k = 0; k < state.alternative_count; ++k) {
        if (state.alternatives[static_cast<std::size_t>(k)].kind == KIND) return k;
    }
    return -1;
}

// The class named CLASS among the classes made, nullptr when none is.
PickClass* class_named(std::string_view CLASS) {
    // CLASS is padded so that a short name can equal a stored one of full width. Of two classes
    // with the same name the first made is found.
    const std::string name = padded(CLASS, kPickNameLength);
    for (int k = 0; k < std::min(state.class_count, kPickClasses); ++k) {
        PickClass& c = state.classes[static_cast<std::size_t>(k)];
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

PickState& pick_state() { return state; }

// The object is assigned in place, so references handed out by pick_state() stay valid but see the
// default values.
void reset_pick_state() { state = PickState{}; }

// Only the first eight characters count: BRACKET12 and BRACKET13 get the same key.
std::array<int, 2> pick_name_key(std::string_view NAME, int NAMELEN) {
    const std::string name = padded(leading(NAME, NAMELEN), kPickNameLength);
    return {reversed_word(std::string_view(name).substr(0, 4)), reversed_word(std::string_view(name).substr(4, 4))};
}

// --- Pick names ----------------------------------------------------------------------------------

void PBNAMT(int KIND, int NUMBER, std::string_view NAME, int NAMELEN) {
    if (PICKON() == 0) return;
    int name_class = kUnofferedClass;
    const int k = alternative_of(KIND);
    if (k >= 0) {
        if (state.alternatives[static_cast<std::size_t>(k)].value2 != kNamedStyle) SYSERR("PBNAMT");
        // Class numbers start at 1, so the position of an alternative in the table fixes its
        // class.
        name_class = k + 1;
    }
    // This must precede the BGNNAM calls: it advances state.sub_item, the number opened as the
    // inner name.
    NAMREG(KIND, NUMBER, NAME, NAMELEN);
    BGNNAM(name_class);
    BGNNAM(state.sub_item);
    // Counts the names beyond the one ENDPNM closes in any case, so 1 stands for the two opened
    // here.
    state.open_names = 1;
    state.last_named_kind = KIND;
}

void NAMREG(int KIND, int NUMBER, std::string_view NAME, int NAMELEN) {
    // Both counters advance even when a table is absent.
    ++state.sub_item;
    const int entry = ++state.last_entry;
    int inserted = 0;
    if (state.name_table != 0) {
        // The first table leads from picture and sub-item to the entry number, the second below
        // from the entry number to the record.
        const std::array<int, 2> key{state.item_picture, state.sub_item};
        const std::array<int, 1> data{entry};
        BTMINS(state.name_table, key, data, inserted);
    }
    EntryRecord record{};
    // The new record starts as a copy of the current entry's, or zeros when there is none; the
    // name, kind and number are then replaced and the other words are inherited.
    read_pick_entry(state.current_entry, record);
    const std::array<int, 2> words = pick_name_key(NAME, NAMELEN);
    entry_word(record, entry_name_first) = words[0];
    entry_word(record, entry_name_second) = words[1];
    entry_word(record, entry_kind) = KIND;
    entry_word(record, entry_number) = NUMBER;
    if (state.entry_table != 0) {
        const std::array<int, 1> key{entry};
        BTMINS(state.entry_table, key, record, inserted);
    }
}

void ENDPNM() {
    if (PICKON() == 0) return;
    ENDNAM();
    for (; state.open_names > 0; --state.open_names) ENDNAM();
}

void PCKEND() { ENDPNM(); }

bool read_pick_entry(int ENTRY, std::span<int, kPickEntryWords> RECORD) {
    // Clearing first means that a missing table or entry number 0 leaves zeros, not the caller's
    // old values.
    std::fill(RECORD.begin(), RECORD.end(), 0);
    if (state.entry_table == 0 || ENTRY == 0) return false;
    const std::array<int, 1> key{ENTRY};
    int selector = 0, found = 0;
    BTMGET(state.entry_table, key, selector, RECORD, found);
    return found == 1;
}

// --- Pick alternatives --------------------------------------------------------------------------

void ALTADD(int KIND, std::string_view TEXT, int VALUE1, int VALUE2) {
    if (PICKON() == 0) return;
    int k = alternative_of(KIND);
    if (k < 0) {
        // A full table ignores a new kind, whose items PBNAMT then files under kUnofferedClass.
        if (state.alternative_count >= kPickAlternatives) return;
        k = state.alternative_count++;
        PickAlternative& a = state.alternatives[static_cast<std::size_t>(k)];
        a.state = 1;
        a.kind = KIND;
    }
    PickAlternative& a = state.alternatives[static_cast<std::size_t>(k)];
    // A kind added again keeps its position, and so its class number, but loses its flag; ALTFLG
    // has to follow ALTADD.
    a.flag = 0;
    set_text(a.text, TEXT);
    a.value1 = VALUE1;
    a.value2 = VALUE2;
}

void ALTFLG(int KIND, int FLAG) {
    if (PICKON() == 0) return;
    const int k = alternative_of(KIND);
    if (k >= 0) state.alternatives[static_cast<std::size_t>(k)].flag = FLAG;
}

void PCKDTY(int ITYPE, int IONOFF) { ALTFLG(ITYPE, IONOFF); }

// --- Selection texts ------------------------------------------------------------------------------

void PCKTXT(int ON, std::string_view TEXT1, std::string_view TEXT2) {
    state.selection_switch = ON != 0 ? 1 : 0;
    // Switching off also blanks both texts, whatever the caller passed.
    set_text(state.selection_text1, ON != 0 ? TEXT1 : "");
    set_text(state.selection_text2, ON != 0 ? TEXT2 : "");
}

void PCKBRK(int ION, std::string_view OPEN, int NOPEN, std::string_view CLOSE, int NCLOSE) {
    PCKTXT(ION, leading(OPEN, NOPEN), leading(CLOSE, NCLOSE));
}

int selection_texts(std::string& TEXT1, std::string& TEXT2) {
    TEXT1 = state.selection_text1;
    TEXT2 = state.selection_text2;
    return state.selection_switch;
}

// --- Pick classes -----------------------------------------------------------------------------------

void NEWCLS(std::string_view NAME, int VALUE1, int VALUE2) {
    if (state.class_count >= kPickClasses) return;
    PickClass& c = state.classes[static_cast<std::size_t>(state.class_count)];
    c = PickClass{};
    set_text(c.name, NAME);
    c.value1 = VALUE1;
    c.value2 = VALUE2;
    c.list_state = 1;
    // The class counts only once its tree exists. After a failure class_count stays put, so
    // look-ups do not see the half-filled slot and the next NEWCLS reuses it.
    if (BTMNEW(c.tree, 2, 0, 1, 0) != 0) return;
    ++state.class_count;
}

// The order turns round: ICOLOUR becomes VALUE1 and ITYPE VALUE2.
void PCKCLS(std::string_view NAME, int ITYPE, int ICOLOUR) { NEWCLS(NAME, ICOLOUR, ITYPE); }

void PCKNAM(std::string_view CLASS, std::string_view NAME, int NAMELEN) {
    PickClass* c = class_named(CLASS);
    if (c == nullptr) return;
    const std::array<int, 2> key = pick_name_key(NAME, NAMELEN);
    int inserted = 0;
    BTMINS(c->tree, key, std::span<const int>(), inserted);
    // The count follows the tree's own report, so a name that was not inserted does not raise it.
    if (inserted == 1) ++c->count;
}

void PCKDLN(std::string_view CLASS, std::string_view NAME, int NAMELEN) {
    PickClass* c = class_named(CLASS);
    if (c == nullptr) return;
    // Deletes until the tree reports no further match, lowering the count once per deletion; an
    // absent name changes nothing.
    const std::array<int, 2> key = pick_name_key(NAME, NAMELEN);
    while (BTMDEL(c->tree, key, 0) == 0) --c->count;
}

void PCKDEL(std::string_view CLASS, std::string_view NAME, int NAMELEN) { PCKDLN(CLASS, NAME, NAMELEN); }

std::vector<std::string> pick_class_names(std::string_view CLASS) {
    std::vector<std::string> names;
    const PickClass* c = class_named(CLASS);
    if (c == nullptr) return names;
    std::array<int, 2> key{};
    int selector = 0, found = 0;
    std::array<int, 1> none{};
    // The trees of classes carry keys without data, hence the zero-length span. An unknown class
    // and an empty one both give an empty list.
    for (BTMFST(c->tree, key, selector, std::span<int>(none.data(), 0), found); found == 1;
         BTMNXT(c->tree, key, selector, std::span<int>(none.data(), 0), found)) {
        std::string name(kPickNameLength, ' ');
        for (std::size_t w = 0; w < 2; ++w) {
            // A second byte reversal undoes the one in reversed_word. Names come back with at most
            // the eight characters their key holds.
            const std::int32_t word = SWAPB4(key[w]);
            std::memcpy(name.data() + 4 * w, &word, sizeof word);
        }
        names.emplace_back(trimmed(name));
    }
    return names;
}

}  // namespace vantel
