// Search-key indexes held in memory while the model is open.
//
// On the model file a search-key index is a sorted array of (value, pointer)
// entries (modeldb/search_keys.cpp). Kept that way, every entry placed or
// taken away before the end shifts all the entries behind it, a cost that
// grows with the number of instances. In memory each index is instead a
// sequence of chunks of at most kChunkMost entries, with the number of entries
// before each chunk, so that reaching, inserting or removing the entry at a
// position costs a search among the chunks and a shift within one chunk.
//
// The sequence is the index's authority from its first use until the file
// system forgets the model's pages: the index routines read and change only
// the sequence, and write_indexes_to_pages() (called by SAVFIL) writes it into
// the index's pages, in exactly the layout of the file, before the pages are
// saved. Between saves the pages of an index in the file are stale, as any page
// still in the pool is; after a save the file is the one the page-by-page
// routines would have written.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "modeldb/instances_internal.h"
#include "modeldb/record_files.h"
#include "modeldb/record_files_internal.h"
#include "support/messages.h"

namespace vantel {

using filsys::kPageWords;

namespace instances {

namespace {

struct Entry {
    std::int32_t value = 0;
    std::int32_t pointer = 0;
};

constexpr int kEntriesPerPage = kPageWords / 2;
// A chunk splits above kChunkMost entries and joins a neighbour below
// kChunkLeast; an index read from its pages is cut into chunks of kChunkRead.
constexpr int kChunkMost = 1024;
constexpr int kChunkLeast = kChunkMost / 4;
constexpr int kChunkRead = kChunkMost * 3 / 4;

// Entries whose values rise by one and whose pointers rise by `step`, from
// `first`: what instances made one after another in a page give their keys.
struct Run {
    Entry first;
    std::int32_t step = 0;
    std::int32_t count = 0;
    Entry at(int k) const {
        return {first.value + k, static_cast<std::int32_t>(first.pointer + std::int64_t{k} * step)};
    }
    Entry back() const { return at(count - 1); }
    // Whether E follows the run's last entry as the run goes on.
    bool continued_by(Entry e) const {
        const Entry last = back();
        if (last.value == INT_MAX || e.value != last.value + 1) return false;
        const std::int64_t step_of_e = std::int64_t{e.pointer} - last.pointer;
        return count == 1 ? step_of_e >= INT_MIN && step_of_e <= INT_MAX : step_of_e == step;
    }
};

// A packed chunk of more than kRunsUnpacked runs whose runs hold fewer than
// kRunLeast entries on average holds its entries one by one instead: an
// entry is found by a walk along the runs of its chunk, which stays short.
constexpr int kRunsUnpacked = 16;
constexpr int kRunLeast = 16;

// The entries of a chunk: one by one, or (packed) as runs. The entries
// appended to the end of a sequence (instances made in turn, an index read
// from its pages) are packed: a million nodes take a few thousand runs
// instead of eight megabytes of entries, each megabyte of which costs a
// fresh page per 4 KB. A chunk that is changed otherwise is unpacked first.
struct Chunk {
    std::vector<Entry> entries;  // unless packed
    std::vector<Run> runs;       // packed
    int packed_count = 0;
    bool packed = true;

    int size() const { return packed ? packed_count : static_cast<int>(entries.size()); }

    Entry at(int off) const {
        if (!packed) return entries[static_cast<std::size_t>(off)];
        for (const Run& r : runs) {
            if (off < r.count) return r.at(off);
            off -= r.count;
        }
        return {};
    }

    Entry back() const { return packed ? runs.back().back() : entries.back(); }

    void push_back(Entry e) {
        if (!packed) {
            entries.push_back(e);
            return;
        }
        ++packed_count;
        if (!runs.empty() && runs.back().continued_by(e)) {
            Run& r = runs.back();
            if (r.count == 1) r.step = static_cast<std::int32_t>(std::int64_t{e.pointer} - r.first.pointer);
            ++r.count;
            return;
        }
        runs.push_back(Run{e, 0, 1});
        const int n = static_cast<int>(runs.size());
        if (n > kRunsUnpacked && n * kRunLeast > packed_count) unpack();
    }

    // Takes the last entry away (a packed chunk may stand empty until the next push_back).
    void pop_back() {
        if (!packed) {
            entries.pop_back();
            return;
        }
        --packed_count;
        if (--runs.back().count == 0) runs.pop_back();
    }

