// Data instances: making (with reuse of deleted blocks), deleting, bringing
// into the pool, counting and walking the instances of a record type.
//
// Layout of a type's data space (pointers from 1). A type with a header has
// its bookkeeping instance at pointer 1 (5 words: size, last and first of
// the list, head of the free chain, last block placed) and its instances from
// pointer 6 on. Each block starts with its size word (negative while
// deleted), then the list links, the length, the self pointer and the key
// values, as the type's options ask, then the data words. A block never spans
// two pages: a block that does not fit into the rest of a page starts the next
// one, and the block placed before it grows over the gap, so that walking by
// size words from pointer 6 visits every block.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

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

int& descriptor_word(const TypeView& type, int k) { return filsys::dir_word(type.d + k); }

void mark_directory_changed() { filsys::entry(filsys::state().current_buffer).changed = 1; }

bool bad_pointer(std::string_view routine, int SAVED, int TYPE, int P, int code) {
    FILMSG(code);
    MSGINT(TYPE);
    MSGINT(P);
    ERREXT(routine, SAVED, code);
    return false;
}

}  // namespace

std::array<KnownType, kKnownTypes> known_types;

bool look_up_in_directory(std::string_view routine, int TYPE, int SAVED, TypeView& type, int& STATUS) {
    int found = 0;
    int d = 0;
    FNDTYP(TYPE, found, d, STATUS);
    if (STATUS != 0) return false;
    if (found == 0) {
        FILMSG(-9);
        MSGINT(TYPE);
        ERREXT(routine, SAVED, -9);
        STATUS = -9;
        return false;
    }
    type.d = d;
    TYPOPT(d, type.var, type.self, type.links, type.tree, type.nkeys);
    known_type(TYPE) = KnownType{TYPE, filsys::state().current_buffer, d, filsys::dir_word(d + filsys::desc::kOptions), type};
    return true;
}

int made(const TypeView& type) { return descriptor_word(type, filsys::desc::kMade); }
int deleted(const TypeView& type) { return descriptor_word(type, filsys::desc::kDeleted); }
int high_water(const TypeView& type) { return descriptor_word(type, filsys::desc::kHighWater); }

Space space_of(const TypeView& type, int K) {
    Space space;
    if (K <= 0) {
        // The data space as GTRNGE gives it, from the three descriptor words
        // it needs (every record fetch asks for it).
        const int start = descriptor_word(type, 0);
        const int end = descriptor_word(type, filsys::desc::kRangeEnd);
        const int hw = descriptor_word(type, filsys::desc::kHighWater);
        const int data_pages = (hw - 1) / kPageWords + 1;  // truncating toward zero
        space.first = start + std::max(end - start - data_pages, 0);
        space.last = end - 1;
        space.maxptr = hw;
        return space;
    }
    int made_count = 0;
    int deleted_count = 0;
    GTRNGE(type.d, K, space.first, space.last, space.maxptr, made_count, deleted_count);
    return space;
}

std::int32_t& space_word(const Space& space, int P) {
    int A = 0;
    int B = 0;
    GDAREC(P, space.first, space.last, space.maxptr, A, B);
    return filsys::pool_word(A);
}

std::int32_t& changed_space_word(const Space& space, int P) {
    int A = 0;
    int B = 0;
    GDAREC(P, space.first, space.last, space.maxptr, A, B);
    filsys::entry(B).changed = 1;
    return filsys::pool_word(A);
}

// Checks that P names a live instance of `type` (message -20 for a bad
// pointer, -19 for a deleted block, through the common exit). Besides the
// self pointer, the size word must describe a block that lies inside the
// used data space and inside one page: a pointer into the middle of a block
// is caught there in most cases instead of being taken for an instance.
bool check_instance(std::string_view routine, int SAVED, int TYPE, const TypeView& type, int P) {
    if (!type.has_header()) {
        if (P < 1 || P > high_water(type)) return bad_pointer(routine, SAVED, TYPE, P, -20);
        return true;
    }
    int A = 0;
    return check_instance_at(routine, SAVED, TYPE, type, space_of(type, 0), P, A);
}

bool check_instance_at(std::string_view routine, int SAVED, int TYPE, const TypeView& type, const Space& data,
                       int P, int& A) {
    const int hw = high_water(type);
    if (P < kFirstInstance || P > hw) return bad_pointer(routine, SAVED, TYPE, P, -20);
    int B = 0;
    GDAREC(P, data.first, data.last, data.maxptr, A, B);
    return check_instance_mapped(routine, SAVED, TYPE, type, data, P, A);
}

bool block_fits(int P, int size, int hw) {
    return size >= kSmallestBlock && size <= kLargestBlock && P - 1 <= hw - size &&
           (P - 1) / kPageWords == (P + size - 2) / kPageWords;
}

bool check_instance_mapped(std::string_view routine, int SAVED, int TYPE, const TypeView& type, const Space& data,
                           int P, int& A) {
    const int hw = high_water(type);
    if (P < kFirstInstance || P > hw) return bad_pointer(routine, SAVED, TYPE, P, -20);
    int B = 0;
    const int size = filsys::pool_word(A);
    if (size < 0) return bad_pointer(routine, SAVED, TYPE, P, -19);
    if (!block_fits(P, size, hw)) return bad_pointer(routine, SAVED, TYPE, P, -20);
    // The block lies within the page of its size word: its header words are
    // reached from A directly. Those of a block too small for its header are
    // reached through their own page, which may replace the one of A.
    const bool inside = type.header() <= size;
    const auto word = [&](int offset) {
        return inside ? filsys::pool_word(A + offset) : space_word(data, P + offset);
    };
    if (type.self && word(type.self_at()) != P) return bad_pointer(routine, SAVED, TYPE, P, -20);
    // The length word of a variable-length instance: its data words fit the block.
    if (type.var) {
        const int length = word(type.length_at());
        if (length < 0 || length > size - type.header()) return bad_pointer(routine, SAVED, TYPE, P, -20);
    }
    if (!inside) GDAREC(P, data.first, data.last, data.maxptr, A, B);
    return true;
}

}  // namespace instances

using namespace instances;

