// Search-key indexes: for each key of a type, a sorted array of (value,
// pointer) entries in the key's partition of the type's slot range, one
// entry per instance made. Entries 1..live belong to the live instances in
// ascending order of value (signed), the instance that got its value last
// coming last among equal values; entries live+1..made belong to the deleted
// blocks, in index 1 sorted by block size. An entry i sits at pointers 2i - 1
// (value) and 2i (pointer), 8192 to a page.
//
// Changing a value moves the entry between its old and its new place, so the
// entries in between shift by one; in the pages the shift is done a page at a
// time. While the model is open an index is held in memory
// (modeldb/search_key_memory.cpp), where the same operations cost a time that
// grows only with the logarithm of the number of entries; each routine below
// works on that sequence when the index has one, else on the pages.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/instances_internal.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using filsys::kPageWords;

namespace instances {

namespace {

constexpr int kEntryWords = 2;
constexpr int kEntriesPerPage = kPageWords / kEntryWords;

int entry_value(const Space& space, int I) { return space_word(space, ENTADR(kEntryWords, I)); }

// The first and the last entry of the page that holds entry I.
int first_on_page(int I) { return ((I - 1) / kEntriesPerPage) * kEntriesPerPage + 1; }
int last_on_page(int I) { return first_on_page(I) + kEntriesPerPage - 1; }

}  // namespace

int ENTADR(int M, int I) {
    const int per_page = kPageWords / M;
    return M * (I - 1) + ((I - 1) / per_page) * (kPageWords - per_page * M) + 1;
}

void read_entry(const Index& index, int I, int& VALUE, int& POINTER) {
    if (index.memory != nullptr) {
        memory_path::read_entry(*index.memory, I, VALUE, POINTER);
        return;
    }
    // Both words of an entry lie in one page.
    const std::int32_t* w = &space_word(index.space, ENTADR(kEntryWords, I));
    VALUE = w[0];
    POINTER = w[1];
}

void write_entry(const Index& index, int I, int VALUE, int POINTER) {
    if (index.memory != nullptr) {
        memory_path::write_entry(*index.memory, I, VALUE, POINTER);
        return;
    }
    std::int32_t* w = &changed_space_word(index.space, ENTADR(kEntryWords, I));
    w[0] = VALUE;
    w[1] = POINTER;
}

int KEYSRC(const Index& index, int LO, int HI, int V) {
    if (index.memory != nullptr) return memory_path::search(*index.memory, LO, HI, V);
    if (HI < LO) return LO - 1;
    int l = LO;
    int h = HI + 1;
    while (l < h - 1) {
        const int mid = l + (h - l) / 2;
        if (V < entry_value(index.space, mid)) {
            h = mid;
        } else {
            l = mid;
        }
    }
    return entry_value(index.space, l) <= V ? l : l - 1;
}

void ENTMOV(const Index& index, int I, int J) {
    if (index.memory != nullptr) {
        memory_path::move(*index.memory, I, J);
        return;
    }
    if (I == J) return;
    int value = 0;
    int pointer = 0;
    read_entry(index, I, value, pointer);
    int hole = I;
    if (I < J) {
        while (hole < J) {
            const int end = std::min(J, last_on_page(hole));
            if (end > hole) {
                // Entries hole+1 .. end move down one place within this page.
                std::int32_t* w = &changed_space_word(index.space, ENTADR(kEntryWords, hole));
                std::memmove(w, w + kEntryWords, sizeof(std::int32_t) * kEntryWords * static_cast<std::size_t>(end - hole));
                hole = end;
            }
            if (hole < J) {
                int v = 0;
                int p = 0;
                read_entry(index, hole + 1, v, p);
                write_entry(index, hole, v, p);
                ++hole;
            }
        }
    } else {
        while (hole > J) {
            const int start = std::max(J, first_on_page(hole));
            if (start < hole) {
                // Entries start .. hole-1 move up one place within this page.
                std::int32_t* w = &changed_space_word(index.space, ENTADR(kEntryWords, start));
                std::memmove(w + kEntryWords, w, sizeof(std::int32_t) * kEntryWords * static_cast<std::size_t>(hole - start));
                hole = start;
            }
            if (hole > J) {
                int v = 0;
                int p = 0;
                read_entry(index, hole - 1, v, p);
                write_entry(index, hole, v, p);
                --hole;
            }
        }
    }
    write_entry(index, J, value, pointer);
}

int search_ends_first(const Index& index, int LO, int HI, int V) {
    if (HI < LO || one_at_a_time()) return KEYSRC(index, LO, HI, V);
    int high = 0;
    int pointer = 0;
    read_entry(index, HI, high, pointer);
    if (high <= V) return HI;
    int low = 0;
    read_entry(index, LO, low, pointer);
    if (V < low) return LO - 1;
    // LOW <= V < HIGH. Where the values rise evenly (numbers handed out one
    // by one) V lies at its share of the way from LO to HI: the answer
    // when that entry does not exceed V and the next one does.
    const auto guess = static_cast<int>(
        LO + (static_cast<std::int64_t>(V) - low) * (HI - LO) / (static_cast<std::int64_t>(high) - low));
    if (guess < HI) {
        int value = 0;
        read_entry(index, guess, value, pointer);
        if (value <= V) {
            read_entry(index, guess + 1, value, pointer);
            if (V < value) return guess;
        }
    }
    return KEYSRC(index, LO, HI, V);
}

// Equal values lie together: the run of VALUE ends at KEYSRC's answer for
// VALUE and starts after its answer for the next lower value. The entry of
// instance P is looked for from both ends of the run at once, so that a run
// of many equal values (new records not yet numbered all carry 0) costs steps
// in proportion to the distance of P from the nearer end, not to the run.
// The start of the run is searched for only when the entry at its end is not
// P's: that entry is read first either way, and a run start after it (LO
// above HI) means its value is below VALUE, which answers 0 as well.
int entry_position(const Index& index, int LIVE, int VALUE, int P) {
    // Values numbered 1, 2, ... with none missing (node numbers, kept so by
    // their deletion) hold each value at its own position: one read tells.
    if (VALUE >= 1 && VALUE <= LIVE && !one_at_a_time()) {
        int value = 0;
        int pointer = 0;
        read_entry(index, VALUE, value, pointer);
        if (value == VALUE && pointer == P) return VALUE;
    }
    int hi = search_ends_first(index, 1, LIVE, VALUE);
    if (hi < 1) return 0;
    int value = 0;
    int pointer = 0;
    read_entry(index, hi, value, pointer);
    if (value != VALUE) return 0;
    if (pointer == P) return hi;
    int lo = VALUE == std::numeric_limits<int>::min() ? 1 : KEYSRC(index, 1, hi, VALUE - 1) + 1;
    if (lo > hi) return 0;
    --hi;
    for (bool from_start = true; lo <= hi; from_start = !from_start) {
        const int at = from_start ? lo : hi;
        read_entry(index, at, value, pointer);
        if (!from_start && value != VALUE) return 0;
        if (pointer == P) return at;
        if (from_start) ++lo;
        else --hi;
    }
    return 0;
}

}  // namespace instances

