// Sets: set records, the member-group table, the three open-set slots, member
// stepping and the combination of two sets.
#include "modeldb/sets.h"
#include "modeldb/set_walks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modeldb/btree_walks.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kSetType = pg::type::kSet;
constexpr int kTreeType = pg::type::kSetTree;
constexpr int kArrayType = -1;  // the virtual arrays' own type

// Set record words; part of the model file format.
constexpr int kWordName = 0;
constexpr int kWordTable = 1;
constexpr int kWordGroups = 2;
constexpr int kWord3 = 3;
constexpr int kSetLength = 4;

// Group-table elements (group g at 9(g - 1) + e); part of the model file format.
constexpr int kGroupWidth = 9;
constexpr int kElType = 1;
constexpr int kElAux = 2;
constexpr int kElSel = 3;
constexpr int kElCount = 4;
constexpr int kElMode = 5;
constexpr int kElSerial = 6;
constexpr int kElTree = 7;
constexpr int kElOrder = 8;
// The mode says what a group's tree holds. In a listed group the keys are the members. In a whole
// group the instances of the type belong to the set except those whose keys are in the tree.
// kElCount therefore counts members in the first case and exclusions in the second, and a whole
// group with count 0 holds the entire type.
constexpr int kListed = -1;
constexpr int kWhole = 0;

// Calls on a set that is not open borrow one of these slots too. With two sets open a single slot
// is free, so ADDSET on two further sets gets a slot for the first and fails on the second with
// kSetTooManyOpen.
constexpr int kSlots = 3;
// Member pointers are positive: stepping starts after this key.
constexpr int kBeforeAll = INT32_MIN;

// One set at work. The fields from type to order are copies of the current group's table elements,
// so a routine that changes a group must follow with refresh or no_current; otherwise the stepping
// goes on with an old tree or count. The default set of -1 is what free_slot compares with NONE()
// to find an unused slot.
struct Slot {
    int set = -1;
    int ngroups = 0;
    int table = -1;
    bool table_loaded = false;
    int table_slot = 0;
    // the current group (group 0: none)
    int group = 0;
    int type = -1, aux = -1, sel = -1, count = 0, serial = 0;
    bool whole = false;
    int tree = -1;
    int order = -1;
    bool order_loaded = false;
    int order_slot = 0;
    // member stepping
    int position = 1;
    int last_key = INT32_MIN;
    int last_member = 1;
};

struct OpenSets {
    std::array<Slot, kSlots> slots;
};

OpenSets& open_sets() {
    static OpenSets o;
    return o;
}

// Slots are numbered from 1, which leaves 0 free to mean "no slot" in the answers of find_slot and
// free_slot. Check for 0 before calling this.
Slot& slot_at(int n) { return open_sets().slots[static_cast<std::size_t>(n - 1)]; }

void say(std::string_view text) {
    MSGPUT(text);
    MSGUSE(-1);
}

void check_vstatus(int status, std::string_view routine) {
    if (status != 0) {
        MSGPUT("VIRTUAL ARRAY FAILURE IN SET");
        SYSERR(routine);
    }
}

// --- Set record words ---
int set_word(int SET, int k) {
    int a = 0, len = 0, v = 0;
    BUFDAT(kSetType, SET, a, len);
    GEINVA(a, k, len, v);
    return v;
}

void put_set_word(int SET, int k, int v) {
    int a = 0, len = 0;
    BUFDAT(kSetType, SET, a, len);
    PUINVA(a, k, len, v);
}

int find_slot(int SET) {
    // Unused slots carry the same value as a NONE set, so without this test such a call would be
    // given an empty slot as if its set were open.
    if (SET == NONE()) return 0;
    for (int n = 1; n <= kSlots; ++n)
        if (slot_at(n).set == SET) return n;
    return 0;
}

int free_slot() {
    for (int n = 1; n <= kSlots; ++n)
        if (slot_at(n).set == NONE()) return n;
    return 0;
}

// --- Group table ---
void load_table(Slot& s) {
    // The table is pinned once and stays so until flush_table. Since el and put_el both pass
    // through here, UPDSET can unpin it in the middle of a call and the next access pins it again.
    if (s.table_loaded) return;
    int status = 0;
    FIXARR(kArrayType, s.table, s.table_slot, status);
    check_vstatus(status, "OPNSET");
    s.table_loaded = true;
}

// Groups and elements both count from 1: the entry count (element 4) of group 3 is at 9 * 2 + 4 =
// 22.
int el(Slot& s, int g, int e) {
    load_table(s);
    int v = 0;
    GEIARR(s.table_slot, kGroupWidth * (g - 1) + e, v);
    return v;
}

void put_el(Slot& s, int g, int e, int v) {
    load_table(s);
    int status = 0;
    PUIARR(s.table_slot, kGroupWidth * (g - 1) + e, v, status);
    check_vstatus(status, "PUTSET");
}

// Unpins the table and writes its pointer and the number of groups to the set record.
void flush_table(Slot& s) {
    if (!s.table_loaded) return;
    int status = 0;
    // RELARR hands back the table's pointer, so the set record is written after it. Until this
    // point the number of groups is up to date in the slot alone, and the record's own word may
    // lag behind.
    RELARR(s.table, s.table_slot, status);
    check_vstatus(status, "CLOSET");
    s.table_loaded = false;
    put_set_word(s.set, kWordTable, s.table);
    put_set_word(s.set, kWordGroups, s.ngroups);
}

// Unpins the current group's order array, writing its pointer back to the group.
void drop_order(Slot& s) {
    if (!s.order_loaded) return;
    int ptr = NONE();
    int status = 0;
    RELARR(ptr, s.order_slot, status);
    check_vstatus(status, "CLOSET");
    s.order_loaded = false;
    // The pointer belongs to the group that is still current, so no_current and select call this
    // before they change s.group. In release it must come before flush_table, because put_el would
    // pin the table again.
    if (s.group > 0) put_el(s, s.group, kElOrder, ptr);
}