namespace {

[[noreturn]] void damaged(int code, int TYPE, std::string_view routine) {
    FILMSG(code);
    MSGINT(TYPE);
    SYSERR(routine);
}

// Whether WORD is the first word of a deleted block: its size negated. No
// block is as large as the most negative integer, which has no negation.
bool deleted_size_word(std::int32_t WORD) { return WORD < 0 && WORD != std::numeric_limits<std::int32_t>::min(); }

// Reuses a deleted block of at least `size` words of a type with search keys:
// the first deleted entry of key index 1 (sorted by block size) that fits.
int reuse_from_index(const TypeView& type, int TYPE, int size) {
    const Index index1 = index_of(type, 1);
    const int made_count = made(type);
    const int live = made_count - deleted(type);
    const int pos = KEYSRC(index1, live + 1, made_count, size - 1) + 1;
    if (pos > made_count) return NONE();
    int value = 0;
    int P = 0;
    read_entry(index1, pos, value, P);
    const Space data = space_of(type, 0);
    std::int32_t& size_word = changed_space_word(data, P);
    if (!deleted_size_word(size_word)) damaged(-37, TYPE, "NEWDAT");
    size_word = -size_word;
    for (int k = 1; k <= type.nkeys; ++k) ENTMOV(index_of(type, k), pos, live + 1);
    descriptor_word(type, filsys::desc::kDeleted) -= 1;
    return P;
}

// The block a link word of the free chain names (or -1, its end): inside the
// used data space with room for its chain words, else a damaged link.
int chained_block(const TypeView& type, int TYPE, int p, std::string_view routine) {
    if (p != -1 && (p < kFirstInstance || p > high_water(type) - freed::kSameSize)) damaged(-37, TYPE, routine);
    return p;
}

// Reuses a deleted block of at least `size` words of a type without search
// keys: the first block of the size-ordered free chain that fits.
int reuse_from_free_chain(const TypeView& type, int TYPE, int size) {
    const Space data = space_of(type, 0);
    int link = kBookkeeping + book::kFreeChain;  // the word that names `block`
    int block = chained_block(type, TYPE, space_word(data, link), "NEWDAT");
    int visited = 0;
    const int limit = deleted(type);
    int block_size = 0;
    while (block != -1) {
        // The chain holds at most one block per deleted block: a longer walk
        // is a loop in damaged links.
        if (++visited > limit || !deleted_size_word(space_word(data, block))) damaged(-37, TYPE, "NEWDAT");
        block_size = space_word(data, block + freed::kSize);
        if (block_size >= size) break;
        link = block + freed::kNext;
        block = chained_block(type, TYPE, space_word(data, link), "NEWDAT");
    }
    if (block == -1) return NONE();
    const int next = chained_block(type, TYPE, space_word(data, block + freed::kNext), "NEWDAT");
    const int same = chained_block(type, TYPE, space_word(data, block + freed::kSameSize), "NEWDAT");
    if (same != -1) {
        changed_space_word(data, same + freed::kNext) = next;
        changed_space_word(data, link) = same;
    } else {
        changed_space_word(data, link) = next;
    }
    std::int32_t& size_word = changed_space_word(data, block);
    size_word = -size_word;
    descriptor_word(type, filsys::desc::kDeleted) -= 1;
    return block;
}

// Places a new block of `size` words at the end of the data space, growing
// the type's slot range first. NONE with STATUS when the range cannot grow.
int append(const TypeView& type, int size, int& STATUS) {
    const int hw = high_water(type);
    const bool header = type.has_header();
    const int made_count = made(type);
    const int range = descriptor_word(type, filsys::desc::kRangeEnd) - descriptor_word(type, 0);
    const int data_pages = hw == 0 ? 0 : (hw - 1) / kPageWords + 1;
    const int key_pages = type.nkeys > 0 ? (range - data_pages) / type.nkeys : 0;

    // The bookkeeping instance comes with the first data page, so it counts
    // before the first instance is placed.
    int P = (hw == 0 && header ? kBookkeepingWords : hw) + 1;
    if ((P - 1) / kPageWords != (P + size - 2) / kPageWords) P = ((P + size - 2) / kPageWords) * kPageWords + 1;
    const int data_pages_new = std::max(data_pages, (P + size - 2) / kPageWords + 1);
    const int key_pages_new = type.nkeys > 0 ? std::max(key_pages, (2 * made_count + 1) / kPageWords + 1) : 0;
    // A block in the last page (most of them) grows no range.
    if (data_pages_new != data_pages || key_pages_new != key_pages)
        INSREC(type.d, data_pages, data_pages_new, key_pages, key_pages_new, type.nkeys, STATUS);
    if (STATUS != 0) {
        FILMSG(-34);
        MSGUSE(2);
        return NONE();
    }

    // The high-water mark tells how many of the type's slots are data pages:
    // it is set before any word of the data space is reached.
    descriptor_word(type, filsys::desc::kHighWater) = P + size - 1;
    descriptor_word(type, filsys::desc::kMade) = made_count + 1;
    if (hw == 0 && header) {
        const Space data = space_of(type, 0);
        const int initial[kBookkeepingWords] = {kBookkeepingWords, kBookkeeping, kBookkeeping, -1, kBookkeeping};
        for (int k = 0; k < kBookkeepingWords; ++k) changed_space_word(data, kBookkeeping + k) = initial[k];
    }
    if (header) {
        const Space data = space_of(type, 0);
        changed_space_word(data, P) = size;
        const int last_placed = space_word(data, kBookkeeping + book::kLastPlaced);
        std::int32_t& last_size = changed_space_word(data, last_placed);
        last_size = last_size < 0 ? -(P - last_placed) : P - last_placed;
        changed_space_word(data, kBookkeeping + book::kLastPlaced) = P;
    }
    const int live = made_count + 1 - deleted(type);
    for (int k = 1; k <= type.nkeys; ++k) ENTMOV(index_of(type, k), made_count + 1, live);
    return P;
}

// The key entries of new instance P, the LIVE-th live one (entry LIVE,
// taken first when TAKE), and its key words in BLOCK: each value one more
// than the largest live one (1 for the first). HELD, when given, holds the
// sequence of each key index, as held_index found them.
void put_new_key_entries(const TypeView& type, int live, int P, std::int32_t* block, bool take,
                         EntrySequence* const* held = nullptr) {
    for (int k = 1; k <= type.nkeys; ++k) {
        const Index index = held != nullptr ? Index{Space{}, held[k - 1]} : index_of(type, k);
        // The entry made at the end of an index held in memory, in one step.
        if (int value = 0; take && index.memory != nullptr && !one_at_a_time() &&
                           memory_path::append_next(*index.memory, live, P, value)) {
            block[type.key_at(k)] = value;
            continue;
        }
        if (take) ENTMOV(index, live, live);
        int value = 1;
        if (live > 1) {
            int largest = 0;
            int pointer = 0;
            read_entry(index, live - 1, largest, pointer);
            value = largest == INT_MAX ? INT_MAX : largest + 1;
        }
        write_entry(index, live, value, P);
        block[type.key_at(k)] = value;
    }
}

// Writes the header of the new (or reused) instance P and clears its other words.
void set_up(const TypeView& type, int TYPE, int P, int NWORDS) {
    const Space data = space_of(type, 0);
    int A = 0;
    int B = 0;
    GDAREC(P, data.first, data.last, data.maxptr, A, B);
    const int size = filsys::pool_word(A);
    if (size < 0) damaged(-37, TYPE, "NEWDAT");
    FIXREC(B);
    filsys::entry(B).changed = 1;
    std::int32_t* block = &filsys::pool_word(A);
    std::fill(block + 1, block + size, 0);

    if (type.links) {
        const int last = space_word(data, kBookkeeping + book::kLast);
        std::int32_t& last_next = changed_space_word(data, last + type.next_at());
        if (last_next != kBookkeeping) damaged(-15, TYPE, "NEWDAT");
        last_next = P;
        block[type.previous_at()] = last;
        block[type.next_at()] = kBookkeeping;
        changed_space_word(data, kBookkeeping + book::kLast) = P;
    }
    if (type.var) block[type.length_at()] = NWORDS;
    if (type.self) block[type.self_at()] = P;
    // P's page is fixed: the block's words stay where they are.
    put_new_key_entries(type, made(type) - deleted(type), P, block, false);
    RELREC(B, 0);
}

// The last data page and the bookkeeping page of a type as NEWDAT's usual
// case mapped them last, one for each type number modulo their count: while
// no page has changed its place since (the file system's count of such
// changes) and the same directory is current, the pointers of those pages
// lie at the same word addresses.
struct MappedPages {
    int d = 0;
    int directory = -1;
    std::uint64_t remaps = 0;
    int page = -1;
    int offset = 0;  // word address minus pointer in the data page
    int b = 0;
    int book_a = 0;  // word address of the bookkeeping instance
    int book_b = 0;
};
constexpr std::size_t kMappedPages = 64;
std::array<MappedPages, kMappedPages> mapped_pages;

// What NEWDAT's usual case found for a type, one for each type number modulo
// their count, kept after an append into the type's last data page whose key
// entries all went to indexes held in memory: the descriptor, the two pages'
// addresses and those sequences. While no page, slot or descriptor has moved
// since (remap_count), the same directory is current and no held index was
// forgotten, the next instance of the type is appended from these alone
// (append_held), as append_in_last_page would append it.
struct AppendCursor {
    int type = 0;  // 0: nothing kept
    int directory = -1;
    std::uint64_t remaps = 0;
    std::uint64_t forgets = 0;
    int options = 0;
    TypeView view;
    int header = 0;
    int page_first = 0;  // pointer before the last data page's first word
    int offset = 0;      // word address minus pointer in that page
    int b = 0;
    int book_a = 0;
    int book_b = 0;
    int made_most = 0;  // most instances made with room left for one more key entry
    std::array<EntrySequence*, 4> held{};
};
constexpr std::size_t kAppendCursors = 64;
std::array<AppendCursor, kAppendCursors> append_cursors;

// NEWDAT's usual case, as append and set_up together make it: a type with a
// header and no deleted block, whose new block fits into the last page of its
// data space and needs no new key page. The same words are written, with the
// new block's page and the bookkeeping page each mapped once (and held while
// the other words are reached) instead of once for every word. NONE (nothing
// changed) in any other case.
int append_in_last_page(const TypeView& type, int TYPE, int size, int NWORDS) {
    const int hw = high_water(type);
    if (hw < kBookkeepingWords || deleted(type) != 0) return NONE();
    const int P = hw + 1;
    // The last data page holds the whole block (the mark may end that page).
    const int page = (hw - 1) / kPageWords;
    if (page != (P + size - 2) / kPageWords) return NONE();
    const int made_count = made(type);
    if (type.nkeys > 0) {
        const int range = descriptor_word(type, filsys::desc::kRangeEnd) - descriptor_word(type, 0);
        const int key_pages = (range - (page + 1)) / type.nkeys;
        if ((2 * made_count + 1) / kPageWords + 1 > key_pages) return NONE();
    }
    // Key entries made in indexes held in memory reach no page.
    constexpr int kHeldKeys = 4;
    std::array<EntrySequence*, kHeldKeys> held_indexes{};
    bool keys_reach_pages = type.nkeys > kHeldKeys;
    for (int k = 1; k <= type.nkeys && !keys_reach_pages; ++k) {
        held_indexes[static_cast<std::size_t>(k - 1)] = held_index(type, k);
        keys_reach_pages = held_indexes[static_cast<std::size_t>(k - 1)] == nullptr;
    }
    descriptor_word(type, filsys::desc::kHighWater) = P + size - 1;
    descriptor_word(type, filsys::desc::kMade) = made_count + 1;
    // The data space, with the mark just set, for the pages mapped here.
    Space data;
    bool have_data = false;
    const auto space = [&]() -> const Space& {
        if (!have_data) data = space_of(type, 0);
        have_data = true;
        return data;
    };
    MappedPages& mapped = mapped_pages[static_cast<unsigned>(TYPE) % kMappedPages];
    const int directory = filsys::state().current_buffer;
    const bool known = mapped.remaps == filsys::remap_count && mapped.directory == directory &&
                       mapped.d == type.d && mapped.page == page && !one_at_a_time();
    int A = 0;
    int B = 0;
    int book_a = 0;
    int book_b = 0;
    // The two pages are held while other pages are reached (the blocks placed
    // and listed last elsewhere, key index pages), or while the bookkeeping
    // page must still come in: a page already in the pool is mapped without
    // taking another page's buffer. Pages mapped before, and not moved since,
    // are both in the pool.
    bool held = keys_reach_pages;
    if (known) {
        A = P + mapped.offset;
        B = mapped.b;
        book_a = mapped.book_a;
        book_b = mapped.book_b;
        if (held) FIXREC(B);
    } else {
        GDAREC(P, space().first, space().last, space().maxptr, A, B);
        book_a = A - (P - kBookkeeping);
        book_b = B;
        const auto attached = [&](int q) { return filsys::dir_word(space().first + (q - 1) / kPageWords) < 0; };
        held = held || (page != 0 && !attached(kBookkeeping));
        if (held) FIXREC(B);
        if (page != 0) GDAREC(kBookkeeping, space().first, space().last, space().maxptr, book_a, book_b);
        mapped = MappedPages{type.d, directory, filsys::remap_count, page, A - P, B, book_a, book_b};
    }
    const auto elsewhere = [&](int q) {
        const int at = (q - 1) / kPageWords;
        return at != page && at != 0;
    };
    const int placed_last = filsys::pool_word(book_a + book::kLastPlaced);
    const int listed_last = type.links ? filsys::pool_word(book_a + book::kLast) : P;
    if (!held && (elsewhere(placed_last) || elsewhere(listed_last))) {
        held = true;
        FIXREC(B);
    }
    if (held && page != 0) FIXREC(book_b);
    filsys::entry(B).changed = 1;
    filsys::entry(book_b).changed = 1;
    std::int32_t* block = &filsys::pool_word(A);
    std::int32_t* book = &filsys::pool_word(book_a);
    // A word of another block: of one of the two held pages, else mapped.
    const auto word = [&](int q) -> std::int32_t& {
        const int at = (q - 1) / kPageWords;
        if (at == page) return block[q - P];
        if (at == 0) return book[q - kBookkeeping];
        return changed_space_word(space(), q);
    };

    block[0] = size;
    const int last_placed = book[book::kLastPlaced];
    std::int32_t& last_size = word(last_placed);
    last_size = last_size < 0 ? -(P - last_placed) : P - last_placed;
    book[book::kLastPlaced] = P;
    mark_directory_changed();
    std::fill(block + 1, block + size, 0);
    if (type.links) {
        const int last = book[book::kLast];
        std::int32_t& last_next = word(last + type.next_at());
        if (last_next != kBookkeeping) damaged(-15, TYPE, "NEWDAT");
        last_next = P;
        block[type.previous_at()] = last;
        block[type.next_at()] = kBookkeeping;
        book[book::kLast] = P;
    }
    if (type.var) block[type.length_at()] = NWORDS;
    if (type.self) block[type.self_at()] = P;
    put_new_key_entries(type, made_count + 1, P, block, true, keys_reach_pages ? nullptr : held_indexes.data());
    if (held) {
        if (page != 0) RELREC(book_b, 0);
        RELREC(B, 0);
    }
    if (!keys_reach_pages && !one_at_a_time()) {
        AppendCursor& c = append_cursors[static_cast<unsigned>(TYPE) % kAppendCursors];
        int made_most = INT_MAX;
        if (type.nkeys > 0) {
            // Room for entry made + 1 in the key pages: (2 made + 1) / kPageWords + 1 <= key pages.
            const int range = descriptor_word(type, filsys::desc::kRangeEnd) - descriptor_word(type, 0);
            const int key_pages = (range - (page + 1)) / type.nkeys;
            made_most = static_cast<int>(std::min<std::int64_t>(std::int64_t{key_pages} * kPageWords / 2 - 1, INT_MAX));
        }
        c = AppendCursor{TYPE, directory, filsys::remap_count, held_index_forgets,
                         descriptor_word(type, filsys::desc::kOptions), type, type.header(), page * kPageWords,
                         A - P, B, book_a, book_b, made_most, held_indexes};
    }
    return P;
}

// The descriptor words of the cursor's type (desc[k]: word k) while they
// still say what the cursor found: the type, its options, no deleted block;
// nullptr where they do not.
std::int32_t* cursor_descriptor(const AppendCursor& c, int TYPE) {
    std::int32_t* const desc = &filsys::dir_word(c.view.d);
    namespace dk = filsys::desc;
    if (desc[dk::kType] != TYPE || desc[dk::kOptions] != c.options || desc[dk::kDeleted] != 0) return nullptr;
    return desc;
}

// The pool word of pointer Q where the cursor's pages hold it: in its last
// data page or in the bookkeeping page (the first); nullptr for any other.
// WORDS[A] is the pool word at address A, BOOK the bookkeeping page's words.
std::int32_t* cursor_word(const AppendCursor& c, std::int32_t* words, std::int32_t* book, int q) {
    if (static_cast<unsigned>(q - 1 - c.page_first) < static_cast<unsigned>(kPageWords)) return &words[q + c.offset];
    if (static_cast<unsigned>(q - 1) < static_cast<unsigned>(kPageWords)) return book + (q - kBookkeeping);
    return nullptr;
}

// A new block P of SIZE words at BLOCK as append_in_last_page writes it, but
// for its list links and keys: the size, zeros, the length and the pointer.
void fill_block(const TypeView& type, std::int32_t* block, int size, int NWORDS, int P) {
    block[0] = size;
    std::fill(block + 1, block + size, 0);
    if (type.var) block[type.length_at()] = NWORDS;
    if (type.self) block[type.self_at()] = P;
}

// The next instance of TYPE as append_in_last_page appends it, from what its
// cursor kept: every condition of that case checked before anything changes
// (NONE, nothing changed, where one fails), the same words written. With
// GIVEN, its search key takes the given value as CNGKEY would give it next.
int append_held(int TYPE, int NWORDS, const memory_path::GivenKey* given = nullptr, NewPlace* place = nullptr) {
    const AppendCursor& kept = append_cursors[static_cast<unsigned>(TYPE) % kAppendCursors];
    filsys::FileSystem& s = filsys::state();
    if (kept.type != TYPE || kept.remaps != filsys::remap_count || kept.directory != s.current_buffer ||
        kept.forgets != held_index_forgets || one_at_a_time())
        return NONE();
    // A copy: no word written below can change it, so it is read once.
    const AppendCursor c = kept;
    std::int32_t* const words = s.words.data() - s.base - 1;  // words[A]: pool word at address A
    std::int32_t* const desc = cursor_descriptor(c, TYPE);
    if (desc == nullptr) return NONE();
    namespace dk = filsys::desc;
    if (NWORDS < 1 || c.header + NWORDS > kLargestBlock) return NONE();
    const int size = std::max(c.header + NWORDS, kSmallestBlock);
    const int hw = desc[dk::kHighWater];
    const int made_count = desc[dk::kMade];
    // The block goes behind the mark, within the last data page.
    if (hw <= c.page_first || hw + size > c.page_first + kPageWords || made_count > c.made_most) return NONE();
    const int P = hw + 1;
    std::int32_t* const block = &words[P + c.offset];
    std::int32_t* const book = &words[c.book_a];
    const TypeView& type = c.view;
    const int last_placed = book[book::kLastPlaced];
    std::int32_t* const last_size = cursor_word(c, words, book, last_placed);
    if (last_size == nullptr) return NONE();
    int last = kBookkeeping;
    std::int32_t* last_next = nullptr;
    if (type.links) {
        last = book[book::kLast];
        last_next = cursor_word(c, words, book, last);
        if (last_next == nullptr) return NONE();
        last_next += type.next_at();
        if (*last_next != kBookkeeping) return NONE();
    }
    std::array<std::int32_t, 4> values{};
    if ((type.nkeys > 0 || given != nullptr) &&
        !memory_path::append_next_entries(c.held.data(), type.nkeys, made_count, P, values.data(), given))
        return NONE();

    desc[dk::kHighWater] = P + size - 1;
    desc[dk::kMade] = made_count + 1;
    filsys::entry(c.b).changed = 1;
    filsys::entry(c.book_b).changed = 1;
    filsys::entry(s.current_buffer).changed = 1;
    *last_size = *last_size < 0 ? -(P - last_placed) : P - last_placed;
    book[book::kLastPlaced] = P;
    fill_block(type, block, size, NWORDS, P);
    if (type.links) {
        *last_next = P;
        block[type.previous_at()] = last;
        block[type.next_at()] = kBookkeeping;
        book[book::kLast] = P;
    }
    for (int k = 1; k <= type.nkeys; ++k) block[type.key_at(k)] = values[static_cast<std::size_t>(k - 1)];
    if (place != nullptr) *place = NewPlace{P + c.offset + c.header, values[0]};
    return P;
}

// COUNT instances appended in one step as append_held appends them one after
// the other, for a type without list links or search keys whose cursor has
// room for them all (new_instances_in_page checked that): COUNT, with their
// pointers and data word addresses; NONE, nothing changed, where
// append_held's conditions fail.
int append_run(int TYPE, int NWORDS, int count, std::span<int> P, std::span<int> A) {
    // A copy: no word written below can change it, so it is read once.
    const AppendCursor c = append_cursors[static_cast<unsigned>(TYPE) % kAppendCursors];
    const TypeView& type = c.view;
    if (type.links || type.nkeys > 0 || c.forgets != held_index_forgets) return NONE();
    filsys::FileSystem& s = filsys::state();
    std::int32_t* const words = s.words.data() - s.base - 1;  // words[A]: pool word at address A
    std::int32_t* const desc = cursor_descriptor(c, TYPE);
    if (desc == nullptr) return NONE();
    namespace dk = filsys::desc;
    const int size = std::max(c.header + NWORDS, kSmallestBlock);
    const int hw = desc[dk::kHighWater];
    if (hw <= c.page_first) return NONE();
    const int first = hw + 1;
    std::int32_t* const book = &words[c.book_a];
    const int last_placed = book[book::kLastPlaced];
    std::int32_t* const last_size = cursor_word(c, words, book, last_placed);
    if (last_size == nullptr) return NONE();

    desc[dk::kHighWater] = hw + count * size;
    desc[dk::kMade] += count;
    filsys::entry(c.b).changed = 1;
    filsys::entry(c.book_b).changed = 1;
    filsys::entry(s.current_buffer).changed = 1;
    *last_size = *last_size < 0 ? -(first - last_placed) : first - last_placed;
    for (int k = 0; k < count; ++k) {
        const int p = first + k * size;
        fill_block(type, &words[p + c.offset], size, NWORDS, p);
        P[static_cast<std::size_t>(k)] = p;
        A[static_cast<std::size_t>(k)] = p + c.offset + c.header;
    }
    book[book::kLastPlaced] = first + (count - 1) * size;
    return count;
}

}  // namespace