using namespace instances;

namespace {

// The type and key checks that the key routines share: false after a
// failure (lookup status, undeclared type, or key K outside 1..keys with
// message -36 through the common exit).
bool key_of_type(std::string_view routine, int SAVED, int TYPE, int K, TypeView& type) {
    int status = 0;
    if (!look_up(routine, TYPE, SAVED, type, status)) return false;
    if (K < 1 || K > type.nkeys) {
        FILMSG(-36);
        MSGINT(TYPE);
        ERREXT(routine, SAVED, -36);
        return false;
    }
    return true;
}

// True when P's entry is the last live one (value OLD) and keeps that place
// with VALUE: the entry before it does not exceed VALUE. The searches of the
// general change would find that same place; a record numbered as it is made
// (the key of a new instance is the largest, then set) takes this way.
bool stays_last(const Index& index, int live, int OLD, int P, int VALUE) {
    if (live < 1) return false;
    int value = 0;
    int pointer = 0;
    read_entry(index, live, value, pointer);
    if (value != OLD || pointer != P) return false;
    if (live == 1) return true;
    read_entry(index, live - 1, value, pointer);
    return value <= VALUE && value <= OLD;
}

}  // namespace

int GPTKEY(int TYPE, int K, int VALUE, int& POS) {
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("GPTKEY", saved, TYPE, K, type)) return NONE();
    const Index index = index_of(type, K);
    const int live = made(type) - deleted(type);
    if (!one_at_a_time() && live >= 1) {
        int value = 0;
        int pointer = 0;
        read_entry(index, live, value, pointer);
        // A value above the largest (numbers handed out in ascending order).
        if (value < VALUE) return NONE();
        // The largest itself (the last number, as a node's deletion asks):
        // the last entry ends its run.
        if (value == VALUE) {
            POS = live;
            return pointer;
        }
    }
    const int pos = search_ends_first(index, 1, live, VALUE);
    if (pos < 1) return NONE();
    int value = 0;
    int pointer = 0;
    read_entry(index, pos, value, pointer);
    if (value != VALUE) return NONE();
    POS = pos;
    return pointer;
}

