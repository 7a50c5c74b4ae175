// Record types of the current directory: the type descriptors, their lookup
// and declaration, the slot range of a type (its key partitions and data
// slots), the growth of a slot range, and the mapping of a pointer of a
// type's space to a word address in the pool.
//
// Layout reminder: descriptor i (from 0) lies at positions 12 + 9i .. 20 + 9i;
// the word just before it (position 11 + 9i: directory word 11 for the first,
// word 9 of the previous descriptor otherwise) is where its slot range starts,
// and its own word 9 is where the range ends (one past its last slot).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "modeldb/full_model_file.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using namespace filsys;

namespace {

constexpr int kDescriptorStart = dir::kFirstDescriptor;
constexpr int kSpan = dir::kDescriptorWords;

// Type number of descriptor i (from 0) of the current directory.
int type_at(int i) { return dir_word(kDescriptorStart + kSpan * i + desc::kType - 1); }

// Position before descriptor i.
int before_descriptor(int i) { return dir::kFirstRange + kSpan * i; }

// Stops the run on a slot and a buffer that disagree (message -6).
[[noreturn]] void stop_unattached(std::string_view routine) {
    FILMSG(-6);
    doubt_model_state();
    SYSERR(routine);
}

// A slot at position `at` holds -b: buffer b must be attached to exactly that
// slot of the current directory, on UNIT (the directory's), in the pool S;
// b's entry. Inline, the stop out of line: every attached slot of the types
// after a growing one passes here.
inline BufferEntry& check_attached(FileSystem& s, int unit, int b, int at, std::string_view routine) {
    if (b < 1 || b > s.pages) stop_unattached(routine);
    BufferEntry& e = s.table[static_cast<std::size_t>(b - 1)];
    if (e.slot != at || e.owner != s.current_buffer || e.unit != unit) stop_unattached(routine);
    return e;
}

BufferEntry& check_attached(int b, int at, std::string_view routine) {
    return check_attached(state(), current_unit(), b, at, routine);
}

// Moves the slots at positions from..to of the current directory `by`
// positions higher, starting from the end; attached buffers follow their slot.
void move_slots_up(int from, int to, int by, std::string_view routine) {
    count_remap();
    // The directory page's words, reached without the pool's accessor for
    // each (the slots of every later type move each time a range grows).
    FileSystem& s = state();
    const int unit = current_unit();
    std::int32_t* const words = &dir_word(1);  // word k at words[k - 1]
    for (int k = to; k >= from; --k) {
        const int value = words[k - 1];
        if (value < 0) check_attached(s, unit, -value, k, routine).slot = k + by;
        words[k + by - 1] = value;
    }
}

void mark_directory_changed() { entry(state().current_buffer).changed = 1; }

// The ranges of the type at D and of every type after it end N slots later.
void grow_later_ranges(int D, int n) {
    const int ntypes = dir_word(dir::kTypeCount);
    for (int i = (D - dir::kFirstRange) / kSpan; i < ntypes; ++i) {
        dir_word(before_descriptor(i) + desc::kRangeEnd) += n;
    }
    mark_directory_changed();
}

// Gives back a record allocated for a page that was never listed: it becomes a
// free page with an empty list.
void give_back_unlisted(int unit, int record) {
    const int b = bring_in(unit, record, kNoOwner);
    page_word(b, free_page::kListFirst) = 1;
    page_word(b, free_page::kListLast) = 0;
    entry(b).changed = 1;
    DELREC(unit, record);
}

}  // namespace

// --- Lookup ---------------------------------------------------------------------------

