// Internal to the record file system (modeldb/*.cpp and its tests): the page
// format, the run-wide state of the buffer pool and the current directory, and
// the operations the file system's layers use among themselves. The model
// database layer reaches the file system only through modeldb/record_files.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modeldb/one_at_a_time.h"

namespace vantel {

// --- The page format ---------------------------------------------------------------
// These constants lay out the model file; none of them can be changed without a
// compatibility break with the model files already written.
namespace filsys {

inline constexpr int kPageWords = 16384;              // words of one page (record)
inline constexpr int kPageBytes = kPageWords * 4;     // 65,536 bytes, the record length
inline constexpr int kRootIdentifier = 8203;          // word 7 of the root directory page
inline constexpr int kMaxNumberOfKeys = 63;           // search keys of one type
inline constexpr int kMaxFixes = 30000;               // fixes one buffer can hold

// Word positions (from 1) of a directory page.
namespace dir {
inline constexpr int kFreeHead = 1;        // root: first free page, -1 none; others -1
inline constexpr int kHeaderEnd = 2;       // 12 + 9 x number of types
inline constexpr int kSlotsFirst = 3;      // first position of the slot table
inline constexpr int kSlotsLast = 4;       // last position in use
inline constexpr int kRingPrevious = 5;    // previous directory of the ring (1: the root)
inline constexpr int kRingNext = 6;        // next directory of the ring (1: the root)
inline constexpr int kIdentifier = 7;      // 8203 for the root, else the record number
inline constexpr int kKind = 8;            // the creator's kind; -1 in an unmade root
inline constexpr int kHighestRecord = 9;   // root: highest record of the file; others -1
inline constexpr int kTypeCount = 10;      // declared types; -1 marks an unmade root
inline constexpr int kFirstRange = 11;     // start of the first type's slot range
inline constexpr int kFirstDescriptor = 12;
inline constexpr int kDescriptorWords = 9;
inline constexpr int kMaxTypes = (kPageWords - 11) / kDescriptorWords;  // 1819
}  // namespace dir

// Word positions (from 1) within a type descriptor.
namespace desc {
inline constexpr int kType = 1;
inline constexpr int kOptions = 2;    // bit 0 var, 1 self, 2 links, 3 tree, bits 4-9 keys
inline constexpr int kMade = 3;       // instances made, live and deleted
inline constexpr int kDeleted = 5;    // deleted instances waiting for reuse
inline constexpr int kHighWater = 7;  // last word pointer used in the data space
inline constexpr int kRangeEnd = 9;   // position after the type's last slot
}  // namespace desc

// Word positions (from 1) of a free page.
namespace free_page {
inline constexpr int kNext = 1;       // next free page of the chain, -1 at the end
inline constexpr int kListFirst = 3;  // first position of the list of free records
inline constexpr int kListLast = 4;   // last position; the list is empty when below kListFirst
}  // namespace free_page

// Owner of a buffer: none, or a directory page itself; a positive owner is the
// buffer of the directory page through whose slot table the page was reached.
inline constexpr int kNoOwner = -2;
inline constexpr int kDirectoryOwner = 0;

// --- The run-wide state ----------------------------------------------------------------

// One entry of the per-buffer table.
struct BufferEntry {
    int unit = -1;          // unit of the page held, -1 none
    int record = -1;        // record held; -1 nothing, 0 a scratch area
    int owner = kNoOwner;   // see kNoOwner / kDirectoryOwner
    int slot = -1;          // position of the owner's slot that names this page, -1 none
    int changed = 0;        // 1 when the buffer differs from its record on file
    int fixes = 0;          // fix count, 0 when not fixed
    bool came_back = false; // read again soon after the pool replaced it (growth)
    bool used_lately = false;  // found or changed since the replacement last passed it over
    // remap_count when the buffer took the page it holds, or took it for a
    // new use (0: never): word addresses into the page stay good while it is
    // the same (see page_still_held).
    std::uint64_t held_at = 0;
};

// A page the pool replaced lately: the number of its replacement, whether
// it had come back soon after a replacement before, and whether the
// replacement wrote it (it had been changed).
struct Replaced {
    std::uint64_t number = 0;
    bool came_back = false;
    bool written = false;
};

struct FileSystem {
    // The pool: `pages` buffers of kPageWords words in one arena block whose
    // position is `base`; buffer b covers word addresses
    // base + (b-1) x kPageWords + 1 .. base + b x kPageWords.
    int pages = 0;
    int base = 0;
    bool pool_made = false;
    std::span<std::int32_t> words;  // the pool's words; words[0] is word address base + 1
    int default_pages = 0;  // FSSIZE mode 1; 0: from the machine's memory
    // A pool that neither the configuration nor the program sizes starts at
    // `start_pages` and may grow, a quarter of its size at a time, up to `most_pages`
    // (the arena block is that large; its memory is taken from the system
    // only as buffers come into use). A sized pool has most_pages == pages.
    int start_pages = 0;
    int most_pages = 0;
    // Buffers 1..prepared have had their memory asked for ahead of first use.
    int prepared = 0;
    // Tests: the start and the bound of a growing pool instead of the ones
    // from the machine's memory (0: from the machine).
    int growth_start_override = 0;
    int growth_most_override = 0;