    // The entries one by one from now on.
    void unpack() {
        if (!packed) return;
        std::vector<Entry> all;
        all.reserve(static_cast<std::size_t>(std::max(packed_count, kChunkRead)));
        for (const Run& r : runs)
            for (int k = 0; k < r.count; ++k) all.push_back(r.at(k));
        entries = std::move(all);
        runs = std::vector<Run>();
        packed_count = 0;
        packed = false;
    }

    // F(entry) for entries OFF .. OFF + N - 1, in order.
    template <typename F>
    void each(int off, int n, F&& f) const {
        if (!packed) {
            for (int k = 0; k < n; ++k) f(entries[static_cast<std::size_t>(off + k)]);
            return;
        }
        for (const Run& r : runs) {
            if (n <= 0) return;
            if (off >= r.count) {
                off -= r.count;
                continue;
            }
            const int here = std::min(n, r.count - off);
            for (int k = 0; k < here; ++k) f(r.at(off + k));
            n -= here;
            off = 0;
        }
    }

    long long bytes() const {
        return static_cast<long long>(entries.capacity() * sizeof(Entry) + runs.capacity() * sizeof(Run));
    }
};

}  // namespace

class EntrySequence {
public:
    bool changed = false;  // differs from the index's pages

    int size() const { return total_; }

    Entry get(int I) const {
        const auto [c, off] = locate(I, 0, chunk_count() - 1);
        return chunks_[static_cast<std::size_t>(c)].at(off);
    }

    void set(int I, Entry e) {
        const auto [c, off] = locate(I, 0, chunk_count() - 1);
        Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
        if (chunk.packed) {
            const Entry now = chunk.at(off);
            if (now.value == e.value && now.pointer == e.pointer) return;
            // A new instance's entry comes into being at the end first and
            // takes its value and pointer then: the runs go on.
            if (off == chunk.size() - 1) {
                chunk.pop_back();
                chunk.push_back(e);
                return;
            }
            chunk.unpack();
        }
        chunk.entries[static_cast<std::size_t>(off)] = e;
    }

    // The last entry (the sequence holds one at least).
    Entry last() const { return chunks_.back().back(); }

    // Entry e becomes entry size + 1.
    void append(Entry e) { push_back(e); }

    // Entry e becomes entry I (1..size + 1); those from I on move one place up.
    void insert(int I, Entry e) {
        if (chunks_.empty() || I == total_ + 1) {
            push_back(e);
            return;
        }
        const auto [c, off] = locate(I, 0, chunk_count() - 1);
        auto& chunk = dense(c);
        chunk.insert(chunk.begin() + off, e);
        ++total_;
        for (std::size_t k = static_cast<std::size_t>(c) + 1; k < starts_.size(); ++k) ++starts_[k];
        if (chunk_size(c) > kChunkMost) split(c);
    }

    // Takes entry I out; those after it move one place down.
    Entry erase(int I) {
        const auto [c, off] = locate(I, 0, chunk_count() - 1);
        Entry e;
        if (I == total_) {
            // The last entry (a new instance's, as a rule, on its way to its
            // place) leaves a packed chunk packed.
            Chunk& last = chunks_.back();
            e = last.back();
            last.pop_back();
        } else {
            auto& chunk = dense(c);
            e = chunk[static_cast<std::size_t>(off)];
            chunk.erase(chunk.begin() + off);
        }
        --total_;
        for (std::size_t k = static_cast<std::size_t>(c) + 1; k < starts_.size(); ++k) --starts_[k];
        if (chunk_size(c) == 0) {
            chunks_.erase(chunks_.begin() + c);
            starts_.erase(starts_.begin() + c);
        } else if (chunk_size(c) < kChunkLeast && chunk_count() > 1) {
            join(c + 1 < chunk_count() ? c : c - 1);
        }
        return e;
    }

    // Entry I goes to position J; the entries between move one place toward I.
    void move(int I, int J) {
        if (I == J) return;
        const auto [c, off] = locate(I, 0, chunk_count() - 1);
        const int first = starts_[static_cast<std::size_t>(c)] + 1;
        if (J >= first && J < first + chunk_size(c)) {
            auto& chunk = dense(c);
            const auto from = chunk.begin() + off;
            const auto to = chunk.begin() + (J - first);
            // A shift of the entries between by one place, in one move.
            const Entry e = *from;
            if (I < J) {
                std::copy(from + 1, to + 1, from);
            } else {
                std::copy_backward(to, from, from + 1);
            }
            *to = e;
            return;
        }
        insert(J, erase(I));
    }

