// Tests of elements: numbers and keys, deletion with renumbering, node lists
// kept on both sides, attribute records, tags, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_internal.h"
#include "modeldb/nodes.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "modeldb/record_forecasts.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

class Elements : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model(50, true);
        for (int k = 1; k <= 8; ++k) nodes_.push_back(make_node(k, static_cast<float>(k), 0.0f, 0.0f));
    }

    int make_element(int number, std::vector<int> nodes, int expected_status = 0, int type = 9) {
        int element = -99;
        int status = -99;
        NEWELB(type, number, 1, nodes, static_cast<int>(nodes.size()), element, status);
        EXPECT_EQ(status, expected_status) << number;
        return element;
    }

    static int users(int node) {
        int n = -1;
        GNODID(node, 202, n);
        return n;
    }

    // The elements on NODE's list, in list order.
    static std::vector<int> list_of(int node) {
        std::vector<int> elements;
        for (int k = 1; k <= users(node); ++k) {
            int element = NONE();
            GNODIP(node, k, 22, element);
            elements.push_back(element);
        }
        return elements;
    }

    int node(int k) const { return nodes_[static_cast<std::size_t>(k - 1)]; }

    std::vector<int> nodes_;
};

TEST_F(Elements, NumbersAndKeys) {
    const int first = make_element(0, {node(1), node(2), node(3), node(4)});
    int key = 0;
    GVAKEY(20, first, 2, key);
    EXPECT_EQ(key, -2000000);
    const int last = make_element(1999999, {node(1), node(2), node(3), node(4)});
    GVAKEY(20, last, 2, key);
    EXPECT_EQ(key, -1);
    EXPECT_EQ(make_element(0, {node(5), node(6), node(7), node(8)}, -1001), NONE());
    EXPECT_EQ(make_element(1999999, {node(5), node(6), node(7), node(8)}, -1001), NONE()) << "the largest number";
    int n = 0;
    NUMELM(n);
    EXPECT_EQ(n, 2);
    int found = NONE();
    GIPELB(1999999, found);
    EXPECT_EQ(found, last);
    GIPELB(5, found);
    EXPECT_EQ(found, NONE());
    int value = 0;
    for (const auto& [code, expected] : std::vector<std::pair<int, int>>{{203, 2}, {208, 1}, {209, 4}, {210, 0},
                                                                        {206, 0}, {207, 9}, {211, 0}}) {
        GELIDT(first, code, value);
        EXPECT_EQ(value, expected) << code;
    }
    // A new number moves key 2 with it.
    PELIDT(first, 206, 42);
    GIPELB(42, found);
    EXPECT_EQ(found, first);
    GIPELB(0, found);
    EXPECT_EQ(found, NONE());
    EXPECT_EQ(stop_status([&] { PELIDT(first, 206, 1999999); }), 1);  // in use by another element
    EXPECT_EQ(stop_status([&] { make_element(2000000, {node(1)}); }), 1);
    EXPECT_TRUE(log_contains("IELNX"));
}

