// Blocks of 32-bit words in the run-wide arena.
//
// The arena's word numbers are backed by segments: each segment is one host
// allocation that covers a stretch of whole granules (64 Ki words) of the word
// space and never moves, so a block, which always lies inside one segment, is
// contiguous in host memory for its whole life. A granule table maps a word
// number to its host address in two steps, whatever the arena's size.
//
// Allocation policy:
// - best fit among the free ranges (the smallest range that holds the block,
//   the lowest position among equals); the block takes the front of the range;
// - a freed block merges with the free ranges next to it in the same segment;
// - when no free range fits, a new segment is appended after the last one:
//   1 Mi words, or the request rounded up to whole granules when larger
//   (the buffer pool's block gets a segment of its own);
// - a last segment that becomes wholly free is given back to the host;
// - word numbers stop at 2^31 - 1, so every position fits a 32-bit integer;
//   a request beyond that, or one the host refuses, returns position 0.
// Word numbers below 64 Ki are never handed out, so no block has position 0.
// Fresh segments start zeroed; a reused range keeps what its last owner left.
// Segments are mapped from the system rather than taken from the heap: the
// buffer pool's segment is large, and mapped pages are zeroed only when first
// touched, where a heap block is cleared (and, in checked builds, tracked)
// in full when taken and again when given back.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "support/memory.h"
#include "support/memory_internal.h"
#include "support/messages.h"
#include "support/registry.h"
#include "support/text.h"