    // The last entry among LO..HI whose value does not exceed V (LO - 1 when
    // none): the binary search of the page routine, probe for probe, so that
    // the answer is the same even where the entries are not in order.
    int search(int LO, int HI, int V) const {
        if (HI < LO) return LO - 1;
        int l = LO;
        int h = HI + 1;
        // The chunks of l and of h - 1 bound the chunk of every probe.
        int cl = locate(l, 0, chunk_count() - 1).first;
        int ch = locate(h - 1, cl, chunk_count() - 1).first;
        while (l < h - 1) {
            const int mid = l + (h - l) / 2;
            if (cl == ch) return search_in_chunk(cl, l, h, V);
            const auto [c, off] = locate(mid, cl, ch);
            if (V < chunks_[static_cast<std::size_t>(c)].at(off).value) {
                h = mid;
                ch = c;
            } else {
                l = mid;
                cl = c;
            }
        }
        return get(l).value <= V ? l : l - 1;
    }

    // The pointers of entries FIRST .. FIRST + COUNT - 1 (all among 1..size)
    // into OUT: one search for the first, then chunk by chunk.
    void pointers(int FIRST, int COUNT, int* OUT) const {
        if (COUNT <= 0) return;
        auto [c, off] = locate(FIRST, 0, chunk_count() - 1);
        for (int i = 0; i < COUNT; ++c, off = 0) {
            const Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
            const int n = std::min(COUNT - i, chunk.size() - off);
            chunk.each(off, n, [&](Entry e) { OUT[i++] = e.pointer; });
        }
    }

    // Appends `count` entries laid out as in a page (value, pointer, ...).
    void append_words(const std::int32_t* words, int count) {
        for (int i = 0; i < count; ++i) push_back(Entry{words[2 * i], words[2 * i + 1]});
    }

    // Entries FIRST .. FIRST + COUNT - 1 laid out as in a page, written over
    // `words` where they differ; true when a word changed.
    bool write_words(int FIRST, int COUNT, std::int32_t* words) const {
        bool differs = false;
        if (COUNT <= 0) return differs;
        auto [c, off] = locate(FIRST, 0, chunk_count() - 1);
        for (int i = 0; i < COUNT; ++c, off = 0) {
            const Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
            const int n = std::min(COUNT - i, chunk.size() - off);
            chunk.each(off, n, [&](Entry e) {
                if (words[2 * i] != e.value || words[2 * i + 1] != e.pointer) {
                    words[2 * i] = e.value;
                    words[2 * i + 1] = e.pointer;
                    differs = true;
                }
                ++i;
            });
        }
        return differs;
    }

    long long bytes() const {
        long long n = static_cast<long long>(sizeof(*this)) +
                      static_cast<long long>(chunks_.capacity() * sizeof(chunks_[0]) + starts_.capacity() * sizeof(int));
        for (const auto& chunk : chunks_) n += chunk.bytes();
        return n;
    }

private:
    std::vector<Chunk> chunks_;
    std::vector<int> starts_;  // entries before chunk c
    int total_ = 0;

    int chunk_count() const { return static_cast<int>(chunks_.size()); }
    int chunk_size(int c) const { return chunks_[static_cast<std::size_t>(c)].size(); }

    // Chunk c's entries one by one, to be changed.
    std::vector<Entry>& dense(int c) {
        Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
        chunk.unpack();
        return chunk.entries;
    }

    // Entry e at the end: the last chunk takes it below the size of a chunk
    // cut from the pages, else a new (packed) chunk does.
    void push_back(Entry e) {
        if (chunks_.empty() || chunk_size(chunk_count() - 1) >= kChunkRead) {
            starts_.push_back(total_);
            chunks_.emplace_back();
        }
        chunks_.back().push_back(e);
        ++total_;
    }

