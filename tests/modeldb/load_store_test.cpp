// Tests of the load store: heads shared by loads of one case, kind and target,
// index trees walked in key order, deletion of whatever becomes empty, the
// words of a load data record, and target chains written back.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "modeldb/crack_records.h"
#include "modeldb/elements.h"
#include "modeldb/instances.h"
#include "modeldb/load_reader.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/nodes_fixture.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

using testing_support::NodesFixture;

class LoadStore : public NodesFixture {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model();
    }

    static int load(int number, int kind, int target, int nidx, std::vector<int> key = {}, int ni = 1, int nr = 1) {
        int record = -99;
        int status = -99;
        NEWLOD(number, kind, target, nidx, key, ni, nr, record, status);
        EXPECT_EQ(status, 0);
        return record;
    }
    static int head_of(int record) {
        int head = -99;
        GLODIP(record, 25, head);
        return head;
    }
    static std::vector<int> walk(int head) {
        std::vector<int> records;
        int r = NONE();
        for (GIPLDF(head, r); r != NONE(); GLDLNK(r, r)) records.push_back(r);
        return records;
    }
    static int cases() {
        int n = -1;
        CNTLOD(213, n);
        return n;
    }
    static int case_of(int number) {
        int c = -99;
        GKYLOD(number, c);
        return c;
    }
};

TEST_F(LoadStore, OneHeadPerCaseKindAndTargetAndItsIndices) {
    const int node = make_node(1, 0, 0, 0);
    const int first = load(3, 2, node, 1);
    const int second = load(3, 2, node, 1);
    EXPECT_EQ(head_of(first), head_of(second));
    std::array<int, 1> index{};
    GLODIX(first, 1, index);
    EXPECT_EQ(index[0], 1);
    GLODIX(second, 1, index);
    EXPECT_EQ(index[0], 2);
    int r = -99;
    GIPLDI(head_of(first), 1, std::array<int, 1>{2}, r);
    EXPECT_EQ(r, second);
    GIPLDI(head_of(first), 1, std::array<int, 1>{3}, r);
    EXPECT_EQ(r, NONE());

    // The node's chain and the load case's slot both hold the head.
    int chain = -99;
    GNODIP(node, 0, 52, chain);
    EXPECT_EQ(chain, head_of(first));
    int h = -99;
    GLCAIP(case_of(3), 52, h);
    EXPECT_EQ(h, chain);
    GIPLHH(case_of(3), 2, node, h);
    EXPECT_EQ(h, chain);

    // Another case on the same node gets its own head at the front of the chain.
    const int other = load(4, 2, node, 1);
    GNODIP(node, 0, 52, chain);
    EXPECT_EQ(chain, head_of(other));
    int next = -99;
    GLHDIP(chain, 18, next);
    EXPECT_EQ(next, head_of(first));

    DELLOD(first);
    EXPECT_EQ(walk(head_of(second)), (std::vector<int>{second}));
    GLODIX(second, 1, index);
    EXPECT_EQ(index[0], 1);
    DELLOD(other);
    GNODIP(node, 0, 52, chain);
    EXPECT_EQ(chain, head_of(second));
    GLHDIP(chain, 19, h);
    EXPECT_EQ(h, NONE());
}

// The heads of kind 2 of load case NUMBER from the front, each checked to
// point back at the one before it.
std::vector<int> case_heads(int number) {
    int loadcase = NONE(), h = NONE();
    GKYLOD(number, loadcase);
    GLCAIP(loadcase, 52, h);
    std::vector<int> heads;
    for (int before = NONE(); h != NONE(); GLHDIP(h, 16, h)) {
        int previous = -99;
        GLHDIP(h, 17, previous);
        EXPECT_EQ(previous, before);
        heads.push_back(h);
        before = h;
    }
    return heads;
}

TEST_F(LoadStore, NewHeadsTurnRoundUpToTheHeadThatWasFirst) {
    std::vector<int> heads;
    for (int k = 1; k <= 5; ++k) heads.push_back(head_of(load(1, 2, make_node(k, 0, 0, 0), 1)));
    // Made 1 to 5, listed 5 to 1; 3 to 5 were made after 2 was first.
    EXPECT_EQ(case_heads(1), (std::vector<int>{heads[4], heads[3], heads[2], heads[1], heads[0]}));
    reverse_new_heads(case_of(1), 2, heads[1]);
    EXPECT_EQ(case_heads(1), (std::vector<int>{heads[2], heads[3], heads[4], heads[1], heads[0]}));
    reverse_new_heads(case_of(1), 2, heads[2]);  // nothing before the stop: no change
    EXPECT_EQ(case_heads(1), (std::vector<int>{heads[2], heads[3], heads[4], heads[1], heads[0]}));
    reverse_new_heads(case_of(1), 2, NONE());
    EXPECT_EQ(case_heads(1), (std::vector<int>{heads[0], heads[1], heads[4], heads[3], heads[2]}));
    // The links stay sound for deleting: the first head and one in the middle go.
    int record = NONE();
    GIPLDF(heads[0], record);
    DELLOD(record);
    GIPLDF(heads[4], record);
    DELLOD(record);
    EXPECT_EQ(case_heads(1), (std::vector<int>{heads[1], heads[3], heads[2]}));
}