int new_instances_in_page(int TYPE, int NWORDS, std::span<int> P, std::span<int> A) {
    const int count = static_cast<int>(std::min(P.size(), A.size()));
    const AppendCursor& c = append_cursors[static_cast<unsigned>(TYPE) % kAppendCursors];
    const filsys::FileSystem& s = filsys::state();
    if (count < 1 || c.type != TYPE || c.remaps != filsys::remap_count || c.directory != s.current_buffer ||
        one_at_a_time() || NWORDS < 1 || c.header + NWORDS > kLargestBlock)
        return 0;
    // Room for all of them in the last data page and the key pages.
    const std::int64_t size = std::max(c.header + NWORDS, kSmallestBlock);
    const int hw = filsys::dir_word(c.view.d + filsys::desc::kHighWater);
    const int made_count = filsys::dir_word(c.view.d + filsys::desc::kMade);
    if (hw + count * size > c.page_first + kPageWords || std::int64_t{made_count} + count - 1 > c.made_most) return 0;
    int saved = 0;
    ABCHEC(saved);
    if (const int made = append_run(TYPE, NWORDS, count, P, A); made != NONE()) return made;
    int made = 0;
    for (; made < count; ++made) {
        const int p = append_held(TYPE, NWORDS);
        if (p == NONE()) break;
        P[static_cast<std::size_t>(made)] = p;
        A[static_cast<std::size_t>(made)] = p + c.offset + c.header;
    }
    return made;
}