    // The chunk and offset of entry I (1..size), searched among chunks LO..HI.
    // search's probes once L and H - 1 lie in chunk C: the same probes,
    // each reached without a search among the chunks.
    int search_in_chunk(int c, int l, int h, int V) const {
        const Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
        const int first = starts_[static_cast<std::size_t>(c)] + 1;  // the entry at chunk[0]
        if (!chunk.packed) {
            const Entry* entries = chunk.entries.data();
            while (l < h - 1) {
                const int mid = l + (h - l) / 2;
                if (V < entries[mid - first].value) h = mid;
                else l = mid;
            }
            return entries[l - first].value <= V ? l : l - 1;
        }
        while (l < h - 1) {
            const int mid = l + (h - l) / 2;
            if (V < chunk.at(mid - first).value) h = mid;
            else l = mid;
        }
        return chunk.at(l - first).value <= V ? l : l - 1;
    }

    std::pair<int, int> locate(int I, int LO, int HI) const {
        // The last chunk without a search: records are made (and numbered) at the end.
        if (const int last = static_cast<int>(starts_.size()) - 1; HI == last && I - 1 >= starts_.back() && LO <= last)
            return {last, I - 1 - starts_.back()};
        const auto begin = starts_.begin();
        const int c = static_cast<int>(std::upper_bound(begin + LO, begin + HI + 1, I - 1) - begin) - 1;
        return {c, I - 1 - starts_[static_cast<std::size_t>(c)]};
    }

    // Chunk c becomes two of half its entries each, in fresh storage.
    void split(int c) {
        auto& chunk = dense(c);
        const auto half = chunk.size() / 2;
        Chunk front;
        Chunk back;
        front.packed = back.packed = false;
        front.entries.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(half));
        back.entries.assign(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
        chunks_[static_cast<std::size_t>(c)] = std::move(front);
        chunks_.insert(chunks_.begin() + c + 1, std::move(back));
        starts_.insert(starts_.begin() + c + 1, starts_[static_cast<std::size_t>(c)] + static_cast<int>(half));
    }

    // Chunks c and c + 1 become one (split again when it is too large).
    void join(int c) {
        const auto at = static_cast<std::size_t>(c);
        Chunk both;
        both.packed = false;
        const std::vector<Entry>& first = dense(c);
        const std::vector<Entry>& second = dense(c + 1);
        both.entries.reserve(first.size() + second.size());
        both.entries.insert(both.entries.end(), first.begin(), first.end());
        both.entries.insert(both.entries.end(), second.begin(), second.end());
        chunks_[at] = std::move(both);
        chunks_.erase(chunks_.begin() + c + 1);
        starts_.erase(starts_.begin() + c + 1);
        if (chunk_size(c) > kChunkMost) split(c);
    }
};

namespace {

// (unit, directory record, type, key) of an index.
using IndexKey = std::array<int, 4>;

struct HeldIndexes {
    bool on = true;
    std::map<IndexKey, std::unique_ptr<EntrySequence>> indexes;
    // The indexes found last, one for each type and key number modulo their
    // count (the few a routine that makes a record reaches in turn), to skip
    // the map's search; emptied whenever the map loses an index. The count
    // keeps apart the indexes a mesh reaches node after node (a node's three,
    // its boundary record's, an element's two): where two of them shared a
    // slot, each would push the other out and no record of either type could
    // be appended through its type's cursor.
    struct Recent {
        IndexKey key{};
        EntrySequence* sequence = nullptr;
    };
    static constexpr std::size_t kRecent = 64;
    std::array<Recent, kRecent> recent{};

