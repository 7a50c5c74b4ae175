// Virtual arrays: arrays of reals, integers or pointers of any length kept in
// the model file as trees of array nodes, reached through 25 fixed slots.
//
// An array node is a data instance of N + 3 words: word 1 FIRST, the first
// index it covers; word 2 STEP, how many indices one entry covers (1 in a
// leaf); words 3 to N + 2 its entries, the values of a leaf or the children
// of an inner node (NONE where none exists yet). All nodes of one array have
// the same fan-out N, so a node covers FIRST to FIRST + N × STEP - 1 and the
// root always starts at index 1. A slot keeps the node last reached fixed in
// the buffer pool, so runs of neighbouring indices cost no tree walk.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/virtual_array_words.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

// Array node words; part of the model file format.
constexpr int kFirst = 1;
constexpr int kStep = 2;
constexpr int kEntries = 3;

constexpr int kSlots = 25;
constexpr int kEmptyFanout = 50;  // fan-out of an array grown from nothing
constexpr int kBlock = 500;       // leaf size of the arrays made by NW.ARR
constexpr int kDefaultType = pg::type::kVirtualArray;

struct Slot {
    bool in_use = false;
    int type = kDefaultType;
    int root = -1;     // the array's pointer; NONE for an empty array
    int node = -1;     // the node last reached, held fixed; NONE for none
    int address = 0;   // its data word 0 in the pool
    int length = 0;
    int fanout = 0;
    int home = 0;      // database made current before a walk: >0 selection, <0 auxiliary
    int ret = 0;       // database made current after a walk
};

struct ArrayTable {
    std::array<Slot, kSlots> slots;
};

ArrayTable& table() {
    static ArrayTable t;
    return t;
}

int array_type(int TYPE) { return TYPE == -1 ? kDefaultType : TYPE; }

// The slot numbered SLOT (1..25); it must lie in range and, when `used`, be in use.
Slot& checked_slot(int SLOT, std::string_view routine, bool used = true) {
    if (SLOT < 1 || SLOT > kSlots) {
        MSGPUT("ILLEGAL INDEX. OUTSIDE SCOPE");
        SYSERR(routine);
    }
    Slot& s = table().slots[static_cast<std::size_t>(SLOT - 1)];
    if (used && !s.in_use) {
        MSGPUT("ILLEGAL INDEX. NOT USED");
        SYSERR(routine);
    }
    return s;
}

// Indices count from 1; anything below would address words before the node.
void check_index(std::int64_t INDEX, std::string_view routine) {
    if (INDEX < 1 || INDEX > INT32_MAX) pg::illegal_value("INDEX", static_cast<int>(INDEX), routine);
}

int node_word(const Slot& s, int k) {
    int v = 0;
    GEINVA(s.address, k, s.length, v);
    return v;
}

// Makes NODE the slot's current node: its page is fixed before the previous
// node's is released, so that the two may share a page.
void hold(Slot& s, int NODE) {
    int A = 0;
    int LEN = 0;
    BUFDAT(s.type, NODE, A, LEN);
    FIXBUF(A, 1);
    if (s.node != NONE()) RELBUF(s.address, 1);
    s.node = NODE;
    s.address = A;
    s.length = LEN;
}

void let_go(Slot& s) {
    if (s.node != NONE()) RELBUF(s.address, 1);
    s.node = NONE();
}

// True when the current node is the leaf that holds INDEX.
bool holds(const Slot& s, int INDEX) {
    if (s.node == NONE() || node_word(s, kStep) != 1) return false;
    const std::int64_t first = node_word(s, kFirst);
    return INDEX >= first && INDEX - first < s.fanout;
}

void fill_current(const Slot& s, int value) {
    const std::vector<int> words(static_cast<std::size_t>(s.fanout), value);
    PUINAR(s.address, kEntries, s.length, words, s.fanout);
}