    std::vector<BufferEntry> table;  // buffer b at table[b - 1]
    // The order list: positions 1..fixed hold the fixed buffers,
    // fixed+1..used the unfixed buffers in use, used+1..pages the free ones.
    std::vector<int> order;     // buffer at position p: order[p - 1]
    std::vector<int> position;  // position of buffer b: position[b - 1]
    int fixed = 0;
    int used = 0;
    // The position the search for an idle clean page goes on from (see FREBUF).
    int hand = 0;
    // Buffers in use past which FREBUF replaces a page rather than take a
    // free one while an unfixed one can go (0: no bound; bound_fresh_buffers).
    int fresh_most = 0;
    int seed = 1;    // replacement generator
    int unheld = 0;  // buffers whose record is -1 (all free ones among them)
    // (unit, record) -> buffer, for every buffer holding a file record: finds a
    // page without scanning the table.
    std::unordered_map<std::uint64_t, int> index;
    // The pages replaced lately, for the growth of a growing pool: eviction
    // number n put its page's key in evicted[n mod most_pages], and
    // evicted_at maps a key to its last eviction. A page read again within
    // `pages` evictions of leaving is one a larger pool would have kept.
    std::vector<std::uint64_t> evicted;
    std::unordered_map<std::uint64_t, Replaced> evicted_at;
    std::uint64_t evictions = 0;
    // Pages the pool took lately, read from the file and new: both halved
    // whenever they come to the pool's size.
    int reads_lately = 0;
    int new_lately = 0;

    int current_buffer = -1;  // the current directory page, -1 none
    int current_base = -1;
    // Descriptor indexes (from 0) of the types found last, replaced in turn:
    // a walk that reads records of a few types finds each without a search.
    std::array<int, 4> last_type_positions{};
    std::size_t next_type_position = 0;

    int entered = 0;      // guard: an operation was entered
    int initialised = 0;  // guard: FILSYS has run
    int last_error = 0;
    bool in_doubt = false;  // see model_state_in_doubt()

    // (unit << 32 | record) of the records the file grew by (NEWREC) and that
    // no write reached since: the file holds zeros there, and a page of
    // zeros leaving the pool need not be written (search-key index pages
    // are made so long before the save fills them).
    std::unordered_set<std::uint64_t> zeros_on_file;