    static std::size_t slot(const IndexKey& key) {
        return (static_cast<std::size_t>(static_cast<unsigned>(key[2])) * 4 + static_cast<unsigned>(key[3])) % kRecent;
    }
    void forget_recent() {
        recent.fill(Recent{});
        ++held_index_forgets;
    }
    EntrySequence* recent_sequence(const IndexKey& key) const {
        const Recent& r = recent[slot(key)];
        return r.sequence != nullptr && r.key == key ? r.sequence : nullptr;
    }
    void remember(const IndexKey& key, EntrySequence* sequence) { recent[slot(key)] = Recent{key, sequence}; }
};

HeldIndexes& held() {
    static HeldIndexes h;
    return h;
}

int type_number(const TypeView& type) { return filsys::dir_word(type.d + filsys::desc::kType); }

IndexKey key_of(const TypeView& type, int K) {
    const filsys::FileSystem& s = filsys::state();
    return {filsys::current_unit(), filsys::entry(s.current_buffer).record, type_number(type), K};
}

[[noreturn]] void damaged(const TypeView& type) {
    doubt_model_state();
    FILMSG(-17);
    MSGINT(type_number(type));
    SYSERR("KEYIDX");
}

// Entries 1..made of the index, from its pages.
std::unique_ptr<EntrySequence> read_from_pages(const TypeView& type, const Space& space) {
    auto sequence = std::make_unique<EntrySequence>();
    const int n = made(type);
    for (int first = 1; first <= n; first += kEntriesPerPage) {
        const int count = std::min(kEntriesPerPage, n - first + 1);
        sequence->append_words(&space_word(space, ENTADR(2, first)), count);
    }
    return sequence;
}

void write_to_pages(const TypeView& type, int K, EntrySequence& sequence) {
    if (sequence.size() != made(type)) damaged(type);
    const Space space = space_of(type, K);
    const int n = sequence.size();
    for (int first = 1; first <= n; first += kEntriesPerPage) {
        const int count = std::min(kEntriesPerPage, n - first + 1);
        int A = 0;
        int B = 0;
        GDAREC(ENTADR(2, first), space.first, space.last, space.maxptr, A, B);
        if (sequence.write_words(first, count, &filsys::pool_word(A))) filsys::entry(B).changed = 1;
    }
    sequence.changed = false;
}

// Makes (UNIT, RECORD) the current directory, or none when RECORD is 0.
void make_current(int UNIT, int RECORD) {
    filsys::FileSystem& s = filsys::state();
    if (RECORD == 0) {
        if (s.current_buffer != -1) RELREC(s.current_buffer, 1);
        s.current_buffer = -1;
        s.current_base = -1;
        return;
    }
    if (s.current_buffer != -1 && filsys::current_unit() == UNIT && filsys::entry(s.current_buffer).record == RECORD) {
        return;
    }
    int kind = 0;
    int prev = 0;
    int next = 0;
    int status = 0;
    CURDIR(UNIT, NONE(), RECORD, kind, prev, next, status);
    if (status != 0) {
        FILMSG(-40);
        SYSERR("SAVFIL");
    }
}

}  // namespace

Index index_of(const TypeView& type, int K) {
    Index index;
    HeldIndexes& h = held();
    if (!h.on) {
        index.space = space_of(type, K);
        return index;
    }
    const IndexKey key = key_of(type, K);
    const int n = made(type);
    if (EntrySequence* recent = h.recent_sequence(key);
        recent != nullptr && (recent->size() == n || recent->size() == n - 1)) {
        index.memory = recent;
        return index;
    }
    auto found = h.indexes.find(key);
    // While a new instance is placed, made counts it before its entry exists.
    if (found != h.indexes.end() && found->second->size() != n && found->second->size() != n - 1) {
        if (found->second->changed) damaged(type);
        h.indexes.erase(found);
        h.forget_recent();
        found = h.indexes.end();
    }
    if (found == h.indexes.end()) {
        // The index joins the held ones only once it is read: a read that
        // stops the run leaves nothing behind for the save to write.
        std::unique_ptr<EntrySequence> sequence = read_from_pages(type, space_of(type, K));
        found = h.indexes.emplace(key, std::move(sequence)).first;
    }
    index.memory = found->second.get();
    h.remember(key, index.memory);
    return index;
}

EntrySequence* held_index(const TypeView& type, int K) {
    const HeldIndexes& h = held();
    if (!h.on) return nullptr;
    EntrySequence* sequence = h.recent_sequence(key_of(type, K));
    return sequence != nullptr && sequence->size() == made(type) ? sequence : nullptr;
}

bool index_held(const TypeView& type, int K) {
    const HeldIndexes& h = held();
    return h.on && h.indexes.count(key_of(type, K)) != 0;
}

void set_indexes_in_memory(bool on) {
    held().on = on;
    held().indexes.clear();
    held().forget_recent();
}

bool indexes_in_memory() { return held().on; }

void write_indexes_to_pages() {
    HeldIndexes& h = held();
    const filsys::FileSystem& s = filsys::state();
    bool any = false;
    for (const auto& [key, sequence] : h.indexes) any = any || sequence->changed;
    if (!any) return;
    const int unit = s.current_buffer != -1 ? filsys::current_unit() : 0;
    const int record = s.current_buffer != -1 ? filsys::entry(s.current_buffer).record : 0;
    for (auto& [key, sequence] : h.indexes) {
        if (!sequence->changed) continue;
        make_current(key[0], key[1]);
        int found = 0;
        int d = 0;
        int status = 0;
        FNDTYP(key[2], found, d, status);
        if (status != 0 || found == 0) {
            FILMSG(-9);
            MSGINT(key[2]);
            SYSERR("SAVFIL");
        }
        TypeView type;
        type.d = d;
        TYPOPT(d, type.var, type.self, type.links, type.tree, type.nkeys);
        write_to_pages(type, key[3], *sequence);
    }
    make_current(unit, record);
}

void forget_indexes() {
    held().indexes.clear();
    held().forget_recent();
    forget_tree_hints();
}

void forget_unit_indexes(int UNIT) {
    std::erase_if(held().indexes, [&](const auto& item) { return item.first[0] == UNIT; });
    held().forget_recent();
    forget_tree_hints();
}

void forget_directory_indexes(int UNIT, int RECORD) {
    std::erase_if(held().indexes, [&](const auto& item) { return item.first[0] == UNIT && item.first[1] == RECORD; });
    held().forget_recent();
    forget_tree_hints();
}

long long index_memory_bytes() {
    long long n = 0;
    for (const auto& [key, sequence] : held().indexes) n += sequence->bytes() + static_cast<long long>(sizeof(key));
    return n;
}

// --- The entry operations on a sequence ------------------------------------------------

namespace memory_path {

void read_entry(EntrySequence& sequence, int I, int& VALUE, int& POINTER) {
    if (I == sequence.size() + 1) {
        // The entry a new instance takes, beyond the made ones: zeros on the file.
        VALUE = 0;
        POINTER = 0;
        return;
    }
    const Entry e = sequence.get(I);
    VALUE = e.value;
    POINTER = e.pointer;
}

void read_pointers(EntrySequence& sequence, int FIRST, int N, std::span<int> POINTERS) {
    const int held = std::clamp(sequence.size() - FIRST + 1, 0, N);
    sequence.pointers(FIRST, held, POINTERS.data());
    for (int i = held; i < N; ++i) {
        int value = 0;
        read_entry(sequence, FIRST + i, value, POINTERS[static_cast<std::size_t>(i)]);
    }
}

void write_entry(EntrySequence& sequence, int I, int VALUE, int POINTER) {
    sequence.set(I, Entry{VALUE, POINTER});
    sequence.changed = true;
}

int search(const EntrySequence& sequence, int LO, int HI, int V) { return sequence.search(LO, HI, V); }


bool append_next(EntrySequence& sequence, int LIVE, int P, int& VALUE) {
    const int n = sequence.size();
    if (LIVE != n + 1) return false;
    const int largest = n == 0 ? 0 : sequence.last().value;
    VALUE = n == 0 ? 1 : largest == INT_MAX ? INT_MAX : largest + 1;
    sequence.append(Entry{VALUE, P});
    sequence.changed = true;
    return true;
}

bool append_next_entries(EntrySequence* const* sequences, int NKEYS, int MADE, int P, std::int32_t* VALUES,
                         const GivenKey* given) {
    for (int k = 0; k < NKEYS; ++k)
        if (sequences[k]->size() != MADE) return false;
    if (given != nullptr) {
        if (given->k < 1 || given->k > NKEYS) return false;
        if (MADE > 0) {
            const int last = sequences[given->k - 1]->last().value;
            if (last > given->value || (given->unique && last == given->value)) return false;
        }
    }
    for (int k = 0; k < NKEYS; ++k) {
        if (given != nullptr && k == given->k - 1) {
            EntrySequence& sequence = *sequences[k];
            sequence.append(Entry{given->value, P});
            sequence.changed = true;
            VALUES[k] = given->value;
        } else {
            append_next(*sequences[k], MADE + 1, P, VALUES[k]);
        }
    }
    return true;
}

void move(EntrySequence& sequence, int I, int J) {
    if (I == sequence.size() + 1) {
        // The entry a new instance takes comes into being (even where it stays).
        sequence.insert(J, Entry{});
    } else if (I != J) {
        sequence.move(I, J);
    }
    sequence.changed = true;
}

}  // namespace memory_path

}  // namespace instances

}  // namespace vantel