// --- Making and deleting -------------------------------------------------------------

namespace {

// NEWDAT after the guard check, where the type's cursor did not serve.
int make_instance(int TYPE, int NWORDS, int saved, int& STATUS) {
    TypeView type;
    if (!look_up("NEWDAT", TYPE, saved, type, STATUS)) return NONE();
    const bool header = type.has_header();
    // A block must fit into one page, and an instance has at least one data
    // word: anything else could not be stored without corrupting its page.
    if (NWORDS < 1 || NWORDS > kLargestBlock || (header && type.header() + NWORDS > kLargestBlock)) {
        FILMSG(-14);
        MSGINT(TYPE);
        MSGINT(NWORDS);
        MSGUSE(2);
        STATUS = -14;
        return NONE();
    }
    const int size = header ? std::max(type.header() + NWORDS, kSmallestBlock) : NWORDS;

    if (header && !one_at_a_time()) {
        if (const int P = append_in_last_page(type, TYPE, size, NWORDS); P != NONE()) return P;
    }
    int P = NONE();
    if (deleted(type) > 0) {
        P = type.nkeys > 0 ? reuse_from_index(type, TYPE, size) : reuse_from_free_chain(type, TYPE, size);
    }
    if (P == NONE()) {
        P = append(type, size, STATUS);
        if (P == NONE()) return NONE();
    }
    mark_directory_changed();
    if (header) {
        set_up(type, TYPE, P, NWORDS);
    } else {
        const Space data = space_of(type, 0);
        int A = 0;
        int B = 0;
        GDAREC(P, data.first, data.last, data.maxptr, A, B);
        filsys::entry(B).changed = 1;
        std::int32_t* block = &filsys::pool_word(A);
        std::fill(block, block + NWORDS, 0);
    }
    return P;
}

}  // namespace

