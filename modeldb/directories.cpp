// Directories: making one (the root in record 1 of a new file, others linked
// into the ring of directories right after the root), making one current
// (its page stays fixed while it is), and deleting one with every record it
// lists. Also the soundness check of a directory page read from the file.
#include <algorithm>

#include "modeldb/instances_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using namespace filsys;

namespace {

void refuse_backup(int backup, std::string_view routine) {
    if (backup == NONE()) return;
    MSGPUT("BACKUP-FILE NOT IMPLEMENTED.");
    doubt_model_state();
    SYSERR(routine);
}

int identifier_of(int record) { return record == 1 ? kRootIdentifier : record; }

// Reads the directory page of `record`, stopping the run on failure; returns its buffer.
int directory_page(int unit, int record) { return bring_in(unit, record, kDirectoryOwner); }

// Reads the directory page of `record` in report mode: its buffer, or 0 with
// STATUS set after the failure was reported.
int reported_directory_page(int unit, int record, int& base, int& status) {
    int b = 0;
    int base2 = 0;
    int flag = 0;
    GFIREC(unit, record, kDirectoryOwner, b, base2, base, flag);
    status = flag;
    return flag == 0 ? b : 0;
}

}  // namespace

namespace filsys {

bool directory_page_is_sound(int b, int record) {
    const auto word = [b](int k) { return page_word(b, k); };
    if (word(dir::kIdentifier) != identifier_of(record)) return false;
    const int ntypes = word(dir::kTypeCount);
    if (ntypes == -1) {
        // An unmade root: no types, no slots.
        return record == 1 && word(dir::kSlotsFirst) == dir::kFirstDescriptor &&
               word(dir::kSlotsLast) == dir::kFirstDescriptor - 1 && word(dir::kFirstRange) == dir::kFirstDescriptor;
    }
    if (ntypes < 0 || ntypes > dir::kMaxTypes) return false;
    const int slots_first = dir::kFirstDescriptor + dir::kDescriptorWords * ntypes;
    const int slots_last = word(dir::kSlotsLast);
    if (word(dir::kSlotsFirst) != slots_first || word(dir::kFirstRange) != slots_first) return false;
    if (slots_last < slots_first - 1 || slots_last > kPageWords) return false;
    int range_start = slots_first;
    for (int i = 0; i < ntypes; ++i) {
        const auto descriptor = [&](int k) { return word(dir::kFirstRange + dir::kDescriptorWords * i + k); };
        const int range_end = descriptor(desc::kRangeEnd);
        if (range_end < range_start || range_end > slots_last + 1) return false;
        if (!descriptor_is_sound(descriptor(desc::kOptions), descriptor(desc::kMade), descriptor(desc::kDeleted),
                                 descriptor(desc::kHighWater), range_end - range_start)) {
            return false;
        }
        range_start = range_end;
    }
    return range_start == slots_last + 1;
}

// The counts and marks of a type descriptor, against the RANGE slots the type
// has: only known option bits, high water >= made >= deleted >= 0, a high-water mark whose
// data pages lie in the range, and key pages that hold an entry per instance
// made. Everything that computes with these words relies on it.
bool descriptor_is_sound(int options, int made, int deleted, int high_water, int range) {
    constexpr int kKnownOptions = 0x3ff;  // var, self, links, tree, 6 bits of keys
    if ((options & ~kKnownOptions) != 0) return false;
    // Every instance made, live or deleted, holds at least one word of the data space.
    if (deleted < 0 || made < deleted || high_water < 0 || made > high_water) return false;
    const int data_pages = high_water == 0 ? 0 : (high_water - 1) / kPageWords + 1;
    if (data_pages > range) return false;
    const int nkeys = (options >> 4) & 0x3f;
    if (nkeys == 0) return true;
    const int key_pages = (range - data_pages) / nkeys;
    return 2 * static_cast<long long>(made) <= static_cast<long long>(key_pages) * kPageWords;
}

}  // namespace filsys