TEST_F(LoadStore, DeletingTheOnlyLoadDeletesItsCase) {
    load(1, 1, NONE(), 1);
    const int only = load(7, 1, NONE(), 1);
    EXPECT_EQ(cases(), 2);
    DELLOD(only);
    EXPECT_EQ(case_of(7), NONE());
    EXPECT_EQ(cases(), 1);
    int n = -1;
    CNTLOD(214, n);
    EXPECT_EQ(n, 1);
    CNTLOD(216, n);
    EXPECT_EQ(n, 1);
}

TEST_F(LoadStore, IndexTreeEntriesInKeyOrder) {
    const int node = make_node(1, 0, 0, 0);
    const int b1 = load(1, 3, node, 2, {20});
    const int a1 = load(1, 3, node, 2, {10});
    const int b2 = load(1, 3, node, 2, {20});
    const int a2 = load(1, 3, node, 2, {10});
    const int head = head_of(b1);
    EXPECT_EQ(walk(head), (std::vector<int>{a1, a2, b1, b2}));
    std::array<int, 2> index{};
    GLODIX(b2, 2, index);
    EXPECT_EQ(index, (std::array<int, 2>{20, 2}));
    int r = -99;
    GIPLDI(head, 2, std::array<int, 2>{10, 2}, r);
    EXPECT_EQ(r, a2);
    GIPLDI(head, 2, std::array<int, 2>{15, 1}, r);
    EXPECT_EQ(r, NONE());

    // The last record of one entry takes only that entry.
    DELLOD(a1);
    DELLOD(a2);
    EXPECT_EQ(walk(head), (std::vector<int>{b1, b2}));
    DELLOD(b1);
    DELLOD(b2);
    int chain = -99;
    GNODIP(node, 0, 53, chain);
    EXPECT_EQ(chain, NONE());
    EXPECT_EQ(count(112), 0);
    EXPECT_EQ(cases(), 0);
}

