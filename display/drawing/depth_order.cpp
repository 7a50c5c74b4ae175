// The depth order of the sorted element drawing: a stable radix sort of the
// keys, least significant byte first, over the bytes in which they differ.
#include "display/drawing/depth_order.h"

#include <algorithm>
#include <array>

namespace vantel {

namespace {

constexpr int kKeyBytes = 8;
constexpr std::size_t kBuckets = 256;

// The byte of KEY's distance from LOW that pass PASS sorts by: distances are
// unsigned and in the order of the keys, and where the keys lie close
// together their high bytes are all 0 and take no pass.
inline std::size_t byte_of(std::int64_t key, std::uint64_t low, int pass) {
    return static_cast<std::size_t>(((static_cast<std::uint64_t>(key) - low) >> (8 * pass)) & 0xff);
}

}  // namespace

void sort_by_depth(DepthPlaces& places, DepthPlaces& spare) {
    const std::size_t n = places.size();
    if (n < 2) return;
    std::int64_t lowest = places[0].key, highest = lowest;
    for (const DepthPlace& p : places) {
        lowest = std::min(lowest, p.key);
        highest = std::max(highest, p.key);
    }
    const auto low = static_cast<std::uint64_t>(lowest);
    int passes = 0;
    for (std::uint64_t range = static_cast<std::uint64_t>(highest) - low; range != 0; range >>= 8) ++passes;
    if (passes == 0) return;  // all keys equal: the order stays

    // The counts of every byte sorted by, in one reading.
    std::array<std::array<std::size_t, kBuckets>, kKeyBytes> counts{};
    for (const DepthPlace& p : places) {
        for (int pass = 0; pass < passes; ++pass) ++counts[static_cast<std::size_t>(pass)][byte_of(p.key, low, pass)];
    }
    spare.resize(n);
    DepthPlace* from = places.data();
    DepthPlace* to = spare.data();
    for (int pass = 0; pass < passes; ++pass) {
        std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(pass)];
        // A byte the same in every key leaves the order as it is.
        if (std::find(count.begin(), count.end(), n) != count.end()) continue;
        // Bucket b starts where the buckets before it end.
        std::size_t start = 0;
        for (std::size_t& c : count) {
            const std::size_t size = c;
            c = start;
            start += size;
        }
        for (std::size_t i = 0; i < n; ++i) to[count[byte_of(from[i].key, low, pass)]++] = from[i];
        std::swap(from, to);
    }
    if (from != places.data()) places.swap(spare);
}

}  // namespace vantel