int new_instance_placed(int TYPE, int NWORDS, int& STATUS, NewPlace& PLACE) {
    int saved = 0;
    ABCHEC(saved);
    STATUS = 0;
    PLACE = NewPlace{};
    if (const int P = append_held(TYPE, NWORDS, nullptr, &PLACE); P != NONE()) return P;
    return make_instance(TYPE, NWORDS, saved, STATUS);
}

int NEWDAT(int TYPE, int NWORDS, int& STATUS) {
    NewPlace place;
    return new_instance_placed(TYPE, NWORDS, STATUS, place);
}

int new_instance_keyed(int TYPE, int NWORDS, int K, int VALUE, bool UNIQUE, NewPlace& PLACE) {
    int saved = 0;
    ABCHEC(saved);
    const memory_path::GivenKey given{K, VALUE, UNIQUE};
    PLACE = NewPlace{};
    return append_held(TYPE, NWORDS, &given, &PLACE);
}

namespace {

// The first live instance of a type as GPTNXT found it last, one for each
// type number modulo their count (the head of a type's tree, asked for
// before every node is made and deleted): while no page has changed its
// place and the type's deleted blocks are as many as DELDAT has left them
// since (none was reused), the instances made since lie after it, and it is
// still the first. A deletion of another instance, which lies after it,
// keeps it the first; DELDAT counts such a deletion in.
struct FirstLive {
    int type = 0;
    int directory = -1;
    int d = 0;
    std::uint64_t remaps = 0;
    int deleted = 0;
    int first = 0;
};
constexpr std::size_t kFirstLive = 16;
std::array<FirstLive, kFirstLive> first_live;

// After DELDAT took instance P of TYPE and counted it among the deleted
// blocks (now DELETED of them).
void note_deletion(int TYPE, const TypeView& type, int P, int deleted_now) {
    FirstLive& known = first_live[static_cast<unsigned>(TYPE) % kFirstLive];
    if (known.type != TYPE) return;
    const bool kept = !one_at_a_time() && known.directory == filsys::state().current_buffer && known.d == type.d &&
                      known.remaps == filsys::remap_count && known.deleted == deleted_now - 1 && P > known.first;
    if (kept) {
        known.deleted = deleted_now;
    } else {
        known = FirstLive{};
    }
}

}  // namespace

void DELDAT(int TYPE, int P) {
    int saved = 0;
    ABCHEC(saved);
    int status = 0;
    TypeView type;
    if (!look_up("DELDAT", TYPE, saved, type, status)) return;
    if (!type.has_header()) {
        FILMSG(-16);
        MSGINT(TYPE);
        ERREXT("DELDAT", saved, -16);
        return;
    }
    // The check maps the instance's page: its address and buffer serve below.
    const Space data = space_of(type, 0);
    int A = 0;
    if (!check_instance_at("DELDAT", saved, TYPE, type, data, P, A)) return;
    if (type.tree) {
        // A block too short for its header has no data words here to tell.
        const int size = filsys::pool_word(A);
        const int header = type.header();
        forget_tree_node(TYPE, P,
                         header <= size ? std::span<const std::int32_t>(&filsys::pool_word(A) + header,
                                                                         static_cast<std::size_t>(size - header))
                                        : std::span<const std::int32_t>());
    }

    const int B = filsys::buffer_of_address(A);
    FIXREC(B);
    filsys::entry(B).changed = 1;
    std::int32_t* block = &filsys::pool_word(A);
    const int size = block[0];
    block[0] = -size;

    if (type.links) {
        const int previous = block[type.previous_at()];
        const int next = block[type.next_at()];
        std::int32_t& back = changed_space_word(data, next + type.previous_at());
        if (back != P) damaged(-15, TYPE, "DELDAT");
        std::int32_t& forward = changed_space_word(data, previous + type.next_at());
        if (forward != P) damaged(-15, TYPE, "DELDAT");
        forward = next;
        changed_space_word(data, next + type.previous_at()) = previous;
    }

    if (type.nkeys > 0) {
        const int made_count = made(type);
        const int live = made_count - deleted(type);
        // Its place among the deleted entries of key index 1: after the
        // blocks smaller than it, before those of its size.
        const int target = search_ends_first(index_of(type, 1), live + 1, made_count, size - 1);
        for (int k = 1; k <= type.nkeys; ++k) {
            const Index index = index_of(type, k);
            const int value = block[type.key_at(k)];
            const int pos = entry_position(index, live, value, P);
            if (pos == 0) damaged(-17, TYPE, "DELDAT");
            ENTMOV(index, pos, target);
            const int kept = k == 1 ? size : (value == INT_MAX ? INT_MAX : value + 1);
            write_entry(index, target, kept, P);
        }
    }

    std::fill(block + 1, block + size, 0);
    descriptor_word(type, filsys::desc::kDeleted) += 1;
    mark_directory_changed();
    note_deletion(TYPE, type, P, deleted(type));

    if (type.nkeys == 0) {
        // Into the size-ordered free chain; a block of a size already there
        // goes right behind the first block of that size.
        int link = kBookkeeping + book::kFreeChain;
        int other = chained_block(type, TYPE, space_word(data, link), "DELDAT");
        int visited = 0;
        const int limit = deleted(type);
        while (other != -1 && space_word(data, other + freed::kSize) < size) {
            if (++visited > limit) damaged(-37, TYPE, "DELDAT");
            link = other + freed::kNext;
            other = chained_block(type, TYPE, space_word(data, link), "DELDAT");
        }
        block[freed::kSize] = size;
        if (other != -1 && space_word(data, other + freed::kSize) == size) {
            block[freed::kNext] = -1;
            std::int32_t& same = changed_space_word(data, other + freed::kSameSize);
            block[freed::kSameSize] = same;
            same = P;
        } else {
            block[freed::kNext] = other;
            block[freed::kSameSize] = -1;
            changed_space_word(data, link) = P;
        }
    }
    RELREC(B, 0);
}

