// Tests of the connector records: the initial words of each kind, the
// writers read back through the geometry kernel's readers, the tube chain
// and its look-up by sequence number, and the work grid index.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crack/definitions/connector_generation.h"
#include "crack/definitions/connector_store.h"
#include "crack/definitions/crack_fixture.h"
#include "geometry/kernel/connector_records.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"
#include "support/run_stop.h"

namespace vantel {
namespace {

// Fixture for tests that work on connector records directly. The helpers create a record with
// NEWCON and read its raw words, so a test can check the stored layout as well as what the
// kernel's readers return.
class ConnectorStore : public testing_support::CrackFixture {
protected:
    // The generation state is shared between tests, and the work grid test changes its dimensions.
    // It is reset here so that these values do not reach the next test.
    void TearDown() override {
        reset_connector_generation();
        CrackFixture::TearDown();
    }
    // The status starts at -99, so a NEWCON that leaves it unset fails the check as well. The
    // checks do not abort, so after a failure the caller still gets whatever item came back.
    static int make(int kind) {
        int ip = NONE(), status = -99;
        NEWCON(kind, ip, status);
        EXPECT_EQ(status, 0);
        EXPECT_NE(ip, NONE());
        return ip;
    }
    // The record's words as integers (reals by their bits) and its length.
    static std::vector<int> words(int ip) {
        int a = 0, len = 0;
        // BUFDAT gives the place and length of the record, and the copy then takes all words from
        // word 0. The indices used in the tests are therefore zero-based word numbers.
        BUFDAT(260, ip, a, len);
        std::vector<int> w(static_cast<std::size_t>(len));
        GEINAR(a, 0, len, w, len);
        return w;
    }
    static float real(int ip, int k) {
        int a = 0, len = 0;
        BUFDAT(260, ip, a, len);
        float v = 0;
        GEREVA(a, k, len, v);
        return v;
    }
    static std::string letter(int ip) {
        std::string t;
        GCONID(ip, t);
        return t;
    }
};

// Word ranges [first, last] and the integer each must hold (0.0 reads 0).
struct Range {
    // Both ends are inclusive. Words that no range covers are not checked: for kind 2 these are
    // word 3, which is compared as text instead, and words 17 to 32.
    int first, last, value;
};

TEST_F(ConnectorStore, NewRecordsOfEachKindCarryTheirInitialWords) {
    struct Case {
        int kind;
        int length;
        std::vector<Range> ranges;
        const char* letter;  // word 3 as text, nullptr for the thread
    };
    const int none = NONE();
    const std::vector<Case> cases = {
        {3, 20, {{0, 0, 3}, {1, 2, none}, {3, 3, 0}, {4, 9, none}, {10, 19, 0}}, nullptr},
        {1, 64, {{0, 0, 1}, {1, 2, none}, {4, 13, 0}, {14, 16, none}, {17, 28, 0}, {29, 29, none},
                 {30, 32, 0}, {33, 63, none}}, "X"},
        {2, 64, {{0, 0, 2}, {1, 2, none}, {4, 13, 0}, {14, 16, none}, {33, 63, none}}, "X"},
        // Any other kind is a tube-shaped record; its words 17-27 stay 0.
        {4, 46, {{0, 0, 4}, {1, 2, none}, {4, 13, 0}, {14, 16, none}, {17, 45, 0}}, "X"},
        {5, 46, {{0, 0, 5}, {1, 2, none}, {4, 13, 0}, {14, 16, none}, {17, 45, 0}}, "X"},
    };
    for (const Case& c : cases) {
        const int ip = make(c.kind);
        const std::vector<int> w = words(ip);
        // This has to abort on a mismatch, because the loops below index the vector up to the last
        // word of the expected length, such as word 63 of 64.
        ASSERT_EQ(static_cast<int>(w.size()), c.length) << c.kind;
        for (const Range& r : c.ranges) {
            for (int k = r.first; k <= r.last; ++k) {
                EXPECT_EQ(w[static_cast<std::size_t>(k)], r.value) << "kind " << c.kind << " word " << k;
            }
        }
        // The thread record has no letter. Its word 3 is checked as the integer 0 through the
        // ranges.
        if (c.letter != nullptr) {
            EXPECT_EQ(letter(ip), c.letter) << c.kind;
        }
        int kind = 0;
        GCNKND(ip, kind);
        EXPECT_EQ(kind, c.kind);
    }
}

// What the writers store, the kernel's readers give back; "PIN" keeps only P.
TEST_F(ConnectorStore, WritersAndReadersAgree) {
    const int pin = make(1);
    const std::array<int, 2> shapes{11, 12};
    PCNDAT(pin, "PIN", 3, 1, 0.0f, 100.0f, 50.0f, 60.0f, 51.0f, 61.0f, 77, shapes);
    std::array<int, 30> placed{};
    // Each slot gets its own value, 1000 to 1029, so a shifted or swapped slot shows up when the
    // array is read back.
    for (std::size_t k = 0; k < placed.size(); ++k) placed[k] = 1000 + static_cast<int>(k);
    PCNPAR(pin, 2.5f, 3.5f, 99, 10.0f, 3, 1, placed);
    PCNGRD(pin, 7, 4, 3);
    const std::array<int, 8> counts{1, 2, 3, 4, 5, 6, 7, 8};
    PCNNUM(pin, 2, counts);

    std::string code;
    int model = 0, csys = 0;
    float z1 = 0, z2 = 0, ra1 = 0, rb1 = 0, ra2 = 0, rb2 = 0;
    std::array<int, 2> got_shapes{};
    GCNDAT(pin, code, model, z1, z2, ra1, rb1, ra2, rb2, csys, got_shapes);
    EXPECT_EQ(code, "P");
    EXPECT_EQ(model, 1);
    EXPECT_EQ((std::array<float, 6>{z1, z2, ra1, rb1, ra2, rb2}), (std::array<float, 6>{0, 100, 50, 60, 51, 61}));
    EXPECT_EQ(csys, 77);
    EXPECT_EQ(got_shapes, shapes);

    float ext = 0, rem = 0, plen = 0;
    int thread = 0, threads = 0, end_shape = 0;
    std::array<int, 30> got_placed{};
    GCNPAR(pin, ext, rem, thread, plen, threads, end_shape, got_placed);
    EXPECT_EQ((std::array<float, 3>{ext, rem, plen}), (std::array<float, 3>{2.5f, 3.5f, 10.0f}));
    EXPECT_EQ((std::array<int, 3>{thread, threads, end_shape}), (std::array<int, 3>{99, 3, 1}));
    EXPECT_EQ(got_placed, placed);

    int n1 = 0, n2 = 0, n3 = 0;
    GCNGRD(pin, n1, n2, n3);
    EXPECT_EQ((std::array<int, 3>{n1, n2, n3}), (std::array<int, 3>{7, 4, 3}));
    std::array<int, 9> num{};
    GCNNUM(pin, num);
    // The single leading value and the eight counts come back as one array of nine, with the 2 in
    // front.
    EXPECT_EQ(num, (std::array<int, 9>{2, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The writers touch neither the tube chain nor its count.
    EXPECT_EQ(words(pin)[32], 0);
    EXPECT_EQ(words(pin)[33], NONE());

    const int thr = make(3);
    // Only the first two curves are in use. The unused slots must come back as NONE too, since all
    // six are compared.
    const std::array<int, 6> curves{5, 6, NONE(), NONE(), NONE(), NONE()};
    const std::array<int, 5> on{1, 1, 2, 2, 2};
    const std::array<float, 5> at{0.25f, 0.5f, 0.1f, 0.6f, 0.9f};
    PCNTHR(thr, 2, curves, on, at);
    int n = 0;
    std::array<int, 6> got_curves{};
    std::array<int, 5> got_on{};
    std::array<float, 5> got_at{};
    GCNTHR(thr, n, got_curves, got_on, got_at);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(got_curves, curves);
    EXPECT_EQ(got_on, on);
    EXPECT_EQ(got_at, at);
}

TEST_F(ConnectorStore, TubesChainNewestFirstAndAreFoundBySequence) {
    const int pin = make(1);
    const std::array<float, 4> r1{1, 2, 3, 4}, r2{5, 6, 7, 8};
    const std::array<int, 3> c1{1, 2, 3}, c2{4, 5, 6};
    std::array<int, 2> tubes{};
    // Each tube gets its sequence number from PCNTUB before ADDTUB links it to the pin. Sequence 1
    // is added first, so it ends up as the older tube.
    for (int s = 1; s <= 2; ++s) {
        const int t = make(4);
        PCNTUB(t, 1, s, 2, 3, r1, r2, c1, c2);
        ADDTUB(pin, t);
        tubes[static_cast<std::size_t>(s - 1)] = t;
    }
    int count = 0, newest = NONE();
    GCNCTB(pin, count, newest);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(newest, tubes[1]);
    // Word 1 links a tube to the next older one: the second tube points to the first, and the
    // first ends the chain with NONE.
    EXPECT_EQ(words(tubes[1])[1], tubes[0]);
    EXPECT_EQ(words(tubes[0])[1], NONE());
    // The chain runs from sequence 2 to sequence 1, so the look-up must go by the stored number
    // and not by the position from the newest end.
    for (int s = 1; s <= 2; ++s) {
        int t = NONE();
        GTUBSQ(pin, s, t);
        EXPECT_EQ(t, tubes[static_cast<std::size_t>(s - 1)]) << s;
    }
    int form = 0, seq = 0, m1 = 0, m2 = 0;
    std::array<float, 4> g1{}, g2{};
    std::array<int, 3> h1{}, h2{};
    GCNTUB(tubes[1], form, seq, m1, m2, g1, g2, h1, h2);
    EXPECT_EQ((std::array<int, 4>{form, seq, m1, m2}), (std::array<int, 4>{1, 2, 2, 3}));
    EXPECT_EQ(g1, r1);
    EXPECT_EQ(g2, r2);
    EXPECT_EQ(h1, c1);
    EXPECT_EQ(h2, c2);
    EXPECT_EQ(words(tubes[1])[17], 0);
}

TEST_F(ConnectorStore, TubeSequenceOutsideTheChainStops) {
    const int empty = make(2);
    const int pin = make(1);
    const int t = make(4);
    const std::array<float, 4> r{};
    const std::array<int, 3> c{};
    PCNTUB(t, 1, 1, 1, 1, r, r, c, c);
    ADDTUB(pin, t);
    struct Case {
        int part, number;
    };
    // The pin holds one tube, so only number 1 is valid there; 0, 2 and -1 lie outside. The box
    // has no tubes, so even number 1 must stop.
    for (const Case& k : {Case{pin, 0}, Case{pin, 2}, Case{pin, -1}, Case{empty, 1}}) {
        int tube = 123;
        EXPECT_THROW(GTUBSQ(k.part, k.number, tube), RunStop) << k.number;
    }
    // A count that promises a tube the chain does not hold.
    int a = 0, len = 0;
    BUFDAT(260, pin, a, len);
    // Word 32 is the tube count. With 2 written there, number 2 is within the count, and the stop
    // must come from the chain ending after its single tube.
    PUINVA(a, 32, len, 2);
    int tube = 123;
    EXPECT_THROW(GTUBSQ(pin, 2, tube), RunStop);
}

TEST_F(ConnectorStore, WorkGridIndexSpansTheWholeGrid) {
    ConnectorGeneration& g = connector_generation();
    g.ni = 3;
    g.nj = 61;
    g.nk = 12;
    struct Case {
        int i, k, m, index;
    };
    // The index counts from 1, with m running fastest, then i, then k: (k-1)*3*61 + (i-1)*61 + m.
    // For i 1, k 2, m 1 this gives 183 + 0 + 1 = 184, and the last cell gives 2013 + 122 + 61 =
    // 2196, the size of the grid.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{1, 1, 61, 61}, Case{2, 1, 1, 62}, Case{1, 2, 1, 184},
                          Case{3, 12, 61, 3 * 61 * 12}}) {
        int index = 0;
        CNGIDX(c.i, c.m, c.k, c.m, index);
        EXPECT_EQ(index, c.index) << c.i << " " << c.k << " " << c.m;
    }
}

TEST_F(ConnectorStore, DeletedRecordIsGone) {
    const int thr = make(3);
    int found = NONE();
    FNDCNC(3, 0, found);
    // Finding the record first shows that the later NONE comes from the deletion. The variable
    // still holds the old item at the second search, so FNDCNC itself has to set it to NONE.
    EXPECT_EQ(found, thr);
    DELCON(thr);
    FNDCNC(3, 0, found);
    EXPECT_EQ(found, NONE());
}

}  // namespace
}  // namespace vantel