TEST_F(LoadStore, RecordWordsAndValues) {
    const int line = [] {
        int status = -99;
        const int p = NEWDAT(130, 46, status);
        EXPECT_EQ(status, 0);
        int a = 0, len = 0;
        BUFDAT(130, p, a, len);
        PUINVA(a, 29, len, NONE());  // a new line carries no loads
        return p;
    }();
    int record = -99, status = -99;
    NW2LOD(5, 12, line, 2, std::array<int, 1>{1}, 2, 1, 3, record, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 2> ints{7, 8};
    const std::array<int, 1> refs{42};
    const std::array<float, 3> reals{1.5f, 2.5f, 3.5f};
    PARLOD(record, 2, ints, 1, refs, 3, reals);

    int a = 0, len = 0;
    BUFDAT(113, record, a, len);
    EXPECT_EQ(len, 17);
    std::vector<int> w(17);
    GEINAR(a, 0, len, w, 17);
    EXPECT_EQ(w[8], 2);
    EXPECT_EQ(w[9], 1);
    EXPECT_EQ(w[10], 3);
    EXPECT_EQ(w[11], 7);
    EXPECT_EQ(w[12], 8);
    float r = 0;
    GEREVA(a, 13, len, r);
    EXPECT_EQ(r, 1.5f);
    GEREVA(a, 15, len, r);
    EXPECT_EQ(r, 3.5f);
    EXPECT_EQ(w[16], 42);

    std::array<int, 2> gi{};
    std::array<int, 1> gp{};
    std::array<float, 3> gr{};
    int ni = 2, ni4 = 1, nr = 3;
    GARLOD(record, ni, gi, ni4, gp, nr, gr);
    EXPECT_EQ(gi, ints);
    EXPECT_EQ(gp, refs);
    EXPECT_EQ(gr, reals);

    // Capacities below the stored counts copy only that many.
    std::array<int, 5> few{};
    ni = 1;
    nr = 0;
    GLODAR(record, ni, few, nr, gr);
    EXPECT_EQ(ni, 2);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(few[1], 0);

    // The line's load chain (item 62, word 29) follows the head.
    int chain = -99;
    BUFDAT(130, line, a, len);
    GEINVA(a, 29, len, chain);
    EXPECT_EQ(chain, head_of(record));
    DELLOD(record);
    BUFDAT(130, line, a, len);
    GEINVA(a, 29, len, chain);
    EXPECT_EQ(chain, NONE());
}

TEST_F(LoadStore, CrackRecordChainAndOptions) {
    int status = -99;
    const int crack = NEW500(1, status);
    const int record = load(2, 18, crack, 1);
    int chain = -99;
    G500LC(crack, 68, chain);
    EXPECT_EQ(chain, head_of(record));
    PLODIT(record, 4, 11, NONE());
    int itopt = 0, ipel = 0, iptrn = 0;
    GLODIT(record, itopt, ipel, iptrn);
    EXPECT_EQ((std::array<int, 3>{itopt, ipel, iptrn}), (std::array<int, 3>{4, 11, NONE()}));
    DELLOD(record);
    G500LC(crack, 68, chain);
    EXPECT_EQ(chain, NONE());
}

TEST_F(LoadStore, DeletingANodeDeletesItsLoads) {
    const int node = make_node(1, 0, 0, 0);
    const int kept = make_node(2, 1, 0, 0);
    load(1, 2, node, 1);
    load(1, 5, node, 2, {4});
    const int other = load(1, 2, kept, 1);
    int status = -99;
    DELNOD(node, status);
    EXPECT_EQ(status, -1001);  // deleted, with its loads
    int n = -1;
    CNTLOD(216, n);
    EXPECT_EQ(n, 1);
    int h = -99;
    GLCAIP(case_of(1), 52, h);
    EXPECT_EQ(h, head_of(other));
    GLCAIP(case_of(1), 55, h);
    EXPECT_EQ(h, NONE());
}

// A reader for many targets finds the heads, the records of an index key
// in sequence order and their words as GIPLHH, GIPLDI and GLODAR do: loads
// in three load cases on a node and on an element, three index keys, a record
// deleted from the middle of a chain, a kind read through GIPLHH.
class LoadReader : public LoadStore {
protected:
    void SetUp() override {
        NodesFixture::SetUp();
        new_nodes_model(50, true);
    }
};

TEST_F(LoadReader, GivesWhatTheSingleGettersGive) {
    std::vector<int> nodes;
    for (int k = 1; k <= 4; ++k) nodes.push_back(make_node(k, static_cast<float>(k), 0, 0));
    int element = NONE(), status = -99;
    NEWELB(9, 1, 1, std::vector<int>{nodes[0], nodes[1]}, 2, element, status);
    ASSERT_EQ(status, 0);
    const int node = nodes[2];
    // Every record's words differ from every other's.
    int seed = 0;
    const auto valued = [&](int record, int ni, int nr) {
        std::vector<int> ints(static_cast<std::size_t>(ni));
        std::vector<float> reals(static_cast<std::size_t>(nr));
        for (int& i : ints) i = ++seed;
        for (float& r : reals) r = 0.5F * static_cast<float>(++seed);
        PLODAR(record, ni, ints, nr, reals);
    };
    for (int number : {1, 2, 3}) {
        for (int k = 0; k < 3; ++k) {
            valued(load(number, 2, node, 2, {1}, 3, 2), 3, 2);
            valued(load(number, 2, node, 2, {3}, 2, 4), 2, 4);
            valued(load(number, 4, element, 2, {5}, 4, 1), 4, 1);
        }
        // A key between the others: the node's index tree of three nodes has
        // its first node below the root, so the walk climbs back to the root.
        valued(load(number, 2, node, 2, {2}, 1, 1), 1, 1);
    }
    load(4, 2, nodes[3], 2, {1});
    load(2, 1, NONE(), 1);
    int middle = NONE();
    GIPLDI(head_of(load(2, 2, node, 2, {1})), 2, std::array<int, 2>{1, 2}, middle);
    DELLOD(middle);

    LoadRecordReader reader;
    for (int number : {1, 2, 3, 4}) {
        const int c = case_of(number);
        for (const auto& [kind, target] : {std::pair{2, node}, std::pair{4, element}, std::pair{2, nodes[3]}}) {
            SCOPED_TRACE(testing::Message() << "case " << number << " kind " << kind);
            int head = -99;
            GIPLHH(c, kind, target, head);
            ASSERT_EQ(reader.head(c, kind, target), head);
            if (head == NONE()) continue;
            for (int key : {1, 2, 3, 5, 7}) {
                std::vector<int> expected;
                for (int seq = 1;; ++seq) {
                    int r = NONE();
                    GIPLDI(head, 2, std::array<int, 2>{key, seq}, r);
                    if (r == NONE()) break;
                    expected.push_back(r);
                }
                std::vector<int> got{-5};
                reader.records(head, key, got);
                EXPECT_EQ(got, expected);
                for (std::size_t k = 0; k < got.size(); ++k) {
                    std::array<int, 5> i1{}, i2{}, i3{};
                    std::array<float, 5> r1{}, r2{}, r3{};
                    int ni1 = 3, nr1 = 5, ni2 = 3, nr2 = 5, ni3 = 3, nr3 = 5;
                    GLODAR(got[k], ni1, i1, nr1, r1);
                    reader.read(got[k], ni2, i2, nr2, r2);
                    reader.read_gathered(k, ni3, i3, nr3, r3);
                    EXPECT_EQ(ni2, ni1);
                    EXPECT_EQ(nr2, nr1);
                    EXPECT_EQ(i2, i1);
                    EXPECT_EQ(r2, r1);
                    EXPECT_EQ(ni3, ni1);
                    EXPECT_EQ(nr3, nr1);
                    EXPECT_EQ(i3, i1);
                    EXPECT_EQ(r3, r1);
                }
            }
        }
    }
    // A kind without a target: through GIPLHH.
    int targetless = -99;
    GIPLHH(case_of(2), 1, NONE(), targetless);
    EXPECT_EQ(reader.head(case_of(2), 1, NONE()), targetless);

    // Each case's chains of heads (global, node and element loads) walked as
    // the getters walk them: the same targets, heads after, records in order
    // (across the entries of a head's index tree) and words of each record.
    // Every other record is read before the step to the next, so the step is
    // taken both from the words read and from the record itself.
    for (int number : {1, 2, 3, 4}) {
        for (const int item : {51, 52, 54}) {
            SCOPED_TRACE(testing::Message() << "case " << number << " item " << item);
            int head = NONE();
            GLCAIP(case_of(number), item, head);
            int position = 0;
            while (head != NONE()) {
                int target = -99, next_head = -99, expected_target = -99, expected_next = -99;
                GLHDIP(head, 20, expected_target);
                GLHDIP(head, 16, expected_next);
                int expected = -99;
                GIPLDF(head, expected);
                int record = reader.first_load(head, target, next_head);
                EXPECT_EQ(target, expected_target);
                EXPECT_EQ(next_head, expected_next);
                for (; expected != NONE(); GLDLNK(expected, expected)) {
                    ASSERT_EQ(record, expected);
                    if (++position % 2 == 0) {
                        LoadWords w1, w2;
                        std::array<int, 5> i1{}, i2{};
                        std::array<float, 5> r1{}, r2{};
                        read_load_words(record, w1, i1, r1);
                        reader.read_words(record, w2, i2, r2);
                        EXPECT_EQ(std::tie(w2.key, w2.ni, w2.nr, w2.itopt, w2.ipel, w2.iptrn),
                                  std::tie(w1.key, w1.ni, w1.nr, w1.itopt, w1.ipel, w1.iptrn));
                        EXPECT_EQ(i2, i1);
                        EXPECT_EQ(r2, r1);
                    }
                    record = reader.next_load(record);
                }
                EXPECT_EQ(record, NONE());
                head = next_head;
            }
        }
    }
}

TEST_F(LoadStore, Refusals) {
    const int node = make_node(1, 0, 0, 0);
    const int record = load(1, 2, node, 1, {}, 5, 3);
    int r = -99, status = -99;
    struct Stop {
        const char* routine;
        const char* text;
        std::function<void()> call;
    };
    const std::array<int, 5> ints{};
    const std::array<float, 3> reals{};
    const Stop stops[] = {
        {"PLODAR", "NI2", [&] { PLODAR(record, 4, ints, 3, reals); }},
        {"PLODAR", "NR2", [&] { PLODAR(record, 5, ints, 2, reals); }},
        {"NEWLOD", "NIDX", [&] { NEWLOD(1, 30, NONE(), 2, std::array<int, 1>{1}, 1, 1, r, status); }},
        {"GIPLHH", "LODKD", [&] { NEWLOD(1, 21, NONE(), 1, {}, 1, 1, r, status); }},
        {"NEWLOD", "NIDX", [&] { NEWLOD(1, 2, node, 2, std::array<int, 1>{1}, 1, 1, r, status); }},
        {"GIPLHH", "IPNOE", [&] { NEWLOD(1, 1, node, 1, {}, 1, 1, r, status); }},
        {"PLODIT", "ILLEGAL COMBINATION", [&] { PLODIT(record, 1, 3, 4); }},
        {"GIPLDI", "NIDX2", [&] { GIPLDI(head_of(record), 2, std::array<int, 2>{1, 1}, r); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.routine);
        EXPECT_EQ(stop_status(s.call), 1);
        EXPECT_TRUE(log_contains(std::string("SYSTEM ERROR IN ROUTINE: ") + s.routine));
        EXPECT_TRUE(log_contains(s.text));
    }
}

}  // namespace
}  // namespace vantel