// A new node of the slot's fan-out with FIRST and STEP, its entries all
// FILL; NONE with STATUS set when the model file cannot take it.
int new_node(const Slot& s, int first, int step, int fill, int& STATUS) {
    const int P = NEWDAT(s.type, s.fanout + kEntries, STATUS);
    if (P == NONE()) return NONE();
    int A = 0;
    int LEN = 0;
    BUFDAT(s.type, P, A, LEN);
    PUINVA(A, kFirst, LEN, first);
    PUINVA(A, kStep, LEN, step);
    if (fill != 0) {
        const std::vector<int> words(static_cast<std::size_t>(s.fanout), fill);
        PUINAR(A, kEntries, LEN, words, s.fanout);
    }
    return P;
}

enum class Reach { found, created, missing, failed };

void enter_database(int code, std::string_view routine) {
    if (code == 0) return;
    int status = 0;
    if (code > 0) {
        CURSEL(code, 0, status);
    } else {
        CURAUX(-code, status);
    }
    CHKPGE(status, routine);
}

// The tree walk to INDEX: on `found` or `created` the leaf that holds INDEX
// is the current node (`created`: it is new and must be filled). With CREATE
// the tree grows upwards and missing nodes are made; without it a missing
// node gives `missing` and nothing is made.
Reach descend(Slot& s, int INDEX, bool CREATE, int& STATUS, std::string_view routine) {
    bool created = false;
    if (s.root == NONE()) {
        if (!CREATE) return Reach::missing;
        const int root = new_node(s, 1, 1, 0, STATUS);
        if (root == NONE()) return Reach::failed;
        s.root = root;
        created = true;
    }
    hold(s, s.root);
    const std::int64_t n = s.fanout;
    for (;;) {
        const std::int64_t first = node_word(s, kFirst);
        const std::int64_t step = node_word(s, kStep);
        if (INDEX < first || INDEX - first >= n * step) {
            if (!CREATE) return Reach::missing;
            // A fan-out below 2 cannot cover more indices by growing upwards.
            if (n < 2 || INDEX < first) pg::illegal_value("INDEX", INDEX, routine);
            const int root = new_node(s, static_cast<int>(first), static_cast<int>(step * n), NONE(), STATUS);
            if (root == NONE()) return Reach::failed;
            int A = 0;
            int LEN = 0;
            BUFDAT(s.type, root, A, LEN);
            PUI4VA(A, kEntries, LEN, s.root);
            s.root = root;
            hold(s, root);
            continue;
        }
        if (step == 1) return created ? Reach::created : Reach::found;
        const int e = static_cast<int>((INDEX - first) / step);
        int child = 0;
        GEI4VA(s.address, kEntries + e, s.length, child);
        if (child == NONE()) {
            if (!CREATE) return Reach::missing;
            const std::int64_t child_step = step / n;
            child = new_node(s, static_cast<int>(first + e * step), static_cast<int>(child_step),
                             child_step > 1 ? NONE() : 0, STATUS);
            if (child == NONE()) return Reach::failed;
            PUI4VA(s.address, kEntries + e, s.length, child);
            created = true;
        }
        hold(s, child);
    }
}

Reach walk(Slot& s, int INDEX, bool CREATE, int& STATUS, std::string_view routine) {
    enter_database(s.home, routine);
    const Reach reach = descend(s, INDEX, CREATE, STATUS, routine);
    enter_database(s.ret, routine);
    return reach;
}

// Word of element INDEX, MISSING when nothing is stored there.
int get_element(int SLOT, int INDEX, int missing, std::string_view routine) {
    Slot& s = checked_slot(SLOT, routine);
    check_index(INDEX, routine);
    if (s.root == NONE()) return missing;
    if (!holds(s, INDEX)) {
        int status = 0;
        if (walk(s, INDEX, false, status, routine) != Reach::found) return missing;
    }
    int v = 0;
    GEINVA(s.address, kEntries + INDEX - node_word(s, kFirst), s.length, v);
    return v;
}