TEST_F(Elements, NodeUsedByAnElementIsNotDeleted) {
    const int element = make_element(7, {node(1), node(2), node(3), node(4)});
    EXPECT_EQ(users(node(2)), 1);
    EXPECT_EQ(list_of(node(2)), std::vector<int>{element});
    const int records = count(13);
    int status = -99;
    DELNOD(node(2), status);
    EXPECT_EQ(status, -1000);
    EXPECT_EQ(internal_number(node(2)), 2);
    EXPECT_EQ(count(10), 8);
    EXPECT_EQ(count(13), records);
    EXPECT_EQ(find_node(2.0f, 0.0f, 0.0f), node(2));
    int found = NONE();
    GIPNOD(2, found);
    EXPECT_EQ(found, node(2));
    // Once the element is gone, so is the node.
    DELEL(element, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(users(node(2)), 0);
    DELNOD(node(2), status);
    EXPECT_EQ(status, 0);
}

TEST_F(Elements, DeletionRenumbersAndKeepsNodeListsRight) {
    std::vector<int> elements;
    for (int k = 1; k <= 5; ++k) elements.push_back(make_element(100 + k, {node(k), node(k + 1), node(k + 2), node(8)}));
    EXPECT_EQ(users(node(8)), 5);
    int status = -99;
    DELEL(elements[2], status);
    EXPECT_EQ(status, 0);
    int number = 0;
    GELIDT(elements[4], 208, number);
    EXPECT_EQ(number, 3);
    for (int n = 1; n <= 4; ++n) {
        int at = NONE();
        GSQELM(n, at);
        GELIDT(at, 208, number);
        EXPECT_EQ(number, n);
    }
    EXPECT_EQ(list_of(node(8)), (std::vector<int>{elements[0], elements[1], elements[3], elements[4]}));
    EXPECT_EQ(list_of(node(3)), (std::vector<int>{elements[0], elements[1]}));
    int first = NONE(), next = NONE();
    GFSELM(first);
    EXPECT_EQ(first, elements[0]);
    GNXELM(first, next);
    EXPECT_EQ(next, elements[1]);
    DELEL(NONE(), status);
    EXPECT_EQ(status, 0);
}

TEST_F(Elements, NodePointersMoveBetweenNodeLists) {
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    // Replace node 2 by node 5 at position 2.
    PELBIP(element, 0, std::array<int, 4>{node(1), node(5), node(3), node(4)}, 4);
    EXPECT_EQ(users(node(2)), 0);
    EXPECT_EQ(users(node(5)), 1);
    std::array<int, 4> got{};
    int nnod = 0;
    GELBIP(element, 4, got, nnod);
    EXPECT_EQ(nnod, 4);
    EXPECT_EQ(got, (std::array<int, 4>{node(1), node(5), node(3), node(4)}));
    SELIP(element, 3, 5, node(6));
    EXPECT_EQ(users(node(3)), 0);
    EXPECT_EQ(list_of(node(6)), std::vector<int>{element});
    int value = 0;
    GELIP(element, 3, 5, value);
    EXPECT_EQ(value, node(6));
    EXPECT_EQ(stop_status([&] { PELBIP(element, 0, std::array<int, 3>{node(1), node(2), node(3)}, 3); }), 1);
    EXPECT_TRUE(log_contains("NNOD"));
}

TEST_F(Elements, ElementsWithoutNodes) {
    int element = NONE();
    int status = -99;
    NEWELB(21, 3, 0, std::span<const int>(), 8, element, status);
    EXPECT_EQ(status, 0);
    std::array<int, 8> got{};
    int nnod = 0;
    GELBIP(element, 8, got, nnod);
    EXPECT_EQ(nnod, 8);
    for (int p : got) EXPECT_EQ(p, NONE());
    EXPECT_EQ(count(13), 8);  // only the nodes' own list heads
    DELEL(element, status);
    EXPECT_EQ(status, 0);
}

TEST_F(Elements, AttributesAndOrientationVectors) {
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    int value = 0;
    GELIP(element, 2, 9, value);
    EXPECT_EQ(value, NONE());
    std::array<float, 3> v{9.0f, 9.0f, 9.0f};
    GELZVC(element, 3, v);
    EXPECT_EQ(v, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    PELIP(element, 2, 9, 555);
    PELIP(element, 4, 11, 777);
    PELZVC(element, 3, std::array<float, 3>{0.0f, 0.0f, 1.0f});
    GELIP(element, 2, 9, value);
    EXPECT_EQ(value, 555);
    GELIP(element, 1, 9, value);
    EXPECT_EQ(value, NONE());
    GELIP(element, 4, 11, value);
    EXPECT_EQ(value, 777);
    GELIP(element, 3, 8, value);
    EXPECT_EQ(value, NONE());
    GELZVC(element, 3, v);
    EXPECT_EQ(v, (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
    GELZVC(element, 4, v);
    EXPECT_EQ(v, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    // One record per item, found along the chain; an empty chain gives nothing.
    int found = 0, record = NONE();
    FNDELA(NONE(), 9, found, record);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(record, NONE());
    EXPECT_EQ(count(21), 3);
    int status = -99;
    DELEL(element, status);
    EXPECT_EQ(count(21), 0);
    for (int item : {3, 6, 7, 31, 138}) {
        const int e = make_element(10 + item, {node(1)});
        PELIP(e, 0, item, 4000 + item);
        GELIP(e, 0, item, value);
        EXPECT_EQ(value, 4000 + item);
    }
}

TEST_F(Elements, TagsAndMesherWords) {
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    PELIDT(element, 210, 1234);
    PELTG(element, 2, 7);
    int value = 0;
    GELIDT(element, 210, value);
    EXPECT_EQ(value, 1274);
    PELIDT(element, 210, 51234);
    PELTG(element, 4, 9);  // the thousands digit drops any higher ones
    GELIDT(element, 210, value);
    EXPECT_EQ(value, 9234);
    GELTG(element, 3, value);
    EXPECT_EQ(value, 2);
    int a = -1, b = -1;
    GELMW2(element, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, NONE());
    PELMW2(element, 4, 99);
    GELMW2(element, a, b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 99);
}

TEST_F(Elements, RefusedCallsStopTheRun) {
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    int value = 0;
    std::array<float, 12> reals{};
    struct Stop {
        const char* text;
        std::function<void()> call;
    };
    const Stop stops[] = {
        {"LIP", [&] { PELIP(element, 0, 54, 1); }},
        {"LIP", [&] { PELIP(element, 0, 76, 1); }},
        {"LIP", [&] { GELIP(element, 0, 5, value); }},
        {"IXNOD", [&] { GELIP(element, 5, 5, value); }},
        {"IXNOD", [&] { GELZVC(element, 0, reals); }},
        {"LIDATA", [&] { GELIDT(element, 204, value); }},
        {"ITAGE", [&] { PELTG(element, 1, 10); }},
        {"ITAGNO", [&] { GELTG(element, 5, value); }},
        {"IELKD", [&] { GELTMT(element, reals); }},
        {"IPEL", [&] { DELNEL(node(5), element); }},
        {"IELNX", [&] { GIPELB(-1, value); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(stop_status(s.call), 1);
        EXPECT_TRUE(log_contains(s.text));
    }
}

// An element of kind 1 (no routine of this system makes one; a model file
// may hold one) keeps its nodes in a tree by local node number: GELBIP
// gives them in that order, as GELIP gives them one by one.
TEST_F(Elements, KindOneElementGivesItsNodesFromItsTree) {
    constexpr int kTree = pg::type::kElementTree;
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    int head = NONE(), status = -99;
    AVLHED(kTree, head, status);
    ASSERT_EQ(status, 0);
    for (const int k : {3, 1, 4, 2}) {  // filed out of order
        const int key[1] = {k};
        int entry = NONE();
        AVLNEW(kTree, key, 1, 1, entry, status);
        ASSERT_EQ(status, 0);
        AVLINI(kTree, entry, head, status);
        ASSERT_EQ(status, 0);
        int a = 0, off = 0, len = 0;
        AVLDAT(kTree, entry, a, off, len);
        PUINVA(a, off, len, node(4 + k));
    }
    const pg::ElementLayout& L = pg::layouts().element;
    int a = 0, len = 0;
    BUFDAT(pg::type::kElement, element, a, len);
    PUINVA(a, L.kind, len, 1);
    PUINVA(a, L.attributes, len, head);

    const std::vector<int> expected{node(5), node(6), node(7), node(8)};
    std::array<int, 6> nodes{};
    nodes.fill(-7);
    int count = 0;
    GELBIP(element, 6, nodes, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<int>(nodes.begin(), nodes.begin() + 4), expected);
    EXPECT_EQ(nodes[4], -7);
    for (int k = 1; k <= 4; ++k) {
        int value = NONE();
        GELIP(element, k, 5, value);
        EXPECT_EQ(value, expected[static_cast<std::size_t>(k - 1)]) << k;
    }
    nodes.fill(-7);
    GELBIP(element, 2, nodes, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<int>(nodes.begin(), nodes.begin() + 3), (std::vector<int>{node(5), node(6), -7}));
}

// The table reader's two reads of one fetch: read() gives what the getters
// give; read_nodes() the same kind, number, type, nodes and first load head,
// the other words as for a kind 1 element, and no attribute record.
TEST_F(Elements, TableReaderReadsAsTheGettersRead) {
    const int plain = make_element(1, {node(1), node(2), node(3), node(4)});
    const int rich = make_element(2, {node(5), node(6)}, 0, 15);
    PELIP(rich, 0, 7, 4007);
    PELIP(rich, 0, 3, 4003);
    PELIP(rich, 1, 9, 901);
    int record = NONE(), status = -99;
    NEWLOD(1, 4, rich, 1, std::span<const int>(), 0, 1, record, status);
    ASSERT_EQ(status, 0);
    for (const int element : {plain, rich}) {
        SCOPED_TRACE(element == plain ? "plain" : "rich");
        ElementTableReader full, nodes;
        const ElementRow& a = full.read(element);
        const ElementRow& b = nodes.read_nodes(element);
        int number = 0, type = 0, nnod = 0, word211 = 0, material = 0, transformation = 0;
        GELIDT(element, 206, number);
        GELIDT(element, 207, type);
        GELIDT(element, 209, nnod);
        GELIDT(element, 211, word211);
        GELIP(element, 0, 7, material);
        GELIP(element, 0, 3, transformation);
        std::array<int, 8> pointers{};
        int count = 0;
        GELBIP(element, 8, pointers, count);
        EXPECT_EQ(a.kind, 2);
        EXPECT_EQ(a.number, number);
        EXPECT_EQ(a.type, type);
        EXPECT_EQ(a.nnod, nnod);
        EXPECT_EQ(a.type_word, word211);
        EXPECT_EQ(a.material, material);
        EXPECT_EQ(a.transformation, transformation);
        EXPECT_EQ(std::vector<int>(a.nodes.begin(), a.nodes.end()),
                  std::vector<int>(pointers.begin(), pointers.begin() + count));
        EXPECT_EQ(a.loads == NONE(), element == plain);
        EXPECT_EQ(std::tuple(b.kind, b.number, b.type, b.nnod, b.loads),
                  std::tuple(a.kind, a.number, a.type, a.nnod, a.loads));
        EXPECT_EQ(std::vector<int>(b.nodes.begin(), b.nodes.end()),
                  std::vector<int>(a.nodes.begin(), a.nodes.end()));
        const ElementRow unread;
        EXPECT_EQ(std::tuple(b.type_word, b.material, b.composite, b.transformation),
                  std::tuple(unread.type_word, unread.material, unread.composite, unread.transformation));
        std::array<int, 8> values{};
        EXPECT_EQ(full.attributes(9, values), element == rich);
        EXPECT_FALSE(nodes.attributes(9, values));
    }
}

// One reader over elements of other node counts and attribute chains, in
// turn and back: every item of every element as GELIP gives it node by node,
// none of an earlier element's records showing through.
TEST_F(Elements, TableReaderAttributesFollowEachElementsOwnChain) {
    struct Attribute {
        int inode, item, value;
    };
    struct Case {
        std::vector<int> nodes;
        std::vector<Attribute> attributes;
    };
    const std::vector<Case> cases{
        {{1, 2, 3, 4}, {{1, 8, 801}, {3, 8, 803}, {2, 9, 902}, {4, 10, 1004}, {1, 12, 1201}}},
        {{5, 6}, {{2, 9, 962}}},
        {{7, 8, 1}, {}},
        {{2, 3, 4, 5, 6, 7, 8, 1}, {{8, 11, 1108}, {1, 10, 1001}, {5, 10, 1005}}},
        {{4, 5}, {{1, 8, 841}, {2, 8, 842}, {1, 9, 941}, {2, 10, 1042}}},
    };
    std::vector<int> elements;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<int> nodes;
        for (const int k : cases[c].nodes) nodes.push_back(node(k));
        elements.push_back(make_element(static_cast<int>(c) + 1, nodes));
        for (const Attribute& a : cases[c].attributes) PELIP(elements.back(), a.inode, a.item, a.value);
    }
    ElementTableReader reader;
    for (const std::size_t c : {0u, 1u, 2u, 3u, 4u, 0u, 2u, 4u, 1u, 3u}) {
        SCOPED_TRACE("element " + std::to_string(c + 1));
        const ElementRow& e = reader.read(elements[c]);
        const auto nnod = static_cast<std::size_t>(e.nnod);
        ASSERT_EQ(nnod, cases[c].nodes.size());
        const AttributeChain& chain = reader.attribute_chain();
        for (int item = 8; item <= 12; ++item) {
            const bool held = std::any_of(cases[c].attributes.begin(), cases[c].attributes.end(),
                                          [&](const Attribute& a) { return a.item == item; });
            std::vector<int> expected(nnod);
            for (std::size_t i = 0; i < nnod; ++i) GELIP(elements[c], static_cast<int>(i) + 1, item, expected[i]);
            std::span<const int> found;
            ASSERT_EQ(chain.find(item, found), held) << "item " << item;
            if (held) {
                EXPECT_EQ(std::vector<int>(found.begin(), found.end()), expected) << "item " << item;
            }
            std::vector<int> values(nnod + 1, -7);
            EXPECT_EQ(reader.attributes(item, values), held) << "item " << item;
            expected.push_back(NONE());
            if (!held) expected.assign(nnod + 1, NONE());
            EXPECT_EQ(values, expected) << "item " << item;
        }
    }
}

TEST_F(Elements, LoadsGoWithTheirNodeOrElement) {
    const int element = make_element(1, {node(1), node(2), node(3), node(4)});
    int record = NONE();
    int status = -99;
    NEWLOD(1, 4, element, 1, std::span<const int>(), 2, 3, record, status);
    ASSERT_EQ(status, 0);
    NEWLOD(2, 7, element, 1, std::span<const int>(), 0, 1, record, status);
    ASSERT_EQ(status, 0);
    NEWLOD(1, 2, node(8), 1, std::span<const int>(), 0, 3, record, status);
    ASSERT_EQ(status, 0);
    NEWLOD(3, 6, node(8), 1, std::span<const int>(), 0, 3, record, status);
    ASSERT_EQ(status, 0);
    auto loads = [] {
        int n = -1;
        CNTLOD(216, n);
        return n;
    };
    EXPECT_EQ(loads(), 4);

    DELEL(element, status);
    EXPECT_EQ(status, -1003);  // it carried loads: they went with it
    EXPECT_EQ(loads(), 2);
    int cases = -1;
    CNTLOD(213, cases);
    EXPECT_EQ(cases, 2);  // load case 2 held only the element's load

    DELNOD(node(8), status);
    EXPECT_EQ(status, -1001);
    EXPECT_EQ(loads(), 0);
    CNTLOD(214, cases);
    EXPECT_EQ(cases, 0);
    int n = 0, m = 0;
    NUMNOD(n, m);
    EXPECT_EQ(n, 7);
}

class ReaderEntries : public NodesFixture {
protected:
    // Two model files the same byte for byte but the model's identity.
    static void expect_same_but_identity(std::vector<char> general, std::vector<char> reader) {
        ASSERT_EQ(general.size(), reader.size());
        // The identity: bytes 65597 to 65600 counted from 1.
        for (std::size_t b = 65596; b < 65600; ++b) general[b] = reader[b] = 0;
        const auto differ = static_cast<std::size_t>(
            std::mismatch(general.begin(), general.end(), reader.begin()).first - general.begin());
        EXPECT_EQ(differ, general.size()) << "the files differ from byte " << differ;
    }

    // Element NUMBER (type 24) on the four nodes CORNERS, made through the
    // reader's entry or the general one.
    static int element_through(bool reader_entry, int number, const std::array<int, 4>& corners) {
        int element = -99, status = -99;
        if (reader_entry) {
            new_element_of_free_number(24, number, corners, 4, element, status);
        } else {
            NEWELB(24, number, 1, corners, 4, element, status);
        }
        EXPECT_EQ(status, 0) << number;
        return element;
    }
};

// A plate made as an interface file's reader makes it, through the entries
// made for it (the number tree's head found once, the element number not
// looked up again, the material and the first node's section put in one
// step), writes the model file the general entries write, byte for byte
// (but the model's identity), with a pool far smaller than the model: pages
// move while elements are linked and attribute records made. Some elements
// already have an attribute record or a material, or get only one of the
// two (the section alone through the one step too), so both ways of the one
// step are taken.
TEST_F(ReaderEntries, WriteTheFileTheGeneralEntriesWrite) {
    constexpr int kSide = 90;
    const auto run = [&](bool reader_entries) {
        new_nodes_model(50, true);
        std::vector<int> nodes;
        int tree = NONE();
        for (int j = 0; j <= kSide; ++j) {
            for (int i = 0; i <= kSide; ++i) {
                const std::array<int, 3> ident{0, 0, 10 + 3 * static_cast<int>(nodes.size())};
                const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0f};
                int node = -99, status = -99, number = -99;
                if (reader_entries) {
                    new_node_in_tree(ident, xyz, tree, node, number, status);
                    EXPECT_EQ(number, internal_number(node));
                } else {
                    NEWNOD(ident, xyz, node, status);
                }
                EXPECT_EQ(status, 0);
                nodes.push_back(node);
            }
        }
        if (reader_entries) {
            int head = NONE();
            GNPTR(head);
            EXPECT_EQ(tree, head);
        }
        std::vector<int> elements;
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                const auto at = [&](int di, int dj) { return nodes[static_cast<std::size_t>((j + dj) * (kSide + 1) + i + di)]; };
                const std::array<int, 4> corners{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
                elements.push_back(element_through(reader_entries, 7 + 2 * static_cast<int>(elements.size()), corners));
            }
        }
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const int element = elements[k];
            const int material = 1000 + static_cast<int>(k % 7);
            const int section = 2000 + static_cast<int>(k % 5);
            // An eccentricity record first, or a material already given.
            if (k % 11 == 3) PELIP(element, 2, 9, 3000);
            if (k % 13 == 4) PELIP(element, 0, 7, 999);
            if (k % 17 == 5) {
                PELIP(element, 0, 7, material);
            } else if (k % 3 == 1) {
                if (reader_entries) {
                    put_material_and_first_section(element, NONE(), section);
                } else {
                    PELIP(element, 1, 8, section);
                }
            } else if (reader_entries) {
                put_material_and_first_section(element, material, section);
            } else {
                PELIP(element, 0, 7, material);
                PELIP(element, 1, 8, section);
            }
        }
        return closed_file_bytes();
    };
    const std::vector<char> general = run(false);
    const std::vector<char> reader = run(true);
    ASSERT_GT(general.size(), 60u * 65536u);  // more pages than the pool holds
    expect_same_but_identity(general, reader);
}

// Elements made holding the foretold pointers of their section records (the
// thickness forecast) get the records in element order without being read
// again, and the file is the one PELIP writes, also where the order breaks:
// some elements never get a section (their words go back at the end), one is
// given its section out of turn or skipped (the rest go the general way), or
// another attribute record comes between (every later pointer differs from
// the one foretold).
TEST_F(ReaderEntries, ForetoldSectionsWriteTheFileTheGeneralEntriesWrite) {
    constexpr int kSide = 80;
    constexpr int kElements = kSide * kSide;
    constexpr int kSection = 2000;
    struct Case {
        std::string name;
        std::vector<int> order;  // the elements (by position) given a section, in turn
        int taken;               // of them, the ones that take their foretold record
        int eccentricity_after = -1;  // after this many, the first element gets an eccentricity
    };
    std::vector<int> all(kElements);
    for (int k = 0; k < kElements; ++k) all[static_cast<std::size_t>(k)] = k;
    std::vector<int> out_of_turn = all;
    std::rotate(out_of_turn.begin(), out_of_turn.begin() + 500, out_of_turn.begin() + 501);
    std::vector<int> skipped = all;
    skipped.erase(skipped.begin() + 300);
    const std::vector<Case> cases = {
        {"every element in turn", all, kElements},
        {"the last third without a section", std::vector<int>(all.begin(), all.begin() + 2 * kElements / 3),
         2 * kElements / 3},
        {"one out of turn", out_of_turn, 0},
        {"one skipped", skipped, 300},
        {"another attribute record between", all, kElements, 40},
    };
    const auto run = [&](const Case& c, bool foretold) {
        new_nodes_model(50, true);
        std::vector<int> nodes;
        int tree = NONE();
        for (int j = 0; j <= kSide; ++j) {
            for (int i = 0; i <= kSide; ++i) {
                const std::array<int, 3> ident{0, 0, 10 + static_cast<int>(nodes.size())};
                const std::array<float, 3> xyz{static_cast<float>(i), static_cast<float>(j), 0.0f};
                int node = -99, status = -99, number = -99;
                new_node_in_tree(ident, xyz, tree, node, number, status);
                EXPECT_EQ(status, 0);
                nodes.push_back(node);
            }
        }
        if (foretold) {
            thickness_forecast().open();
            thickness_forecast().accept(true);
        }
        std::vector<int> elements;
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                const auto at = [&](int di, int dj) { return nodes[static_cast<std::size_t>((j + dj) * (kSide + 1) + i + di)]; };
                const std::array<int, 4> corners{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
                int element = -99, status = -99;
                new_element_of_free_number(24, static_cast<int>(elements.size()) + 1, corners, 4, element, status);
                EXPECT_EQ(status, 0);
                elements.push_back(element);
            }
        }
        thickness_forecast().accept(false);
        int given = 0, taken = 0;
        for (const int k : c.order) {
            const int element = elements[static_cast<std::size_t>(k)];
            if (given++ == c.eccentricity_after) PELIP(elements.front(), 2, 9, 3000);
            if (!foretold) {
                PELIP(element, 1, 8, kSection);
            } else if (put_foretold_first_section(element, 4, kSection)) {
                ++taken;
            } else {
                put_material_and_first_section(element, NONE(), kSection);
            }
        }
        if (foretold) {
            EXPECT_EQ(taken, c.taken);
        }
        if (foretold) {
            if (thickness_forecast().holding()) thickness_forecast().settle();
            thickness_forecast().close();
        }
        return closed_file_bytes();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> general = run(c, false);
        const std::vector<char> reader = run(c, true);
        ASSERT_GT(general.size(), 60u * 65536u);  // more pages than the pool holds
        expect_same_but_identity(general, reader);
    }
}

// An element made through the reader's entry links into the lists of the
// nodes it shares with elements made before through it without fetching
// those lists again, where their words still say they are as that entry left
// them: an element of the general entry made between, the one before
// deleted, or a node twice in one element leave the file the general entry
// writes.
TEST_F(ReaderEntries, ElementsSharingNodesWithTheOneBeforeLinkAsTheGeneralEntryLinks) {
    enum Kind { kReader, kGeneral, kDeleteLast };
    struct Step {
        Kind kind;
        std::array<int, 4> corners;  // indexes of nodes
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a strip", {{kReader, {0, 1, 2, 3}}, {kReader, {1, 4, 5, 2}}, {kReader, {4, 6, 7, 5}}}},
        {"a general element between",
         {{kReader, {0, 1, 2, 3}}, {kGeneral, {1, 8, 9, 2}}, {kReader, {1, 4, 5, 2}}, {kReader, {4, 6, 7, 5}}}},
        {"the element before deleted", {{kReader, {0, 1, 2, 3}}, {kDeleteLast, {}}, {kReader, {1, 4, 5, 2}}}},
        {"deleted after two", {{kReader, {0, 1, 2, 3}}, {kReader, {1, 4, 5, 2}}, {kDeleteLast, {}},
                               {kReader, {1, 4, 5, 2}}, {kReader, {4, 6, 7, 5}}}},
        {"a node twice", {{kReader, {0, 1, 1, 3}}, {kReader, {1, 4, 5, 1}}, {kReader, {1, 5, 5, 4}}}},
        {"nodes of elements before the one before",
         {{kReader, {0, 1, 2, 3}}, {kReader, {4, 5, 6, 7}}, {kReader, {1, 8, 9, 2}}, {kGeneral, {5, 8, 9, 6}},
          {kReader, {4, 5, 6, 8}}, {kReader, {0, 3, 7, 9}}}},
    };
    const auto run = [&](const Case& c, bool reader_entries) {
        new_nodes_model(50, true);
        std::vector<int> nodes;
        for (int k = 0; k < 10; ++k) nodes.push_back(make_node(100 + k, static_cast<float>(k), 0.0f, 0.0f));
        int number = 1;
        int last = NONE();
        for (const Step& step : c.steps) {
            int status = -99;
            if (step.kind == kDeleteLast) {
                DELEL(last, status);
                EXPECT_EQ(status, 0);
                continue;
            }
            std::array<int, 4> corners{};
            for (std::size_t k = 0; k < corners.size(); ++k) corners[k] = nodes[static_cast<std::size_t>(step.corners[k])];
            last = element_through(step.kind == kReader && reader_entries, number, corners);
            ++number;
        }
        return closed_file_bytes();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_same_but_identity(run(c, false), run(c, true));
    }
}

// A read that holds node positions makes its nodes at the origin and puts a
// node's position when the node's first element comes, just before that
// element links into the node's empty list. The file is the one the general
// entries write with the positions given at once, also where a general
// element links the node between, or a position is put again on a node
// already linked, with a pool far smaller than the model.
TEST_F(ReaderEntries, PositionsPutAsTheFirstElementComesLinkAsTheGeneralEntryLinks) {
    constexpr int kSide = 90;
    struct Case {
        const char* name;
        int general_every;  // every this many elements one is made by the general entry (0: none)
        bool put_again;     // every corner's position put again before its element
    };
    const std::vector<Case> cases = {
        {"each position put once", 0, false},
        {"general elements between", 7, false},
        {"positions put again", 0, true},
    };
    const auto run = [&](const Case& c, bool reader_entries) {
        new_nodes_model(50, true);
        NODDST(0);  // no search tree kept up, as a read that holds positions finds it
        const auto position = [](int k) {
            return std::array<float, 3>{static_cast<float>(k % (kSide + 1)), static_cast<float>(k / (kSide + 1)), 0.0f};
        };
        std::vector<int> nodes;
        int tree = NONE();
        for (int k = 0; k < (kSide + 1) * (kSide + 1); ++k) {
            const std::array<int, 3> ident{0, 0, 10 + 3 * k};
            int node = -99, status = -99, number = -99;
            if (reader_entries) {
                new_node_in_tree(ident, std::array<float, 3>{}, tree, node, number, status);
            } else {
                NEWNOD(ident, position(k), node, status);
            }
            EXPECT_EQ(status, 0);
            nodes.push_back(node);
        }
        std::vector<bool> placed(nodes.size(), !reader_entries);
        int number = 1;
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                const std::array<int, 4> at{j * (kSide + 1) + i, j * (kSide + 1) + i + 1,
                                            (j + 1) * (kSide + 1) + i + 1, (j + 1) * (kSide + 1) + i};
                std::array<int, 4> corners{};
                int status = -99;
                for (std::size_t k = 0; k < at.size(); ++k) {
                    const auto n = static_cast<std::size_t>(at[k]);
                    corners[k] = nodes[n];
                    if (!placed[n] || (reader_entries && c.put_again)) {
                        PNODXZ(nodes[n], position(at[k]), status);
                        EXPECT_EQ(status, 0);
                        placed[n] = true;
                    }
                }
                element_through(reader_entries && (c.general_every == 0 || number % c.general_every != 0), number,
                                corners);
                ++number;
            }
        }
        return closed_file_bytes();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> general = run(c, false);
        const std::vector<char> reader = run(c, true);
        ASSERT_GT(general.size(), 60u * 65536u);  // more pages than the pool holds
        expect_same_but_identity(general, reader);
    }
}