int GPTSEQ(int TYPE, int K, int POS, int& VALUE) {
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("GPTSEQ", saved, TYPE, K, type)) return NONE();
    if (POS < 1 || POS > made(type) - deleted(type)) return NONE();
    int pointer = 0;
    read_entry(index_of(type, K), POS, VALUE, pointer);
    return pointer;
}

int GPTRUN(int TYPE, int K, int FIRST, std::span<int> POINTERS) {
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("GPTSEQ", saved, TYPE, K, type)) return 0;
    const int live = made(type) - deleted(type);
    if (FIRST < 1 || FIRST > live) return 0;
    const int n = std::min(live - FIRST + 1, static_cast<int>(POINTERS.size()));
    if (!one_at_a_time() && !index_held(type, K)) {
        // An index not held is read in its pages, a page's entries at a
        // time: a walk of every pointer in turn (WRITE's of a million nodes)
        // would otherwise copy the whole index into fresh memory first, to
        // read it once.
        const Space space = space_of(type, K);
        for (int i = 0; i < n;) {
            const int I = FIRST + i;
            const int count = std::min(n - i, last_on_page(I) - I + 1);
            const std::int32_t* w = &space_word(space, ENTADR(kEntryWords, I));
            for (int k = 0; k < count; ++k) POINTERS[static_cast<std::size_t>(i + k)] = w[kEntryWords * k + 1];
            i += count;
        }
        return n;
    }
    const Index index = index_of(type, K);
    if (index.memory != nullptr && !one_at_a_time()) {
        memory_path::read_pointers(*index.memory, FIRST, n, POINTERS);
        return n;
    }
    for (int i = 0; i < n; ++i) {
        int value = 0;
        read_entry(index, FIRST + i, value, POINTERS[static_cast<std::size_t>(i)]);
    }
    return n;
}

namespace {

// Key word K of instance P of a keyed type (which has a header), after the
// checks of check_instance for ROUTINE; nullptr when they failed. The word is
// reached through the address the check mapped when the block holds it (a
// block lies in one page), else through its own page. CHANGED marks its page.
std::int32_t* key_word(std::string_view routine, int saved, int TYPE, const TypeView& type, int P, int K,
                       bool changed) {
    // An instance in a page its type's reader fetched from before, with the
    // same checks: the key word lies in its header, inside the block.
    if (int A = 0, LEN = 0; !one_at_a_time() && fetch_reader(TYPE, P).hit(P, A, LEN)) {
        const int at = A - type.header() + type.key_at(K);
        if (changed && !filsys::mark_words_changed(at, 1)) CNGBUF(at, 1);
        return &filsys::pool_word(at);
    }
    const Space data = space_of(type, 0);
    int A = 0;
    if (!check_instance_at(routine, saved, TYPE, type, data, P, A)) return nullptr;
    const int at = type.key_at(K);
    if (one_at_a_time() || at >= filsys::pool_word(A))
        return changed ? &changed_space_word(data, P + at) : &space_word(data, P + at);
    if (changed) CNGBUF(A + at, 1);
    return &filsys::pool_word(A + at);
}

}  // namespace

