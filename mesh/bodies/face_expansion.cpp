// CXPTPO: the 8-node face object expanded to the 9-node numbering.
//
// The box array of the expanded object is a copy of the old one at the same
// positions (so every chain link stays valid) with its node numbers moved:
// a rectangular box of r x w elements holds r (w - 1) + (r - 1)(2w - 1)
// interior nodes in the 8-node numbering and r w more (the centres) in the
// 9-node numbering, so every number after the box's interior moves up by
// the centres of the boxes before it. A box of one element has no interior
// nodes in the 8-node numbering; its centre takes the next number counted
// down from the new block size.
#include "mesh/bodies/face_expansion.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "mesh/surfaces/mesh_record_words.h"
#include "mesh/surfaces/topology_object.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"

namespace vantel {

namespace {

using namespace mesh_words;

constexpr int kArrayType = 230;
constexpr int kTriangleBox = 1;

// The old box array, 1-based (index 0 unused).
struct Boxes {
    std::vector<int> words;
    int at(int pos) const { return words[static_cast<std::size_t>(pos)]; }
};

// (old start number, centres added up to and including that box), by start number.
using Shifts = std::vector<std::pair<int, int>>;

// The new number of an old number outside the interiors of rectangular
// boxes: moved up by the centres of the boxes whose interiors lie before it.
int shifted(const Shifts& shifts, int number) {
    if (number <= 0) return number;
    const auto after = std::lower_bound(shifts.begin(), shifts.end(), std::make_pair(number, 0));
    return after == shifts.begin() ? number : number + std::prev(after)->second;
}

struct Expansion {
    const Boxes& old_boxes;
    std::vector<int> boxes;          // the new box array, 1-based
    const std::vector<int>& old_nodes;  // old node table, 1-based
    std::vector<int> nodes;          // new node table, 1-based
    int old_block = 0;
    int new_block = 0;
    int blocks = 1;

    void copy(int from, int to) {
        if (from <= 0 || to <= 0 || from > old_block || to > new_block) return;
        for (int q = 0; q < blocks; ++q)
            nodes[static_cast<std::size_t>(to + q * new_block)] = old_nodes[static_cast<std::size_t>(from + q * old_block)];
    }

    // The line boxes of a chain from POS: their node numbers moved and their nodes carried over.
    void lines(int pos, const Shifts& shifts, std::set<int>& seen) {
        for (; pos > 0 && seen.insert(pos).second; pos = old_boxes.at(pos + kLineNext)) {
            for (const int word : {kLineStartNode, kLineEndNode, kLineFirstNode}) {
                const int number = old_boxes.at(pos + word);
                boxes[static_cast<std::size_t>(pos + word)] = shifted(shifts, number);
                copy(number, shifted(shifts, number));
            }
            const int first = old_boxes.at(pos + kLineFirstNode);
            if (first == 0) continue;
            int length = 0, step = 0;
            for (int d = 0; d < 3; ++d) {
                const int extent = std::abs(old_boxes.at(pos + kLineEnd + d) - old_boxes.at(pos + kLineStart + d));
                if (extent == 0) continue;
                length += extent;
                step = old_boxes.at(pos + kLineSteps + d);
            }
            // Corner and mid-side nodes alternate along the line.
            for (int k = 0; k <= 2 * length - 2; ++k) copy(first + k * step, shifted(shifts, first + k * step));
        }
    }