    std::vector<int> units_to_sync;  // units written since their last flush to disk
    std::string failed_file;         // the file of the last write that failed
    std::int64_t writes = 0;         // record writes made by WRIFIL
};

// Counts the changes of where pages lie: a buffer taking another page or
// leaving its slot (hold, detach), slots or type descriptors of a directory
// moving (NEWTYP, INSREC), the pool emptied or remade. A reader of many
// records (InstanceReader) that remembered a page's buffer and its type's
// descriptor uses them again while the count is the one it saw; every writer
// of a slot, a buffer's page or a descriptor's type, options or range counts.
// A high-water mark only grows between two counts (a reader keeps the one it
// read). Never reset: a reader made before a reset never matches after it.
inline std::uint64_t remap_count = 1;
inline void count_remap() { ++remap_count; }

// The one instance: made by the first call, so that it is there whenever a
// routine may run (from the making of any other object too: the pointer is
// null before any object of the program is made), and never destroyed, so
// that it stays there for routines run at the end of the run (exit handlers,
// the unmaking of other objects). This and the accessors below are inline:
// every record fetch goes through them several times. A plain test of the
// pointer, unlike the guard of a function's static, lets the compiler keep
// what it read across calls. Only the program's own thread uses the file
// system (the platform's thread never does).
constinit inline FileSystem* file_system = nullptr;
FileSystem& make_file_system();
inline FileSystem& state() {
    FileSystem* const s = file_system;
    return s != nullptr ? *s : make_file_system();
}

// The key of record RECORD of UNIT in the pool's maps and sets.
inline std::uint64_t page_key(int unit, int record) {
    return (std::uint64_t{static_cast<std::uint32_t>(unit)} << 32) | static_cast<std::uint32_t>(record);
}

// --- Accessors (the only places that shift 1-based numbers to 0-based storage) -------
inline BufferEntry& entry(int b) { return state().table[static_cast<std::size_t>(b - 1)]; }
int& order_at(int p);
int& position_of(int b);
// Word k (1..kPageWords) of the page in buffer b.
inline std::int32_t& page_word(int b, int k) {
    return state().words[static_cast<std::size_t>(b - 1) * kPageWords + static_cast<std::size_t>(k - 1)];
}
// The whole page of buffer b.
std::span<std::int32_t> page(int b);
// Word address of word 0 of buffer b's page (its word k is at this + k).
int page_base(int b);
// The pool word at word address A.
inline std::int32_t& pool_word(int A) {
    FileSystem& s = state();
    return s.words[static_cast<std::size_t>(A - s.base - 1)];
}
// The buffer whose page holds word address A (outside 1..pages when none does).
int buffer_of_address(int A);
// The page index (from 0) of the buffer whose page holds the N words from A,
// for the short cuts of a started file system entered before (not one at a
// time); false for anything else, which the general way checks and reports.
inline bool page_in_line(const FileSystem& s, int A, int N, std::uint64_t& page) {
    if (one_at_a_time() || s.initialised == 0 || s.entered == 0 || N < 1) return false;
    // A word below the pool gives a page number past every buffer.
    const auto at = static_cast<std::uint64_t>(std::int64_t{A} - s.base - 1);
    page = at / kPageWords;
    return page == (at + static_cast<unsigned>(N) - 1) / kPageWords && page < static_cast<std::uint64_t>(s.pages);
}
inline bool page_in_line(int A, int N, std::uint64_t& page) { return page_in_line(state(), A, N, page); }
// The buffer of page_in_line(), 0 where it gives none.
inline int buffer_in_line(int A, int N) {
    std::uint64_t page = 0;
    return page_in_line(A, N, page) ? static_cast<int>(page) + 1 : 0;
}
// CNGBUF's usual case, for the puts of a started file system: the N words
// from A lie in one buffer of the pool, whose page is marked changed; false,
// nothing marked, for anything else (CNGBUF then checks and reports).
inline bool mark_words_changed(int A, int N) {
    FileSystem& s = state();
    std::uint64_t page = 0;
    if (!page_in_line(s, A, N, page)) return false;
    BufferEntry& e = s.table[page];
    e.changed = 1;
    e.used_lately = true;
    return true;
}
// The held_at of the buffer whose page holds word A; 0 where none does in line
// (see page_in_line). Equal to what it was once: the same page there since.
inline std::uint64_t page_held_at(int A) {
    const FileSystem& s = state();
    std::uint64_t page = 0;
    return page_in_line(s, A, 1, page) ? s.table[page].held_at : 0;
}
// Buffer b's page taken, or taken for a new use: a change of where pages lie.
inline void page_taken_anew(int b) {
    count_remap();
    entry(b).held_at = remap_count;
}
// Word k of the current directory page.
inline std::int32_t& dir_word(int k) { return page_word(state().current_buffer, k); }
// Unit of the current directory.
inline int current_unit() { return entry(state().current_buffer).unit; }
// Changes what buffer b holds, keeping the page index and the unheld count.
void hold(int b, int unit, int record);
// Puts b's record number back into the slot it is attached to (if any) and
// makes b belong to no directory.
void detach(int b);
// b holds nothing any more (it returns to the free region at the next FREBUF).
void forget(int b);
// True when buffer b holds a sound directory page of record `record`: the
// identifier, and a header and slot table that stay inside the page.
bool directory_page_is_sound(int b, int record);
// True when a type descriptor's words fit together and its RANGE slots.
bool descriptor_is_sound(int options, int made, int deleted, int high_water, int range);
// FREBUF for callers that need only the buffer.
int take_buffer();
// GFIREC stopping the run on failure; returns the buffer.
int bring_in(int unit, int record, int owner);
// NEWREC for callers that need the buffer (returned), the record and the
// root's buffer; STATUS as NEWREC's.
int new_page(int unit, int owner, int& record, int& root, int& status);
// The buffer that holds (unit, record), or 0.
int find_page(int unit, int record);
// True when the pool may still grow (it is not sized and below its bound).
inline bool pool_can_grow() { return state().pages < state().most_pages; }
// Counts a page taken into the pool: read from the file, or new.
void note_page_taken(bool read);
// Tests: a pool the configuration does not size starts at START pages and
// grows up to MOST (both 0: the sizes the machine's memory gives), from the
// next making of the pool.
void set_pool_growth(int START, int MOST);
// A page of zeros: the placeholder written where the file grows by a record,
// never a copy of another page.
std::span<const std::int32_t> zero_page();
// The records of UNIT the file grew by and no write has reached since: they
// hold zeros on the file (NEWREC notes each, a write of it forgets it).
void note_zeros_on_file(int UNIT, int RECORD);
void forget_zeros_on_file(int UNIT);
// Whether the changed page of buffer b is what its record holds on the file
// already: zeros, where no write reached the record since the file grew by it.
bool page_as_on_file(int b);
// Writes the page of buffer b to its record and clears its changed flag; a
// failure ("MODEL-FILE WRITE ERROR.") stops the run naming `routine`.
void write_page(int b, std::string_view routine);
// write_page() of each buffer of BUFFERS, which hold changed pages of one
// unit in consecutive records (the first's first), in one write.
void write_page_run(std::span<const int> buffers, std::string_view routine);
// write_page() of each buffer of BUFFERS (changed pages, in any order): the
// pages of consecutive records of a unit go in one write each.
void write_pages(std::vector<int>& buffers, std::string_view routine);
// Flushes to disk every unit written since the last flush; a failure stops the
// run naming `routine`.
void sync_written_units(std::string_view routine);
// Stops the run after a write of a page (or the flush of one) failed with
// STATUS: a full disk, or any other input/output error, ends it with a
// message that names the file the disk refused (the model file or its
// rollback file) and the error, and says the model keeps its last save.
[[noreturn]] void stop_for_failed_write(int status, std::string_view routine);
// Writes every changed page back as SAVFIL does (the search-key indexes held
// in memory into their pages, then data pages, the directories that list
// them, the root last), each stage flushed to disk when SYNC; no commit.
void write_changed_pages(bool SYNC, std::string_view routine);
// Every page in the pool is dropped unwritten and the search-key indexes
// held in memory are forgotten: the model is read again from the file.
// No buffer may be fixed.
void forget_pool_pages();

// --- Restore point (modeldb/restore_point.cpp) -------------------------------------------
// Called before the COUNT records from RECORD of UNIT are written: while a
// restore point is held for UNIT, the image each of them has at the restore
// point is kept first, once per record. 0, or the input/output status of a
// failed read (the records must then not be written).
int restore_point_before_write(int UNIT, int RECORD, int COUNT);

// --- Rollback of the pages changed since the last save (modeldb/model_rollback.cpp) ---
// The open of an existing model on UNIT, before anything is read: a side file
// left by a run that died is applied (the file becomes its last completed save
// again) and removed; from then on the file's pages are copied to a new side
// file before their first overwrite. STATUS 0, or -2000 after a message naming
// a side file that is not this model's or cannot be read or applied; the model
// and the side file are then left as they are.
void rollback_open(int UNIT, int& STATUS);
// A new model file on UNIT: any side file of that name goes, and no page is
// copied before the first save.
void rollback_new(int UNIT);
// The model on UNIT keeps its identity (an id and the generation of its last
// save) in words ID_WORD and GENERATION_WORD (from 1) of its record RECORD;
// every side file carries the identity of the save it protects.
void rollback_identity_at(int UNIT, int RECORD, int ID_WORD, int GENERATION_WORD);
// Called before record RECORD of UNIT is written: copies its saved image to
// the side file and flushes that to the disk first, once per page between two
// saves. 0, or the input/output status of the failure (the record must then
// not be written).
int rollback_before_write(int UNIT, int RECORD);
// rollback_before_write in two steps: the first writes the saved images into
// the side file, the second flushes them and makes the header count them
// (nothing when there are none). A page whose image is only written is not
// yet copied: its own write goes through rollback_before_write, which
// flushes first.
int rollback_write_aside(int UNIT, int RECORD);
int rollback_flush_aside(int UNIT);
// True when a write of record RECORD of UNIT now would first copy its saved
// image to the side file (and flush it): the last save holds the page, and
// it was not copied since.
bool rollback_copy_due(int UNIT, int RECORD);
// The name of the rollback file of the model file on UNIT.
std::string rollback_file_of(int UNIT);
// The end of a completed save: the side files are removed (the commit) and
// the files as they now are become the saved state.
void rollback_commit();
// Forgets the models watched, keeping their side files, as a run that stopped.
void rollback_reset();
// On by default; off, models opened from then on are not watched (for the
// benchmark that measures what the rollback costs).
void set_rollback(bool on);

}  // namespace filsys

// --- Guard and common exit ---------------------------------------------------------
// ABCHEC's stop when the file system is entered before it was started.
[[noreturn]] void entered_before_start();
// In line: every record-layer routine passes it once a call.
inline void ABCHEC(int& SAVED) {
    filsys::FileSystem& s = filsys::state();
    if (s.entered != 0 && s.initialised == 0) entered_before_start();
    SAVED = s.entered;
    s.entered = 1;
}
void ERREXT(std::string_view NAME, int SAVED, int CODE);

// --- Records on the file --------------------------------------------------------------
// Whole-record transfers (N is always kPageWords); STATUS the input/output status.
void REAFIL(int UNIT, int RECORD, std::span<std::int32_t> PAGE, int N, int& STATUS);
void WRIFIL(int UNIT, int RECORD, std::span<const std::int32_t> PAGE, int N, int& STATUS);
// Makes RECORD, the record after the last one of UNIT's file, exist as a
// zeroed record, as WRIFIL of a zero page would, without writing it.
void extend_file_to(int UNIT, int RECORD, int& STATUS);

// --- Buffers ----------------------------------------------------------------------------
// Brings (UNIT, RECORD) into the pool for OWNER; B its buffer, A2 = A its page
// base. FLAG 0 asks for a report on failure (FLAG then returns the status),
// any other value for a stop.
void GFIREC(int UNIT, int RECORD, int OWNER, int& B, int& A2, int& A, int& FLAG);
// Takes a buffer for new use (writing back the page it held).
void FREBUF(int& B, int& A2, int& A);
void FIXREC(int B);
// MODE 0 releases one fix, MODE 1 all of them.
void RELREC(int B, int MODE);
// Writes back the directory page in buffer B, detaching the pages it owns.
void SAVDIR(int B, int A);

// --- Types in the current directory ----------------------------------------------------
// FOUND 1 when TYPE is declared; D the position before its descriptor, or the
// position after which it belongs (2: before the first). STATUS -35: no current directory.
void FNDTYP(int TYPE, int& FOUND, int& D, int& STATUS);
void TYPOPT(int D, bool& VAR, bool& SELF, bool& LINKS, bool& TREE, int& NKEYS);
// Slot range and highest pointer of the data space (K 0) or key index K.
void GTRNGE(int D, int K, int& FIRST, int& LAST, int& MAXPTR, int& MADE, int& DELETED);
// Word address A (and buffer B) of pointer P of a space with slots FIRST..LAST.
void GDAREC(int P, int FIRST, int LAST, int MAXPTR, int& A, int& B);
// Grows the type at D from NDAT to NDNEW data pages and NKPG to NKNEW pages per key.
void INSREC(int D, int NDAT, int NDNEW, int NKPG, int NKNEW, int NKEYS, int& STATUS);

// --- File records -------------------------------------------------------------------------
// Allocates a record for a new, cleared page owned by OWNER (0: a directory page).
void NEWREC(int UNIT, int& RECORD, int OWNER, int& B, int& A2, int& A, int& RB, int& RA2, int& RA,
            int& STATUS);
// Puts RECORD at the head of the free-record chain.
void DELREC(int UNIT, int RECORD);
// Turns the records of slots FROM..TO of the directory page in buffer B into
// one free page; FIRST its record (-1 when FROM > TO).
void FRELST(int B, int A, int FROM, int TO, int& FIRST);

// --- Messages -------------------------------------------------------------------------------
// Put the text of a numbered message into the message buffer.
void FILMSG(int CODE);  // main table, -1..-41
void FPGMSG(int CODE);  // field access, -1
void FAXMSG(int CODE);  // lists, -1 and -2
void AVLMSG(int CODE);  // AVL trees, -1..-6; nothing for other codes

}  // namespace vantel