namespace {

// The part of a type's free chain that NEWDAT and DELDAT of a few blocks
// reach: its first groups of blocks of one size, in the chain's order of
// increasing size, each with the first of its blocks in same-size order (a
// group's later blocks, when there are any, follow the last one kept).
class FreeGroups {
public:
    static constexpr int kGroups = 8;
    static constexpr int kKept = 9;

    struct Group {
        int size = 0;
        int count = 0;
        bool more = false;  // blocks after the kept ones
        std::array<int, kKept> blocks{};
        bool operator==(const Group& o) const {
            return size == o.size && count == o.count && more == o.more &&
                   std::equal(blocks.begin(), blocks.begin() + count, o.blocks.begin());
        }
    };

    // Reads the groups up to the first one whose size reaches LARGEST,
    // keeping KEEP blocks of each (at most kKept). False where the chain is
    // longer than kGroups groups before that, ends before it, or is not as
    // DELDAT leaves it.
    bool read(const TypeView& type, const Space& data, int largest, int keep) {
        const int hw = high_water(type);
        const auto chained = [hw](int p) { return p == -1 || (p >= kFirstInstance && p <= hw - freed::kSameSize); };
        // The words of block P (a block lies within one page), good until the
        // next mapping. A block in the page mapped last is reached from where
        // that page lies, without mapping it again: nothing maps a page between.
        int mapped = 0;
        int mapped_at = 0;
        const auto words = [&data, &mapped, &mapped_at](int p) {
            if (mapped > 0 && p >= 1 && p <= data.maxptr && (p - 1) / kPageWords == (mapped - 1) / kPageWords)
                return &filsys::pool_word(mapped_at + (p - mapped));
            int A = 0;
            int B = 0;
            GDAREC(p, data.first, data.last, data.maxptr, A, B);
            mapped = p;
            mapped_at = A;
            return &filsys::pool_word(A);
        };
        int visited = 0;
        const int limit = deleted(type);
        int head = words(kBookkeeping)[book::kFreeChain];
        while (n_ < kGroups) {
            if (head == -1 || !chained(head)) return false;
            Group& g = groups_[static_cast<std::size_t>(n_++)];
            int next_head = -1;
            for (int b = head; b != -1;) {
                if (!chained(b) || ++visited > limit) return false;
                if (g.count == keep) {
                    g.more = true;
                    break;
                }
                const std::int32_t* w = words(b);
                if (b == head) {
                    g.size = w[freed::kSize];
                    next_head = w[freed::kNext];
                }
                const bool within = g.size >= kSmallestBlock && b + g.size - 1 <= hw &&
                                    (b - 1) / kPageWords == (b + g.size - 2) / kPageWords;
                if (!within || w[0] != -g.size || w[freed::kSize] != g.size) return false;
                // DELDAT leaves nothing else in a block, and no next group in
                // one behind the first of its size.
                static_assert(kSmallestBlock > freed::kSameSize, "a block holds its chain words");
                if (b != head && w[freed::kNext] != -1) return false;
                if (std::any_of(w + freed::kSameSize + 1, w + g.size, [](std::int32_t v) { return v != 0; }))
                    return false;
                g.blocks[static_cast<std::size_t>(g.count++)] = b;
                b = w[freed::kSameSize];
            }
            if (g.size >= largest) return true;
            head = next_head;
        }
        return false;
    }

    // NEWDAT's reuse of the first block of at least SIZE words (NONE where
    // none is kept).
    int take(int size) {
        for (int i = 0; i < n_; ++i) {
            Group& g = groups_[static_cast<std::size_t>(i)];
            if (g.size < size) continue;
            if (g.count == 0) return NONE();
            const int block = g.blocks[0];
            std::copy(g.blocks.begin() + 1, g.blocks.begin() + g.count, g.blocks.begin());
            --g.count;
            if (g.count == 0 && g.more) return NONE();  // the next block is not known
            if (g.count == 0) {
                std::copy(groups_.begin() + i + 1, groups_.begin() + n_, groups_.begin() + i);
                --n_;
            }
            sizes_[static_cast<std::size_t>(taken_++)] = g.size;
            return block;
        }
        return NONE();
    }

    // DELDAT's return of BLOCK, the TAKEN-th block taken (from 0): behind the
    // first block of its size, or first of a new group before the larger ones.
    bool put_back(int block, int taken) {
        const int size = sizes_[static_cast<std::size_t>(taken)];
        int i = 0;
        while (i < n_ && groups_[static_cast<std::size_t>(i)].size < size) ++i;
        if (i < n_ && groups_[static_cast<std::size_t>(i)].size == size) {
            Group& g = groups_[static_cast<std::size_t>(i)];
            if (g.count == kKept) return false;
            std::copy_backward(g.blocks.begin() + 1, g.blocks.begin() + g.count, g.blocks.begin() + g.count + 1);
            g.blocks[1] = block;
            ++g.count;
            return true;
        }
        if (n_ == kGroups) return false;
        std::copy_backward(groups_.begin() + i, groups_.begin() + n_, groups_.begin() + n_ + 1);
        groups_[static_cast<std::size_t>(i)] = Group{size, 1, false, {block}};
        ++n_;
        return true;
    }

    bool operator==(const FreeGroups& o) const {
        return n_ == o.n_ && std::equal(groups_.begin(), groups_.begin() + n_, o.groups_.begin());
    }

private:
    int n_ = 0;
    int taken_ = 0;
    std::array<Group, kGroups> groups_{};
    std::array<int, kGroups> sizes_{};
};

}  // namespace

bool made_and_deleted_leave_file(int TYPE, std::span<const int> NWORDS) {
    if (filsys::state().current_buffer == -1 || one_at_a_time() || NWORDS.empty() ||
        NWORDS.size() >= static_cast<std::size_t>(FreeGroups::kKept))
        return false;
    int found = 0;
    int d = 0;
    int status = 0;
    FNDTYP(TYPE, found, d, status);
    if (status != 0 || found == 0) return false;
    TypeView type;
    type.d = d;
    TYPOPT(d, type.var, type.self, type.links, type.tree, type.nkeys);
    // Deleted blocks of a type with list links, a tree or keys leave other traces.
    if (!type.has_header() || type.links || type.tree || type.nkeys > 0) return false;
    const int count = static_cast<int>(NWORDS.size());
    if (deleted(type) < count) return false;
    std::array<int, FreeGroups::kKept> sizes{};
    int largest = 0;
    for (int i = 0; i < count; ++i) {
        const int n = NWORDS[static_cast<std::size_t>(i)];
        if (n < 1 || type.header() + n > kLargestBlock) return false;
        sizes[static_cast<std::size_t>(i)] = std::max(type.header() + n, kSmallestBlock);
        largest = std::max(largest, sizes[static_cast<std::size_t>(i)]);
    }
    const Space data = space_of(type, 0);
    FreeGroups before;
    if (!before.read(type, data, largest, count + 1)) return false;
    FreeGroups after = before;
    std::array<int, FreeGroups::kKept> blocks{};
    for (int i = 0; i < count; ++i) {
        blocks[static_cast<std::size_t>(i)] = after.take(sizes[static_cast<std::size_t>(i)]);
        if (blocks[static_cast<std::size_t>(i)] == NONE()) return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!after.put_back(blocks[static_cast<std::size_t>(i)], i)) return false;
    }
    return after == before;
}

