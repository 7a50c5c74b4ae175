// Internal to the instance layer (data instances, search keys, AVL trees and
// B-trees) and its tests: how a record type's instances are laid out, and the
// search-key index operations that making and deleting instances share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vantel {

class InstanceReader;

namespace instances {

// The bookkeeping instance of a type with a header sits at pointer 1; the
// first real instance at pointer 6. Part of the model file format.
inline constexpr int kBookkeeping = 1;
inline constexpr int kBookkeepingWords = 5;
inline constexpr int kFirstInstance = 6;
inline constexpr int kSmallestBlock = 4;
// A block never spans two pages.
inline constexpr int kLargestBlock = 16384;

// Word offsets (from 0) within the bookkeeping instance.
namespace book {
inline constexpr int kSize = 0;
inline constexpr int kLast = 1;       // last instance of the list (1 while empty)
inline constexpr int kFirst = 2;      // first instance of the list (1 while empty)
inline constexpr int kFreeChain = 3;  // first block of the free chain, -1 none
inline constexpr int kLastPlaced = 4; // last block placed at the end of the data space
}  // namespace book

// Word offsets (from 0) within a deleted block of a type without search keys.
namespace freed {
inline constexpr int kSize = 1;      // the block size
inline constexpr int kNext = 2;      // next block of the free chain (-1 at its end)
inline constexpr int kSameSize = 3;  // next block of the same size (-1 none)
}  // namespace freed

// A record type of the current directory as the instance routines see it.
struct TypeView {
    int d = 0;  // position before the descriptor in the directory page
    bool var = false;
    bool self = false;
    bool links = false;
    bool tree = false;
    int nkeys = 0;
    // Header words in front of the data words (0 for a bare type).
    int header() const { return has_header() ? 1 + 2 * (links ? 1 : 0) + (var ? 1 : 0) + (self ? 1 : 0) + nkeys : 0; }
    bool has_header() const { return var || self || links || nkeys > 0; }
    // Offsets (from 0) of the header words within the block.
    int previous_at() const { return 1; }
    int next_at() const { return 2; }
    int length_at() const { return 1 + 2 * (links ? 1 : 0); }
    int self_at() const { return length_at() + (var ? 1 : 0); }
    int key_at(int k) const { return self_at() + (self ? 1 : 0) + k - 1; }
};

// Looks TYPE up in the current directory for `routine` (after the guard
// check that gave SAVED). Returns false after a lookup status (STATUS) or an
// undeclared type (message -9 through the common exit, STATUS -9).
// (In line: modeldb/instance_fetch.h.)
inline bool look_up(std::string_view routine, int TYPE, int SAVED, TypeView& type, int& STATUS);

// True when SIZE, the size word of a live block at pointer P, describes a
// block within the used data space (high-water mark HW) and within one page.
bool block_fits(int P, int size, int hw);

// Checks that P names a live instance of the type (messages -20 and -19
// through the common exit of `routine`); false after a failure was reported.
bool check_instance(std::string_view routine, int SAVED, int TYPE, const TypeView& type, int P);

// Descriptor words of the type (positions from 1 within its 9 words).
int made(const TypeView& type);
int deleted(const TypeView& type);
int high_water(const TypeView& type);

// The slot range of a space: the data space (K 0) or key index K.
struct Space {
    int first = 0;
    int last = 0;
    int maxptr = 0;
};
Space space_of(const TypeView& type, int K);
// Pool word of pointer P of a space; good until the next mapping of a page.
std::int32_t& space_word(const Space& space, int P);
// The same, for writing: the page is marked changed.
std::int32_t& changed_space_word(const Space& space, int P);

// check_instance for a type with a header whose data space is DATA, giving
// the pool address A of word P, the block's size word, when P passes.
bool check_instance_at(std::string_view routine, int SAVED, int TYPE, const TypeView& type, const Space& data,
                       int P, int& A);
// The same with A already the pool address of word P (its page mapped by the
// caller); A may move when the block's header lies in the next page.
bool check_instance_mapped(std::string_view routine, int SAVED, int TYPE, const TypeView& type, const Space& data,
                           int P, int& A);

// --- Search-key indexes -------------------------------------------------------------
// While the model is open, each search-key index is held in memory
// (modeldb/search_key_memory.cpp) and its pages are brought up to date when the
// model is saved; with that switched off, every routine below works on the
// pages directly. The model file is the same either way.
class EntrySequence;

// Key index K of a type: its slot range and, while it is held in memory, the
// sequence that is its authority.
struct Index {
    Space space;
    EntrySequence* memory = nullptr;
};
// Key index K (1..nkeys) of a type of the current directory.
Index index_of(const TypeView& type, int K);
// The sequence index_of would give for key index K when it is held in
// memory, found among the indexes reached last, with an entry for every
// instance made (its next entries reach no page); else nullptr.
EntrySequence* held_index(const TypeView& type, int K);
// True when key index K of a type is held in memory (index_of gives its
// sequence at once); false while its pages are its authority.
bool index_held(const TypeView& type, int K);
// Counts the times the indexes found last were forgotten (whenever an index
// held in memory may go): a sequence held_index gave stays while the count
// is the one seen then.
inline std::uint64_t held_index_forgets = 0;

// GVAKEY(TYPE, P, K, VALUE) and CNGKEY(TYPE, P, K, VALUE) for an instance
// P whose data words fetch_record_through found at A through READER, with no
// file-system call since: the key word is reached through A. Without a
// reader (the fetch called BUFDAT), GVAKEY and CNGKEY themselves.
int fetched_key_value(const InstanceReader* READER, int TYPE, int P, int A, int K);
void change_fetched_key(const InstanceReader* READER, int TYPE, int P, int A, int K, int VALUE);

// Entry I of M-word entries starts at this pointer; no entry spans two pages.
int ENTADR(int M, int I);
// Entry I of the index: its key value and its instance pointer. An index held
// in memory reads entry made + 1 (the one a new instance takes) as 0, 0.
void read_entry(const Index& index, int I, int& VALUE, int& POINTER);
void write_entry(const Index& index, int I, int VALUE, int POINTER);
// The last entry among LO..HI whose value does not exceed V (LO - 1 when none).
int KEYSRC(const Index& index, int LO, int HI, int V);
// KEYSRC's answer, found from the ends where they give it (HI when its
// value does not exceed V, LO - 1 when LO's does) or at the place V takes
// between the ends' values when the values rise evenly there (the entry
// there does not exceed V and the next one does). On an index in order, as
// every routine keeps it, that is the search's answer; the one-at-a-time
// layer searches.
int search_ends_first(const Index& index, int LO, int HI, int V);
// Moves entry I to position J; the entries between move one place toward I.
void ENTMOV(const Index& index, int I, int J);
// Position among entries 1..LIVE of the entry of value VALUE and instance P (0 when none).
int entry_position(const Index& index, int LIVE, int VALUE, int P);

// --- Indexes held in memory (modeldb/search_key_memory.cpp) ---------------------------
// On by default. Off, the indexes are read and shifted in their pages as the
// model file lays them out (the slower way; tests compare the two). Switch it
// only while no model is open, e.g. right after reset_record_files().
void set_indexes_in_memory(bool on);
bool indexes_in_memory();
// Writes every index changed in memory into its pages (making each one's
// directory current for the time it takes); the pages change only where their
// words differ. SAVFIL calls it before writing the pages.
void write_indexes_to_pages();
// Forget indexes without writing them: all of them, those of a unit, or those
// of one directory (its pages are being dropped unwritten too).
void forget_indexes();
// Forgets what BUFDAT's readers found: the pool is emptied or made again.
void forget_fetch_readers();
// Forgets what the tree routines remember of the trees (modeldb/avl_trees.cpp):
// pages or indexes are forgotten.
void forget_tree_hints();
// Forgets what they remember that instance P of tree type TYPE, whose data
// words are WORDS, may take with it: it is being deleted.
void forget_tree_node(int TYPE, int P, std::span<const std::int32_t> WORDS);
void forget_unit_indexes(int UNIT);
void forget_directory_indexes(int UNIT, int RECORD);
// Bytes of memory the indexes held take (for the benchmarks' figures).
long long index_memory_bytes();
// The entry operations above on an index held in memory.
namespace memory_path {
void read_entry(EntrySequence& sequence, int I, int& VALUE, int& POINTER);
void write_entry(EntrySequence& sequence, int I, int VALUE, int POINTER);
// The pointers of entries FIRST .. FIRST + N - 1 (N at most POINTERS' size),
// as read_entry gives them one by one.
void read_pointers(EntrySequence& sequence, int FIRST, int N, std::span<int> POINTERS);
int search(const EntrySequence& sequence, int LO, int HI, int V);
void move(EntrySequence& sequence, int I, int J);
// When LIVE is the sequence's size + 1: entry LIVE made for instance P with
// VALUE one more than the last entry's (1 for the first, INT_MAX stays), as
// ENTMOV of the new entry, then read_entry of the last and write_entry make
// it. False, nothing changed, for any other LIVE.
bool append_next(EntrySequence& sequence, int LIVE, int P, int& VALUE);
// The value a new instance's search key K (from 1) takes at once, where it
// sorts after every entry of K's index: above the last entry's value, or
// equal to it unless UNIQUE (the new entry then follows the equal ones). The
// entry is the one ENTMOV and write_entry make when CNGKEY changes the key
// of the instance just made to VALUE.
struct GivenKey {
    int k = 0;
    int value = 0;
    bool unique = false;
};
// append_next for instance P, the (MADE + 1)-th, in each of the NKEYS
// sequences (one for each key index of its type), value k into VALUES[k],
// where every one holds MADE entries; with GIVEN, its key takes its value
// instead. False, nothing changed, where a sequence does not hold MADE
// entries or the given value does not sort last.
bool append_next_entries(EntrySequence* const* sequences, int NKEYS, int MADE, int P, std::int32_t* VALUES,
                         const GivenKey* given);
}  // namespace memory_path

}  // namespace instances

}  // namespace vantel