int NEWDIR(int UNIT, int BACKUP, int KIND, int& STATUS) {
    int saved = 0;
    ABCHEC(saved);
    refuse_backup(BACKUP, "NEWDIR");
    int record = 0;
    int root = 0;
    int status = 0;
    const int b = new_page(UNIT, kDirectoryOwner, record, root, status);
    if (status != 0) {
        FILMSG(-3);
        MSGUSE(2);
        STATUS = status;
        return -1;
    }
    STATUS = 0;
    page_word(b, dir::kHeaderEnd) = dir::kFirstDescriptor;
    page_word(b, dir::kSlotsFirst) = dir::kFirstDescriptor;
    page_word(b, dir::kSlotsLast) = dir::kFirstDescriptor - 1;
    if (page_word(b, dir::kIdentifier) != -identifier_of(record)) {
        FILMSG(-4);
        doubt_model_state();
        SYSERR("NEWDIR");
    }
    page_word(b, dir::kIdentifier) = identifier_of(record);
    page_word(b, dir::kKind) = KIND;
    page_word(b, dir::kTypeCount) = 0;
    page_word(b, dir::kFirstRange) = dir::kFirstDescriptor;
    entry(b).changed = 1;
    if (record == 1) return 1;

    // Into the ring, right after the root.
    const int old_next = page_word(root, dir::kRingNext);
    page_word(b, dir::kRingNext) = old_next;
    page_word(root, dir::kRingNext) = record;
    page_word(b, dir::kRingPrevious) = 1;
    entry(root).changed = 1;
    const int next = directory_page(UNIT, old_next);
    if (page_word(next, dir::kRingPrevious) != 1) {
        FILMSG(-5);
        doubt_model_state();
        SYSERR("NEWDIR");
    }
    page_word(next, dir::kRingPrevious) = record;
    entry(next).changed = 1;
    return record;
}

void CURDIR(int UNIT, int BACKUP, int RECORD, int& KIND, int& PREV, int& NEXT, int& STATUS) {
    int saved = 0;
    ABCHEC(saved);
    refuse_backup(BACKUP, "CURDIR");
    FileSystem& s = state();
    int base = 0;
    const int b = reported_directory_page(UNIT, RECORD, base, STATUS);
    if (b == 0) return;
    const auto ring = [](int value) { return value == 1 ? NONE() : value; };
    PREV = ring(page_word(b, dir::kRingPrevious));
    NEXT = ring(page_word(b, dir::kRingNext));
    if (RECORD == 1 && page_word(b, dir::kTypeCount) == -1) {
        STATUS = -38;
        FILMSG(-38);
        MSGUSE(2);
        return;
    }
    KIND = page_word(b, dir::kKind);
    RELREC(s.current_buffer, 1);
    FIXREC(b);
    s.current_buffer = b;
    s.current_base = base;
}

void DELDIR(int UNIT, int BACKUP, int RECORD, int& STATUS) {
    int saved = 0;
    ABCHEC(saved);
    refuse_backup(BACKUP, "DELDIR");
    FileSystem& s = state();
    int base = 0;
    int b = reported_directory_page(UNIT, RECORD, base, STATUS);
    if (b == 0) {
        FILMSG(-39);
        MSGUSE(2);
        return;
    }
    if (b == s.current_buffer) {
        s.current_buffer = -1;
        s.current_base = -1;
        RELREC(b, 1);
    }
    count_remap();  // its types and slots go
    // The pages reached through this directory are dropped unwritten, and so
    // are its indexes held in memory; the slots name their records again, so
    // the records can all be freed.
    instances::forget_directory_indexes(UNIT, RECORD);
    for (int i = 1; i <= s.pages; ++i) {
        if (entry(i).owner == b && entry(i).slot != -1) {
            detach(i);
            forget(i);
        }
    }

    if (RECORD == 1) {
        int first = -1;
        FRELST(b, page_base(b), page_word(b, dir::kSlotsFirst), page_word(b, dir::kSlotsLast), first);
        if (first != -1) DELREC(UNIT, first);
        // Freeing took buffers, which may have written the root page out.
        b = directory_page(UNIT, 1);
        std::span<std::int32_t> root = page(b);
        std::fill(root.begin() + (dir::kFirstRange - 1), root.end(), 0);
        page_word(b, dir::kSlotsFirst) = dir::kFirstDescriptor;
        page_word(b, dir::kSlotsLast) = dir::kFirstDescriptor - 1;
        page_word(b, dir::kIdentifier) = kRootIdentifier;
        page_word(b, dir::kKind) = -1;
        page_word(b, dir::kTypeCount) = -1;
        page_word(b, dir::kFirstRange) = dir::kFirstDescriptor;
        entry(b).changed = 1;
        return;
    }

    // Out of the ring. Each page is finished before the next read, which may
    // take its buffer.
    const int previous = page_word(b, dir::kRingPrevious);
    const int next = page_word(b, dir::kRingNext);
    page_word(b, dir::kRingPrevious) = -1;
    page_word(b, dir::kRingNext) = -1;
    entry(b).changed = 1;
    const int before = directory_page(UNIT, previous);
    page_word(before, dir::kRingNext) = next;
    entry(before).changed = 1;
    const int after = directory_page(UNIT, next);
    page_word(after, dir::kRingPrevious) = previous;
    entry(after).changed = 1;
    // The page becomes a free page whose list is its own slot table.
    DELREC(UNIT, RECORD);
}

}  // namespace vantel