void no_current(Slot& s) {
    drop_order(s);
    s.group = 0;
    s.type = s.aux = s.sel = -1;
    s.count = s.serial = 0;
    s.whole = false;
    s.tree = s.order = NONE();
}

// Makes group g current and puts the stepping back to its start: position 1 for listed groups,
// pointer 1 as the place before the first instance for whole ones. An order array of the group is
// pinned here and stays pinned until drop_order.
void select(Slot& s, int g) {
    drop_order(s);
    s.group = g;
    s.type = el(s, g, kElType);
    s.aux = el(s, g, kElAux);
    s.sel = el(s, g, kElSel);
    s.count = el(s, g, kElCount);
    s.whole = el(s, g, kElMode) == kWhole;
    s.serial = el(s, g, kElSerial);
    s.tree = el(s, g, kElTree);
    s.order = el(s, g, kElOrder);
    s.position = s.last_member = 1;
    s.last_key = kBeforeAll;
    if (s.order != NONE()) {
        int status = 0;
        FIXARR(kArrayType, s.order, s.order_slot, status);
        check_vstatus(status, "RWDSET");
        s.order_loaded = true;
    }
}

// Refreshes the copies of the current group G after a change, keeping its stepping state.
void refresh(Slot& s, int g) {
    // Changes to a group that is not current need no refresh, as the slot holds no copies of it.
    // For the current one select would restart the stepping, hence the three values saved and put
    // back around it.
    if (s.group != g) return;
    const int position = s.position, last_key = s.last_key, last_member = s.last_member;
    select(s, g);
    s.position = position;
    s.last_key = last_key;
    s.last_member = last_member;
}

// Leaves group 0, so after OPNSET there is no current group until RWDSET, NTYSET or a routine that
// uses locate selects one.
void occupy(Slot& s, int SET) {
    s = Slot{};
    s.set = SET;
    s.table = set_word(SET, kWordTable);
    s.ngroups = set_word(SET, kWordGroups);
    load_table(s);
}

void release(Slot& s) {
    drop_order(s);
    flush_table(s);
    s = Slot{};
}

