// Tests of the depth order of the sorted element drawing: the radix sort
// against a stable sort of the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "display/drawing/depth_order.h"

namespace vantel {
namespace {

DepthPlaces places_of(const std::vector<std::int64_t>& keys) {
    DepthPlaces places;
    for (std::size_t i = 0; i < keys.size(); ++i) places.push_back({keys[i], i});
    return places;
}

// The keys and places in order, as a stable sort by key leaves them.
std::vector<std::pair<std::int64_t, std::size_t>> stably_sorted(DepthPlaces places) {
    std::stable_sort(places.begin(), places.end(), [](const DepthPlace& a, const DepthPlace& b) { return a.key < b.key; });
    std::vector<std::pair<std::int64_t, std::size_t>> out;
    for (const DepthPlace& p : places) out.emplace_back(p.key, p.place);
    return out;
}

std::vector<std::pair<std::int64_t, std::size_t>> radix_sorted(DepthPlaces places, DepthPlaces& spare) {
    sort_by_depth(places, spare);
    std::vector<std::pair<std::int64_t, std::size_t>> out;
    for (const DepthPlace& p : places) out.emplace_back(p.key, p.place);
    return out;
}

// Keys of one sign and of both, near together and far apart, the extremes,
// keys that differ only in their high bytes (the low ones the same in every
// key), many equal keys, and too few to sort. One spare serves every case,
// left over from the case before it (larger, smaller, or with stale places).
TEST(DepthOrder, SortsAsAStableSortByKey) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    std::mt19937_64 random(27);
    const auto drawn = [&](std::size_t n, std::int64_t from, std::int64_t to) {
        std::uniform_int_distribution<std::int64_t> in(from, to);
        std::vector<std::int64_t> keys(n);
        for (std::int64_t& k : keys) k = in(random);
        return keys;
    };
    std::vector<std::int64_t> high_bytes;
    for (int k = 0; k < 600; ++k) high_bytes.push_back((static_cast<std::int64_t>(k * 7919 % 613) << 40) | 0x5a5a5a);
    struct Case {
        std::string what;
        std::vector<std::int64_t> keys;
    };
    const Case cases[] = {
        {"none", {}},
        {"one", {42}},
        {"all equal", std::vector<std::int64_t>(300, -17)},
        {"two, reversed", {5, 4}},
        {"near together", drawn(2000, 300000, 300200)},
        {"both signs", drawn(3000, -2000000, 2000000)},
        {"far apart", drawn(3000, -(std::int64_t{1} << 50), std::int64_t{1} << 50)},
        {"extremes", {highest, lowest, 0, -1, 1, lowest, highest, lowest + 1, highest - 1, 0}},
        {"high bytes only", high_bytes},
        {"many equal", drawn(5000, -3, 3)},
        {"after a larger case, few", {3, 1, 2, 1, 3}},
    };
    DepthPlaces spare;
    for (const Case& c : cases) {
        const DepthPlaces places = places_of(c.keys);
        EXPECT_EQ(radix_sorted(places, spare), stably_sorted(places)) << c.what;
    }
}

}  // namespace
}  // namespace vantel