    // The interior of a rectangular box of R x W elements from old number N0 to new number M0.
    void interior(int r, int w, int n0, int m0) {
        if (n0 == 0) return;
        for (int a = 0; a < r; ++a) {
            // The row of mid-side nodes between corner rows a and a + 1.
            for (int b = 1; b < w; ++b) copy(n0 + a * (3 * w - 2) + b - 1, m0 + a * (4 * w - 2) + 2 * b - 1);
            if (a == 0) continue;
            // Corner row a.
            for (int k = 0; k <= 2 * w - 2; ++k)
                copy(n0 + a * (3 * w - 2) - 2 * w + 1 + k, m0 + a * (4 * w - 2) - 2 * w + 1 + k);
        }
    }
};

}  // namespace

void CXPTPO(int ITPO, int& IBUF, int& INEW, int& MADE, int& ISTAT) {
    ISTAT = 0;
    MADE = 0;
    INEW = NONE();
    if (tpo_word(IBUF, kTpoElementType) != 2) return;

    const int blocks = std::max(1, tpo_word(IBUF, kTpoMultiplier));
    const int old_block = tpo_word(IBUF, kTpoNodes) / blocks;
    const int elements = tpo_word(IBUF, kTpoElements);
    const int new_block = old_block + elements;
    const int free = tpo_word(IBUF, kTpoFreeBox);
    const int first_box = tpo_word(IBUF, kTpoFirstBox);

    Boxes old_boxes;
    old_boxes.words.assign(static_cast<std::size_t>(std::max(free, 1)), 0);
    const int box_slot = tpo_word(IBUF, kTpoBoxesSlot);
    for (int k = 1; k < free; ++k) GEIARR(box_slot, k, old_boxes.words[static_cast<std::size_t>(k)]);
    std::vector<int> old_nodes(static_cast<std::size_t>(old_block * blocks) + 1, NONE());
    for (int i = 1; i <= old_block * blocks; ++i) GNOTPO(IBUF, i, old_nodes[static_cast<std::size_t>(i)]);

    // The boxes in chain order, and the centres added before each interior.
    std::vector<int> chain;
    for (int pos = free > 1 ? first_box : 0; pos > 0 && chain.size() < old_boxes.words.size();
         pos = old_boxes.at(pos))
        chain.push_back(pos);
    Shifts shifts;
    int centres = 0;
    for (const int pos : chain) {
        const int pay = old_boxes.at(pos + 2);
        if (old_boxes.at(pos + 3) == kTriangleBox || old_boxes.at(pay + kPayNode0) == 0) continue;
        const int r = std::abs(old_boxes.at(pay + kPayEnd) - old_boxes.at(pay + kPayStart));
        const int w = std::abs(old_boxes.at(pay + kPayEnd + 1) - old_boxes.at(pay + kPayStart + 1));
        centres += r * w;
        shifts.emplace_back(old_boxes.at(pay + kPayNode0), centres);
    }
    std::sort(shifts.begin(), shifts.end());

    Expansion x{old_boxes, old_boxes.words, old_nodes,
                std::vector<int>(static_cast<std::size_t>(new_block * blocks) + 1, NONE()),
                old_block, new_block, blocks};
    std::set<int> seen;
    int countdown = new_block;
    for (const int pos : chain) {
        const int pay = old_boxes.at(pos + 2);
        if (old_boxes.at(pos + 3) == kTriangleBox) {
            // The apex and spoke nodes move like every number outside a rectangular interior.
            const int spokes = std::abs(old_boxes.at(pay + kPayEnd) - old_boxes.at(pay + kPayStart)) +
                               std::abs(old_boxes.at(pay + kPayEnd + 1) - old_boxes.at(pay + kPayStart + 1)) +
                               std::abs(old_boxes.at(pay + kPayEnd + 2) - old_boxes.at(pay + kPayStart + 2)) - 1;
            for (const int word : {kPayVertex0, kPayLastSpoke, kPayFirstSpoke}) {
                const int number = old_boxes.at(pay + word);
                x.boxes[static_cast<std::size_t>(pay + word)] = shifted(shifts, number);
                x.copy(number, shifted(shifts, number));
            }
            const int spoke = old_boxes.at(pay + kPayNode0);
            x.boxes[static_cast<std::size_t>(pay + kPayNode0)] = shifted(shifts, spoke);
            for (int k = 0; k < spokes; ++k) x.copy(spoke + k, shifted(shifts, spoke + k));
            x.lines(old_boxes.at(pay + kPayBase), shifts, seen);
            continue;
        }
        const int r = std::abs(old_boxes.at(pay + kPayEnd) - old_boxes.at(pay + kPayStart));
        const int w = std::abs(old_boxes.at(pay + kPayEnd + 1) - old_boxes.at(pay + kPayStart + 1));
        const int n0 = old_boxes.at(pay + kPayNode0);
        const int m0 = n0 == 0 ? countdown-- : shifted(shifts, n0);
        x.boxes[static_cast<std::size_t>(pay + kPayNode0)] = m0;
        x.interior(r, w, n0, m0);
        for (int k = 0; k < 4; ++k) x.lines(old_boxes.at(pay + kPayEdge3 + k), shifts, seen);
    }

    // The new object: its box array, node table and (zero) boundary coordinates.
    int boxes = NONE(), table = NONE(), coordinates = NONE(), slot = 0;
    NWNARR(kArrayType, boxes, std::max(free - 1, 1), 0, ISTAT);
    if (ISTAT != 0) return;
    FIXARR(kArrayType, boxes, slot, ISTAT);
    if (ISTAT != 0) return;
    for (int k = 1; k < free && ISTAT == 0; ++k) PUIARR(slot, k, x.boxes[static_cast<std::size_t>(k)], ISTAT);
    if (ISTAT != 0) return;
    RELARR(boxes, slot, ISTAT);
    if (ISTAT != 0) return;
    const int count = new_block * blocks;
    NWIARR(kArrayType, table, count + 1, NONE(), ISTAT);
    if (ISTAT != 0) return;
    FIXARR(kArrayType, table, slot, ISTAT);
    if (ISTAT != 0) return;
    PARARR(slot, 1, std::span<const int>(x.nodes).subspan(1), count, ISTAT);
    if (ISTAT != 0) return;
    RELARR(table, slot, ISTAT);
    if (ISTAT != 0) return;
    const int per_node = tpo_word(IBUF, kTpoCoordsPerNode);
    NWRARR(kArrayType, coordinates, per_node * tpo_word(IBUF, kTpoBoundaryNodes) + 1, 0.0f, ISTAT);
    if (ISTAT != 0) return;

    // NEWTPO restarts the running counters of the object being built; they
    // are kept for the builder that owns them.
    int counted = 0, vertices = 0, type = 0;
    topology_counters(counted, vertices, type);
    NEWTPO(3, tpo_word(IBUF, kTpoDimension), 0, NONE(), 0, INEW, ISTAT);
    set_topology_counters(counted, vertices, type);
    if (ISTAT != 0) return;
    int a = 0, len = 0;
    BUFDAT(topology_object_type(), INEW, a, len);
    FIXBUF(a, len);
    for (const int k : {kTpoClass, kTpoElements, kTpoVertices, kTpoRowFactor, kTpoCoordsPerNode, kTpoBoxCount,
                        kTpoFirstBox, kTpoFreeBox, kTpoBoundaryNodes})
        put_tpo_word(a, k, tpo_word(IBUF, k));
    for (const int k : {kTpoMinLength, kTpoCentre, kTpoCentre + 1, kTpoCentre + 2}) put_tpo_real(a, k, tpo_real(IBUF, k));
    put_tpo_word(a, kTpoNodes, count);
    put_tpo_word(a, kTpoMultiplier, blocks);
    put_tpo_word(a, kTpoBoxes, boxes);
    put_tpo_word(a, kTpoNodeTable, table);
    put_tpo_word(a, kTpoCoordinates, coordinates);
    put_tpo_word(a, kTpoInitialised, 1);
    RELBUF(a, len);

    CLSTPO(ITPO, IBUF, ISTAT);
    if (ISTAT != 0) return;
    OPNTPO(INEW, IBUF, ISTAT);
    if (ISTAT != 0) return;
    MADE = 1;
}

}  // namespace vantel
