// Tests of the box mesher: nodes shared across joins and doubled across the
// crack faces, the chains of coincident front nodes of a crack-tip pair and
// its three forms of crack-tip elements, the crack-face elements, and the
// numbering a run of boxes carries from box to box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "crack/mesher/box_kinds.h"
#include "crack/mesher/box_meshing.h"
#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::ModelDatabaseFixture;

// The six faces of a twenty-node brick as sets of its local nodes: the bottom
// ring, the top ring and the four sides.
std::vector<std::set<int>> brick_faces(const std::array<int, 20>& e) {
    const auto n = [&](int i) { return e[static_cast<std::size_t>(i)]; };
    std::vector<std::set<int>> faces{{e.begin(), e.begin() + 8}, {e.begin() + 12, e.end()}};
    for (int k = 0; k < 4; ++k) {
        const int next = (2 * k + 2) % 8;
        faces.push_back({n(2 * k), n(2 * k + 1), n(next), n(12 + 2 * k), n(12 + 2 * k + 1), n(12 + next), n(8 + k),
                         n(8 + (k + 1) % 4)});
    }
    return faces;
}

TEST(BoxElementLists, EveryElementFaceIsTheFaceOfOneElement) {
    // Each element face of a kind is one face of exactly one element of the
    // kind's element lists; for the crack-tip boxes the chain entries of the
    // brick form stand at their front positions.
    for (const int kind : {1, 2, 3, 4, 5, 6, 7, 10, 11}) {
        const int s = box_nodes(kind);
        std::vector<std::array<int, 20>> elements(box_element_lists(kind).begin(), box_element_lists(kind).end());
        for (std::array<int, 20> tip : box_tip_bricks(kind)) {
            for (int& local : tip) {
                int entry = s;
                for (const BoxFrontPosition& p : box_front_positions(kind)) {
                    if (local > entry && local <= entry + p.count) local = p.local;
                    entry += p.count;
                }
            }
            elements.push_back(tip);
        }
        for (const auto& e : elements) {
            for (const int local : e) EXPECT_TRUE(local >= 1 && local <= s) << kind;
        }
        for (int ef = 1; ef <= box_element_faces(kind); ++ef) {
            if (kind >= 10 && (box_element_face_side(kind, ef) == 2 || box_element_face_side(kind, ef) == 4)) continue;
            std::array<int, 8> list{};
            int count = 0;
            GINECB(kind, ef, 0, list, count);
            const std::set<int> face(list.begin(), list.end());
            int found = 0;
            for (const auto& e : elements) {
                for (const std::set<int>& f : brick_faces(e)) found += f == face ? 1 : 0;
            }
            EXPECT_EQ(found, 1) << "kind " << kind << " element face " << ef;
        }
    }
}