// The slot of SET for the time of one call: SET's own slot, or a free one
// released again when the call ends.
class Use {
public:
    // A set that is already open is used in its own slot, with its current group and stepping; any
    // other gets a free slot for the call. A NONE set and a lack of slots both end with status
    // kSetTooManyOpen, and the message tells them apart.
    Use(int SET, std::string_view full_message) {
        int n = find_slot(SET);
        if (n == 0 && SET != NONE()) {
            n = free_slot();
            if (n != 0) {
                own_ = true;
                occupy(slot_at(n), SET);
            }
        }
        // The slot is kept by address: the release at the end of the use
        // needs no index, so nothing can stand for slot 0.
        if (n != 0) slot_ = &slot_at(n);
        else say(SET == NONE() ? "CANNOT OPEN NONE-SET" : full_message);
    }
    // Releasing a borrowed slot writes the table pointer and group count to the set record. A slot
    // found open is left alone, so nested calls on one set, such as ADMSET inside add_members,
    // share the outer slot without closing it.
    ~Use() {
        if (own_) release(*slot_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    bool ok() const { return slot_ != nullptr; }
    Slot& slot() const { return *slot_; }
    int status() const { return slot_ != nullptr ? 0 : kSetTooManyOpen; }

private:
    Slot* slot_ = nullptr;
    bool own_ = false;
};

// The slot of an open SET; reports "SET NOT OPEN" and gives nullptr when it is not.
Slot* opened(int SET) {
    const int n = find_slot(SET);
    if (n == 0) {
        say("SET NOT OPEN");
        return nullptr;
    }
    Slot& s = slot_at(n);
    // The table may have been unpinned since the last call, as UPDSET does at its end.
    load_table(s);
    return &s;
}

int exact_group(Slot& s, int type, int aux, int sel) {
    for (int g = 1; g <= s.ngroups; ++g)
        if (el(s, g, kElType) == type && el(s, g, kElAux) == aux && el(s, g, kElSel) == sel) return g;
    return 0;
}

bool has_type(Slot& s, int type) {
    for (int g = 1; g <= s.ngroups; ++g)
        if (el(s, g, kElType) == type) return true;
    return false;
}

// The group an operation works on: the current one when it matches, else the
// first of TYPE (AUX -1) or the exact one, selected. 0 when there is none.
int locate(Slot& s, int type, int aux, int sel) {
    // Trying the current group first keeps its stepping when a caller changes the group it is
    // walking. If another group is found it is selected, so a call for a different group of an
    // open set moves the current group and restarts the stepping. With aux -1 the current group of
    // the type wins over the first one.
    if (s.group > 0 && s.type == type && (aux == -1 || (s.aux == aux && s.sel == sel))) return s.group;
    int found = 0;
    for (int g = 1; g <= s.ngroups && found == 0; ++g) {
        if (el(s, g, kElType) != type) continue;
        if (aux == -1 || (el(s, g, kElAux) == aux && el(s, g, kElSel) == sel)) found = g;
    }
    if (found > 0) select(s, found);
    return found;
}

int add_group(Slot& s, int type, int aux, int sel) {
    int serial = 0;
    for (int g = 1; g <= s.ngroups; ++g) {
        if (el(s, g, kElType) == type && el(s, g, kElAux) == aux && el(s, g, kElSel) == sel) {
            say("TYPES TWICE IN ITYPS");
            return 0;
        }
        // The new serial is one above the highest in the table, not the group number: after groups
        // with serials 1, 2, 3 lose the second, the next group is number 3 with serial 4.
        serial = std::max(serial, el(s, g, kElSerial));
    }
    const int g = ++s.ngroups;
    put_el(s, g, kElType, type);
    put_el(s, g, kElAux, aux);
    put_el(s, g, kElSel, sel);
    put_el(s, g, kElCount, 0);
    put_el(s, g, kElMode, kListed);
    put_el(s, g, kElSerial, serial + 1);
    put_el(s, g, kElTree, NONE());
    put_el(s, g, kElOrder, NONE());
    return g;
}

// The group for ADMSET and ADWSET: added when the set has other groups of TYPE.
int locate_or_add(Slot& s, int type, int aux, int sel) {
    int g = locate(s, type, aux, sel);
    // A set without a group of this type is left unchanged and the answer is 0, which ADMSET and
    // ADWSET pass over with STATUS 0. The first group of a type must come from ADTSET. With aux -1
    // nothing is added, since it names no particular group.
    if (g == 0 && aux != -1 && has_type(s, type)) {
        add_group(s, type, aux, sel);
        g = locate(s, type, aux, sel);
    }
    return g;
}

std::array<int, 1> key_of(int member) { return {member}; }

// Empties the group's entries but keeps its mode, so the caller decides whether an empty tree now
// means no members or no exclusions. The slot's copies are not touched; a current group needs
// refresh afterwards.
void drop_tree(Slot& s, int g) {
    const int tree = el(s, g, kElTree);
    if (tree != NONE()) DELBTR(kTreeType, tree);
    put_el(s, g, kElTree, NONE());
    put_el(s, g, kElCount, 0);
}

int new_tree() {
    int head = NONE();
    if (NEWBTR(kTreeType, head, 1, 0, 0) != 0) {
        MSGPUT("CANNOT MAKE MEMBER TREE OF SET");
        SYSERR("ADMSET");
    }
    return head;
}

// Inserts MEMBER into group G's tree (made when the group has no entries).
void insert_member(Slot& s, int g, int member) {
    // A count of 0 can go with no tree at all or with a tree whose keys have all been removed.
    // Dropping whatever is there and making a new one covers both.
    if (el(s, g, kElCount) == 0) {
        drop_tree(s, g);
        put_el(s, g, kElTree, new_tree());
    }
    int inserted = 0;
    if (PNWBTR(kTreeType, el(s, g, kElTree), key_of(member), std::span<const int>(),
               std::span<const float>(), inserted) != 0) {
        MSGPUT("CANNOT INSERT SET MEMBER");
        SYSERR("ADMSET");
    }
    // The count rises only when PNWBTR reports an insertion, so that giving the same member twice
    // does not make the stepping expect an entry that is not there.
    if (inserted == 1) put_el(s, g, kElCount, el(s, g, kElCount) + 1);
}

// Inserts MEMBERS into group G's tree as insert_member each would, in one
// run of insertions.
void insert_members(Slot& s, int g, std::span<const int> members) {
    // Returning before a tree is made lets an empty group keep NONE as its tree; in_tree answers
    // false for that.
    if (members.empty()) return;
    if (el(s, g, kElCount) == 0) {
        drop_tree(s, g);
        put_el(s, g, kElTree, new_tree());
    }
    int inserted = 0;
    if (put_new_keys(kTreeType, el(s, g, kElTree), members, inserted) != 0) {
        MSGPUT("CANNOT INSERT SET MEMBER");
        SYSERR("ADMSET");
    }
    put_el(s, g, kElCount, el(s, g, kElCount) + inserted);
}

void remove_member(Slot& s, int g, int member) {
    // A group without entries may have no tree, so the removal is not tried. Below, the count
    // falls only when a key was really taken out, which makes removing an absent member harmless
    // to it.
    if (el(s, g, kElCount) <= 0) return;
    int change = 0;
    RMSBTR(kTreeType, el(s, g, kElTree), key_of(member), 0, change);
    if (change == -1) put_el(s, g, kElCount, el(s, g, kElCount) - 1);
}

bool in_tree(int tree, int member) {
    if (tree == NONE()) return false;
    int tie = 0;
    int found = 0;
    GVARDT(kTreeType, tree, key_of(member), tie, std::span<int>(), std::span<float>(), found);
    return found == 1;
}

// Runs STEP with the group's database current (AUX 0: the current one), then
// brings the caller's database back. False when the database cannot be entered.
template <typename Step>
bool in_group_database(int aux, int sel, Step step) {
    if (aux == 0) {
        step();
        return true;
    }
    // The position is saved before anything can change it and restored whether or not the database
    // was entered. EXSSEL asks first, so CURSEL runs only for a database that exists. STEP must
    // not use the set's own tree or table, as another database is current while it runs.
    const pg::Position saved = pg::position();
    int status = 0;
    int exists = 0;
    EXSSEL(aux, sel, exists, status);
    if (status == 0 && exists == 1) CURSEL(aux, sel, status);
    const bool entered = status == 0 && exists == 1;
    if (entered) step();
    pg::position() = saved;
    if (saved.directory == NONE())
        pg::make_root_current("NXMSET");
    else
        pg::restore_current_directory("NXMSET");
    return entered;
}

// The next member of the current group (order array used when USE_ORDER); NONE at the end.
int next_member(Slot& s, bool use_order) {
    if (s.group == 0) return NONE();
    if (!s.whole) {
        // The count ends the stepping for both sources of members, the order array and the tree.
        // In the tree each search starts from last_key, so position serves there just as a
        // counter.
        if (s.position > s.count) return NONE();
        int member = NONE();
        if (use_order && s.order_loaded) {
            GEPARR(s.order_slot, s.position, member);
        } else {
            int tie = 0;
            std::array<int, 1> next{NONE()};
            int found = 0;
            NXTBTR(kTreeType, s.tree, key_of(s.last_key), tie, next, found);
            if (found != 1) return NONE();
            member = next[0];
            s.last_key = member;
        }
        ++s.position;
        return member;
    }
    // Walks the type's instances and skips those in the tree. With instances 20, 30, 40 and 30
    // excluded, the calls give 20, then 40, then NONE. A database that cannot be entered also
    // gives NONE, as if the group had ended.
    int member = s.last_member;
    for (;;) {
        int next = NONE();
        if (!in_group_database(s.aux, s.sel, [&] { next = GPTNXT(s.type, member); })) return NONE();
        member = next;
        if (member == NONE() || s.count == 0 || !in_tree(s.tree, member)) break;
    }
    // At the end last_member keeps the last real member, so a further call asks again from there
    // instead of starting over.
    if (member != NONE()) s.last_member = member;
    return member;
}

// At most MOST members of the listed group of slot S after the last one
// handed out, into OUT, in one walk of its tree instead of one search from
// its head each: the stepping moves past them as next_member's steps would.
void listed_members_after(Slot& s, std::size_t MOST, std::vector<int>& OUT) {
    OUT.clear();
    if (s.position > s.count) return;
    // With 5 entries and position 3, three are left. Taking the smaller of this and MOST also
    // keeps the value within an int when members_of passes SIZE_MAX.
    const auto left = static_cast<std::size_t>(s.count - s.position + 1);
    keys_after(kTreeType, s.tree, key_of(s.last_key), static_cast<int>(std::min(left, MOST)), OUT);
    s.position += static_cast<int>(OUT.size());
    if (!OUT.empty()) s.last_key = OUT.back();
}

// Every member of group G of slot S in ascending order (order arrays ignored).
std::vector<int> members_of(Slot& s, int g) {
    // This makes group g current and uses up its stepping, so it suits the combining routines,
    // which clear the current group before and after, and not a caller in the middle of a walk.
    select(s, g);
    std::vector<int> out;
    if (!s.whole) {
        listed_members_after(s, SIZE_MAX, out);
        return out;
    }
    for (int m = next_member(s, false); m != NONE(); m = next_member(s, false)) out.push_back(m);
    return out;
}

// The distinct types of the set, in the order of their first group.
std::vector<int> types_of(Slot& s) {
    std::vector<int> types;
    for (int g = 1; g <= s.ngroups; ++g) {
        const int t = el(s, g, kElType);
        if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    }
    return types;
}

std::vector<int> groups_of(Slot& s, int type) {
    std::vector<int> gs;
    for (int g = 1; g <= s.ngroups; ++g)
        if (el(s, g, kElType) == type) gs.push_back(g);
    return gs;
}

// Group 0 gives false, so the answer of exact_group can be passed in without a check.
bool all_of_type(Slot& s, int g) { return g > 0 && el(s, g, kElMode) == kWhole && el(s, g, kElCount) == 0; }

// The old tree has to go with the change of mode: listed members left in it would be read as
// exclusions.
void make_whole(Slot& s, int g) {
    drop_tree(s, g);
    put_el(s, g, kElMode, kWhole);
    refresh(s, g);
}

void make_empty(Slot& s, int g) {
    drop_tree(s, g);
    put_el(s, g, kElMode, kListed);
    refresh(s, g);
}

}  // namespace

// --- Making, opening and closing ------------------------------------------------------

void NEWSET(int& SET) {
    int status = 0;
    SET = NEWDAT(kSetType, kSetLength, status);
    CHKPGE(status, "NEWSET");
    if (SET == NONE()) return;
    int a = 0, len = 0;
    BUFDAT(kSetType, SET, a, len);
    if (len < 0) {
        SPGMSG(-10);
        SYSERR("NEWSET");
    }
    // A new set has no name, no table and no groups. The table's pointer reaches the record when a
    // slot that holds the set is flushed for the first time.
    PUINVA(a, kWordName, len, NONE());
    PUINVA(a, kWordTable, len, NONE());
    PUINVA(a, kWordGroups, len, 0);
    PUINVA(a, kWord3, len, 0);
}

void OPNSET(int SET, int& STATUS) {
    STATUS = 0;
    if (SET == NONE()) {
        say("CANNOT OPEN NONE-SET");
        STATUS = kSetNoneSet;
    } else if (find_slot(SET) != 0) {
        say("SET ALREADY OPENED");
        STATUS = kSetAlreadyOpen;
    } else if (const int n = free_slot(); n == 0) {
        say("TOO MANY OPENED SETS");
        STATUS = kSetTooManyOpen;
    } else {
        occupy(slot_at(n), SET);
    }
}

void CLOSET(int SET) {
    // Changes made while a set is open, such as added groups, reach its record through this
    // release, so an opened set must be closed for them to be kept.
    if (Slot* s = opened(SET)) release(*s);
}

void SLTSET(int SET, int& SLOT) { SLOT = find_slot(SET); }

// --- Groups and members ------------------------------------------------------------------

void ADTSET(int SET, int AUX, int SEL, int TYPE, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    if (add_group(use.slot(), TYPE, AUX, SEL) == 0) STATUS = kSetGroupTwice;
}

void ADMSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate_or_add(s, TYPE, AUX, SEL);
    if (g == 0) return;
    // Adding to a whole group means taking away an exclusion: with 4 and 7 excluded, adding 4
    // leaves 7. A member that was not excluded changes nothing. RMMSET is the mirror image of
    // this.
    if (el(s, g, kElMode) == kListed)
        insert_member(s, g, MEMBER);
    else
        remove_member(s, g, MEMBER);
    refresh(s, g);
}