// Stores VALUE as element INDEX; a new leaf is filled with FILL first.
void put_element(int SLOT, int INDEX, int value, int fill, int& STATUS, std::string_view routine) {
    Slot& s = checked_slot(SLOT, routine);
    check_index(INDEX, routine);
    STATUS = 0;
    if (!holds(s, INDEX)) {
        const Reach reach = walk(s, INDEX, true, STATUS, routine);
        if (reach == Reach::failed) return;
        if (reach == Reach::created) fill_current(s, fill);
    }
    PUINVA(s.address, kEntries + INDEX - node_word(s, kFirst), s.length, value);
}

// The number of elements from INDEX to the end of the leaf that would hold it.
int rest_of_leaf(const Slot& s, std::int64_t INDEX, int remaining) {
    if (s.fanout < 1) return remaining;
    return static_cast<int>(std::min<std::int64_t>(remaining, s.fanout - (INDEX - 1) % s.fanout));
}

// Checks a range call: the slot, FIRST, COUNT against the caller's array.
Slot& checked_range(int SLOT, int FIRST, std::size_t room, int COUNT, std::string_view routine) {
    Slot& s = checked_slot(SLOT, routine);
    if (COUNT <= 0) return s;
    check_index(FIRST, routine);
    check_index(std::int64_t{FIRST} + COUNT - 1, routine);
    if (room < static_cast<std::size_t>(COUNT)) pg::illegal_value("COUNT", COUNT, routine);
    return s;
}

// A new array of N elements, each of the word VALUE, in leaves of up to 500.
void new_filled_array(int TYPE, int& PTR, int N, int value, int& STATUS, std::string_view routine) {
    PTR = NONE();
    STATUS = 0;
    if (N <= 0) return;
    const int leaf = std::min(N, kBlock);
    const int root = NEWDAT(array_type(TYPE), leaf + kEntries, STATUS);
    if (root == NONE()) return;
    int SLOT = 0;
    FIXARR(TYPE, root, SLOT, STATUS);
    Slot& s = checked_slot(SLOT, routine);
    PUINVA(s.address, kFirst, s.length, 1);
    PUINVA(s.address, kStep, s.length, 1);
    for (int b = 0; b <= (N - 1) / leaf; ++b) {
        if (b > 0 && walk(s, b * leaf + 1, true, STATUS, routine) == Reach::failed) {
            int status = 0;
            DELVAR(SLOT, status);
            return;
        }
        fill_current(s, value);
    }
    int status = 0;
    RELARR(PTR, SLOT, status);
}

// COUNT words from index FIRST, leaf by leaf; MISSING where no leaf holds
// them. True when every leaf of the range exists.
bool get_words(int SLOT, int FIRST, std::span<int> VALUES, int COUNT, int missing, int& STATUS,
               std::string_view routine) {
    STATUS = 0;
    Slot& s = checked_range(SLOT, FIRST, VALUES.size(), COUNT, routine);
    bool complete = true;
    int done = 0;
    while (done < COUNT) {
        const int index = FIRST + done;
        const bool found =
            s.root != NONE() && (holds(s, index) || walk(s, index, false, STATUS, routine) == Reach::found);
        if (!found) {
            const int n = rest_of_leaf(s, index, COUNT - done);
            std::fill_n(VALUES.begin() + done, n, missing);
            done += n;
            complete = false;
            continue;
        }
        const int first = node_word(s, kFirst);
        const int n = std::min(COUNT - done, first + s.fanout - index);
        GEI4AR(s.address, kEntries + index - first, s.length, VALUES.subspan(static_cast<std::size_t>(done)), n);
        done += n;
    }
    return complete;
}