class BoxMeshing : public ModelDatabaseFixture {
protected:
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
        int status = -99;
        CURSEL(1, 0, status);
        ASSERT_EQ(status, 0);
    }
    static int box(int kind, int part, int j = 1) {
        const std::array<int, 4> key{3, part, 1, j};
        int status = -99;
        NEWCBX(key, kind, box_element_faces(kind), box_nodes(kind), status);
        EXPECT_EQ(status, 0);
        int b = NONE();
        GIPACB(key, b);
        return b;
    }
    static void mesh(int b, int tiptype, int first) {
        int status = -99;
        CMSHCB(b, 1, tiptype, NONE(), first, NONE(), status);
        ASSERT_EQ(status, 0);
    }
    static std::vector<int> nodes_of(int b) {
        std::vector<int> list(69);
        int nn = 0;
        GCBARR(b, list, nn);
        list.resize(static_cast<std::size_t>(nn));
        return list;
    }
    static int node_count() {
        int n = 0, m = 0;
        NUMNOD(n, m);
        return n;
    }
    struct Element {
        int type;
        std::vector<int> nodes;
    };
    static std::vector<Element> elements() {
        std::vector<Element> all;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            Element el{};
            GELIDT(e, 207, el.type);
            std::array<int, 20> nodes{};
            int nn = 0;
            GELBIP(e, 20, nodes, nn);
            el.nodes.assign(nodes.begin(), nodes.begin() + nn);
            all.push_back(el);
        }
        return all;
    }
    static std::vector<Element> elements_since(std::size_t before) {
        std::vector<Element> all = elements();
        all.erase(all.begin(), all.begin() + static_cast<long>(before));
        return all;
    }
    static int link(int node) {
        int next = NONE();
        GNODIP(node, 0, 120, next);
        return next;
    }
    static int chain_length(int node) {
        int n = 0;
        for (; node != NONE(); node = link(node)) ++n;
        return n;
    }
    // Every node of the selection is used by an element.
    static void expect_every_node_used() {
        int node = NONE();
        for (GFSNOD(node); node != NONE(); GNXNOD(node, node)) {
            int users = 0;
            GNODID(node, 202, users);
            EXPECT_GT(users, 0) << "node " << node << " is used by no element";
        }
    }
    // A kind-10 pair across face 5: the ligament (element faces 15, 16)
    // shared, the crack faces (17, 18) not; the second box's front runs the
    // other way, so that its node 43 lies on node 45 of the first.
    void tip_pair(int& a, int& b, int j = 1) {
        a = box(10, 1, j);
        b = box(10, 2, j);
        for (int e : {15, 16}) CNCBEF(a, 10, e, 1, b, 10, e);
        for (int e : {17, 18}) CNCBEF(a, 10, -e, 1, b, 10, -e);
    }
};

TEST_F(BoxMeshing, NodesAreSharedAcrossAJoinAndDoubledAcrossTheCrack) {
    struct Case {
        int facet, nodes;
    };
    // Face 6 of one kind-1 box on face 6 of another: 8 nodes shared, or made
    // twice across the crack faces.
    int j = 0;
    for (const Case c : {Case{6, 32}, Case{-6, 40}}) {
        SCOPED_TRACE(c.facet);
        int status = -99;
        const int a = box(1, 1, ++j), b = box(1, 2, j);
        const int nodes_before = node_count();
        const std::size_t before = elements().size();
        TPSCCB(a, 1, 6, 0, b, 1, c.facet);
        mesh(a, -1, 1);
        mesh(b, -1, 1);
        EXPECT_EQ(node_count() - nodes_before, c.nodes);
        const std::vector<int> na = nodes_of(a), nb = nodes_of(b);
        std::vector<int> common;
        std::set<int> sa(na.begin(), na.end()), sb(nb.begin(), nb.end());
        std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(common));
        EXPECT_EQ(common.size(), c.facet > 0 ? 8U : 0U);
        const std::vector<Element> all = elements_since(before);
        ASSERT_EQ(all.size(), 2U);
        for (const Element& e : all) EXPECT_EQ(e.type, 20);
        expect_every_node_used();
        if (c.facet > 0) continue;

        // The crack-face element links the 8 nodes of the crack face to the
        // partner's nodes at the same places: 8 coincident pairs.
        CNELCR(a, -1, 2, NONE(), status);
        ASSERT_EQ(status, 0);
        std::array<int, 8> face{};
        int count = 0;
        GINSCB(1, 6, 0, face, count);
        std::array<int, 8> across{};
        int rot = 0, neighbour = NONE(), nface = 0;
        GCBEN1(a, 6, neighbour, nface, rot);
        GINSCB(1, 6, rot, across, count);
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(link(na[static_cast<std::size_t>(face[k] - 1)]), nb[static_cast<std::size_t>(across[k] - 1)]);
        }
        const std::vector<Element> with_face = elements_since(before);
        ASSERT_EQ(with_face.size(), 3U);
        EXPECT_EQ(with_face.back().type, 57);
        EXPECT_EQ(with_face.back().nodes.size(), 16U);
    }
}