namespace vantel {

namespace {

constexpr int kGranuleShift = 16;
constexpr std::int64_t kGranuleWords = std::int64_t{1} << kGranuleShift;
constexpr std::int64_t kGranuleMask = kGranuleWords - 1;
constexpr std::int64_t kSegmentWords = std::int64_t{1} << 20;
constexpr std::int64_t kWordEnd = std::int64_t{1} << 31;  // first word number never used

struct HostFree {
    std::int64_t size = 0;  // words
    void operator()(std::int32_t* words) const {
        unmap_zeroed(words, static_cast<std::size_t>(size) * sizeof(std::int32_t));
    }
};

struct Segment {
    std::int64_t size = 0;  // words, a whole number of granules
    std::unique_ptr<std::int32_t, HostFree> host;
};

struct Arena {
    std::map<std::int64_t, Segment> segments;           // by first word number
    std::vector<std::int32_t*> granules;                // granule -> host address of its first word
    std::int64_t top = kGranuleWords;                   // first word past the last segment
    std::map<std::int64_t, std::int64_t> free_ranges;   // first word -> length
    std::set<std::pair<std::int64_t, std::int64_t>> by_size;  // (length, first word)
    std::map<int, int> live;                            // IPOS -> length
    int allocations_left = -1;                          // test hook; -1: no limit
};

Arena arena;

void add_free(std::int64_t first, std::int64_t length) {
    arena.free_ranges.emplace(first, length);
    arena.by_size.emplace(length, first);
}

void drop_free(std::map<std::int64_t, std::int64_t>::iterator range) {
    arena.by_size.erase({range->second, range->first});
    arena.free_ranges.erase(range);
}

// Appends a segment that can hold N words; false when the word space or the
// host cannot give it.
bool grow(std::int64_t n) {
    const std::int64_t whole = (n + kGranuleMask) / kGranuleWords * kGranuleWords;
    std::int64_t size = std::max(kSegmentWords, whole);
    if (arena.top + size > kWordEnd) size = whole;
    if (arena.top + size > kWordEnd) return false;
    auto* host = static_cast<std::int32_t*>(map_zeroed(static_cast<std::size_t>(size) * sizeof(std::int32_t)));
    if (host == nullptr) return false;
    const std::int64_t first = arena.top;
    arena.segments[first] = Segment{size, std::unique_ptr<std::int32_t, HostFree>(host, HostFree{size})};
    arena.granules.resize(static_cast<std::size_t>((first + size) >> kGranuleShift), nullptr);
    for (std::int64_t g = 0; g < size / kGranuleWords; ++g) {
        arena.granules[static_cast<std::size_t>((first >> kGranuleShift) + g)] = host + g * kGranuleWords;
    }
    add_free(first, size);
    arena.top = first + size;
    return true;
}

// Gives trailing segments that hold no block back to the host.
void trim() {
    while (!arena.segments.empty()) {
        auto last = std::prev(arena.segments.end());
        auto range = arena.free_ranges.find(last->first);
        if (range == arena.free_ranges.end() || range->second != last->second.size) return;
        drop_free(range);
        arena.top = last->first;
        arena.granules.resize(static_cast<std::size_t>(arena.top >> kGranuleShift));
        arena.segments.erase(last);
    }
}

int allocate(int n) {
    if (n < 1 || arena.allocations_left == 0) return 0;
    auto fit = arena.by_size.lower_bound({n, 0});
    if (fit == arena.by_size.end()) {
        if (!grow(n)) return 0;
        fit = arena.by_size.lower_bound({n, 0});
    }
    const auto [length, first] = *fit;
    drop_free(arena.free_ranges.find(first));
    if (length > n) add_free(first + n, length - n);
    const int ipos = static_cast<int>(first - 1);
    arena.live.emplace(ipos, n);
    if (arena.allocations_left > 0) --arena.allocations_left;
    return ipos;
}

void release(int& ipos, std::string_view routine) {
    if (ipos == 0) return;
    auto block = arena.live.find(ipos);
    if (block == arena.live.end()) memory_misuse(routine, "NO MEMORY BLOCK AT POSITION", ipos);
    std::int64_t first = std::int64_t{ipos} + 1;
    std::int64_t length = block->second;
    arena.live.erase(block);
    // Merge with the free neighbours, but never across a segment boundary:
    // a free range must stay contiguous in host memory.
    auto next = arena.free_ranges.lower_bound(first);
    if (next != arena.free_ranges.begin() && !arena.segments.contains(first)) {
        auto before = std::prev(next);
        if (before->first + before->second == first) {
            first = before->first;
            length += before->second;
            drop_free(before);
        }
    }
    if (next != arena.free_ranges.end() && next->first == first + length &&
        !arena.segments.contains(next->first)) {
        length += next->second;
        drop_free(next);
    }
    add_free(first, length);
    trim();
    ipos = 0;
}

}  // namespace

// --- Blocks -----------------------------------------------------------------

void MEMALI(int N, int& IPOS) { IPOS = allocate(N); }
void MEMALR(int N, int& IPOS) { MEMALI(N, IPOS); }
void MEMALW(int N, int& IPOS) { MEMALI(N, IPOS); }

void MEMFRI(int& IPOS) { release(IPOS, "MEMFRI"); }
void MEMFRR(int& IPOS) { release(IPOS, "MEMFRR"); }

void MEMIDT(std::string& NAME, std::string& TITLE, std::string& VERSIO, std::string& TEXT4,
            std::string& TEXT5, std::string& DATE) {
    set_identification(NAME, TITLE, VERSIO, TEXT4, TEXT5, DATE,
                       {"MEMLIB", "", "2.1-03", "", "", "10-FEB-2004"});
}

// --- Words of the arena -----------------------------------------------------

std::int32_t& memory_word(int W) {
    const std::size_t g = static_cast<std::size_t>(W) >> kGranuleShift;
    if (W < 1 || g >= arena.granules.size() || arena.granules[g] == nullptr) {
        memory_misuse("MEMLIB", "WORD OUTSIDE THE MEMORY ARENA:", W);
    }
    return arena.granules[g][W & kGranuleMask];
}

std::span<std::int32_t> memory_block(int IPOS, int N) {
    auto block = arena.live.upper_bound(IPOS);
    if (N < 0 || block == arena.live.begin()) memory_misuse("MEMLIB", "NO MEMORY BLOCK AT POSITION", IPOS);
    --block;
    if (std::int64_t{IPOS} + N > std::int64_t{block->first} + block->second) {
        memory_misuse("MEMLIB", "NO MEMORY BLOCK AT POSITION", IPOS);
    }
    return {memory_block_start(block->first) + (IPOS - block->first), static_cast<std::size_t>(N)};
}

// --- Shared with the B-trees ------------------------------------------------

std::int32_t* memory_block_start(int IPOS) {
    const std::int64_t w = std::int64_t{IPOS} + 1;
    return arena.granules[static_cast<std::size_t>(w >> kGranuleShift)] + (w & kGranuleMask);
}

int memory_block_length(int IPOS) {
    auto block = arena.live.find(IPOS);
    return block == arena.live.end() ? 0 : block->second;
}

void memory_misuse(std::string_view ROUTINE, std::string_view TEXT, int VALUE) {
    MSGPUT(TEXT);
    MSGIAP(1, VALUE);
    SYSERR(ROUTINE);
}

// --- Run state ----------------------------------------------------------------

void memory_reset() {
    arena = Arena{};
    memory_reset_btrees();
}

int memory_block_count() { return static_cast<int>(arena.live.size()); }

void memory_fail_after(int N) { arena.allocations_left = N < 0 ? -1 : N; }

}  // namespace vantel