// Stores COUNT words from index FIRST, leaf by leaf; a leaf made on the way is filled with FILL first.
void put_words(int SLOT, int FIRST, std::span<const int> VALUES, int COUNT, int fill, int& STATUS,
               std::string_view routine) {
    STATUS = 0;
    Slot& s = checked_range(SLOT, FIRST, VALUES.size(), COUNT, routine);
    int done = 0;
    while (done < COUNT) {
        const int index = FIRST + done;
        if (!holds(s, index)) {
            const Reach reach = walk(s, index, true, STATUS, routine);
            if (reach == Reach::failed) return;
            if (reach == Reach::created) fill_current(s, fill);
        }
        const int first = node_word(s, kFirst);
        const int n = std::min(COUNT - done, first + s.fanout - index);
        PUI4AR(s.address, kEntries + index - first, s.length, VALUES.subspan(static_cast<std::size_t>(done)), n);
        done += n;
    }
}

}  // namespace

namespace pg {

void reset_virtual_arrays() { table() = ArrayTable{}; }

std::vector<bool> array_slots_in_use() {
    std::vector<bool> used;
    for (const Slot& s : table().slots) used.push_back(s.in_use);
    return used;
}

void free_array_slots_beyond(const std::vector<bool>& USED) {
    for (std::size_t k = 0; k < table().slots.size(); ++k) {
        if (k >= USED.size() || !USED[k]) table().slots[k] = Slot{};
    }
}

}  // namespace pg

// --- Fixing and releasing ----------------------------------------------------------------

void FIXARR(int TYPE, int PTR, int& SLOT, int& STATUS) {
    STATUS = 0;
    std::array<Slot, kSlots>& slots = table().slots;
    const auto free = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.in_use; });
    if (free == slots.end()) {
        MSGPUT("MAX NUMBER OF VIRTUAL ARRAYS EXEEDED");
        SYSERR("FIXARR");
    }
    Slot& s = *free;
    s = Slot{};
    s.in_use = true;
    s.type = array_type(TYPE);
    s.root = PTR;
    s.fanout = kEmptyFanout;
    if (PTR != NONE()) {
        hold(s, PTR);
        s.fanout = s.length - kEntries;
    }
    SLOT = static_cast<int>(free - slots.begin()) + 1;
}

void RELARR(int& PTR, int SLOT, int& STATUS) {
    STATUS = 0;
    Slot& s = checked_slot(SLOT, "RELARR");
    s.in_use = false;
    PTR = s.root;
    let_go(s);
}

void SETARS(int SLOT, int HOME, int RET) {
    Slot& s = checked_slot(SLOT, "SETARS", false);
    s.home = HOME;
    s.ret = RET;
}

// --- Elements ----------------------------------------------------------------------------

void GERARR(int SLOT, int INDEX, float& VALUE) {
    VALUE = std::bit_cast<float>(get_element(SLOT, INDEX, 0, "GERARR"));
}

void PURARR(int SLOT, int INDEX, float VALUE, int& STATUS) {
    put_element(SLOT, INDEX, std::bit_cast<int>(VALUE), 0, STATUS, "PURARR");
}

void GEIARR(int SLOT, int INDEX, int& VALUE) { VALUE = get_element(SLOT, INDEX, 0, "GEIARR"); }

void PUIARR(int SLOT, int INDEX, int VALUE, int& STATUS) { put_element(SLOT, INDEX, VALUE, 0, STATUS, "PUIARR"); }

void GEPARR(int SLOT, int INDEX, int& VALUE) { VALUE = get_element(SLOT, INDEX, NONE(), "GEPARR"); }

void PUPARR(int SLOT, int INDEX, int VALUE, int& STATUS) {
    put_element(SLOT, INDEX, VALUE, NONE(), STATUS, "PUPARR");
}

// --- Ranges ------------------------------------------------------------------------------------

void GAPARR(int SLOT, int FIRST, std::span<int> VALUES, int COUNT, int& STATUS) {
    get_words(SLOT, FIRST, VALUES, COUNT, NONE(), STATUS, "GAPARR");
}

void PARARR(int SLOT, int FIRST, std::span<const int> VALUES, int COUNT, int& STATUS) {
    put_words(SLOT, FIRST, VALUES, COUNT, NONE(), STATUS, "PARARR");
}