TEST_F(BoxMeshing, NewNodesAndElementsPassOverNumbersInUse) {
    // One node numbered 2 and one element numbered 2: the counts are 1, so
    // numbering starts at 2 and must pass over the number in use.
    int status = -99, node = NONE(), element = NONE();
    NEWNOD(std::array<int, 3>{0, 0, 2}, std::array<float, 3>{}, node, status);
    ASSERT_EQ(status, 0);
    std::array<int, 20> none{};
    none.fill(NONE());
    NEWELB(20, 2, 0, none, 20, element, status);
    ASSERT_EQ(status, 0);
    const int b = box(1, 1);
    mesh(b, -1, 1);
    std::set<int> numbers;
    for (const int n : nodes_of(b)) {
        std::array<int, 3> ident{};
        GNODEX(n, ident);
        numbers.insert(ident[2]);
    }
    EXPECT_EQ(numbers.size(), 20U);
    EXPECT_EQ(*numbers.begin(), 3);
    EXPECT_EQ(*numbers.rbegin(), 22);
    int made = NONE();
    GIPELB(3, made);
    EXPECT_NE(made, NONE());
    int type = 0;
    GELIDT(made, 207, type);
    EXPECT_EQ(type, 20);
}

TEST_F(BoxMeshing, BoxesKeepNodesAlreadyGivenThemAndStopOnDisagreement) {
    const int a = box(1, 1), b = box(1, 2);
    TPSCCB(a, 1, 5, 0, b, 1, 3);
    mesh(a, -1, 1);
    // A node put into b where a's shared node stands is an inconsistency.
    std::vector<int> nb = nodes_of(b);
    nb[5] = nodes_of(a)[17];  // b's node 6 lies on a's node 18 (face 3 on face 5, code 0)
    PNODCB(b, nb, 20);
    const int before = node_count();
    mesh(b, -1, 1);
    EXPECT_EQ(node_count(), before + 12) << "the 8 shared nodes are taken over, the others made";

    const int c = box(1, 1, 2), d = box(1, 2, 2);
    TPSCCB(c, 1, 5, 0, d, 1, 3);
    mesh(c, -1, 1);
    std::vector<int> nd = nodes_of(d);
    nd[5] = nodes_of(c)[0];  // not the node that stands there
    PNODCB(d, nd, 20);
    EXPECT_EQ(stop_status([&] { mesh(d, -1, 1); }), 1);
    EXPECT_TRUE(log_contains("SYSTEM ERROR IN ROUTINE: CMSHCB"));
}

TEST_F(BoxMeshing, ACrackTipPairChainsItsFrontNodes) {
    int a = NONE(), b = NONE();
    tip_pair(a, b);
    mesh(a, 1, 1);
    mesh(b, 1, 0);
    const std::vector<int> na = nodes_of(a), nb = nodes_of(b);
    // Corner front positions hold 13 coincident nodes, the middle one 7.
    EXPECT_EQ(chain_length(na[42]), 13);
    EXPECT_EQ(chain_length(na[43]), 7);
    EXPECT_EQ(chain_length(na[44]), 13);
    // Both boxes keep the chain's first node at their front positions.
    EXPECT_EQ(nb[42], na[44]);
    EXPECT_EQ(nb[44], na[42]);
    const std::vector<Element> all = elements();
    ASSERT_EQ(all.size(), 12U);
    for (const Element& e : all) {
        EXPECT_EQ(e.type, 20);
        EXPECT_EQ(std::set<int>(e.nodes.begin(), e.nodes.end()).size(), 20U) << "chain nodes are distinct";
    }
    expect_every_node_used();
    // The first box's front node and the end of its chain stand on the two crack faces.
    int end = na[42];
    while (link(end) != NONE()) end = link(end);
    const auto uses = [&](std::size_t from, int node) {
        return std::any_of(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(from + 6),
                           [&](const Element& e) { return std::count(e.nodes.begin(), e.nodes.end(), node) > 0; });
    };
    EXPECT_TRUE(uses(0, na[42]));
    EXPECT_FALSE(uses(6, na[42]));
    EXPECT_TRUE(uses(6, end));
    EXPECT_FALSE(uses(0, end));
}

