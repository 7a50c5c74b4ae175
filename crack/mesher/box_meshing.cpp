#include "crack/mesher/box_meshing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/node_properties.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"
#include "support/messages.h"

namespace vantel {

namespace {

using Brick = std::array<int, 20>;
using Prism = std::array<int, 15>;

constexpr int kBoundaryItem = 2;
constexpr int kChainItem = 120;
constexpr int kMaterialItem = 7;
constexpr int kStateTag = 3;
constexpr int kNumberInUse = -1020;
constexpr int kElementNumberInUse = -1001;
constexpr int kMaxNodes = 69;   // nodes of the largest kind
constexpr int kMaxExtra = 20;   // chain entries of a kind-11 box

// Element lists of the kinds, the crack-tip elements of kinds 10 and 11 apart.
constexpr Brick kKind1[] = {{6, 11, 18, 19, 20, 12, 8, 7, 4, 16, 17, 5, 1, 9, 13, 14, 15, 10, 3, 2}};
constexpr Brick kKind2[] = {{37, 35, 32, 20, 9, 12, 14, 22, 31, 29, 6, 8, 24, 25, 26, 18, 3, 2, 1, 17},
                            {37, 38, 39, 23, 16, 15, 14, 22, 35, 36, 13, 12, 32, 33, 34, 21, 11, 10, 9, 20},
                            {32, 33, 34, 21, 11, 10, 9, 20, 29, 30, 7, 6, 26, 27, 28, 19, 5, 4, 3, 18}};
constexpr Brick kKind3[] = {{6, 22, 41, 42, 43, 23, 8, 7, 11, 39, 40, 12, 19, 26, 36, 37, 38, 27, 21, 20},
                            {6, 11, 19, 20, 21, 12, 8, 7, 4, 17, 18, 5, 1, 9, 14, 15, 16, 10, 3, 2},
                            {6, 22, 41, 39, 36, 26, 19, 11, 4, 35, 33, 17, 1, 13, 28, 29, 30, 24, 14, 9},
                            {19, 26, 36, 37, 38, 27, 21, 20, 17, 33, 34, 18, 14, 24, 30, 31, 32, 25, 16, 15}};
constexpr Brick kKind4[] = {{17, 26, 44, 45, 46, 27, 19, 18, 15, 42, 43, 16, 11, 24, 38, 39, 40, 25, 13, 12},
                            {17, 26, 44, 42, 38, 24, 11, 15, 10, 37, 35, 8, 1, 20, 28, 29, 30, 21, 3, 2},
                            {11, 24, 38, 39, 40, 25, 13, 12, 8, 35, 36, 9, 3, 21, 30, 31, 32, 22, 5, 4},
                            {13, 25, 40, 43, 46, 27, 19, 16, 9, 36, 41, 14, 5, 22, 32, 33, 34, 23, 7, 6}};
// Kind 5 has five bricks: the second (on element faces 5 and 11) lies between
// the first and the fifth, and the third reaches from face 4 to the fifth
// brick's side, so that every element face is the face of one brick.
constexpr Brick kKind5[] = {{6, 23, 45, 46, 47, 24, 8, 7, 11, 43, 44, 12, 20, 27, 40, 41, 42, 28, 22, 21},
                            {20, 27, 40, 41, 42, 28, 22, 21, 18, 38, 39, 19, 15, 25, 34, 35, 36, 26, 17, 16},
                            {6, 23, 45, 43, 40, 27, 20, 11, 4, 37, 38, 18, 1, 13, 29, 32, 34, 25, 15, 9},
                            {6, 11, 20, 21, 22, 12, 8, 7, 4, 18, 19, 5, 1, 9, 15, 16, 17, 10, 3, 2},
                            {15, 25, 34, 35, 36, 26, 17, 16, 9, 32, 33, 10, 1, 13, 29, 30, 31, 14, 3, 2}};
constexpr Brick kKind6[] = {{22, 33, 56, 57, 58, 34, 24, 23, 20, 54, 55, 21, 17, 31, 51, 52, 53, 32, 19, 18},
                            {17, 31, 51, 52, 53, 32, 19, 18, 15, 49, 50, 16, 11, 29, 45, 46, 47, 30, 13, 12},
                            {11, 29, 45, 46, 47, 30, 13, 12, 8, 42, 43, 9, 5, 27, 39, 40, 41, 28, 7, 6},
                            {22, 33, 56, 54, 51, 31, 17, 20, 14, 48, 44, 10, 1, 25, 35, 36, 37, 26, 3, 2},
                            {17, 31, 51, 49, 45, 29, 11, 15, 10, 44, 42, 8, 3, 26, 37, 38, 39, 27, 5, 4}};
constexpr Brick kKind7[] = {{6, 26, 64, 65, 66, 27, 8, 7, 11, 62, 63, 12, 18, 37, 59, 60, 61, 38, 20, 19},
                            {18, 37, 59, 60, 61, 38, 20, 19, 24, 57, 58, 25, 34, 41, 53, 54, 55, 42, 36, 35},
                            {34, 41, 53, 54, 55, 42, 36, 35, 32, 50, 51, 33, 29, 39, 47, 48, 49, 40, 31, 30},
                            {6, 26, 64, 62, 59, 37, 18, 11, 4, 56, 52, 16, 1, 21, 43, 44, 45, 28, 13, 9},
                            {18, 37, 59, 57, 53, 41, 34, 24, 16, 52, 50, 32, 13, 28, 45, 46, 47, 39, 29, 22},
                            {6, 11, 18, 19, 20, 12, 8, 7, 4, 16, 17, 5, 1, 9, 13, 14, 15, 10, 3, 2},
                            {18, 24, 34, 35, 36, 25, 20, 19, 16, 32, 33, 17, 13, 22, 29, 30, 31, 23, 15, 14}};
constexpr Brick kKind10[] = {{6, 23, 53, 54, 55, 24, 8, 7, 11, 51, 52, 12, 20, 31, 48, 49, 50, 32, 22, 21},
                             {6, 11, 20, 21, 22, 12, 8, 7, 4, 18, 19, 5, 1, 9, 15, 16, 17, 10, 3, 2},
                             {15, 25, 38, 39, 40, 26, 17, 16, 9, 36, 37, 10, 1, 13, 33, 34, 35, 14, 3, 2}};
constexpr Brick kKind11[] = {{11, 35, 67, 68, 69, 36, 13, 12, 18, 65, 66, 19, 32, 45, 62, 63, 64, 46, 34, 33},
                             {11, 18, 32, 33, 34, 19, 13, 12, 9, 30, 31, 10, 6, 16, 27, 28, 29, 17, 8, 7},
                             {6, 16, 27, 28, 29, 17, 8, 7, 4, 25, 26, 5, 1, 14, 22, 23, 24, 15, 3, 2},
                             {22, 37, 52, 53, 54, 38, 24, 23, 14, 50, 51, 15, 1, 20, 47, 48, 49, 21, 3, 2}};

// Crack-tip elements: the brick form on the chain entries (local numbers above
// the kind's node count: the chain nodes of the first, the middle and the last
// front position in turn) and the prism form on the single front nodes.
constexpr Brick kTipBricks10[] = {
    {20, 31, 48, 49, 50, 32, 22, 21, 29, 46, 47, 30, 59, 60, 61, 64, 70, 69, 68, 63},
    {15, 18, 20, 21, 22, 19, 17, 16, 27, 29, 30, 28, 57, 58, 59, 63, 68, 67, 66, 62},
    {38, 25, 15, 16, 17, 26, 40, 39, 41, 27, 28, 42, 43, 56, 57, 62, 66, 65, 45, 44}};
constexpr Prism kTipPrisms10[] = {{20, 29, 43, 46, 48, 31, 21, 44, 49, 22, 30, 45, 47, 50, 32},
                                  {15, 27, 43, 29, 20, 18, 16, 44, 21, 17, 28, 45, 30, 22, 19},
                                  {38, 41, 43, 27, 15, 25, 39, 44, 16, 40, 42, 45, 28, 17, 26}};
constexpr Brick kTipBricks11[] = {
    {32, 45, 62, 63, 64, 46, 34, 33, 43, 60, 61, 44, 75, 76, 77, 81, 89, 88, 87, 80},
    {27, 30, 32, 33, 34, 31, 29, 28, 41, 43, 44, 42, 73, 74, 75, 80, 87, 86, 85, 79},
    {22, 25, 27, 28, 29, 26, 24, 23, 39, 41, 42, 40, 71, 72, 73, 79, 85, 84, 83, 78},
    {52, 37, 22, 23, 24, 38, 54, 53, 55, 39, 40, 56, 57, 70, 71, 78, 83, 82, 59, 58}};
constexpr Prism kTipPrisms11[] = {{32, 43, 57, 60, 62, 45, 33, 58, 63, 34, 44, 59, 61, 64, 46},
                                  {27, 41, 57, 43, 32, 30, 28, 58, 33, 29, 42, 59, 44, 34, 31},
                                  {22, 39, 57, 41, 27, 25, 23, 58, 28, 24, 40, 59, 42, 29, 26},
                                  {52, 55, 57, 39, 22, 37, 53, 58, 23, 54, 56, 59, 40, 24, 38}};
// The prism's nodes spread over a brick, its front edge collapsed (1-based).
constexpr std::array<int, 20> kCollapsed{1, 2, 3, 3, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 12, 12, 13, 14, 15};

constexpr BoxFrontPosition kFront10[] = {{43, 6}, {44, 3}, {45, 6}};
constexpr BoxFrontPosition kFront11[] = {{57, 8}, {58, 4}, {59, 8}};

// The crack faces that CNELCR closes: the partner's part and the face rows.
struct CrackFace {
    int kind, partner_part;
    std::array<std::array<int, 8>, 2> rows;
    int nrows;
};
constexpr CrackFace kCrackFaces[] = {
    {1, 2, {{{3, 2, 1, 9, 13, 14, 15, 10}, {}}}, 1},
    {2, 4, {{{24, 25, 26, 18, 3, 2, 1, 17}, {26, 27, 28, 19, 5, 4, 3, 18}}}, 2},
    {10, 2, {{{33, 36, 38, 39, 40, 37, 35, 34}, {38, 41, 43, 44, 45, 42, 40, 39}}}, 2},
    {11, 2, {{{47, 50, 52, 53, 54, 51, 49, 48}, {52, 55, 57, 58, 59, 56, 54, 53}}}, 2},
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

int kind_of(int box) {
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(box, key, kind);
    return kind;
}

// The box's node list, 1-based (entry 0 unused); its length checked against the kind.
std::array<int, kMaxNodes + 1> nodes_of(int box, int kind, std::string_view routine) {
    std::array<int, kMaxNodes + 1> list{};
    list.fill(NONE());
    int nn = 0;
    GCBARR(box, std::span<int>(list).subspan(1), nn);
    if (nn != box_nodes(kind)) SYSERR(routine);
    return list;
}

BoxNumberingRun* current_run = nullptr;

// The free boundary condition of the run and whether a node holds it yet.
struct FreeBoundary {
    int record = NONE();
    bool taken = false;
} free_boundary;

// Numbers for new nodes and elements: from the count of the selection plus
// one, numbers in use passed over. Inside a BoxNumberingRun the place the last
// box left is taken up when nothing can have changed the numbers since: every
// number from that box's start to its place was in use or made by it, and its
// start was at most the count plus one, so stepping from the count plus one
// would pass over them all and arrive at the same place.
class Numbering {
public:
    Numbering() {
        int nodes = 0, ids = 0;
        NUMNOD(nodes, ids);
        next_node_ = nodes + 1;
        int elements = 0;
        NUMELM(elements);
        next_element_ = elements + 1;
        if (current_run == nullptr) return;
        const BoxNumberingRun::Place& p = current_run->place;
        int sutp = -1, suin = -1, status = 0;
        WHCSEL(sutp, suin, status);
        if (p.kept && p.changes == number_changes() && status == 0 && p.sutp == sutp && p.suin == suin &&
            p.nodes == nodes && p.elements == elements) {
            next_node_ = p.next_node;
            next_element_ = p.next_element;
        }
    }
    // Leaves the place for the next box of the run, once the box is done.
    void keep() const {
        if (current_run == nullptr) return;
        BoxNumberingRun::Place& p = current_run->place;
        int status = 0, ids = 0;
        WHCSEL(p.sutp, p.suin, status);
        NUMNOD(p.nodes, ids);
        NUMELM(p.elements);
        p.next_node = next_node_;
        p.next_element = next_element_;
        p.changes = number_changes();
        p.kept = status == 0;
    }
    int node(int bnd, int& status) {
        const std::array<float, 3> origin{};
        int node = NONE();
        do {
            // Numbers in use are passed over by a look-up, without making a node for them.
            for (int used = NONE(); (GIPNOD(next_node_, used), used) != NONE();) ++next_node_;
            const std::array<int, 3> ident{0, 0, next_node_++};
            NEWNOD(ident, origin, node, status);
        } while (status == kNumberInUse);
        if (status != 0) return NONE();
        PNODTG(node, kStateTag, 0);
        give_free_boundary(node, bnd, status);
        if (status != 0) return NONE();
        return node;
    }
    int element(int type, std::span<const int> nodes, int mat, int& status) {
        int element = NONE();
        do {
            for (int used = NONE(); (GIPELB(next_element_, used), used) != NONE();) ++next_element_;
            NEWELB(type, next_element_++, 1, nodes, static_cast<int>(nodes.size()), element, status);
        } while (status == kElementNumberInUse);
        if (status != 0) return NONE();
        if (mat != NONE()) PELIP(element, 0, kMaterialItem, mat);
        return element;
    }

private:
    int next_node_ = 1, next_element_ = 1;
};

int chain_next(int node) {
    int next = NONE();
    GNODIP(node, 0, kChainItem, next);
    return next;
}

// The work of one CMSHCB call.
struct BoxWork {
    int box = -1, kind = 0, s = 0;
    std::array<int, kMaxNodes + kMaxExtra + 1> work{};     // 1-based; the chain entries above s
    std::array<int, kMaxNodes + 1> partner{};               // 1-based

    // Takes the neighbour's nodes at THEIRS onto the local nodes MINE: shared
    // across a positive face number, else only recorded as partners.
    void take(std::span<const int> mine, std::span<const int> theirs, int neighbour, bool shared) {
        const int nkind = kind_of(neighbour);
        const std::array<int, kMaxNodes + 1> other = nodes_of(neighbour, nkind, "CMSHCB");
        for (std::size_t k = 0; k < mine.size(); ++k) {
            const int node = other[at(theirs[k])];
            if (node == NONE()) continue;
            int& slot = shared ? work[at(mine[k])] : partner[at(mine[k])];
            if (slot == NONE()) slot = node;
            else if (slot != node) SYSERR("CMSHCB");
        }
    }
};

// The chain of one front position: P0 at the position, the chain entries from BASE.
int front_chain(BoxWork& w, const BoxFrontPosition& p, int base, bool made, int first, bool single, Numbering& number,
                int bnd) {
    int status = 0;
    int& front = w.work[at(p.local)];
    if (made) {
        if (first == 0) SYSERR("CMSHCB");
        // The front node, then the first box's chain nodes, then the partner's.
        front = number.node(bnd, status);
        if (status != 0) return status;
        const int further = single ? 1 : 2 * p.count;
        int previous = front;
        for (int i = 1; i <= further; ++i) {
            const int node = number.node(bnd, status);
            if (status != 0) return status;
            PNODIP(previous, 0, kChainItem, node);
            if (!single && i <= p.count) w.work[at(base + i - 1)] = node;
            previous = node;
        }
        return 0;
    }
    if (single) {
        // Only the second box of a pair has a node of its own: the chain's end.
        if (first != 0) return 0;
        int node = front;
        for (int next = chain_next(node); next != NONE(); next = chain_next(node)) node = next;
        if (node == front) SYSERR("CMSHCB");
        front = node;
        return 0;
    }
    std::array<int, 2 * 8 + 1> chain{};
    chain[0] = front;
    const int links = first != 0 ? p.count : 2 * p.count;
    for (int i = 1; i <= links; ++i) {
        chain[at(i)] = chain_next(chain[at(i - 1)]);
        if (chain[at(i)] == NONE()) SYSERR("CMSHCB");
    }
    for (int i = 0; i < p.count; ++i) {
        w.work[at(base + i)] = first != 0 ? chain[at(i + 1)] : chain[at(2 * p.count - 1 - i)];
    }
    if (first == 0) front = chain[at(2 * p.count)];
    return 0;
}

}  // namespace

BoxNumberingRun::BoxNumberingRun() : outer_(current_run) { current_run = this; }

BoxNumberingRun::~BoxNumberingRun() { current_run = outer_; }

std::span<const BoxFrontPosition> box_front_positions(int KIND) {
    if (KIND == 10) return kFront10;
    if (KIND == 11) return kFront11;
    return {};
}

std::span<const Brick> box_element_lists(int KIND) {
    switch (KIND) {
        case 1: return kKind1;
        case 2: return kKind2;
        case 3: return kKind3;
        case 4: return kKind4;
        case 5: return kKind5;
        case 6: return kKind6;
        case 7: return kKind7;
        case 10: return kKind10;
        case 11: return kKind11;
        default: return {};
    }
}

std::span<const Brick> box_tip_bricks(int KIND) {
    if (KIND == 10) return kTipBricks10;
    if (KIND == 11) return kTipBricks11;
    return {};
}

void CMSHCB(int BOX, int SEL, int TIPTYPE, int BND, int FIRST, int MAT, int& STATUS) {
    STATUS = 0;
    CURSEL(SEL, 0, STATUS);
    if (STATUS != 0) return;
    BoxWork w;
    w.box = BOX;
    w.kind = kind_of(BOX);
    w.s = box_nodes(w.kind);
    if (w.s == 0) SYSERR("CMSHCB");
    // Nodes the region steps have put into the box already are kept.
    const std::array<int, kMaxNodes + 1> stored = nodes_of(BOX, w.kind, "CMSHCB");
    w.work.fill(NONE());
    w.partner.fill(NONE());
    std::copy(stored.begin(), stored.end(), w.work.begin());

    std::array<int, 32> mine{}, theirs{};
    for (int f = 1; f <= 6; ++f) {
        int neighbour = NONE(), nface = 0, rot = 0;
        GCBEN1(BOX, f, neighbour, nface, rot);
        if (neighbour == NONE()) continue;
        int cm = 0, ct = 0;
        GINSCB(w.kind, f, 0, mine, cm);
        GINSCB(kind_of(neighbour), std::abs(nface), rot, theirs, ct);
        if (cm != ct) SYSERR("CMSHCB");
        w.take(std::span<const int>(mine).first(at(cm)), std::span<const int>(theirs).first(at(ct)), neighbour,
               nface > 0);
    }
    const int c = box_element_faces(w.kind);
    for (int e = 1; e <= c; ++e) {
        int neighbour = NONE(), nface = 0, rot = 0;
        GCBEN2(BOX, e, neighbour, nface, rot);
        if (neighbour == NONE()) continue;
        int cm = 0, ct = 0;
        GINECB(w.kind, e, 0, mine, cm);
        GINECB(kind_of(neighbour), std::abs(nface), rot, theirs, ct);
        w.take(std::span<const int>(mine).first(at(cm)), std::span<const int>(theirs).first(at(ct)), neighbour,
               nface > 0);
    }

    Numbering number;
    const std::span<const BoxFrontPosition> front = box_front_positions(w.kind);
    const bool single = TIPTYPE == kTipPrisms || TIPTYPE == kTipCollapsedBricks;
    std::array<int, 3> first_chain_node{};
    int base = w.s + 1;
    for (int local = 1; local <= w.s; ++local) {
        const auto p = std::find_if(front.begin(), front.end(), [&](const BoxFrontPosition& f) { return f.local == local; });
        if (p != front.end()) {
            const std::size_t k = static_cast<std::size_t>(p - front.begin());
            int chain_base = base;
            for (std::size_t i = 0; i < k; ++i) chain_base += front[i].count;
            const int taken = w.work[at(local)];
            STATUS = front_chain(w, *p, chain_base, taken == NONE(), FIRST, single, number, BND);
            if (STATUS != 0) return;
            // The chain's first node, before the second box took its own end of it.
            first_chain_node[k] = taken == NONE() ? w.work[at(local)] : taken;
            continue;
        }
        if (w.work[at(local)] != NONE()) continue;
        w.work[at(local)] = number.node(BND, STATUS);
        if (STATUS != 0) return;
    }

    auto nodes_at = [&](std::span<const int> locals, std::span<int> out) {
        for (std::size_t i = 0; i < locals.size(); ++i) {
            out[i] = w.work[at(locals[i])];
            if (out[i] == NONE()) SYSERR("CMSHCB");
        }
    };
    std::array<int, 20> element{};
    for (const Brick& b : box_element_lists(w.kind)) {
        nodes_at(b, element);
        number.element(kBoxBrickType, element, MAT, STATUS);
        if (STATUS != 0) return;
    }
    if (!front.empty()) {
        const std::span<const Brick> bricks = box_tip_bricks(w.kind);
        const std::span<const Prism> prisms = w.kind == 10 ? std::span<const Prism>(kTipPrisms10) : kTipPrisms11;
        for (std::size_t t = 0; t < bricks.size(); ++t) {
            std::array<int, 15> prism{};
            if (TIPTYPE == kTipPrisms) {
                nodes_at(prisms[t], prism);
                number.element(kBoxPrismType, prism, MAT, STATUS);
            } else if (TIPTYPE == kTipCollapsedBricks) {
                nodes_at(prisms[t], prism);
                for (std::size_t i = 0; i < element.size(); ++i) element[i] = prism[at(kCollapsed[i] - 1)];
                number.element(kBoxBrickType, element, MAT, STATUS);
            } else {
                nodes_at(bricks[t], element);
                number.element(kBoxBrickType, element, MAT, STATUS);
            }
            if (STATUS != 0) return;
        }
        // The box keeps the first node of each chain at its front positions.
        for (std::size_t k = 0; k < front.size(); ++k) w.work[at(front[k].local)] = first_chain_node[k];
    }
    PNODCB(BOX, std::span<const int>(w.work).subspan(1, at(w.s)), w.s);
    number.keep();
}

void CNELCR(int BOX, int TIPTYPE, int CONTACT, int CMAT, int& STATUS) {
    // Whatever the crack-tip element type, the partner's own node at a front
    // position is the end of the chain there: the crack-tip type only decides
    // how long that chain is.
    (void)TIPTYPE;
    STATUS = 0;
    std::array<int, 4> key{};
    int kind = 0;
    GTIDCB(BOX, key, kind);
    const CrackFace* face = nullptr;
    for (const CrackFace& f : kCrackFaces) {
        if (f.kind == kind) face = &f;
    }
    if (face == nullptr) SYSERR("CNELCR");
    std::array<int, 4> partner_key = key;
    partner_key[1] = face->partner_part;
    int partner = NONE();
    GIPACB(partner_key, partner);
    if (partner == NONE()) SYSERR("CNELCR");
    const int pkind = kind_of(partner);
    const std::array<int, kMaxNodes + 1> mine = nodes_of(BOX, kind, "CNELCR");
    const std::array<int, kMaxNodes + 1> theirs = nodes_of(partner, pkind, "CNELCR");

    // The partner's local node at the place of each local node, from the joins
    // of the two boxes.
    std::array<int, kMaxNodes + 1> place{};
    auto map = [&](std::span<const int> a, std::span<const int> b) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            int& slot = place[at(a[k])];
            if (slot == 0) slot = b[k];
            else if (slot != b[k]) SYSERR("CNELCR");
        }
    };
    std::array<int, 32> la{}, lb{};
    for (int f = 1; f <= 6; ++f) {
        int neighbour = NONE(), nface = 0, rot = 0;
        GCBEN1(BOX, f, neighbour, nface, rot);
        if (neighbour != partner) continue;
        int ca = 0, cb = 0;
        GINSCB(kind, f, 0, la, ca);
        GINSCB(pkind, std::abs(nface), rot, lb, cb);
        if (ca != cb) SYSERR("CNELCR");
        map(std::span<const int>(la).first(at(ca)), std::span<const int>(lb).first(at(cb)));
    }
    for (int e = 1; e <= box_element_faces(kind); ++e) {
        int neighbour = NONE(), nface = 0, rot = 0;
        GCBEN2(BOX, e, neighbour, nface, rot);
        if (neighbour != partner) continue;
        int ca = 0, cb = 0;
        GINECB(kind, e, 0, la, ca);
        GINECB(pkind, std::abs(nface), rot, lb, cb);
        map(std::span<const int>(la).first(at(ca)), std::span<const int>(lb).first(at(cb)));
    }