// The eight links of each brick of a block, made in turn as a body's mesh
// makes them, go into their nodes' lists as the one-at-a-time record layer
// puts them, byte for byte (but the model's identity), with a pool far
// smaller than the model, so that pages move between one brick's links and
// the next: with the nodes made plane by plane as the bricks take them, and
// with the planes made the other way round (a brick's lower corners then
// made after its upper ones, and the lists of the planes a layer of bricks
// shares kept for every brick of the layer).
class BrickLinks : public ReaderEntries {};

TEST_F(BrickLinks, LinkAsTheOneAtATimeLayerLinks) {
    constexpr int kSide = 18;  // bricks along an edge
    constexpr int kPoints = kSide + 1;
    struct Case {
        const char* name;
        bool planes_reversed;
    };
    const std::vector<Case> cases = {{"planes in turn", false}, {"planes made the other way round", true}};
    const auto at = [](int x, int y, int z) { return static_cast<std::size_t>((z * kPoints + y) * kPoints + x); };
    const auto run = [&](const Case& c, int one_by_one) {
        set_one_at_a_time(one_by_one);
        new_nodes_model(50, true);
        std::vector<int> nodes(static_cast<std::size_t>(kPoints * kPoints * kPoints), NONE());
        int number = 0;
        for (int p = 0; p < kPoints; ++p) {
            const int z = c.planes_reversed ? kSide - p : p;
            for (int y = 0; y < kPoints; ++y)
                for (int x = 0; x < kPoints; ++x)
                    nodes[at(x, y, z)] = make_node(++number, static_cast<float>(x), static_cast<float>(y),
                                                   static_cast<float>(z));
        }
        int element = 0;
        for (int z = 0; z < kSide; ++z) {
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const std::array<int, 8> corners{nodes[at(x, y, z)],         nodes[at(x + 1, y, z)],
                                                     nodes[at(x + 1, y + 1, z)], nodes[at(x, y + 1, z)],
                                                     nodes[at(x, y, z + 1)],     nodes[at(x + 1, y, z + 1)],
                                                     nodes[at(x + 1, y + 1, z + 1)], nodes[at(x, y + 1, z + 1)]};
                    int made = -99, status = -99;
                    NEWELB(9, element++, 1, corners, 8, made, status);
                    EXPECT_EQ(status, 0) << element;
                }
            }
        }
        std::vector<char> bytes = closed_file_bytes();
        set_one_at_a_time(-1);
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> one = run(c, 1);
        const std::vector<char> fast = run(c, 0);
        ASSERT_GT(one.size(), 60u * 65536u);  // more pages than the pool holds
        expect_same_but_identity(one, fast);
    }
}

}  // namespace
}  // namespace vantel