TEST_F(BoxMeshing, PrismsAndCollapsedBricksUseOnlyTheFrontNodes) {
    struct Case {
        int tiptype, type, size;
    };
    int j = 0;
    for (const Case c : {Case{3, 30, 15}, Case{4, 20, 20}}) {
        SCOPED_TRACE(c.tiptype);
        const std::size_t before = elements().size();
        int a = NONE(), b = NONE();
        tip_pair(a, b, ++j);
        mesh(a, c.tiptype, 1);
        mesh(b, c.tiptype, 0);
        const std::vector<int> na = nodes_of(a);
        for (int local : {43, 44, 45}) EXPECT_EQ(chain_length(na[static_cast<std::size_t>(local - 1)]), 2) << local;
        const std::vector<Element> all = elements_since(before);
        ASSERT_EQ(all.size(), 12U);
        int tips = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Element& e = all[i];
            if (i % 6 < 3) {
                EXPECT_EQ(e.type, 20);
                continue;
            }
            ++tips;
            EXPECT_EQ(e.type, c.type);
            ASSERT_EQ(e.nodes.size(), static_cast<std::size_t>(c.size));
            if (c.tiptype == 4) {
                // The front edge collapsed: 1, 2, 3, 3, 3, 4, ..., 8, 8, ..., 12, 12, 12, ...
                EXPECT_EQ(e.nodes[2], e.nodes[3]);
                EXPECT_EQ(e.nodes[3], e.nodes[4]);
                EXPECT_EQ(e.nodes[9], e.nodes[10]);
                EXPECT_EQ(e.nodes[14], e.nodes[15]);
                EXPECT_EQ(e.nodes[15], e.nodes[16]);
            }
        }
        EXPECT_EQ(tips, 6) << "three crack-tip elements per box";
        expect_every_node_used();
    }
}

TEST_F(BoxMeshing, CrackFaceElementsOnlyWithContactElements) {
    struct Case {
        int contact, tiptype;
    };
    int j = 0;
    // With prisms the chain holds two nodes; the partner's is still its end.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{2, 3}}) {
        const int contact = c.contact;
        SCOPED_TRACE(contact);
        SCOPED_TRACE(c.tiptype);
        int status = -99;
        int a = NONE(), b = NONE();
        tip_pair(a, b, ++j);
        mesh(a, c.tiptype, 1);
        mesh(b, c.tiptype, 0);
        const std::size_t before = elements().size();
        CNELCR(a, c.tiptype, contact, NONE(), status);
        ASSERT_EQ(status, 0);
        const std::vector<Element> all = elements();
        ASSERT_EQ(all.size() - before, contact == 2 ? 2U : 0U);
        if (contact != 2) continue;
        const std::vector<int> na = nodes_of(a), nb = nodes_of(b);
        // The second row of the face runs along the front: the first box's
        // front node against the chain's end, which the second box uses.
        const Element& front = all.back();
        EXPECT_EQ(front.type, 57);
        EXPECT_EQ(front.nodes[2], na[42]);
        int end = na[42];
        while (link(end) != NONE()) end = link(end);
        EXPECT_EQ(front.nodes[10], end);
        int users = 0;
        GNODID(end, 202, users);
        EXPECT_GE(users, 2) << "the chain's end is a node of the second box's elements";
        for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(front.nodes[i], front.nodes[i + 8]);
        // Away from the front the partner's nodes are those of its list.
        EXPECT_EQ(front.nodes[0], na[37]);
        EXPECT_EQ(front.nodes[8], nb[39]) << "node 38 lies on the partner's node 40";
    }
}

