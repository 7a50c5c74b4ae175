// The buffer pool: the per-buffer table, the order list of fixed, used and
// free buffers, finding a page, taking a buffer (with the seeded random choice
// of the page to replace), fixing and releasing, and the growth of a pool
// that nothing sizes.
//
// A page is found through an index from (unit, record) to buffer, so finding
// costs the same whatever the pool's size; the table itself is still the one
// record of what each buffer holds, and the index follows every change of it
// (hold() is the only writer of a buffer's unit and record).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "platform/background_work.h"
#include "platform/units.h"
#include "support/messages.h"

namespace vantel {

namespace filsys {

namespace {

// The replacement generator's modulus: s x 8192 mod 67099547 is formed in
// three steps so that no product exceeds 31 bits.
constexpr std::int64_t kModulus = 67099547;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

FileSystem& make_file_system() {
    file_system = new FileSystem;
    return *file_system;
}

int& order_at(int p) { return state().order[static_cast<std::size_t>(p - 1)]; }
int& position_of(int b) { return state().position[static_cast<std::size_t>(b - 1)]; }

std::span<std::int32_t> page(int b) {
    return state().words.subspan(static_cast<std::size_t>(b - 1) * kPageWords, kPageWords);
}

int page_base(int b) { return state().base + (b - 1) * kPageWords; }

int buffer_of_address(int A) {
    const std::int64_t b = floor_div(std::int64_t{A} - state().base - 1, kPageWords) + 1;
    return static_cast<int>(std::clamp<std::int64_t>(b, 0, std::int64_t{state().pages} + 1));
}

void hold(int b, int unit, int record) {
    FileSystem& s = state();
    BufferEntry& e = entry(b);
    page_taken_anew(b);
    if (e.record > 0) {
        auto it = s.index.find(page_key(e.unit, e.record));
        if (it != s.index.end() && it->second == b) s.index.erase(it);
    }
    if (e.record == -1) --s.unheld;
    e.unit = unit;
    e.record = record;
    if (record == -1) ++s.unheld;
    if (record > 0) {
        auto [it, inserted] = s.index.try_emplace(page_key(unit, record), b);
        if (!inserted && it->second != b) {
            // Two buffers would hold one record: their copies could diverge.
            FILMSG(-6);
            doubt_model_state();
            SYSERR("GFIREC");
        }
    }
}

void detach(int b) {
    BufferEntry& e = entry(b);
    // Only a buffer that leaves a slot changes where a page lies. A directory
    // page taken again (a switch of the current directory and back) or a
    // page of no directory moves nothing: the readers keep their pages.
    if (e.owner > 0 || e.slot != -1) count_remap();
    if (e.owner > 0 && e.owner <= state().pages && e.slot >= 1 && e.slot <= kPageWords &&
        page_word(e.owner, e.slot) == -b) {
        page_word(e.owner, e.slot) = e.record;
    }
    e.owner = kNoOwner;
    e.slot = -1;
}

void forget(int b) {
    hold(b, -1, -1);
    entry(b).owner = kNoOwner;
    entry(b).slot = -1;
}

int take_buffer() {
    int b = 0;
    int base2 = 0;
    int base = 0;
    FREBUF(b, base2, base);
    return b;
}

int bring_in(int unit, int record, int owner) {
    int b = 0;
    int base2 = 0;
    int base = 0;
    int stop = 1;
    GFIREC(unit, record, owner, b, base2, base, stop);
    return b;
}

int new_page(int unit, int owner, int& record, int& root, int& status) {
    int b = 0;
    int base2 = 0;
    int base = 0;
    int root2 = 0;
    int root_base = 0;
    NEWREC(unit, record, owner, b, base2, base, root, root2, root_base, status);
    return b;
}

int find_page(int unit, int record) {
    if (record <= 0) return 0;
    const auto& index = state().index;
    auto it = index.find(page_key(unit, record));
    return it == index.end() ? 0 : it->second;
}

}  // namespace filsys

using namespace filsys;

namespace {

// --- Growth ---------------------------------------------------------------------------
// A pool that nothing sizes grows where a larger one pays: where the changed
// pages it replaces keep coming back. A page read again soon after it was
// replaced (within as many replacements as the pool has buffers, as an
// adaptive cache's ghost list tells) is marked as come back; when a page so
// marked is changed, replaced (written) and comes back soon once more while
// no buffer is free, the pool grows by a quarter of its size and the page
// takes one of the new buffers instead of replacing another page. One pass
// over pages, even over pages written or read a moment ago, brings each back
// at most once, and a stream of new pages brings none back: neither grows
// the pool. Nor do pages only read: one that comes back costs a read of what
// the system still holds of the file, far less than the new memory of a
// larger pool (WRITE of the 980 x 980 plate took 270 MiB and twice the time
// when its reads grew the pool). Once at its bound the pool replaces at
// random as a sized one does.

// Remembers the page of buffer b, which is being replaced.
void note_replaced(int b) {
    FileSystem& s = state();
    const BufferEntry& e = entry(b);
    if (e.record <= 0) return;
    const std::uint64_t key = page_key(e.unit, e.record);
    const std::uint64_t n = s.evictions++;
    const std::size_t ring = s.evicted.size();
    std::uint64_t& slot = s.evicted[static_cast<std::size_t>(n % ring)];
    if (n >= ring) {
        auto it = s.evicted_at.find(slot);
        if (it != s.evicted_at.end() && it->second.number == n - ring) s.evicted_at.erase(it);
    }
    slot = key;
    s.evicted_at[key] = {n, e.came_back, e.changed != 0};
}

enum class Return { kLate, kSoon, kSoonAgain };

// How (unit, record), about to be read, comes back.
Return replaced_lately(int unit, int record) {
    FileSystem& s = state();
    auto it = s.evicted_at.find(page_key(unit, record));
    if (it == s.evicted_at.end()) return Return::kLate;
    const Replaced r = it->second;
    s.evicted_at.erase(it);
    if (s.evictions - r.number > static_cast<std::uint64_t>(s.pages)) return Return::kLate;
    return r.came_back && r.written ? Return::kSoonAgain : Return::kSoon;
}

// Whether the pages the pool took lately were mostly read: while new pages
// make a fifth or more of them (a mesh, a read of an interface file), the
// pages that come back are the ones the new pages push out, and a larger
// pool would fill with new pages as well and replace them all the same
// (MESH of the 980 x 980 plate grew it to 160 MiB, a READ of its interface
// file to 500 MiB, for nothing).
bool mostly_read_lately() {
    const FileSystem& s = state();
    return s.new_lately * 4 < s.reads_lately;
}

// One more buffer, free, at the end of the order list.
void add_buffer() {
    FileSystem& s = state();
    ++s.pages;
    s.table.emplace_back();
    s.order.push_back(s.pages);
    s.position.push_back(s.pages);
    ++s.unheld;
}

// Free buffers for a pool whose pages keep coming back: a quarter of its
// size at once (at least one, within its bound), so that random reads over
// many more pages than it holds reach their size in a few steps instead of
// one buffer at a time, each won only after many pages were read twice. A
// buffer's memory is taken only when a page comes into it: buffers past what
// the pages need cost nothing.
void add_buffers() {
    FileSystem& s = state();
    const int more = std::clamp(s.pages / 4, 1, s.most_pages - s.pages);
    for (int k = 0; k < more; ++k) add_buffer();
}

// The next number of the replacement generator, in [0, 1).
float next_random() {
    FileSystem& s = state();
    std::int64_t seed = s.seed < 0 ? -std::int64_t{s.seed} : s.seed;
    if (seed < 1) seed = 1;
    seed = seed * 32 % kModulus;
    seed = seed * 32 % kModulus;
    seed = seed * 8 % kModulus;
    s.seed = static_cast<int>(seed);
    return static_cast<float>(static_cast<double>(seed) / static_cast<double>(kModulus));
}

void place(int p, int b) {
    order_at(p) = b;
    position_of(b) = p;
}

// Buffers in the fixed and used regions that hold nothing go back to the free
// region.
void reclaim() {
    FileSystem& s = state();
    for (int p = 1; p <= s.fixed; ++p) {
        while (p <= s.fixed && entry(order_at(p)).record == -1) {
            const int b = order_at(p);
            entry(b).fixes = 0;
            entry(b).changed = 0;
            const int at_fixed = order_at(s.fixed);
            const int at_used = order_at(s.used);
            place(p, at_fixed);
            place(s.fixed, at_used);
            place(s.used, b);
            --s.fixed;
            --s.used;
        }
    }
    for (int p = s.fixed + 1; p <= s.used; ++p) {
        while (p <= s.used && entry(order_at(p)).record == -1) {
            const int b = order_at(p);
            entry(b).fixes = 0;
            entry(b).changed = 0;
            place(p, order_at(s.used));
            place(s.used, b);
            --s.used;
        }
    }
}

// The most pages written together with one that leaves the pool (16 MiB).
constexpr int kMostPagesWritten = 256;

// A changed data page that nobody used since the replacement last passed
// it: it goes to the file with a neighbour that leaves the pool.
bool writes_along(int b) {
    const BufferEntry& e = entry(b);
    return e.changed != 0 && e.record > 0 && e.owner != kDirectoryOwner && e.fixes == 0 && !e.used_lately &&
           !page_as_on_file(b);
}

// Writes the changed data page of buffer b, which leaves the pool, and with
// it in the same write the pages of the records next to it that wait to be
// written and are not in use (a mesh makes its pages in record order and
// seldom comes back to them): each of these would cost a write of its own
// when it leaves the pool or at the save. A page the file holds as it is
// already (zeros where the file grew) is not written.
void write_leaving_page(int b) {
    if (page_as_on_file(b)) {
        entry(b).changed = 0;
        return;
    }
    const int unit = entry(b).unit;
    const int record = entry(b).record;
    std::vector<int> run{b};
    int low = record;
    for (int c = 0; run.size() < kMostPagesWritten && low > 1 && (c = find_page(unit, low - 1)) != 0 && writes_along(c);) {
        run.push_back(c);
        --low;
    }
    std::reverse(run.begin(), run.end());
    int high = record;
    for (int c = 0; run.size() < kMostPagesWritten && (c = find_page(unit, high + 1)) != 0 && writes_along(c);) {
        run.push_back(c);
        ++high;
    }
    write_page_run(run, "FREBUF");
}

// Writes the page of buffer b (chosen for replacement) back where it belongs.
void write_for_replacement(int b) {
    BufferEntry& e = entry(b);
    if (e.owner > 0) {
        if (e.changed != 0) write_leaving_page(b);
        detach(b);
    } else if (e.owner == kDirectoryOwner) {
        SAVDIR(b, page_base(b));
    } else if (e.record > 0 && e.changed != 0) {
        write_leaving_page(b);
    }
}

// FIXBUF, RELBUF and CNGBUF: the buffer of the N words from A, or 0 after the
// failure went through the common exit.
int buffer_of_area(std::string_view routine, int A, int N) {
    int saved = 0;
    ABCHEC(saved);
    const int b = buffer_of_address(A);
    if (b < 1 || b > state().pages) {
        FILMSG(-22);
        ERREXT(routine, saved, -22);
        return 0;
    }
    const std::int64_t last = floor_div(std::int64_t{A} - state().base + N - 2, kPageWords) + 1;
    if (last != b) {
        FILMSG(-23);
        MSGINT(N);
        ERREXT(routine, saved, -23);
        return 0;
    }
    return b;
}

}  // namespace

void filsys::note_page_taken(bool read) {
    FileSystem& s = state();
    ++(read ? s.reads_lately : s.new_lately);
    if (s.reads_lately + s.new_lately >= s.pages) {
        s.reads_lately /= 2;
        s.new_lately /= 2;
    }
}

void GFIREC(int UNIT, int RECORD, int OWNER, int& B, int& A2, int& A, int& FLAG) {
    const bool report = FLAG == 0;
    int b = find_page(UNIT, RECORD);
    if (b == 0) {
        const Return back = pool_can_grow() ? replaced_lately(UNIT, RECORD) : Return::kLate;
        note_page_taken(true);
        if (back == Return::kSoonAgain && state().unheld == 0 && mostly_read_lately()) add_buffers();
        b = take_buffer();
        int status = 0;
        // A page the file holds as zeros (made as the file grew, not written
        // since) is not read back: the key-index pages a save fills, for one.
        if (state().zeros_on_file.contains(page_key(UNIT, RECORD)) && RECORD <= direct_record_count(UNIT)) {
            const std::span<std::int32_t> words = page(b);
            std::fill(words.begin(), words.end(), 0);
        } else {
            REAFIL(UNIT, RECORD, page(b), kPageWords, status);
        }
        if (status != 0) {
            FILMSG(-29);
            MSGOPR(status);
            if (!report) {
                doubt_model_state();
                SYSERR("GFIREC");
            }
            MSGUSE(2);
            FLAG = status;
            B = b;
            A2 = A = page_base(b);
            return;
        }
        entry(b).changed = 0;
        entry(b).came_back = back != Return::kLate;
        hold(b, UNIT, RECORD);
    } else {
        detach(b);
    }
    entry(b).used_lately = true;
    entry(b).owner = OWNER;
    entry(b).slot = -1;
    B = b;
    A2 = A = page_base(b);
    if (OWNER == kDirectoryOwner && !directory_page_is_sound(b, RECORD)) {
        FILMSG(-4);
        if (!report) {
            doubt_model_state();
            SYSERR("GFIREC");
        }
        MSGUSE(2);
        FLAG = -4;
    }
}

namespace {

// Buffers come into use one after another: the memory of the next ones is
// asked for a few megabytes ahead, on the platform's own thread, so that a
// buffer's first touch finds it ready instead of waiting for the system to
// find and clear it. The pool's block takes memory only as far as that. A
// pool that may still grow asks past its last buffer too: a buffer it adds
// is taken at once, and asked for only then it would find nothing ready.
void prepare_buffers_ahead(FileSystem& s) {
    constexpr int kAhead = 64;  // 4 MiB
    const int last = pool_can_grow() ? s.most_pages : s.pages;
    if (s.used + kAhead / 2 <= s.prepared || s.prepared >= last) return;
    const int from = std::max(s.prepared, s.used - 1);
    const int to = std::min(last, from + kAhead);
    const std::size_t words = static_cast<std::size_t>(to - from) * kPageWords;
    start_zeroed_memory(s.words.subspan(static_cast<std::size_t>(from) * kPageWords, words).data(),
                        words * sizeof(std::int32_t));
    s.prepared = to;
}

// Buffers in use before a free one's memory waits for an idle clean page.
constexpr int kFreshBeforeReuse = 64;  // 4 MiB
// Unfixed buffers the search for an idle clean page passes at most per call.
constexpr int kMostSearched = 32;

// While the pool takes mostly pages read from the file and kFreshBeforeReuse
// buffers are in use: an unfixed buffer whose page is as it is on the file
// (not a directory page) and that nobody found or changed since the search
// last passed it (which takes that mark away), or 0. Taking it instead of a
// free buffer costs a read should its page be wanted again; a free buffer's
// first use costs fresh memory from the system, far more where the system is
// short of free memory (several ms a MiB). A job that reads each page once
// (WRITE, PRINT and DISPLAY of a mesh) then keeps to a few MiB instead of
// filling the pool, while pages in use stay and changed pages wait for the
// replacement or the save as before. A job that makes pages (a mesh) fills
// the pool as before.
int idle_clean_buffer(FileSystem& s) {
    if (s.used - s.fixed < kFreshBeforeReuse || !mostly_read_lately()) return 0;
    for (int k = 0; k < kMostSearched; ++k) {
        if (s.hand <= s.fixed || s.hand > s.used) s.hand = s.fixed + 1;
        const int b = order_at(s.hand++);
        BufferEntry& e = entry(b);
        if (e.record <= 0 || e.changed != 0 || e.owner == kDirectoryOwner) continue;
        if (!e.used_lately) return b;
        e.used_lately = false;
    }
    return 0;
}

}  // namespace

void FREBUF(int& B, int& A2, int& A) {
    FileSystem& s = state();
    // Every free buffer holds nothing; any other buffer that does is reclaimed.
    if (s.unheld > s.pages - s.used) reclaim();
    int b = 0;
    // A free buffer while the pool has one, unless the bound on buffers in
    // use is reached and an unfixed buffer can be replaced instead.
    const bool bounded = s.fresh_most > 0 && s.used >= s.fresh_most && s.fixed < s.used;
    if (s.used < s.pages && !bounded) {
        b = idle_clean_buffer(s);
        if (b != 0) {
            if (pool_can_grow()) note_replaced(b);
            write_for_replacement(b);
        } else {
            ++s.used;
            b = order_at(s.used);
            prepare_buffers_ahead(s);
        }
    } else if (s.fixed < s.used) {
        const float r = next_random();
        const float count = static_cast<float>(s.used - s.fixed);
        const auto offset = static_cast<int>(static_cast<double>(r) * static_cast<double>(count));
        int p = std::min(s.fixed + 1 + offset, s.used);
        // A page found or changed since the replacement last passed it is
        // passed over once (its mark taken away) for the next one along,
        // and a directory page always (every page of its types is reached
        // through it): the pages a command keeps working on stay, instead
        // of leaving at random and coming straight back (a read, a write
        // and, for a pool that may grow, more memory each time). A changed
        // page that the last save holds and whose saved image is not yet in
        // the rollback file is passed over too: its write would flush the
        // rollback file for it and the few changed pages with it, while the
        // pool fills with such pages, then one flush serves them all
        // (PRINT NODE of the 980 x 980 plate changes 1,750 saved pages: 14
        // flushes of the entries and 14 of the header became 7 and 7 with
        // 16 MiB of buffers in use, 3 and 3 with 64 MiB). One
        // round at most, then a second that passes over such pages alone:
        // then the page reached goes.
        const int round = s.used - s.fixed;
        for (int k = 2 * round; k > 0; --k) {
            BufferEntry& e = entry(order_at(p));
            const bool copy_due = e.changed != 0 && e.record > 0 && rollback_copy_due(e.unit, e.record);
            const bool passed = k > round ? e.used_lately || e.owner == kDirectoryOwner || copy_due : copy_due;
            if (!passed) break;
            e.used_lately = false;
            p = p < s.used ? p + 1 : s.fixed + 1;
        }
        b = order_at(p);
        if (pool_can_grow()) note_replaced(b);
        write_for_replacement(b);
    } else {
        FILMSG(-30);
        doubt_model_state();
        SYSERR("FREBUF");
    }
    forget(b);
    entry(b).changed = 0;
    entry(b).came_back = false;
    entry(b).used_lately = false;
    B = b;
    A2 = A = page_base(b);
}

void bound_fresh_buffers(int MOST) { state().fresh_most = std::max(MOST, 0); }

void FIXREC(int B) {
    FileSystem& s = state();
    if (B < 1 || B > s.pages) return;
    const int p = position_of(B);
    if (p > s.fixed && p <= s.used) {
        ++s.fixed;
        const int other = order_at(s.fixed);
        place(p, other);
        place(s.fixed, B);
        entry(B).fixes = 1;
    } else if (p <= s.fixed) {
        if (entry(B).fixes >= kMaxFixes) {
            FILMSG(-31);
            doubt_model_state();
            SYSERR("FIXREC");
        }
        ++entry(B).fixes;
    }
}

void RELREC(int B, int MODE) {
    FileSystem& s = state();
    if (B < 1 || B > s.pages) return;
    const int p = position_of(B);
    if (p > s.fixed) return;
    BufferEntry& e = entry(B);
    --e.fixes;
    if (e.fixes < 1 || MODE > 0) {
        e.fixes = 0;
        place(p, order_at(s.fixed));
        place(s.fixed, B);
        --s.fixed;
    }
}

void FIXBUF(int A, int N) {
    int b = buffer_in_line(A, N);
    if (b == 0) b = buffer_of_area("FIXBUF", A, N);
    if (b != 0) FIXREC(b);
}

void RELBUF(int A, int N) {
    int b = buffer_in_line(A, N);
    if (b == 0) b = buffer_of_area("RELBUF", A, N);
    if (b != 0) RELREC(b, 0);
}

void CNGBUF(int A, int N) {
    // Every put of a field comes here: the words of one page of a started
    // file system are marked without the guard and the checks of the general
    // way, which would pass them and change nothing else.
    if (mark_words_changed(A, N)) return;
    const int b = buffer_of_area("CNGBUF", A, N);
    if (b != 0) entry(b).changed = 1;
}

}  // namespace vantel
