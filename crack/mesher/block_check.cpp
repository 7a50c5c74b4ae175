// The block check of a crack superelement: from the element and node counts
// alone it proves the superelement a regular 2 x N2 x N3 block of twenty-node
// bricks and finds its corner bricks, before anything of it is changed.
#include "crack/mesher/block_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "crack/mesher/crack_messages.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel {

namespace {

constexpr int kTwentyNodeBrick = 20;
constexpr int kElementsAtNode = 202;
constexpr int kElementNumber = 206;

// Issues crack message NUMBER with the given fields as a refusal of the block.
void refuse(int number, std::initializer_list<int> fields = {}) {
    CRCMSG(number);
    for (const int f : fields) MSGINT(f);
    MSGUSE(2);
}

// The integer square root of V when V is a perfect square, else -1.
std::int64_t exact_root(std::int64_t v) {
    if (v < 0) return -1;
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r * r == v ? r : -1;
}

}  // namespace

void CHKCSE(int SEL, std::span<int> CORNER, int& N1, int& N2, int& N3, int& BLKOK, int& STATUS) {
    N1 = 2;
    N2 = 0;
    N3 = 0;
    BLKOK = 0;
    std::fill(CORNER.begin(), CORNER.begin() + 8, NONE());
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;

    int n = 0;
    NUMELM(n);
    if (n < 4) return refuse(-1008);
    if (n % 2 != 0) return refuse(-1005);

    // Every brick: its type, how many elements meet at each of its nodes, and
    // whether it is a corner brick (7 or 4 nodes of its own).
    int corners = 0;
    int corner_j = 0;
    std::array<int, 27> nodes{};
    int element = NONE();
    for (GFSELM(element); element != NONE(); GNXELM(element, element)) {
        int type = 0;
        GELIDT(element, 207, type);
        if (type != kTwentyNodeBrick) return refuse(-1002);
        int nn = 0;
        GELBIP(element, static_cast<int>(nodes.size()), nodes, nn);
        int own = 0;
        for (int k = 0; k < nn; ++k) {
            int count = 0;
            GNODID(nodes[k], kElementsAtNode, count);
            if (count == 1) ++own;
            else if (count != 2 && count != 4 && count != 8) return refuse(-1003);
        }
        if (own != 7 && own != 4) continue;
        if (corner_j == 0) corner_j = own;
        // A ninth corner brick is refused without being stored.
        if (own != corner_j || corners == 8) return refuse(-1004);
        CORNER[corners++] = element;
    }

    int unused = 0;
    int node = NONE();
    for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
        int count = 0;
        GNODID(node, kElementsAtNode, count);
        if (count == 0) ++unused;
    }
    auto not_a_block = [&](int number, std::initializer_list<int> fields = {}) {
        std::fill(CORNER.begin(), CORNER.begin() + 8, NONE());
        refuse(number, fields);
    };
    if (unused > 0) return not_a_block(-1007, {unused});
    if (corners != 4 && corners != 8) return not_a_block(-1004);
    // The corner bricks in the order of their numbers, not of their places in
    // the model file: the same block meshed again gives the same crack mesh.
    std::array<std::pair<int, int>, 8> numbered{};
    for (int k = 0; k < corners; ++k) {
        numbered[static_cast<std::size_t>(k)].second = CORNER[static_cast<std::size_t>(k)];
        GELIDT(CORNER[static_cast<std::size_t>(k)], kElementNumber, numbered[static_cast<std::size_t>(k)].first);
    }
    std::sort(numbered.begin(), numbered.begin() + corners);
    for (int k = 0; k < corners; ++k)
        CORNER[static_cast<std::size_t>(k)] = numbered[static_cast<std::size_t>(k)].second;

    // A 2 x P x Q block of n = 2PQ bricks has NN = 11PQ + 8(P + Q) + 5 nodes:
    // P and Q are the roots of a quadratic whose discriminant v is 64 (P - Q)^2.
    // A square block (P = Q) gives v = 0, the perfect square 0.
    int nn = 0, highest = 0;
    NUMNOD(nn, highest);
    const std::int64_t h = n / 2;
    const std::int64_t b = 11 * h - nn + 5;
    const std::int64_t v = b * b - 128 * static_cast<std::int64_t>(n);
    const std::int64_t r = exact_root(v);
    if (r < 0) return not_a_block(-1003);
    const std::int64_t g = nn - 11 * h + r - 5;
    if (g <= 0 || g % 16 != 0) return not_a_block(-1003);
    N2 = static_cast<int>(g / 16);
    N3 = n / (2 * N2);
    if (n != 2 * N2 * N3) return not_a_block(-1003);
    const int expected = 11 * N2 * N3 + 8 * (N2 + N3) + 5;
    if (nn != expected) return not_a_block(-1006, {nn, expected});
    BLKOK = 1;
}

}  // namespace vantel