void FNDTYP(int TYPE, int& FOUND, int& D, int& STATUS) {
    FileSystem& s = state();
    STATUS = 0;
    FOUND = 0;
    if (s.current_buffer == -1) {
        STATUS = -35;
        D = -1;
        FILMSG(-35);
        MSGUSE(2);
        return;
    }
    const int n = dir_word(dir::kTypeCount);
    if (n > 0) {
        // The types found last, checked against the directory itself: a
        // stale position (another directory, types declared since) only
        // misses.
        for (const int last : s.last_type_positions) {
            const int q = std::clamp(last, 0, n - 1);
            if (type_at(q) == TYPE) {
                FOUND = 1;
                D = before_descriptor(q);
                return;
            }
        }
    }
    if (n <= 0 || TYPE < type_at(0)) {
        D = 2;  // D + 9 is directory word 11, where the first range starts
        return;
    }
    int lo = 0;
    int hi = n;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (TYPE < type_at(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    D = before_descriptor(lo);
    FOUND = type_at(lo) == TYPE ? 1 : 0;
    if (FOUND == 1) {
        s.last_type_positions[s.next_type_position] = lo;
        s.next_type_position = (s.next_type_position + 1) % s.last_type_positions.size();
    }
}

void TYPOPT(int D, bool& VAR, bool& SELF, bool& LINKS, bool& TREE, int& NKEYS) {
    const int options = dir_word(D + desc::kOptions);
    VAR = (options & 1) != 0;
    SELF = (options & 2) != 0;
    LINKS = (options & 4) != 0;
    TREE = (options & 8) != 0;
    NKEYS = (options >> 4) & 63;
}

void GTRNGE(int D, int K, int& FIRST, int& LAST, int& MAXPTR, int& MADE, int& DELETED) {
    bool var = false;
    bool self = false;
    bool links = false;
    bool tree = false;
    int nkeys = 0;
    TYPOPT(D, var, self, links, tree, nkeys);
    const int start = dir_word(D);
    const int end = dir_word(D + desc::kRangeEnd);
    const int high_water = dir_word(D + desc::kHighWater);
    MADE = dir_word(D + desc::kMade);
    DELETED = dir_word(D + desc::kDeleted);
    const int data_pages = (high_water - 1) / kPageWords + 1;  // truncating toward zero
    const int spare = std::max(end - start - data_pages, 0);
    if (K <= 0) {
        FIRST = start + spare;
        LAST = end - 1;
        MAXPTR = high_water;
    } else if (K <= nkeys) {
        const int per_key = spare / nkeys;
        FIRST = start + (K - 1) * per_key;
        LAST = start + K * per_key - 1;
        MAXPTR = 2 * MADE;
    } else {
        FILMSG(-27);
        doubt_model_state();
        SYSERR("GTRNGE");
    }
}

namespace {

// GDAREC's stops.
[[noreturn]] void gdarec_stop(int code) {
    FILMSG(code);
    doubt_model_state();
    SYSERR("GDAREC");
}

}  // namespace

void GDAREC(int P, int FIRST, int LAST, int MAXPTR, int& A, int& B) {
    FileSystem& s = state();
    if (P < 1 || P > MAXPTR) [[unlikely]]
        gdarec_stop(-18);
    const int page_index = (P - 1) / kPageWords;
    const int slot = FIRST + page_index;
    if (slot < FIRST || slot > LAST) [[unlikely]]
        gdarec_stop(-28);
    const int value = dir_word(slot);
    int b = 0;
    if (value < 0) {
        // An attached page names its buffer; anything beyond the pool is damage.
        if (value < -s.pages) [[unlikely]]
            gdarec_stop(-28);
        b = -value;
        BufferEntry& e = entry(b);
        if (e.slot != slot || e.owner != s.current_buffer || e.unit != current_unit()) [[unlikely]]
            check_attached(b, slot, "GDAREC");  // stops
        e.used_lately = true;
    } else {
        if (value < 2) [[unlikely]]  // record 1 is the root page, never a data page
            gdarec_stop(-28);
        b = bring_in(current_unit(), value, s.current_buffer);
        entry(b).slot = slot;
        dir_word(slot) = -b;
    }
    A = P + (b - 1 - page_index) * kPageWords + s.base;
    B = b;
}

// --- Declaration ----------------------------------------------------------------------------

void NEWTYP(int TYPE, int MODE, int VAR, int SELF, int LINKS, int TREE, int NKEYS, int SPLIT,
            int& STATUS) {
    int saved = 0;
    ABCHEC(saved);
    int found = 0;
    int d = 0;
    FNDTYP(TYPE, found, d, STATUS);
    if (STATUS != 0) return;
    const auto fail = [&](int code) {
        ERREXT("NEWTYP", saved, code);
        STATUS = code;
    };
    if (found == 0 && MODE == 0) {
        FILMSG(-9);
        MSGINT(TYPE);
        return fail(-9);
    }
    if (found != 0 && MODE == 1) {
        FILMSG(-10);
        MSGINT(TYPE);
        return fail(-10);
    }
    if (SPLIT != 0) {
        FILMSG(-8);
        return fail(-8);
    }
    if (NKEYS < 0 || NKEYS > kMaxNumberOfKeys) {
        FILMSG(-11);
        MSGINT(TYPE);
        MSGINT(NKEYS);
        return fail(-11);
    }
    const int options = (VAR != 0 ? 1 : 0) + 2 * (SELF != 0 ? 1 : 0) + 4 * (LINKS != 0 ? 1 : 0) +
                        8 * (TREE != 0 ? 1 : 0) + 16 * NKEYS;
    if (found == 0) {
        if (dir_word(dir::kSlotsLast) + kSpan > kPageWords) {
            model_file_full();
            STATUS = -12;
            FILMSG(-12);
            MSGUSE(2);
            return;
        }
        const int slots_first = dir_word(dir::kSlotsFirst);
        const int slots_last = dir_word(dir::kSlotsLast);
        // The descriptors after the new one move: counted as moved slots.
        move_slots_up(slots_first, slots_last, kSpan, "NEWTYP");
        // The descriptors behind the new one, and the word before its place
        // (which becomes its word 9: an empty range), move up by one descriptor.
        for (int k = slots_first - 1; k >= d + kSpan; --k) dir_word(k + kSpan) = dir_word(k);
        d += kSpan;
        dir_word(d + desc::kType) = TYPE;
        dir_word(d + desc::kOptions) = options;
        for (int k = 3; k <= 8; ++k) dir_word(d + k) = 0;
        dir_word(dir::kSlotsFirst) += kSpan;
        dir_word(dir::kSlotsLast) += kSpan;
        dir_word(dir::kTypeCount) += 1;
        dir_word(dir::kHeaderEnd) += kSpan;
        dir_word(dir::kFirstRange) += kSpan;
        const int n = dir_word(dir::kTypeCount);
        for (int i = 0; i < n; ++i) dir_word(before_descriptor(i) + desc::kRangeEnd) += kSpan;
        mark_directory_changed();
    }
    if (dir_word(d + desc::kOptions) != options) {
        FILMSG(-13);
        MSGINT(TYPE);
        return fail(-13);
    }
}

void GETTYP(int TYPE, int& NOTFOUND, bool& VAR, bool& SELF, bool& LINKS, bool& TREE, int& NKEYS,
            int& SPLIT) {
    int saved = 0;
    ABCHEC(saved);
    int found = 0;
    int d = 0;
    int status = 0;
    FNDTYP(TYPE, found, d, status);
    if (status != 0 || found == 0) {
        NOTFOUND = 1;
        return;
    }
    NOTFOUND = 0;
    TYPOPT(d, VAR, SELF, LINKS, TREE, NKEYS);
    SPLIT = 0;
}

// --- Growing a slot range ----------------------------------------------------------------------

void INSREC(int D, int NDAT, int NDNEW, int NKPG, int NKNEW, int NKEYS, int& STATUS) {
    FileSystem& s = state();
    STATUS = 0;
    const int n = (NKNEW - NKPG) * NKEYS + (NDNEW - NDAT);
    if (n == 0) return;
    const int start = dir_word(D);
    const int end = dir_word(D + desc::kRangeEnd);
    // The range must hold exactly the pages the caller counts, and grow in
    // every part: otherwise the new records could not all be placed.
    if (n < 0 || NDNEW < NDAT || NKNEW < NKPG || NDAT < 0 || NKPG < 0 || NKEYS < 0 ||
        end - start != NKEYS * NKPG + NDAT) {
        FILMSG(-25);
        doubt_model_state();
        SYSERR("INSREC");
    }
    if (dir_word(dir::kSlotsLast) + n > kPageWords) {
        model_file_full();
        STATUS = -12;
        FILMSG(-12);
        MSGUSE(2);
        return;
    }

    const int unit = current_unit();
    const int directory = s.current_buffer;
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(n));
    int first_buffer = 0;
    for (int i = 0; i < n; ++i) {
        int record = 0;
        int root = 0;
        int status = 0;
        const int b = new_page(unit, directory, record, root, status);
        if (status != 0) {
            if (first_buffer != 0) RELREC(first_buffer, 0);
            for (int given : records) give_back_unlisted(unit, given);
            STATUS = status;
            return;
        }
        records.push_back(record);
        if (i == 0) {
            first_buffer = b;
            FIXREC(b);
        }
    }

    const int slots_last = dir_word(dir::kSlotsLast);
    // Counts the move of this range's slots and descriptors as well.
    move_slots_up(end, slots_last, n, "INSREC");
    dir_word(dir::kSlotsLast) = slots_last + n;

    if (NKNEW == NKPG) {
        // Data slots only: they follow the old ones, which keep their places
        // (and their pages in the pool theirs: GDAREC checks a page against
        // its slot wherever it is reached). Checking each of them here again
        // made a mesh's growth by one page at a time cost the square of its
        // pages.
        for (int i = 0; i < n; ++i) dir_word(end + i) = records[static_cast<std::size_t>(i)];
        grow_later_ranges(D, n);
        RELREC(first_buffer, 0);
        return;
    }

    // This type's range: each key partition, then the data slots, each with
    // its new slots after its old ones; attached buffers follow their slot.
    struct Slot {
        int value;
        int old_position;  // 0 for a new record
    };
    std::vector<Slot> rebuilt;
    rebuilt.reserve(static_cast<std::size_t>(end - start + n));
    int old_at = start;
    auto fresh = records.begin();
    const auto take = [&](int old_count, int new_count) {
        for (int k = 0; k < old_count; ++k, ++old_at) rebuilt.push_back({dir_word(old_at), old_at});
        for (int k = 0; k < new_count; ++k) rebuilt.push_back({*fresh++, 0});
    };
    for (int key = 0; key < NKEYS; ++key) take(NKPG, NKNEW - NKPG);
    take(NDAT, NDNEW - NDAT);
    for (std::size_t i = 0; i < rebuilt.size(); ++i) {
        const int at = start + static_cast<int>(i);
        const Slot& slot = rebuilt[i];
        if (slot.value < 0) check_attached(-slot.value, slot.old_position, "INSREC").slot = at;
        dir_word(at) = slot.value;
    }

    grow_later_ranges(D, n);
    RELREC(first_buffer, 0);
}

}  // namespace vantel