// --- Reaching instances ---------------------------------------------------------------------

namespace {

// A type without a header cannot be walked (message -16): NONE.
int not_walkable(int TYPE, int saved) {
    FILMSG(-16);
    MSGINT(TYPE);
    ERREXT("GPTNXT", saved, -16);
    return NONE();
}

// Looks TYPE up for a walk over its instances (SAVED the guard check's
// value); a type without a header cannot be walked (message -16).
bool walkable(int TYPE, int& saved, TypeView& type) {
    ABCHEC(saved);
    int status = 0;
    if (!look_up("GPTNXT", TYPE, saved, type, status)) return false;
    if (type.has_header()) return true;
    return not_walkable(TYPE, saved);
}

// The first live instance of the data space at or after Q, checked (its
// word address in A); NONE past the high-water mark. FROM and AT: a pointer
// and its word address (FROM 0: none); a block in FROM's page is reached
// from AT without mapping the page again.
int live_from(int TYPE, int saved, const TypeView& type, const Space& data, int q, int& a, int from = 0,
              int at = 0) {
    const int hw = high_water(type);
    while (q <= hw) {
        int mapped = 0;
        if (from > 0 && (q - 1) / kPageWords == (from - 1) / kPageWords) {
            mapped = at + (q - from);
        } else {
            int B = 0;
            GDAREC(q, data.first, data.last, data.maxptr, mapped, B);
            from = q;
            at = mapped;
        }
        const int size = filsys::pool_word(mapped);
        if (size < 0) {
            // A deleted block lies within one page: a larger size is damage.
            if (size < -kPageWords) damaged(-37, TYPE, "GPTNXT");
            q -= size;
            continue;
        }
        a = mapped;
        if (!check_instance_mapped("GPTNXT", saved, TYPE, type, data, q, a)) return NONE();
        return q;
    }
    return NONE();
}

// BUFDAT of the looked-up TYPE and its data space (LEN already -1); false
// after a failure was reported.
bool fetch_instance(int TYPE, int saved, const TypeView& type, const Space& data, int P, int& A, int& LEN) {
    if (!type.has_header()) {
        if (!check_instance("BUFDAT", saved, TYPE, type, P)) return false;
        int B = 0;
        GDAREC(P, data.first, data.last, data.maxptr, A, B);
        return true;
    }
    int a = 0;
    if (!check_instance_at("BUFDAT", saved, TYPE, type, data, P, a)) return false;
    A = a;
    if (type.var) LEN = filsys::pool_word(A + type.length_at());
    A += type.header();
    return true;
}

// next_instance of the looked-up, walkable TYPE and its data space (LEN already -1).
int step_instance(int TYPE, int saved, const TypeView& type, const Space& data, int P, int& A, int& LEN) {
    const int hw = high_water(type);
    if (hw < kFirstInstance) return NONE();
    int q = 0;
    int at = 0;
    if (P == NONE()) {
        const int book_size = space_word(data, kBookkeeping);
        if (book_size < kBookkeepingWords || book_size > kPageWords) damaged(-37, TYPE, "GPTNXT");
        q = kBookkeeping + book_size;
    } else {
        // The block handed out last, live or deleted since: its size word
        // steps past it without checking it again.
        if (P < kFirstInstance || P > hw) damaged(-37, TYPE, "GPTNXT");
        int B = 0;
        GDAREC(P, data.first, data.last, data.maxptr, at, B);
        const int size = filsys::pool_word(at);
        if (size == 0 || size > kPageWords || size < -kPageWords) damaged(-37, TYPE, "GPTNXT");
        q = P + (size < 0 ? -size : size);
    }
    int a = 0;
    q = live_from(TYPE, saved, type, data, q, a, P == NONE() ? 0 : P, at);
    if (q == NONE()) return NONE();
    A = a;
    if (type.var) LEN = filsys::pool_word(A + type.length_at());
    A += type.header();
    return q;
}

}  // namespace

std::array<instances::FetchReader, instances::kFetchReaders> instances::fetch_readers;

void instances::forget_fetch_readers() {
    filsys::count_remap();  // the readers of every walk forget their pages too
    for (FetchReader& slot : fetch_readers) slot = FetchReader{};
    forget_tree_hints();
}

void BUFDAT(int TYPE, int P, int& A, int& LEN) {
    if (!one_at_a_time()) {
        fetch_reader(TYPE, P).fetch(P, A, LEN);
        return;
    }
    int saved = 0;
    ABCHEC(saved);
    int status = 0;
    TypeView type;
    LEN = -1;
    if (!look_up("BUFDAT", TYPE, saved, type, status)) return;
    fetch_instance(TYPE, saved, type, space_of(type, 0), P, A, LEN);
}

namespace {

// The word address of instance P of TYPE (a type with a header that a fetch
// found before) where its page is attached in the pool, as GDAREC maps it;
// 0 otherwise. Nothing is checked, brought in or changed.
int attached_address(int TYPE, int P, TypeView& type) {
    if (one_at_a_time()) return 0;
    const KnownType& known = known_type(TYPE);
    if (!still_known(known, TYPE)) return 0;
    type = known.view;
    if (!type.has_header() || P < kFirstInstance || P > high_water(type)) return 0;
    const Space data = space_of(type, 0);
    const int page_index = (P - 1) / kPageWords;
    const int slot = data.first + page_index;
    if (slot > data.last) return 0;
    // A page attached to its slot names its buffer there (GDAREC's look).
    const int value = filsys::dir_word(slot);
    if (value >= 0 || value < -filsys::state().pages) return 0;
    return P + (-value - 1 - page_index) * kPageWords + filsys::state().base;
}

}  // namespace

bool attached_live_instance(int TYPE, int P) {
    TypeView type;
    const int A = attached_address(TYPE, P, type);
    if (A == 0 || !type.self) return false;
    const int size = filsys::pool_word(A);
    return size > 0 && block_fits(P, size, high_water(type)) && type.header() <= size &&
           filsys::pool_word(A + type.self_at()) == P;
}

void ANTDAT(int TYPE, int& N) {
    int saved = 0;
    ABCHEC(saved);
    int status = 0;
    TypeView type;
    N = 0;
    if (!look_up("ANTDAT", TYPE, saved, type, status)) return;
    N = made(type) - deleted(type);
}

int GPTNXT(int TYPE, int P) {
    int saved = 0;
    TypeView type;
    if (!walkable(TYPE, saved, type)) return NONE();
    FirstLive& known = first_live[static_cast<unsigned>(TYPE) % kFirstLive];
    const int directory = filsys::state().current_buffer;
    const bool first_asked = P == kBookkeeping && !one_at_a_time();
    if (first_asked && known.type == TYPE && known.directory == directory && known.d == type.d &&
        known.remaps == filsys::remap_count && known.deleted == deleted(type))
        return known.first;
    const int hw = high_water(type);
    if (P == kBookkeeping && hw < kFirstInstance) return NONE();
    const Space data = space_of(type, 0);
    int q = 0;
    int at = 0;  // P's word address, once P is checked
    if (P == kBookkeeping) {
        // The bookkeeping instance (grown over a gap when the first block
        // did not fit into the rest of its page) lies within the first page.
        const int book_size = space_word(data, kBookkeeping);
        if (book_size < kBookkeepingWords || book_size > kPageWords) damaged(-37, TYPE, "GPTNXT");
        q = kBookkeeping + book_size;
    } else {
        if (!check_instance_at("GPTNXT", saved, TYPE, type, data, P, at)) return NONE();
        q = P + filsys::pool_word(at);
    }
    // The next block in P's page is reached from P's words without mapping the page again.
    int a = 0;
    const int found = live_from(TYPE, saved, type, data, q, a, P == kBookkeeping ? 0 : P, at);
    if (first_asked && found != NONE())
        known = FirstLive{TYPE, directory, type.d, filsys::remap_count, deleted(type), found};
    return found;
}

