// File records: how the model file hands out record numbers for new pages and
// takes them back. Root word 1 heads a chain of free pages; each free page
// lists free record numbers in its words 3..4 (a deleted directory page lists
// the records of its slot table that way). Allocation is last in, first out:
// the last number of the head page's list first, then the head page itself.
// When the chain is empty the file grows by one record, made at once as a
// zeroed record (the file's length set, nothing written) so that the record
// exists before any directory names it.
// The file never shrinks.
#include <algorithm>

#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "platform/units.h"
#include "support/messages.h"

namespace vantel {

using namespace filsys;

namespace {

// A free page whose list does not lie in the page, or names a record that
// cannot be free, would hand out a wrong record: the allocation is refused.
bool free_entry_is_sound(int first, int last, int record, int highest) {
    return first >= 1 && last <= kPageWords && record >= 2 && record <= highest;
}

void refuse_allocation(int& status) {
    FILMSG(-2);
    MSGUSE(2);
    status = -2;
}

}  // namespace

void NEWREC(int UNIT, int& RECORD, int OWNER, int& B, int& A2, int& A, int& RB, int& RA2, int& RA,
            int& STATUS) {
    STATUS = 0;
    int flag = 0;
    GFIREC(UNIT, 1, kDirectoryOwner, RB, RA2, RA, flag);
    if (flag != 0) {
        STATUS = flag;
        return;
    }
    const int rb = RB;
    FIXREC(rb);
    const auto root = [rb](int k) -> std::int32_t& { return page_word(rb, k); };

    int b = 0;
    if (OWNER == kDirectoryOwner && root(dir::kTypeCount) == -1) {
        // The root directory is being made: it takes record 1 itself.
        RECORD = 1;
        root(dir::kIdentifier) = -root(dir::kIdentifier);
        B = rb;
        A2 = A = page_base(rb);
        RELREC(rb, 0);
        return;
    }

    const int highest = root(dir::kHighestRecord);
    if (root(dir::kFreeHead) == -1) {
        RECORD = highest + 1;
        // A highest record below the file's length (a damaged root) would
        // have the zeros below written over a live record.
        if (highest < 1 || RECORD <= direct_record_count(UNIT)) {
            FILMSG(-25);
            doubt_model_state();
            SYSERR("NEWREC");
        }
        int status = 0;
        // The one-at-a-time way writes the zeros; both leave the same record.
        if (one_at_a_time()) WRIFIL(UNIT, RECORD, zero_page(), kPageWords, status);
        else extend_file_to(UNIT, RECORD, status);
        // The model file or its rollback file refused the write: the model
        // cannot go on safely (and a caller would take the failure for one
        // of its own), so the run ends with the last save, the file named.
        if (status != 0) stop_for_failed_write(status, "NEWREC");
        if (!one_at_a_time()) note_zeros_on_file(UNIT, RECORD);
        root(dir::kHighestRecord) = RECORD;
        entry(rb).changed = 1;
        b = take_buffer();
        hold(b, UNIT, RECORD);
    } else {
        const int head = root(dir::kFreeHead);
        if (head < 2 || head > highest) {
            refuse_allocation(STATUS);
            RELREC(rb, 0);
            return;
        }
        const int hb = bring_in(UNIT, head, kNoOwner);
        const int first = page_word(hb, free_page::kListFirst);
        const int last = page_word(hb, free_page::kListLast);
        if (last < first) {
            RECORD = head;
            root(dir::kFreeHead) = page_word(hb, free_page::kNext);
            entry(rb).changed = 1;
            b = hb;
        } else {
            const int listed = last <= kPageWords && last >= 1 ? page_word(hb, last) : 0;
            if (!free_entry_is_sound(first, last, listed, highest)) {
                refuse_allocation(STATUS);
                RELREC(rb, 0);
                return;
            }
            RECORD = listed;
            page_word(hb, free_page::kListLast) = last - 1;
            entry(hb).changed = 1;
            b = find_page(UNIT, RECORD);
            if (b != 0) {
                detach(b);
            } else {
                b = take_buffer();
                hold(b, UNIT, RECORD);
            }
        }
    }

    note_page_taken(false);
    page_taken_anew(b);  // a free page may be taken in the buffer that held it
    entry(b).owner = OWNER;
    entry(b).slot = -1;
    std::span<std::int32_t> words = page(b);
    std::fill(words.begin(), words.end(), 0);
    if (OWNER == kDirectoryOwner) {
        page_word(b, dir::kFreeHead) = -1;
        page_word(b, dir::kIdentifier) = -RECORD;
        page_word(b, dir::kHighestRecord) = -1;
    }
    entry(b).changed = 1;
    B = b;
    A2 = A = page_base(b);
    RELREC(rb, 0);
}

void DELREC(int UNIT, int RECORD) {
    if (RECORD <= 1) {
        FILMSG(-26);
        doubt_model_state();
        SYSERR("DELREC");
    }
    const int rb = bring_in(UNIT, 1, kDirectoryOwner);
    const int old_head = page_word(rb, dir::kFreeHead);
    page_word(rb, dir::kFreeHead) = RECORD;
    entry(rb).changed = 1;
    const int b = bring_in(UNIT, RECORD, kNoOwner);
    page_taken_anew(b);  // no instance lies there any more
    page_word(b, free_page::kNext) = old_head;
    entry(b).changed = 1;
}

void FRELST(int B, int, int FROM, int TO, int& FIRST) {
    if (TO < FROM) {
        FIRST = -1;
        return;
    }
    if (FROM < 1 || TO > kPageWords) {
        FILMSG(-28);
        doubt_model_state();
        SYSERR("FRELST");
    }
    const int pages = state().pages;
    const auto check_buffer = [pages](int b) {
        if (b > pages) {
            FILMSG(-6);
            doubt_model_state();
            SYSERR("FRELST");
        }
    };
    int fb = 0;
    const int named = page_word(B, FROM);
    if (named < 0) {
        fb = -named;
        check_buffer(fb);
        FIRST = entry(fb).record;
        detach(fb);
    } else {
        if (named < 2) {
            FILMSG(-28);
            doubt_model_state();
            SYSERR("FRELST");
        }
        FIXREC(B);
        fb = bring_in(entry(B).unit, named, kNoOwner);
        RELREC(B, 0);
        FIRST = named;
    }
    page_word(fb, free_page::kListFirst) = FROM + 1;
    page_word(fb, free_page::kListLast) = TO;
    for (int k = FROM + 1; k <= TO; ++k) {
        int value = page_word(B, k);
        if (value < 0) {
            const int held = -value;
            check_buffer(held);
            value = entry(held).record;
            detach(held);
            entry(held).changed = 0;
        }
        page_word(fb, k) = value;
    }
    entry(fb).changed = 1;
}

}  // namespace vantel