void add_members(int SET, int AUX, int SEL, int TYPE, std::span<const int> MEMBERS, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate_or_add(s, TYPE, AUX, SEL);
    if (g == 0 || MEMBERS.empty()) return;
    // Each nested ADMSET finds the slot this call already holds, so it takes no further slot.
    if (el(s, g, kElMode) != kListed || el(s, g, kElOrder) != NONE()) {
        // Whole groups and groups with an order array: one ADMSET each.
        for (const int member : MEMBERS) ADMSET(SET, AUX, SEL, TYPE, member, STATUS);
        return;
    }
    insert_members(s, g, MEMBERS);
    refresh(s, g);
}

void ADWSET(int SET, int AUX, int SEL, int TYPE, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    // AUX -1 stands for all existing groups of the type. With a given AUX and SEL the one group is
    // made whole, after being added if the set has others of the type.
    if (AUX == -1) {
        for (int g : groups_of(s, TYPE)) make_whole(s, g);
        return;
    }
    const int g = locate_or_add(s, TYPE, AUX, SEL);
    if (g != 0) make_whole(s, g);
}

void RMMSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate(s, TYPE, AUX, SEL);
    if (g == 0) return;
    if (el(s, g, kElMode) == kListed)
        remove_member(s, g, MEMBER);
    else
        insert_member(s, g, MEMBER);
    refresh(s, g);
}