bool get_array_words(int SLOT, int FIRST, std::span<int> VALUES, int COUNT, int MISSING, int& STATUS) {
    return get_words(SLOT, FIRST, VALUES, COUNT, MISSING, STATUS, "get_array_words");
}

void put_array_words(int SLOT, int FIRST, std::span<const int> VALUES, int COUNT, int FILL, int& STATUS) {
    put_words(SLOT, FIRST, VALUES, COUNT, FILL, STATUS, "put_array_words");
}

// --- Making and deleting arrays ---------------------------------------------------------------

void NWRARR(int TYPE, int& PTR, int N, float VALUE, int& STATUS) {
    new_filled_array(TYPE, PTR, N, std::bit_cast<int>(VALUE), STATUS, "NWRARR");
}

void NWNARR(int TYPE, int& PTR, int N, int VALUE, int& STATUS) {
    new_filled_array(TYPE, PTR, N, VALUE, STATUS, "NWNARR");
}

void NWIARR(int TYPE, int& PTR, int N, int VALUE, int& STATUS) {
    new_filled_array(TYPE, PTR, N, VALUE, STATUS, "NWIARR");
}

void NWPARR(int TYPE, int& PTR, int N, std::span<const int> VALUES, int& STATUS) {
    PTR = NONE();
    STATUS = 0;
    if (N < 0 || N > kBlock) {
        MSGPUT("ROUTINE INTENDED FOR SMALL ARRAYS");
        SYSERR("NWPARR");
    }
    if (N == 0) return;
    if (VALUES.size() < static_cast<std::size_t>(N)) pg::illegal_value("N", N, "NWPARR");
    const int type = array_type(TYPE);
    const int P = NEWDAT(type, N + kEntries, STATUS);
    if (P == NONE()) return;
    int A = 0;
    int LEN = 0;
    BUFDAT(type, P, A, LEN);
    PUINVA(A, kFirst, LEN, 1);
    PUINVA(A, kStep, LEN, 1);
    PUI4AR(A, kEntries, LEN, VALUES, N);
    PTR = P;
}

void DELARR(int TYPE, int PTR) {
    if (PTR == NONE()) return;
    int SLOT = 0;
    int status = 0;
    FIXARR(TYPE, PTR, SLOT, status);
    if (status == 0) DELVAR(SLOT, status);
}

void DELVAR(int SLOT, int& STATUS) {
    STATUS = 0;
    Slot& s = checked_slot(SLOT, "DELVAR");
    s.in_use = false;
    if (s.root != NONE()) {
        let_go(s);
        enter_database(s.home, "DELVAR");
        const auto read = [&s](int node, int k) {
            int A = 0;
            int LEN = 0;
            BUFDAT(s.type, node, A, LEN);
            int v = 0;
            GEI4VA(A, k, LEN, v);
            return v;
        };
        const std::int64_t n = s.fanout;
        const std::int64_t root_step = read(s.root, kStep);
        const std::int64_t root_span = n * root_step;
        // Level by level from the leaves up: the nodes whose span is S are
        // the children of the nodes whose STEP is S. A missing subtree is
        // passed over whole.
        for (std::int64_t S = n; n >= 2 && S <= root_step; S *= n) {
            std::int64_t index = 1;
            while (index <= root_span) {
                int node = s.root;
                std::int64_t step = root_step;
                std::int64_t next = index + S;
                for (;;) {
                    const std::int64_t first = read(node, kFirst);
                    const int e = static_cast<int>((index - first) / step);
                    const int child = read(node, kEntries + e);
                    if (child == NONE()) {
                        next = first + (e + 1) * step;
                        break;
                    }
                    if (step == S) {
                        DELDAT(s.type, child);
                        break;
                    }
                    node = child;
                    step /= n;
                }
                index = next;
            }
        }
        DELDAT(s.type, s.root);
        enter_database(s.ret, "DELVAR");
    }
    s.root = NONE();
    s.fanout = 0;
    s.node = NONE();
}

}  // namespace vantel