// The numbers a second box gets after a first one, with what happened in
// between, are those of counting from the count plus one, whether or not a
// BoxNumberingRun carries the place over. Before the first box the selection
// holds nodes 1 to 10 and 30 and elements 1, 2 and 4, so the first box gets
// nodes 12 to 29, 31 and 32 and element 5.
TEST_F(BoxMeshing, ARunOfBoxesHandsOutTheNumbersOfCountingFromTheCount) {
    enum Between { kNothing, kFreeNodesDeleted, kFreeElementsDeleted, kBoxNodeReplaced };
    struct Case {
        Between between;
        int first_node, element;  // the second box's lowest node number and its element
    };
    auto node_number = [](int node) {
        std::array<int, 3> ident{};
        GNODEX(node, ident);
        return ident[2];
    };
    auto element_numbers = [] {
        std::set<int> numbers;
        int e = NONE();
        for (GFSELM(e); e != NONE(); GNXELM(e, e)) {
            int number = 0;
            GELIDT(e, 206, number);
            numbers.insert(number);
        }
        return numbers;
    };
    auto new_node = [](int number) {
        int status = -99, node = NONE();
        NEWNOD(std::array<int, 3>{0, 0, number}, std::array<float, 3>{}, node, status);
        ASSERT_EQ(status, 0);
    };
    auto new_element = [](int number) {
        std::array<int, 20> none{};
        none.fill(NONE());
        int status = -99, element = NONE();
        NEWELB(20, number, 0, none, 20, element, status);
        ASSERT_EQ(status, 0);
    };
    auto delete_node = [](int number) {
        int node = NONE(), status = -99;
        GIPNOD(number, node);
        ASSERT_NE(node, NONE());
        DELNOD(node, status);
        ASSERT_EQ(status, 0);
    };
    auto delete_element = [](int number) {
        int element = NONE(), status = -99;
        GIPELB(number, element);
        ASSERT_NE(element, NONE());
        DELEL(element, status);
        ASSERT_EQ(status, 0);
    };
    int sel = 1;
    for (const Case c : {Case{kNothing, 33, 6}, Case{kFreeNodesDeleted, 30, 6}, Case{kFreeElementsDeleted, 33, 3},
                         // As many nodes and elements as before, but box 1's element and node 32 are gone.
                         Case{kBoxNodeReplaced, 32, 5}}) {
        SCOPED_TRACE(c.between);
        std::vector<int> numbers[2];
        std::set<int> elements[2];
        for (const bool in_run : {false, true}) {
            SCOPED_TRACE(in_run);
            int status = -99;
            NEWSEL(++sel, 0, status);
            ASSERT_EQ(status, 0);
            CURSEL(sel, 0, status);
            ASSERT_EQ(status, 0);
            for (int n = 1; n <= 10; ++n) new_node(n);
            new_node(30);
            for (const int e : {1, 2, 4}) new_element(e);
            std::optional<BoxNumberingRun> run;
            if (in_run) run.emplace();
            const int a = box(1, 1), b = box(1, 2);
            CMSHCB(a, sel, -1, NONE(), 1, NONE(), status);
            ASSERT_EQ(status, 0);
            std::vector<int> first;
            for (const int n : nodes_of(a)) first.push_back(node_number(n));
            std::sort(first.begin(), first.end());
            ASSERT_EQ(first.front(), 12);
            ASSERT_EQ(first.back(), 32);
            switch (c.between) {
                case kNothing: break;
                case kFreeNodesDeleted:
                    for (const int n : {1, 30}) delete_node(n);
                    break;
                case kFreeElementsDeleted:
                    for (const int e : {1, 2}) delete_element(e);
                    break;
                case kBoxNodeReplaced:
                    delete_element(5);
                    delete_node(32);
                    new_node(300);
                    new_element(500);
                    break;
            }
            const std::set<int> before = element_numbers();
            CMSHCB(b, sel, -1, NONE(), 1, NONE(), status);
            ASSERT_EQ(status, 0);
            for (const int n : nodes_of(b)) numbers[in_run ? 1 : 0].push_back(node_number(n));
            std::ranges::set_difference(element_numbers(), before,
                                        std::inserter(elements[in_run ? 1 : 0], elements[in_run ? 1 : 0].end()));
            CURSEL(1, 0, status);
        }
        EXPECT_EQ(numbers[1], numbers[0]);
        EXPECT_EQ(elements[1], elements[0]);
        EXPECT_EQ(*std::min_element(numbers[0].begin(), numbers[0].end()), c.first_node);
        EXPECT_EQ(elements[0], std::set<int>{c.element});
    }
}

}  // namespace
}  // namespace vantel