int next_instance(int TYPE, int P, int& A, int& LEN) {
    int saved = 0;
    TypeView type;
    LEN = -1;
    if (!walkable(TYPE, saved, type)) return NONE();
    return step_instance(TYPE, saved, type, space_of(type, 0), P, A, LEN);
}

// --- Reading many instances of one type -------------------------------------------------

int InstanceReader::descriptor(int k) const { return filsys::dir_word(d_ + k); }

bool InstanceReader::looked_up() const {
    namespace desc = filsys::desc;
    // The descriptor words a look-up reads, where it found them: while they
    // stand, a new look-up would give the very same view and data space
    // (which depends on the high-water mark only through its count of data
    // pages, and takes the mark itself as its largest pointer).
    const int buffer = filsys::state().current_buffer;
    if (buffer != directory_ || buffer == -1) return false;
    const std::int32_t* words = &filsys::dir_word(d_);  // words d_ .. d_ + 9 of the page
    if (words[desc::kType] != type_ || words[desc::kOptions] != options_ || words[0] != range_start_ ||
        words[desc::kRangeEnd] != range_end_)
        return false;
    const int hw = words[desc::kHighWater];
    if (hw != high_water_) {
        if (data_pages_of(hw) != data_pages_of(high_water_)) return false;
        // The reader's record of the mark follows it: a reader is never a
        // const object, only this check is a const member.
        auto* self = const_cast<InstanceReader*>(this);
        self->high_water_ = hw;
        self->maxptr_ = hw;
    }
    return true;
}

bool InstanceReader::look_up_again(std::string_view routine, int saved) {
    namespace desc = filsys::desc;
    directory_ = -1;
    page_ = -1;
    low_ = 1;
    high_ = 0;
    int status = 0;
    TypeView type;
    if (!look_up(routine, type_, saved, type, status)) return false;
    d_ = type.d;
    options_ = descriptor(desc::kOptions);
    range_start_ = descriptor(0);
    range_end_ = descriptor(desc::kRangeEnd);
    high_water_ = descriptor(desc::kHighWater);
    var_ = type.var;
    self_ = type.self;
    links_ = type.links;
    tree_ = type.tree;
    nkeys_ = type.nkeys;
    header_ = type.header();
    self_at_ = type.self ? type.self_at() : -1;
    length_at_ = type.var ? type.length_at() : -1;
    const Space data = space_of(type, 0);
    first_ = data.first;
    last_ = data.last;
    maxptr_ = data.maxptr;
    directory_ = filsys::state().current_buffer;
    return true;
}

void InstanceReader::remember_page(int P) {
    int A = 0;
    int B = 0;
    GDAREC(P, first_, last_, maxptr_, A, B);
    page_ = (P - 1) / kPageWords;
    offset_ = A - P;
    low_ = std::max(page_ * kPageWords + 1, kFirstInstance);
    high_ = std::min(page_ * kPageWords + kPageWords, high_water_);
    // Read after GDAREC, which may have brought the page in.
    remaps_ = filsys::remap_count;
}

bool InstanceReader::follow_mark(int P) const {
    if (page_ < 0) return false;
    const int hw = filsys::dir_word(d_ + filsys::desc::kHighWater);
    // Instances made since in the same data pages (the usual case while
    // records are made and filled in turn): as looked_up follows the mark.
    if (hw == high_water_ || data_pages_of(hw) != data_pages_of(high_water_)) return false;
    auto* self = const_cast<InstanceReader*>(this);
    self->high_water_ = hw;
    self->maxptr_ = hw;
    self->high_ = std::min(page_ * kPageWords + kPageWords, hw);
    return P <= high_;
}

// The fast ways below skip the guard check: a reader that finds its type
// looked up in the current directory runs after the file system's start,
// where the check only passes.

void InstanceReader::fetch(int P, int& A, int& LEN) {
    // An instance of the page read last, sound: as BUFDAT finds it.
    if (!hit(P, A, LEN)) fetch_again(P, A, LEN);
}

void InstanceReader::fetch_again(int P, int& A, int& LEN) {
    int saved = 0;
    ABCHEC(saved);
    LEN = -1;
    if (!looked_up() && !look_up_again("BUFDAT", saved)) return;
    const TypeView found{d_, var_, self_, links_, tree_, nkeys_};
    if (fetch_instance(type_, saved, found, Space{first_, last_, maxptr_}, P, A, LEN) && found.has_header())
        remember_page(P);
}

int InstanceReader::next(int P, int& A, int& LEN) {
    LEN = -1;
    // The next block in the page of the one handed out last, deleted ones
    // stepped over, as next_instance finds it.
    int at = 0;
    const int size = P != NONE() && in_page(P, at) ? filsys::pool_word(at) : 0;
    if (size != 0 && size <= kPageWords && size >= -kPageWords) {
        int q = P + (size < 0 ? -size : size);
        while (q <= high_water_ && (q - 1) / kPageWords == page_) {
            int a = at + (q - P);
            const int next_size = filsys::pool_word(a);
            if (next_size < 0 && next_size >= -kPageWords) {
                q -= next_size;
                continue;
            }
            if (!sound(q, a, LEN)) break;
            A = a;
            return q;
        }
    }
    int saved = 0;
    ABCHEC(saved);
    LEN = -1;
    if (!looked_up() && !look_up_again("GPTNXT", saved)) return NONE();
    const TypeView found{d_, var_, self_, links_, tree_, nkeys_};
    if (!found.has_header()) return not_walkable(type_, saved);
    const int q = step_instance(type_, saved, found, Space{first_, last_, maxptr_}, P, A, LEN);
    if (q != NONE()) remember_page(q);
    return q;
}

void InstanceReader::next_run(int P, std::vector<int>& OUT, std::size_t MOST) {
    while (OUT.size() < MOST) {
        // next()'s step inside the page of the one handed out last, kept up
        // for as long as it finds sound blocks there: nothing in the loop
        // moves a page or changes the current directory, so every P it hands
        // out lies in the page remembered (next()'s in_page), at the address
        // the step found it.
        int at = 0;
        if (P != NONE() && in_page(P, at)) {
            // The page's words from P's block on, and the end of the steps
            // inside it: the mark or the page's last word, whichever comes first.
            const std::int32_t* const block = &filsys::pool_word(at);
            const int end = std::min(high_water_, (page_ + 1) * kPageWords);
            const BlockChecks checks{high_, header_, self_at_, length_at_};
            const int from = P;
            for (;;) {
                const int size = block[P - from];
                if (size == 0 || size > kPageWords || size < -kPageWords) break;
                int q = P + (size < 0 ? -size : size);
                // Deleted blocks stepped over.
                while (q <= end && block[q - from] < 0 && block[q - from] >= -kPageWords) q -= block[q - from];
                int len = 0;
                if (q > end || !sound_block(block + (q - from), q, checks, len)) break;
                P = q;
                OUT.push_back(P);
                if (OUT.size() == MOST) return;
            }
        }
        // Leaving the page, or a block that is not sound: next() as it is.
        int A = 0, LEN = 0;
        P = next(P, A, LEN);
        if (P == NONE()) return;
        OUT.push_back(P);
    }
}

}  // namespace vantel