void RMWSET(int SET, int AUX, int SEL, int TYPE, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    if (AUX == -1) {
        // The groups stay in the table as listed groups without members; UPDSET is the routine
        // that takes a group out.
        for (int g : groups_of(s, TYPE)) make_empty(s, g);
        return;
    }
    const int g = locate(s, TYPE, AUX, SEL);
    if (g != 0) make_empty(s, g);
}

void RMTSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate(s, TYPE, AUX, SEL);
    if (g == 0) return;
    // Takes the entry out whatever the mode, unlike RMMSET. In a whole group this lifts an
    // exclusion, so a live instance counts as a member again.
    remove_member(s, g, MEMBER);
    refresh(s, g);
}

void UPDSET(int SET, int AUX, int SEL, int TYPE, int& STATUS) {
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = exact_group(s, TYPE, AUX, SEL);
    if (g == 0) return;
    // The current group's stepping refers to group numbers that now move.
    no_current(s);
    // no_current has by now unpinned the order array, if this group was current, and stored its
    // pointer in the table, so the pointer read here is the one to delete.
    const int order = el(s, g, kElOrder);
    if (order != NONE()) DELARR(kArrayType, order);
    const int tree = el(s, g, kElTree);
    if (tree != NONE()) DELBTR(kTreeType, tree);
    // Going upwards, each group is copied into the place just freed: when group 2 of 4 is removed,
    // 3 moves to 2, then 4 to 3. Group numbers held by a caller are no longer valid, but serials
    // move along with their groups.
    for (int later = g + 1; later <= s.ngroups; ++later)
        for (int e = kElType; e <= kElOrder; ++e) put_el(s, later - 1, e, el(s, later, e));
    --s.ngroups;
    flush_table(s);
}