    const std::span<const BoxFrontPosition> front = box_front_positions(pkind);
    Numbering number;
    for (int r = 0; r < face->nrows; ++r) {
        std::array<int, 16> nodes{};
        for (std::size_t i = 0; i < 8; ++i) {
            const int local = face->rows[at(r)][i];
            const int other = place[at(local)];
            if (other == 0) SYSERR("CNELCR");
            int node = theirs[at(other)];
            // The partner's own node at the front is the end of the chain there.
            if (std::any_of(front.begin(), front.end(), [&](const BoxFrontPosition& p) { return p.local == other; })) {
                for (int next = chain_next(node); next != NONE(); next = chain_next(node)) node = next;
            }
            nodes[i] = mine[at(local)];
            nodes[i + 8] = node;
            if (nodes[i] == NONE() || node == NONE()) SYSERR("CNELCR");
        }
        for (std::size_t i = 0; i < 8; ++i) {
            if (nodes[i] != nodes[i + 8] && chain_next(nodes[i]) == NONE()) PNODIP(nodes[i], 0, kChainItem, nodes[i + 8]);
        }
        if (CONTACT != kContactElements) continue;
        number.element(kCrackFaceElementType, nodes, CMAT, STATUS);
        if (STATUS != 0) return;
    }
    number.keep();
}

void start_free_boundaries(int BND) { free_boundary = FreeBoundary{BND, false}; }

void give_free_boundary(int NODE, int BND, int& STATUS) {
    STATUS = 0;
    if (BND == NONE()) return;
    if (BND != free_boundary.record) free_boundary = FreeBoundary{BND, false};
    int record = BND;
    if (free_boundary.taken) {
        int number = 0, reference = NONE();
        std::array<int, 6> codes{};
        GBNDDT(BND, number, codes, reference);
        NEWBND(number, codes, reference, record, STATUS);
        if (STATUS != 0) return;
    }
    free_boundary.taken = true;
    PNODIP(NODE, 0, kBoundaryItem, record);
}

}  // namespace vantel