void GVAKEY(int TYPE, int P, int K, int& VALUE) {
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("GVAKEY", saved, TYPE, K, type)) return;
    if (const std::int32_t* word = key_word("GVAKEY", saved, TYPE, type, P, K, false); word != nullptr) VALUE = *word;
}

namespace {

// CNGKEY's change once the key word of P is found (its page marked changed).
void change_key(int TYPE, const TypeView& type, int P, int K, int VALUE, std::int32_t& word) {
    const int old = word;
    // The same value again: the entry is where it belongs. Looking it up in a
    // long run of equal values (unnumbered records all carry 0) would cost a
    // walk of the run for every rewrite of such a record.
    if (old == VALUE) return;
    word = VALUE;

    const Index index = index_of(type, K);
    const int live = made(type) - deleted(type);
    if (!one_at_a_time() && stays_last(index, live, old, P, VALUE)) {
        write_entry(index, live, VALUE, P);
        return;
    }
    const int p = entry_position(index, live, old, P);
    if (p == 0) {
        FILMSG(-17);
        MSGINT(TYPE);
        SYSERR("CNGKEY");
    }
    int q = KEYSRC(index, 1, live, VALUE);
    if (q < p) ++q;
    ENTMOV(index, p, q);
    write_entry(index, q, VALUE, P);
}

}  // namespace

void CNGKEY(int TYPE, int P, int K, int VALUE) {
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("CNGKEY", saved, TYPE, K, type)) return;
    std::int32_t* const key = key_word("CNGKEY", saved, TYPE, type, P, K, true);
    if (key == nullptr) return;
    change_key(TYPE, type, P, K, VALUE, *key);
}

int instances::fetched_key_value(const InstanceReader* READER, int TYPE, int P, int A, int K) {
    int value = 0;
    if (READER == nullptr || K < 1 || K > READER->keys()) {
        GVAKEY(TYPE, P, K, value);
        return value;
    }
    return filsys::pool_word(A - READER->keys() + K - 1);
}

void instances::change_fetched_key(const InstanceReader* READER, int TYPE, int P, int A, int K, int VALUE) {
    if (READER == nullptr || K < 1 || K > READER->keys()) return CNGKEY(TYPE, P, K, VALUE);
    const int at = A - READER->keys() + K - 1;
    if (!filsys::mark_words_changed(at, 1)) CNGBUF(at, 1);
    change_key(TYPE, READER->type_view(), P, K, VALUE, filsys::pool_word(at));
}

bool swap_last_key(int TYPE, int K, int P, int VALUE, int Q) {
    if (one_at_a_time()) return false;
    int saved = 0;
    ABCHEC(saved);
    TypeView type;
    if (!key_of_type("CNGKEY", saved, TYPE, K, type)) return false;
    const Index index = index_of(type, K);
    const int live = made(type) - deleted(type);
    if (live < 2) return false;
    int top = 0;
    int last = NONE();
    read_entry(index, live, top, last);
    if (last != Q || Q == P) return false;
    std::int32_t* const p_word = key_word("CNGKEY", saved, TYPE, type, P, K, false);
    if (p_word == nullptr) return false;
    const int value = *p_word;
    if (value != VALUE) return false;
    const int pos = entry_position(index, live, value, P);
    if (pos == 0) return false;
    // Strictly between its neighbours, and the last value above the one
    // before it: then the two changes move nothing else.
    int other = 0;
    int pointer = 0;
    if (pos > 1) {
        read_entry(index, pos - 1, other, pointer);
        if (other >= value) return false;
    }
    read_entry(index, pos + 1, other, pointer);
    if (other <= value) return false;
    read_entry(index, live - 1, other, pointer);
    if (other >= top) return false;
    std::int32_t* const q_word = key_word("CNGKEY", saved, TYPE, type, Q, K, true);
    if (q_word == nullptr || *q_word != top) return false;
    *q_word = value;
    *key_word("CNGKEY", saved, TYPE, type, P, K, true) = top;
    write_entry(index, pos, value, Q);
    write_entry(index, live, top, P);
    return true;
}

}  // namespace vantel