void FNDSET(int SET, int AUX, int SEL, int TYPE, int MEMBER, int& FOUND, int& STATUS) {
    FOUND = 0;
    Use use(SET, "TOO MANY OPEN SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate(s, TYPE, AUX, SEL);
    // The question is put to the tree, so in a whole group FOUND 1 means that MEMBER is excluded.
    if (g != 0 && el(s, g, kElCount) > 0 && in_tree(el(s, g, kElTree), MEMBER)) FOUND = 1;
}

void DMPSRT(int SET, int AUX, int SEL, int TYPE, int ARRAY, int N, int& STATUS) {
    Use use(SET, "TOO MANY OPENED SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    const int g = locate(s, TYPE, AUX, SEL);
    if (g == 0) return;
    // A whole group is first turned into a listed one filled from ARRAY, since an order over
    // exclusions would have no meaning.
    if (el(s, g, kElMode) == kWhole) {
        drop_tree(s, g);
        put_el(s, g, kElMode, kListed);
        int slot = 0;
        int status = 0;
        FIXARR(kArrayType, ARRAY, slot, status);
        check_vstatus(status, "DMPSRT");
        for (int i = 1; i <= N; ++i) {
            int member = NONE();
            GEPARR(slot, i, member);
            insert_member(s, g, member);
        }
        int ptr = NONE();
        RELARR(ptr, slot, status);
        check_vstatus(status, "DMPSRT");
    }
    // For a group just filled from ARRAY this also catches repeated members, which were inserted
    // once and leave the count below N. For a group already listed it compares the lengths, not
    // the members.
    if (N != el(s, g, kElCount)) {
        MSGPUT("LENGTH OF ORDER ARRAY DIFFERS FROM NUMBER OF MEMBERS");
        SYSERR("DMPSRT");
    }
    // Unpinning writes the old array's pointer to the group, so it must happen before ARRAY is
    // stored. Left to the select inside refresh, it would overwrite ARRAY with the old pointer.
    if (s.group == g) drop_order(s);
    put_el(s, g, kElOrder, ARRAY);
    refresh(s, g);
}

void CNTMST(int SET, int AUX, int SEL, int TYPE, int& COUNT, int& STATUS) {
    COUNT = 0;
    Use use(SET, "TOO MANY OPENED SETS");
    STATUS = use.status();
    if (!use.ok()) return;
    Slot& s = use.slot();
    // Uses exact_group rather than locate, so counting does not move the current group or its
    // stepping in an open set.
    const int g = (s.group > 0 && s.type == TYPE && s.aux == AUX && s.sel == SEL) ? s.group
                                                                                : exact_group(s, TYPE, AUX, SEL);
    if (g == 0) return;
    const int entries = el(s, g, kElCount);
    if (el(s, g, kElMode) == kListed) {
        COUNT = entries;
        return;
    }
    int instances = 0;
    in_group_database(AUX, SEL, [&] { ANTDAT(TYPE, instances); });
    // In a whole group the entries are exclusions: 100 instances with 3 entries give 97.
    COUNT = instances - entries;
}

// --- Stepping ----------------------------------------------------------------------------

void RWDSET(int SET, int TYPE) {
    Slot* s = opened(SET);
    if (s == nullptr) return;
    for (int g = 1; g <= s->ngroups; ++g) {
        if (el(*s, g, kElType) == TYPE) {
            select(*s, g);
            return;
        }
    }
    // With no group of TYPE the set is left without a current group, which NXMSET then reports as
    // TYPE 0.
    no_current(*s);
}

void NXTSET(int SET, int& AUX, int& SEL) {
    AUX = -1;
    Slot* s = opened(SET);
    if (s == nullptr) return;
    if (s->group == 0) return;
    // Looks only at higher group numbers, so a full pass over a type starts with RWDSET. After the
    // last group AUX stays -1 and there is no current group, and further calls do nothing.
    for (int g = s->group + 1; g <= s->ngroups; ++g) {
        if (el(*s, g, kElType) == s->type) {
            select(*s, g);
            AUX = s->aux;
            SEL = s->sel;
            return;
        }
    }
    no_current(*s);
}

void NTYSET(int SET, int& AUX, int& SEL, int& TYPE) {
    AUX = SEL = TYPE = -1;
    Slot* s = opened(SET);
    if (s == nullptr) return;
    int pick = 0;
    if (s->group == 0) {
        pick = s->ngroups > 0 ? 1 : 0;
    } else {
        // Types follow the order of their first group. With groups of types A, B, A, C, both the
        // first and the third group lead to group 2, and that one to group 4. After the last type
        // the outputs are -1 and the current group stays selected.
        const std::vector<int> types = types_of(*s);
        const auto at = std::find(types.begin(), types.end(), s->type);
        if (at != types.end() && at + 1 != types.end()) pick = groups_of(*s, *(at + 1)).front();
    }
    if (pick == 0) return;
    select(*s, pick);
    AUX = s->aux;
    SEL = s->sel;
    TYPE = s->type;
}

void NXMSET(int SET, int& AUX, int& SEL, int& TYPE, int& MEMBER) {
    MEMBER = NONE();
    AUX = SEL = TYPE = -1;
    Slot* s = opened(SET);
    if (s == nullptr) return;
    // TYPE tells the cases without a member apart: -1 when the set is not open, 0 when there is no
    // current group, and the group's own type when its members are used up.
    if (s->group == 0) {
        TYPE = 0;
        return;
    }
    MEMBER = next_member(*s, true);
    AUX = s->aux;
    SEL = s->sel;
    TYPE = s->type;
}

void rest_of_group(int SET, std::vector<int>& MEMBERS, std::size_t MOST) {
    MEMBERS.clear();
    Slot* s = opened(SET);
    // MOST of 0 has to return here: in the loop for whole groups nothing would be walked, and the
    // end test walked < MOST could not become true.
    if (s == nullptr || s->group == 0 || MOST == 0) return;
    if (!s->whole) {
        if (s->order_loaded) {
            while (MEMBERS.size() < MOST) {
                const int m = next_member(*s, true);
                if (m == NONE()) break;
                MEMBERS.push_back(m);
            }
            return;
        }
        listed_members_after(*s, MOST, MEMBERS);
        return;
    }
    // Every instance of the type after the last member handed out, read in
    // one stay in the group's database; the exclusions are looked up after,
    // in the set's own, as next_member looks them up. A walk that stops at
    // MOST instances all excluded goes on from there.
    const int type = s->type;
    for (;;) {
        const int from = s->last_member;
        in_group_database(s->aux, s->sel, [&] {
            int live = 0;
            ANTDAT(type, live);
            MEMBERS.reserve(std::min(static_cast<std::size_t>(std::max(live, 0)), MOST));
            const int first = GPTNXT(type, from);
            if (first == NONE()) return;
            MEMBERS.push_back(first);
            InstanceReader(type).next_run(first, MEMBERS, MOST);
        });
        const std::size_t walked = MEMBERS.size();
        // Set before the exclusions are erased, so that excluded instances at the end of the batch
        // are not walked again.
        if (walked > 0) s->last_member = MEMBERS.back();
        if (s->count > 0) {
            std::erase_if(MEMBERS, [&](int m) { return in_tree(s->tree, m); });
        }
        // Fewer than MOST walked means the type is exhausted. With MOST 2, instances 10, 20, 30
        // and 10 and 20 excluded, the first round walks two and keeps none; the second starts
        // after 20, walks 30 alone and returns it.
        if (!MEMBERS.empty() || walked < MOST) return;
    }
}

void RSTSET(int SET) {
    Slot* s = opened(SET);
    // Selecting the group that is already current restarts its stepping at the first member.
    if (s != nullptr && s->group > 0) select(*s, s->group);
}

void CURSTP(int SET, int& AUX, int& SEL) {
    AUX = SEL = -1;
    Slot* s = opened(SET);
    if (s == nullptr) return;
    AUX = s->aux;
    SEL = s->sel;
}

// --- Questions ---------------------------------------------------------------------------

void EXTSET(int SET, int TYPE, int& FLAG) {
    FLAG = 0;
    if (Slot* s = opened(SET)) FLAG = has_type(*s, TYPE) ? 1 : 0;
}

void EXGSET(int SET, int AUX, int SEL, int TYPE, int& FLAG) {
    FLAG = 0;
    if (Slot* s = opened(SET)) FLAG = exact_group(*s, TYPE, AUX, SEL) > 0 ? 1 : 0;
}

void GRPSET(int SET, int AUX, int SEL, int TYPE, int& WHOLE, int& COUNT) {
    // When the set is not open WHOLE and COUNT keep the caller's values. COUNT is the number of
    // tree entries, so for a whole group it is the exclusions, where CNTMST gives the members.
    Slot* s = opened(SET);
    if (s == nullptr) return;
    const int g = exact_group(*s, TYPE, AUX, SEL);
    WHOLE = g > 0 && el(*s, g, kElMode) == kWhole ? 1 : 0;
    COUNT = g > 0 ? el(*s, g, kElCount) : 0;
}

void ALLSET(int SET, int AUX, int SEL, int TYPE, int& FLAG) {
    FLAG = 0;
    if (Slot* s = opened(SET)) FLAG = all_of_type(*s, exact_group(*s, TYPE, AUX, SEL)) ? 1 : 0;
}

// --- Combining ---------------------------------------------------------------------------

namespace {

// Runs WORK with both sets in slots (their own or taken for the call).
template <typename Work>
void with_both(int SET1, int SET2, int& STATUS, Work work) {
    Use one(SET1, "TOO MANY OPENED SETS");
    STATUS = one.status();
    if (!one.ok()) return;
    Use two(SET2, "TOO MANY OPENED SETS");
    STATUS = two.status();
    if (!two.ok()) return;
    // The combining work changes groups without refreshing the slots' copies, which is sound only
    // while no changed group is current. A set that was open before the call therefore loses its
    // place and needs RWDSET again.
    no_current(one.slot());
    no_current(two.slot());
    work(one.slot(), two.slot());
    no_current(one.slot());
    no_current(two.slot());
}

struct GroupId {
    int aux, sel;
};

GroupId id_of(Slot& s, int g) { return {el(s, g, kElAux), el(s, g, kElSel)}; }

}  // namespace

void ADDSET(int SET1, int SET2, int& STATUS) {
    with_both(SET1, SET2, STATUS, [](Slot& a, Slot& b) {
        // Only types that the first set already has take part; groups of other types in the second
        // set are passed over. The list is made beforehand, so groups added below do not disturb
        // the loop.
        for (int type : types_of(a)) {
            for (int g2 : groups_of(b, type)) {
                const GroupId id = id_of(b, g2);
                int g1 = exact_group(a, type, id.aux, id.sel);
                if (g1 == 0) g1 = add_group(a, type, id.aux, id.sel);
                if (all_of_type(b, g2)) {
                    make_whole(a, g1);
                    continue;
                }
                const std::vector<int> members = members_of(b, g2);
                if (el(a, g1, kElMode) != kWhole) {
                    insert_members(a, g1, members);
                    continue;
                }
                // The first set's group is whole, so the union is formed by lifting exclusions:
                // without 3 and 5, joined with a list of 5 and 8, it becomes the type without 3.
                for (int m : members) remove_member(a, g1, m);
            }
        }
    });
}

void SUBSET(int SET1, int SET2, int& STATUS) {
    with_both(SET1, SET2, STATUS, [](Slot& a, Slot& b) {
        for (int type : types_of(a)) {
            for (int g2 : groups_of(b, type)) {
                const GroupId id = id_of(b, g2);
                const int g1 = exact_group(a, type, id.aux, id.sel);
                if (g1 == 0) continue;
                if (all_of_type(b, g2)) {
                    make_empty(a, g1);
                    continue;
                }
                const std::vector<int> members = members_of(b, g2);
                if (el(a, g1, kElMode) == kWhole) {
                    // Subtracting from a whole group adds exclusions: the type without 3, less 5
                    // and 8, becomes the type without 3, 5 and 8.
                    insert_members(a, g1, members);
                    continue;
                }
                for (int m : members) remove_member(a, g1, m);
            }
        }
    });
}

void ISCSET(int SET1, int SET2, int KEEP, int& STATUS) {
    with_both(SET1, SET2, STATUS, [KEEP](Slot& a, Slot& b) {
        for (int g1 = 1; g1 <= a.ngroups; ++g1) {
            const GroupId id = id_of(a, g1);
            const int type = el(a, g1, kElType);
            const int g2 = exact_group(b, type, id.aux, id.sel);
            if (all_of_type(b, g2)) continue;
            // When the second set has no such group its members count as none, so the first set's
            // group ends up empty but stays in the table. The exception is a whole group without
            // exclusions when KEEP is not 0.
            const std::vector<int> theirs = g2 > 0 ? members_of(b, g2) : std::vector<int>{};
            if (all_of_type(a, g1)) {
                if (KEEP != 0) continue;
                make_empty(a, g1);
                insert_members(a, g1, theirs);
                continue;
            }
            // A whole-type group with exclusions becomes the listed group of
            // its members: the merged tree holds members, not exclusions.
            const std::vector<int> mine = members_of(a, g1);
            // members_of made this group current, perhaps with its order array pinned. Clearing
            // that first means no copy of the tree dropped below stays in the slot.
            no_current(a);
            std::vector<int> both;
            // Both lists must be ascending for this, which members_of provides by ignoring order
            // arrays: 2, 4, 6 and 4, 6, 9 give 4, 6.
            std::set_intersection(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(both));
            drop_tree(a, g1);
            put_el(a, g1, kElMode, kListed);
            insert_members(a, g1, both);
        }
    });
}

// --- Word 3 and names ---------------------------------------------------------------------

void PSETW3(int SET, int VALUE) { put_set_word(SET, kWord3, VALUE); }

void GSETW3(int SET, int& VALUE) { VALUE = set_word(SET, kWord3); }

void DMGNAM(int SET, std::string& TEXT, int& NCHAR) {
    const int name = set_word(SET, kWordName);
    if (name == NONE()) {
        std::fill(TEXT.begin(), TEXT.end(), ' ');
        NCHAR = 0;
        return;
    }
    // The size of TEXT on entry is the room offered for the name, so the caller sizes the string
    // beforehand.
    NCHAR = static_cast<int>(TEXT.size());
    GDANAM(name, TEXT, NCHAR);
}

void DMPNAM(int SET, std::string_view TEXT, int NCHAR, int& STATUS) {
    STATUS = 0;
    const int old = set_word(SET, kWordName);
    if (NCHAR > 0) {
        // A name that names another object is not taken over: its owner would be left nameless.
        int found = NONE();
        int flag = 0;
        GPENAM(TEXT, NCHAR, found, flag);
        if (found != NONE()) {
            // The set already carries this very name record, so there is nothing to do; going on
            // would delete the record and make it anew.
            if (found == old) return;
            int type = 0, object = NONE();
            GNAMP(found, type, object);
            if (object != NONE() && !(type == kSetType && object == SET)) {
                STATUS = -1;
                return;
            }
        }
    }
    if (old != NONE()) {
        int type = 0, object = NONE();
        GNAMP(old, type, object);
        // Only the owner deletes a name record.
        if (type == kSetType && object == SET) DELNAM(old);
        // Cleared before the new name is made, so that if NEWNAM fails the set is unnamed instead
        // of pointing at a deleted record.
        put_set_word(SET, kWordName, NONE());
    }
    if (NCHAR <= 0) return;
    int name = NONE();
    int flag = 0;
    NEWNAM(TEXT, NCHAR, name, flag, STATUS);
    if (STATUS != 0 || name == NONE()) return;
    // The link is stored both ways: the record names the set as its object, and the set holds the
    // record. The ownership tests here and in DMDEL rely on the first half.
    PNAMP(name, kSetType, SET);
    put_set_word(SET, kWordName, name);
}

void DMDEL(int& SET) {
    if (SET == NONE()) return;
    // An open set is released first, as its slot may hold a newer table pointer and group count
    // than the record words read next.
    if (const int n = find_slot(SET); n != 0) release(slot_at(n));
    const int name = set_word(SET, kWordName);
    const int table = set_word(SET, kWordTable);
    const int groups = set_word(SET, kWordGroups);
    if (groups > 0) {
        if (table == NONE()) {
            MSGPUT("SET WITH GROUPS HAS NO GROUP TABLE");
            SYSERR("DMDEL");
        }
        int slot = 0;
        int status = 0;
        FIXARR(kArrayType, table, slot, status);
        check_vstatus(status, "DMDEL");
        // Trees and order arrays go before the table, because their pointers are found only there.
        // The table is unpinned after the loop and deleted last of the arrays.
        for (int g = 1; g <= groups; ++g) {
            int tree = NONE();
            int order = NONE();
            GEIARR(slot, kGroupWidth * (g - 1) + kElTree, tree);
            GEIARR(slot, kGroupWidth * (g - 1) + kElOrder, order);
            if (tree != NONE()) DELBTR(kTreeType, tree);
            if (order != NONE()) DELARR(kArrayType, order);
        }
        int ptr = NONE();
        RELARR(ptr, slot, status);
    }
    if (name != NONE()) {
        int type = 0, object = NONE();
        GNAMP(name, type, object);
        if (type == kSetType && object == SET) DELNAM(name);
    }
    if (table != NONE()) DELARR(kArrayType, table);
    DELDAT(kSetType, SET);
    SET = NONE();
}

std::vector<int> set_members(int SET, int TYPE) { return set_members(SET, TYPE, -1); }

std::vector<int> set_members(int SET, int TYPE, int AUX) {
    std::vector<int> found;
    int status = 0;
    OPNSET(SET, status);
    // OPNSET also refuses a set that is already open, so such a set gives an empty list here, as
    // does a lack of free slots.
    if (status != 0) return found;
    RWDSET(SET, TYPE);
    // Every group of the type in turn (one per auxiliary and selection).
    std::vector<int> rest;
    // The starting aux of 0 only lets the loop begin; NXMSET replaces it with the current group's,
    // and NXTSET sets -1 after the last group. The first member is taken singly to learn the
    // group's AUX, then rest_of_group gives the others. The result runs group by group, so it need
    // not be ascending as a whole.
    for (int aux = 0, sel = 0; aux != -1; NXTSET(SET, aux, sel)) {
        int type = 0, member = NONE();
        NXMSET(SET, aux, sel, type, member);
        if (type != TYPE) break;
        if (member == NONE() || (AUX != -1 && aux != AUX)) continue;
        rest_of_group(SET, rest);
        found.reserve(found.size() + rest.size() + 1);
        found.push_back(member);
        found.insert(found.end(), rest.begin(), rest.end());
    }
    CLOSET(SET);
    return found;
}

// Empties the slots without releasing them: nothing is unpinned and no table pointer or group
// count is written back, unlike CLOSET.
void reset_sets() { open_sets() = OpenSets{}; }

std::vector<bool> pg::set_slots_in_use() {
    std::vector<bool> used;
    for (const Slot& s : open_sets().slots) used.push_back(s.set != NONE());
    return used;
}

void pg::free_set_slots_beyond(const std::vector<bool>& USED) {
    for (std::size_t k = 0; k < open_sets().slots.size(); ++k) {
        // USED is an earlier answer of set_slots_in_use. Slots in use then are kept and the others
        // are emptied, again without writing back. An index beyond the end of USED counts as not
        // in use.
        if (k >= USED.size() || !USED[k]) open_sets().slots[k] = Slot{};
    }
}

}  // namespace vantel
