#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "modeldb/instance_fetch.h"
#include "modeldb/instances.h"
#include "modeldb/instances_fixture.h"
#include "modeldb/one_at_a_time.h"
#include "modeldb/record_files.h"
#include "support/messages.h"

namespace vantel::data_instances_test {
namespace {

class DataInstancesTest : public testing_support::InstancesFixture {
protected:
    // Two types of the same options and keys, one filled one at a time and
    // one by the short cuts: the same counts, words and key entries, and a
    // high-water mark above LEAST.
    static void expect_same_types(int general, int fast, int keys, int least = -1) {
        instances::TypeView g, f;
        int status = 0;
        ASSERT_TRUE(instances::look_up("TEST", general, 1, g, status));
        ASSERT_TRUE(instances::look_up("TEST", fast, 1, f, status));
        ASSERT_EQ(instances::made(g), instances::made(f)) << general;
        ASSERT_EQ(instances::deleted(g), instances::deleted(f)) << general;
        const int hw = instances::high_water(g);
        ASSERT_EQ(hw, instances::high_water(f)) << general;
        ASSERT_GT(hw, least) << "several data pages";
        for (int p = 1; p <= hw; ++p) ASSERT_EQ(raw_word(general, p), raw_word(fast, p)) << general << " word " << p;
        for (int k = 1; k <= keys; ++k) EXPECT_EQ(index_entries(general, k), index_entries(fast, k)) << general;
    }
};

constexpr int kType = 40;

// The one-at-a-time switch set for a scope, given back to the environment after it.
struct OneAtATime {
    explicit OneAtATime(int on) { set_one_at_a_time(on); }
    ~OneAtATime() { set_one_at_a_time(-1); }
    OneAtATime(const OneAtATime&) = delete;
    OneAtATime& operator=(const OneAtATime&) = delete;
};

// BUFDAT of P by its short cuts and by the general path: the same address and length.
void expect_same_fetch(int type, int p) {
    int a = 0, len = 0;
    {
        OneAtATime fast(0);
        BUFDAT(type, p, a, len);
    }
    int a2 = 0, len2 = 0;
    {
        OneAtATime general(1);
        BUFDAT(type, p, a2, len2);
    }
    EXPECT_EQ(std::pair(a, len), std::pair(a2, len2)) << "type " << type << " pointer " << p;
}

TEST_F(DataInstancesTest, BlocksFollowEachOtherFromPointerSix) {
    struct Case {
        int var, self, links, keys;
        int nwords;
        int second;  // pointer of the next instance
    };
    // Header words: size, 2 links, length, self, one per key; at least 4 words a block.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 10},    // 2 + 1 words, raised to 4
        {1, 1, 0, 0, 10, 19},   // 3 + 10
        {0, 1, 1, 0, 5, 15},    // 4 + 5
        {0, 0, 0, 2, 3, 12},    // 3 + 3
        {1, 1, 1, 3, 2, 16},    // 8 + 2
    };
    int type = 100;
    for (const Case& c : cases) {
        declare(++type, c.var, c.self, c.links, c.keys);
        EXPECT_EQ(make(type, c.nwords), 6) << type;
        EXPECT_EQ(make(type, c.nwords), c.second) << type;
        EXPECT_EQ(raw_word(type, 1), 5) << "bookkeeping size";
        EXPECT_EQ(raw_word(type, 5), c.second) << "last block placed";
        int n = 0;
        ANTDAT(type, n);
        EXPECT_EQ(n, 2);
    }
}

TEST_F(DataInstancesTest, BareInstancesHaveNoHeaderAndCannotBeDeletedOrWalked) {
    declare(kType, 0, 0, 0, 0);
    EXPECT_EQ(make(kType, 10), 1);
    EXPECT_EQ(make(kType, 10), 11);
    EXPECT_EQ(make(kType, 16380), 16385);  // does not fit into the rest of page 1
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, 11, A, LEN);
    EXPECT_EQ(LEN, -1);
    expect_stop([] { DELDAT(kType, 1); }, "DELDAT", "");
    EXPECT_TRUE(log_contains("ILLEGAL OPERATION."));
    expect_stop([] { static_cast<void>(GPTNXT(kType, 1)); }, "GPTNXT", "");
}

TEST_F(DataInstancesTest, ABlockThatDoesNotFitStartsTheNextPageAndTheOneBeforeCoversTheGap) {
    declare(kType, 1, 0, 0, 0);
    EXPECT_EQ(make(kType, 10000), 6);
    EXPECT_EQ(make(kType, 10000), 16385);
    EXPECT_EQ(raw_word(kType, 6), 16385 - 6);
    EXPECT_EQ(GPTNXT(kType, 1), 6);
    EXPECT_EQ(GPTNXT(kType, 6), 16385);
    EXPECT_EQ(GPTNXT(kType, 16385), NONE());
}

TEST_F(DataInstancesTest, AFirstInstanceTooLargeForTheRestOfPageOneStartsPageTwo) {
    declare(kType, 1, 0, 0, 0);
    const int p = make(kType, 16380);  // a block of 16382 words
    EXPECT_EQ(p, 16385);
    EXPECT_EQ(raw_word(kType, 1), 16384);  // the bookkeeping instance covers page 1
    EXPECT_EQ(GPTNXT(kType, 1), p);
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, p, A, LEN);
    PUINVA(A, 16379, LEN, 7);
    save_and_reopen();
    BUFDAT(kType, p, A, LEN);
    int v = 0;
    GEINVA(A, 16379, LEN, v);
    EXPECT_EQ(v, 7);
}

TEST_F(DataInstancesTest, RequestsThatCannotBeStoredAreRefusedWithAStatus) {
    declare(kType, 1, 1, 0, 0);
    const int kept = make(kType, 30);
    DELDAT(kType, kept);  // a block that a request of 0 words would otherwise take
    for (int nwords : {0, -3, 16382, 16384, 16385}) {
        int status = 0;
        EXPECT_EQ(NEWDAT(kType, nwords, status), NONE()) << nwords;
        EXPECT_EQ(status, -14) << nwords;
    }
    EXPECT_TRUE(log_contains("TOO LARGE OR TOO SMALL DATA-INSTANCE."));
    EXPECT_EQ(make(kType, 16381), 16385);  // the largest block that fits a page
}

TEST_F(DataInstancesTest, DeletedBlocksAreReusedSmallestFirst) {
    declare(kType, 1, 0, 0, 0);  // header of 2 words
    const int a = make(kType, 18);   // block of 20
    const int b = make(kType, 18);   // block of 20
    const int c = make(kType, 28);   // block of 30
    const int keep = make(kType, 5);
    DELDAT(kType, a);
    DELDAT(kType, c);
    DELDAT(kType, b);
    // The free chain: a (20), with b behind it, then c (30).
    EXPECT_EQ(raw_word(kType, 4), a);
    EXPECT_EQ(raw_word(kType, a), -20);
    EXPECT_EQ(raw_word(kType, a + 1), 20);
    EXPECT_EQ(raw_word(kType, a + 2), c);
    EXPECT_EQ(raw_word(kType, a + 3), b);
    EXPECT_EQ(raw_word(kType, c + 2), -1);

    EXPECT_EQ(make(kType, 23), c);  // needs 25 words: the 30-word block
    EXPECT_EQ(raw_word(kType, c), 30);
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, c, A, LEN);
    EXPECT_EQ(LEN, 23);
    EXPECT_EQ(make(kType, 18), a);  // same size: the first of the two 20s
    EXPECT_EQ(raw_word(kType, 4), b);
    EXPECT_EQ(make(kType, 10), b);  // smaller: still reused, keeps its 20 words
    EXPECT_EQ(raw_word(kType, 4), -1);
    EXPECT_EQ(make(kType, 10), keep + 7);  // nothing left to reuse: appended
}

TEST_F(DataInstancesTest, ReusedBlocksComeBackCleared) {
    declare(kType, 1, 1, 0, 0);
    const int p = make(kType, 8);
    int A = 0;
    int LEN = 0;
    BUFDAT(kType, p, A, LEN);
    std::vector<int> ones(8, 1);
    PUINAR(A, 0, LEN, ones, 8);
    DELDAT(kType, p);
    EXPECT_EQ(make(kType, 4), p);
    BUFDAT(kType, p, A, LEN);
    EXPECT_EQ(LEN, 4);
    // The whole block after its header (size, length, self) is cleared, not
    // only the 4 words asked for.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(raw_word(kType, p + 3 + k), 0) << k;
}

TEST_F(DataInstancesTest, ListLinksFollowTheOrderOfMakingAndCloseOverDeletions) {
    declare(kType, 1, 0, 1, 0);  // size, previous, next, length
    const int a = make(kType, 1);
    const int b = make(kType, 1);
    const int c = make(kType, 1);
    const auto links = [](int p) { return std::pair{raw_word(kType, p + 1), raw_word(kType, p + 2)}; };
    EXPECT_EQ(links(1), std::pair(c, a));  // last, first
    EXPECT_EQ(links(a), std::pair(1, b));
    EXPECT_EQ(links(b), std::pair(a, c));
    EXPECT_EQ(links(c), std::pair(b, 1));
    DELDAT(kType, b);
    EXPECT_EQ(links(a), std::pair(1, c));
    EXPECT_EQ(links(c), std::pair(a, 1));
    const int d = make(kType, 1);  // reuses b's block, at the end of the list
    EXPECT_EQ(d, b);
    EXPECT_EQ(links(c), std::pair(a, d));
    EXPECT_EQ(links(d), std::pair(c, 1));
    EXPECT_EQ(links(1), std::pair(d, a));
}

TEST_F(DataInstancesTest, WalkVisitsLiveInstancesInDataSpaceOrder) {
    declare(kType, 1, 1, 0, 0);
    EXPECT_EQ(GPTNXT(kType, 1), NONE());
    std::vector<int> made;
    for (int i = 0; i < 6; ++i) made.push_back(make(kType, 3 + i));
    DELDAT(kType, made[0]);
    DELDAT(kType, made[3]);
    DELDAT(kType, made[5]);
    std::vector<int> walked;
    for (int p = GPTNXT(kType, 1); p != NONE(); p = GPTNXT(kType, p)) walked.push_back(p);
    EXPECT_EQ(walked, (std::vector<int>{made[1], made[2], made[4]}));
    int n = 0;
    ANTDAT(kType, n);
    EXPECT_EQ(n, 3);
}

// The first live instance (what GPTNXT gives for the bookkeeping pointer) is
// kept between calls; after every step it must be what the general walk
// finds: a reuse of a block before it, a deletion of it, a type declared in
// between (descriptors move) and instances made behind it.
TEST_F(DataInstancesTest, FirstInstanceFollowsDeletionsReusesAndMoves) {
    struct Case {
        int links, keys;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{0, 2}}) {
        const int type = 60 + 10 * c.keys + c.links;
        declare(type, 1, 1, c.links, c.keys);
        std::vector<int> made;
        int declared = 100 + type;
        const auto check = [&](const char* step) {
            int general = 0;
            {
                OneAtATime one(1);
                general = GPTNXT(type, 1);
            }
            OneAtATime short_cut(0);
            EXPECT_EQ(GPTNXT(type, 1), general) << "type " << type << " after " << step;
            EXPECT_EQ(GPTNXT(type, 1), general) << "type " << type << " asked again after " << step;
        };
        for (int i = 0; i < 4; ++i) made.push_back(make(type, 5));
        check("four made");
        made.push_back(make(type, 5));
        check("one more made");
        DELDAT(type, made[0]);
        check("the first deleted");
        DELDAT(type, made[1]);
        check("the second deleted");
        // As many deleted blocks as before, one of them before the first.
        DELDAT(type, made[2]);
        made.push_back(make(type, 5));
        check("the first deleted and a block before it reused");
        made.push_back(make(type, 5));  // reuses a block before the first live one
        check("a block before the first reused");
        declare(declared++, 0, 1, 0, 0);  // descriptors and slots move
        check("a type declared");
        made.push_back(make(type, 9000));
        made.push_back(make(type, 9000));  // into a new data page
        check("pages added");
        // The live ones of the small blocks (made[5] and made[6] took the
        // blocks of the first three), deleted one by one.
        for (std::size_t k = 3; k <= 6; ++k) {
            DELDAT(type, made[k]);
            check("a live one deleted");
        }
        made.push_back(make(type, 5));
        check("made after the deletions");
    }
}

// A deletion after the first live instance leaves it the first; a reuse of a
// block before it does not, even where a deletion later brings the count of
// deleted blocks back to what it was when the first was asked for.
TEST_F(DataInstancesTest, FirstInstanceKeptThroughLaterDeletionsOnly) {
    for (const int keys : {0, 1}) {
        const int type = 90 + keys;
        declare(type, 1, 1, 0, keys);
        std::vector<int> made;
        const auto check = [&](const std::string& step) {
            int general = 0;
            {
                OneAtATime one(1);
                general = GPTNXT(type, 1);
            }
            OneAtATime short_cut(0);
            EXPECT_EQ(GPTNXT(type, 1), general) << "type " << type << " after " << step;
        };
        for (int i = 0; i < 8; ++i) made.push_back(make(type, 5));
        DELDAT(type, made[0]);
        check("the first deleted");
        DELDAT(type, made[5]);
        check("a later one deleted");
        DELDAT(type, made[6]);
        DELDAT(type, made[1]);
        check("a later one and the first deleted");
        made.push_back(make(type, 5));
        ASSERT_LT(made.back(), made[2]) << "type " << type << ": the block taken lies before the first live one";
        DELDAT(type, made[7]);           // as many deleted blocks as when last asked
        check("a block before the first reused, then a later one deleted");
        DELDAT(type, made[2]);
        check("the first deleted again");
    }
}

TEST_F(DataInstancesTest, RecordWalkHandsOutWhatBufdatGivesAndStepsPastDeletions) {
    declare(kType, 1, 1, 0, 0);
    int A = 0, LEN = 0;
    EXPECT_EQ(next_instance(kType, NONE(), A, LEN), NONE());
    std::vector<int> made;
    // The last blocks do not fit into page 1: the walk crosses into page 2.
    for (int i = 0; i < 8; ++i) made.push_back(make(kType, i < 6 ? 3 + i : 9000));
    DELDAT(kType, made[0]);
    DELDAT(kType, made[3]);
    std::vector<int> walked;
    for (int p = next_instance(kType, NONE(), A, LEN); p != NONE(); p = next_instance(kType, p, A, LEN)) {
        walked.push_back(p);
        int a = 0, len = 0;
        BUFDAT(kType, p, a, len);
        EXPECT_EQ(std::pair(A, LEN), std::pair(a, len)) << p;
        // The instance handed out may be deleted before the next step.
        if (p == made[4]) DELDAT(kType, p);
    }
    EXPECT_GT(made[7], 16384);
    EXPECT_EQ(walked, (std::vector<int>{made[1], made[2], made[4], made[5], made[6], made[7]}));
    std::vector<int> stepped;
    for (int p = GPTNXT(kType, 1); p != NONE(); p = GPTNXT(kType, p)) stepped.push_back(p);
    EXPECT_EQ(stepped, (std::vector<int>{made[1], made[2], made[5], made[6], made[7]}));
}

// The reader hands out what BUFDAT and next_instance give while instances
// are deleted and made and types declared in between, and stops the run as
// they do.
TEST_F(DataInstancesTest, InstanceReaderGivesWhatBufdatAndTheWalkGive) {
    const OneAtATime general(1);
    declare(kType, 1, 1, 0, 0);
    std::vector<int> made;
    for (int i = 0; i < 8; ++i) made.push_back(make(kType, i < 6 ? 3 + i : 9000));
    DELDAT(kType, made[0]);
    InstanceReader reader(kType);
    int A = 0, LEN = 0;
    std::vector<int> walked;
    for (int p = reader.next(NONE(), A, LEN); p != NONE(); p = reader.next(p, A, LEN)) {
        walked.push_back(p);
        int a = 0, len = 0;
        BUFDAT(kType, p, a, len);
        EXPECT_EQ(std::pair(A, LEN), std::pair(a, len)) << p;
        reader.fetch(made[2], A, LEN);
        BUFDAT(kType, made[2], a, len);
        EXPECT_EQ(std::pair(A, LEN), std::pair(a, len)) << p;
        if (p == made[4]) DELDAT(kType, p);
        // A type declared in front moves the descriptor; a new instance
        // placed at the end raises the high-water mark: both are seen at
        // the next step.
        if (p == made[5]) declare(kType - 1, 1, 0, 0, 0);
        if (p == made[6]) made.push_back(make(kType, 9000));
    }
    EXPECT_EQ(walked, (std::vector<int>{made[1], made[2], made[3], made[4], made[5], made[6], made[7], made[8]}));

    expect_stop([&] { reader.fetch(made[4], A, LEN); }, "BUFDAT", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
    expect_stop([&] { reader.fetch(made[1] + 1, A, LEN); }, "BUFDAT", "ILLEGAL POINTER VALUE.");
    InstanceReader undeclared(41);
    expect_stop([&] { undeclared.fetch(made[1], A, LEN); }, "BUFDAT", "");
    EXPECT_TRUE(log_contains("DOES NOT EXIST."));
    declare(42, 0, 0, 0, 0);
    make(42, 10);
    InstanceReader bare(42);
    expect_stop([&] { static_cast<void>(bare.next(NONE(), A, LEN)); }, "GPTNXT", "");
}

// A run of the walk hands out, batch after batch, what next() hands out one
// after another: across pages, past deleted blocks (first, last and runs of
// them, a whole page's worth included), with instances made while it walks,
// for types with and without length words and self pointers; a block that
// fails its checks in the middle of a page stops the run as next() stops it.
TEST_F(DataInstancesTest, ARunOfTheWalkHandsOutWhatNextHandsOut) {
    struct Case {
        int var, self, links, keys;
    };
    const Case cases[] = {{1, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 2}, {1, 1, 1, 1}};
    int type = 200;
    for (const Case& c : cases) {
        declare(++type, c.var, c.self, c.links, c.keys);
        std::vector<int> made;
        for (int i = 0; i < 5000; ++i) made.push_back(make(type, 3 + i % 11));
        // Deleted: the first, a run, every page's first and last live one nearby, and most of page 2.
        for (const int k : {0, 7, 8, 9, 10, 4999}) DELDAT(type, made[static_cast<std::size_t>(k)]);
        for (std::size_t k = 0; k < made.size(); ++k) {
            const int page = (made[k] - 1) / 16384;
            const int next_page = k + 1 < made.size() ? (made[k + 1] - 1) / 16384 : page;
            if ((page == 1 && k % 50 != 0) || (next_page != page && k % 2 == 0)) DELDAT(type, made[k]);
        }
        ASSERT_GT(made.back(), 3 * 16384) << "type " << type;
        // The run in batches of MOST and next() stepped beside it, both after
        // an instance made in the last page while they stand in it.
        for (const std::size_t most : {std::size_t{1}, std::size_t{2}, std::size_t{37}, SIZE_MAX}) {
            InstanceReader reader(type), stepper(type);
            std::vector<int> batch;
            int last = NONE(), stepped = NONE(), A = 0, LEN = 0;
            std::size_t total = 0;
            for (int round = 1;; ++round) {
                batch.clear();
                reader.next_run(last, batch, most);
                ASSERT_LE(batch.size(), most);
                for (const int p : batch) {
                    stepped = stepper.next(stepped, A, LEN);
                    ASSERT_EQ(p, stepped) << "type " << type << ", batches of " << most << ", at " << total;
                    ++total;
                }
                if (batch.size() < most) {
                    EXPECT_EQ(stepper.next(stepped, A, LEN), NONE()) << "type " << type << ", batches of " << most;
                    break;
                }
                last = batch.back();
                if (round == 60 && most == 37) made.push_back(make(type, 4));
            }
            EXPECT_GT(total, 3000U) << "type " << type;
        }
    }
    // A page filled to its last word, followed in the pool by another type's
    // page: the step past its end is next()'s, into the type's own next page,
    // whose first block is deleted.
    const int full = ++type, other = full + 100;
    declare(full, 0, 0, 0, 1);
    declare(other, 0, 0, 0, 1);
    const int filling = make(full, 16384 - 5 - 2);  // pointer 6, size word and key
    make(other, 20);
    const int deleted = make(full, 10);
    const int after = make(full, 10);
    ASSERT_EQ(std::pair(filling, deleted), std::pair(6, 16385));
    DELDAT(full, deleted);
    {
        std::vector<int> run;
        InstanceReader(full).next_run(NONE(), run, SIZE_MAX);
        EXPECT_EQ(run, (std::vector<int>{filling, after}));
    }
    // A block whose self pointer was overwritten, in the middle of its page:
    // the steps up to it, then the stop of the step onto it.
    declare(++type, 1, 1, 0, 0);
    std::vector<int> made;
    for (int i = 0; i < 40; ++i) made.push_back(make(type, 5));
    int A = 0, LEN = 0;
    BUFDAT(type, made[20], A, LEN);
    filsys::pool_word(A - 1) = made[20] + 1;  // size, length, self: the self pointer just before the data
    std::vector<int> stepped;
    expect_stop(
        [&] {
            InstanceReader reader(type);
            for (int q = reader.next(NONE(), A, LEN); q != NONE(); q = reader.next(q, A, LEN)) stepped.push_back(q);
        },
        "GPTNXT", "");
    std::vector<int> run;
    expect_stop([&] { InstanceReader(type).next_run(NONE(), run, SIZE_MAX); }, "GPTNXT", "");
    EXPECT_EQ(stepped, std::vector<int>(made.begin(), made.begin() + 20));
    EXPECT_EQ(run, stepped);
}

// A reader that remembered a page reads the right words at the address the
// general path gives after another type, declared in front of its own, grew
// by a page (its slots moved up), after its page left the pool and came back
// in another buffer, and after its directory stopped being and became current
// again. Every page of the other type starts as the reader's page does (a
// block of the same size and length, no self pointer to tell them apart), so
// an address kept from before would pass every check of the block. A fetch
// kept by its maker (KeptFetch) is refreshed to the same address.
TEST_F(DataInstancesTest, InstanceReaderFollowsItsPageWhereverItGoes) {
    const int other = kType - 1;
    declare(kType, 1, 0, 0, 0);
    declare(other, 1, 0, 0, 0);
    const auto put = [](int type, int p, int value) {
        int A = 0, LEN = 0;
        BUFDAT(type, p, A, LEN);
        PUINVA(A, 2, LEN, value);
    };
    make(kType, 16300);  // the rest of page 1 is too short for the next
    const int mine = make(kType, 100);
    ASSERT_EQ(mine, 16385);
    put(kType, mine, 100);
    // Pages of the other type, each starting with a block like mine.
    make(other, 16300);
    std::vector<int> theirs;
    for (int i = 0; i < 80; ++i) {
        theirs.push_back(make(other, 100));
        put(other, theirs.back(), -1);
        make(other, 16200);
    }
    ASSERT_EQ(theirs[1], 2 * 16384 + 1);
    InstanceReader reader(kType);
    int A0 = 0, LEN0 = 0;
    fetch_record(kType, mine, A0, LEN0);  // its page remembered: the next fetch needs no call
    KeptFetch kept(kType, mine);
    ASSERT_NE(kept.reader(), nullptr);
    const auto expect_read = [&](const char* when) {
        int A = 0, LEN = 0, value = 0;
        reader.fetch(mine, A, LEN);
        GEINVA(A, 2, LEN, value);
        EXPECT_EQ(value, 100) << when;
        kept.refresh(kType, mine);
        int a = 0, len = 0;
        const OneAtATime general(1);
        BUFDAT(kType, mine, a, len);
        EXPECT_EQ(std::pair(A, LEN), std::pair(a, len)) << when;
        EXPECT_EQ(std::pair(kept.a, kept.len), std::pair(a, len)) << when << ", kept";
        return a;
    };
    const int before = expect_read("at first");
    theirs.push_back(make(other, 100));
    expect_read("after the type in front grew");
    // Their pages read and written until the pool gave my page's buffer to another.
    for (int round = 0; round < 3; ++round) {
        for (const int p : theirs) put(other, p, -1);
    }
    EXPECT_NE(expect_read("after the page left the pool"), before);
    int status = -99;
    const int second = NEWDIR(kUnit, NONE(), 0, status);
    ASSERT_EQ(status, 0);
    make_current(second);
    make_current(1);
    expect_read("after the directory was made current again");
}

// Making another directory current and this one again, while both pages stay
// in the pool, moves no page: a reader keeps the page it remembered (no new
// look-up), and reads the words BUFDAT gives. A switch to the root and back
// comes with every automatic external name.
TEST_F(DataInstancesTest, SwitchingTheCurrentDirectoryAndBackKeepsEveryPageWhereItWas) {
    declare(kType, 1, 0, 0, 0);
    const int p = make(kType, 10);
    int A = 0, LEN = 0;
    BUFDAT(kType, p, A, LEN);
    PUINVA(A, 3, LEN, 77);
    int status = -99;
    const int second = NEWDIR(kUnit, NONE(), 0, status);
    ASSERT_EQ(status, 0);
    make_current(second);
    make_current(1);
    InstanceReader reader(kType);
    reader.fetch(p, A, LEN);
    const std::uint64_t remaps = filsys::remap_count;
    for (int round = 0; round < 3; ++round) {
        make_current(second);
        make_current(1);
    }
    EXPECT_EQ(filsys::remap_count, remaps);
    int a = 0, len = 0, value = 0;
    reader.fetch(p, a, len);
    EXPECT_EQ(std::pair(a, len), std::pair(A, LEN));
    GEINVA(a, 3, len, value);
    EXPECT_EQ(value, 77);
}

// BUFDAT's short cuts (a reader per type, two types sharing one here) give
// what the general path gives while instances are made at the end of the data
// space, in its last page and in new pages, deleted and reused; a pointer
// past the high-water mark and a deleted instance stop the run as there.
TEST_F(DataInstancesTest, BufdatShortCutsGiveWhatTheGeneralPathGives) {
    const int other = kType + 64;
    declare(kType, 1, 1, 0, 0);
    declare(other, 0, 1, 1, 1);
    std::vector<std::pair<int, int>> made;
    for (int i = 0; i < 6000; ++i) {
        const int type = i % 3 == 0 ? other : kType;
        made.emplace_back(type, make(type, 5 + i % 7));
        expect_same_fetch(type, made.back().second);
        expect_same_fetch(made[static_cast<std::size_t>(i / 2)].first, made[static_cast<std::size_t>(i / 2)].second);
        if (i % 500 == 499) {
            auto& [victim_type, victim] = made[static_cast<std::size_t>(i - 7)];
            DELDAT(victim_type, victim);
            victim = make(victim_type, 3);
            expect_same_fetch(victim_type, victim);
        }
    }
    ASSERT_GT(made.back().second, 2 * 16384) << "the data space spans several pages";
    int A = 0, LEN = 0;
    const int type = made.back().first;
    const int last = made.back().second;
    BUFDAT(type, last, A, LEN);
    expect_stop([&] { BUFDAT(type, last + 1, A, LEN); }, "BUFDAT", "ILLEGAL POINTER VALUE.");
    DELDAT(type, last);
    expect_stop([&] { BUFDAT(type, last, A, LEN); }, "BUFDAT", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
}

// NEWDAT's short cut for a block placed in the last page leaves the words
// and key entries the general path leaves: one script run on two types of
// the same options, once each way, through full pages, new key pages,
// deletions and reuse, and instances put into the lists and keys by hand.
TEST_F(DataInstancesTest, NewdatShortCutLeavesWhatTheGeneralPathLeaves) {
    struct Case {
        int var, self, links, keys;
    };
    const Case cases[] = {{1, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 2}, {1, 1, 1, 3}, {0, 0, 1, 1}};
    int type = 200;
    for (const Case& c : cases) {
        const int general = ++type;
        const int fast = ++type;
        declare(general, c.var, c.self, c.links, c.keys);
        declare(fast, c.var, c.self, c.links, c.keys);
        const auto script = [&](int t) {
            std::vector<int> made;
            for (int i = 0; i < 9000; ++i) {
                made.push_back(make(t, 1 + (i * 7) % 23 + (i % 1000 == 999 ? 6000 : 0)));
                if (i % 700 == 350) DELDAT(t, made[static_cast<std::size_t>(i / 2)]);
                if (c.keys > 0 && i % 5 == 0) CNGKEY(t, made.back(), c.keys, i % 3 == 0 ? 0 : i);
            }
        };
        {
            const OneAtATime one(1);
            script(general);
        }
        {
            const OneAtATime short_cut(0);
            script(fast);
        }
        expect_same_types(general, fast, c.keys, 3 * 16384);
    }
}

// NEWDAT keeps what it found for a type to make the next instance from it;
// whatever happens between two calls that changes what it kept makes it look
// again. One script, once each way, with one kind of event between the
// instances made, leaves the same words and key entries in every type it
// touched: the type, another type of the same number modulo 64, and the same
// type number in a second directory.
TEST_F(DataInstancesTest, NewdatFindsAgainWhatChangedBetweenCalls) {
    enum class Event { kNone, kTypeOfTheSameSlot, kDeletedAndReused, kKeyChanged, kSaved, kOtherDirectory, kPagesLeft };
    struct Case {
        Event event;
        int every;  // instances made between two events
    };
    const Case cases[] = {{Event::kNone, 3000},          {Event::kTypeOfTheSameSlot, 37}, {Event::kDeletedAndReused, 37},
                          {Event::kKeyChanged, 37},      {Event::kSaved, 370},            {Event::kOtherDirectory, 37},
                          {Event::kPagesLeft, 150}};
    int status = -99;
    const int second = NEWDIR(kUnit, NONE(), 0, status);
    ASSERT_EQ(status, 0);
    make_current(1);
    // More pages than the pool has buffers, one instance in each: reading
    // them all takes every buffer for one of them.
    const int pages_type = 299;
    declare(pages_type, 1, 0, 0, 0);
    std::vector<int> pages;
    for (int k = 0; k < 60; ++k) pages.push_back(make(pages_type, 16000));
    int type = 300;
    for (const auto& [event, every] : cases) {
        const int general = ++type;
        const int fast = ++type;
        SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(event));
        for (const int t : {general, fast}) {
            declare(t, 1, 1, 1, 2);
            declare(t + 64, 1, 1, 0, 1);  // shares t's places in the tables kept by type number
        }
        make_current(second);
        for (const int t : {general, fast}) declare(t, 1, 0, 1, 0);  // the same number, other options
        make_current(1);
        const auto script = [&, event = event, every = every](int t) {
            std::vector<int> made;
            for (int i = 0; i < 3000; ++i) {
                made.push_back(make(t, 2 + i % 5));
                if (i % every != every - 1) continue;
                switch (event) {
                    case Event::kNone: break;
                    case Event::kTypeOfTheSameSlot: make(t + 64, 1 + i % 3); break;
                    case Event::kDeletedAndReused: DELDAT(t, made[static_cast<std::size_t>(i / 2)]); break;
                    case Event::kKeyChanged: CNGKEY(t, made.back(), 1, i); break;
                    case Event::kSaved: SAVFIL(); break;
                    case Event::kOtherDirectory:
                        make_current(second);
                        make(t, 4 + i % 3);
                        make_current(1);
                        break;
                    case Event::kPagesLeft:
                        for (const int p : pages) {
                            int A = 0, LEN = 0;
                            BUFDAT(pages_type, p, A, LEN);
                        }
                        break;
                }
            }
        };
        {
            const OneAtATime one(1);
            script(general);
        }
        {
            const OneAtATime short_cut(0);
            script(fast);
        }
        expect_same_types(general, fast, 2, 16384);
        expect_same_types(general + 64, fast + 64, 1);
        make_current(second);
        expect_same_types(general, fast, 0);
        make_current(1);
    }
}

// Instances made in one step are what as many NEWDAT calls make: the same
// pointers, words and key entries, and the addresses BUFDAT gives; none are
// made where they do not all fit into the last page or a deleted block
// waits for reuse, and NEWDAT then makes them.
TEST_F(DataInstancesTest, InstancesMadeInOneStepAreWhatNewdatMakesOneByOne) {
    struct Case {
        int var, self, links, keys;
    };
    const Case cases[] = {{1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 2}};
    int type = 400;
    for (const Case& c : cases) {
        const int general = ++type;
        const int fast = ++type;
        SCOPED_TRACE(testing::Message() << "type options " << c.var << c.self << c.links << c.keys);
        declare(general, c.var, c.self, c.links, c.keys);
        declare(fast, c.var, c.self, c.links, c.keys);
        int in_one_step = 0;
        int refused = 0;
        const auto script = [&](int t, bool together) {
            std::vector<int> made;
            for (int round = 0; round < 4000; ++round) {
                const int count = 1 + round % 5;
                const int nwords = 3 + round % 2;
                std::array<int, 5> P{};
                std::array<int, 5> A{};
                int got = 0;
                if (together) {
                    got = new_instances_in_page(t, nwords, std::span(P).first(count), std::span(A).first(count));
                    EXPECT_TRUE(got == 0 || got == count) << round;
                    (got > 0 ? in_one_step : refused) += 1;
                }
                for (int k = 0; k < got; ++k) {
                    int a = 0, len = 0;
                    BUFDAT(t, P[static_cast<std::size_t>(k)], a, len);
                    EXPECT_EQ(a, A[static_cast<std::size_t>(k)]) << round;
                }
                for (int k = got; k < count; ++k) P[static_cast<std::size_t>(k)] = make(t, nwords);
                made.insert(made.end(), P.begin(), P.begin() + count);
                if (round % 600 == 599) {
                    DELDAT(t, made[made.size() / 2]);
                    if (together) {
                        EXPECT_EQ(new_instances_in_page(t, nwords, std::span(P).first(2), std::span(A).first(2)), 0)
                            << "a deleted block waits";
                    }
                }
            }
            return made;
        };
        std::vector<int> one_by_one;
        {
            const OneAtATime one(1);
            one_by_one = script(general, false);
        }
        std::vector<int> together;
        {
            const OneAtATime short_cut(0);
            together = script(fast, true);
        }
        EXPECT_EQ(one_by_one, together);
        EXPECT_GT(in_one_step, 3000);
        EXPECT_GT(refused, 5) << "page ends and reuses";
        expect_same_types(general, fast, c.keys, 2 * 16384);
    }
}

// An instance made with its key value in one step is what NEWDAT and then
// CNGKEY to that value make: one script, once each way, with values that
// sort last, equal the largest (taken only where values need not be
// unique), sort before it, and deletions that stop the short cut until the
// deleted block is reused.
TEST_F(DataInstancesTest, AnInstanceMadeWithItsKeyIsWhatNewdatAndCngkeyMake) {
    struct Case {
        int var, self, links, keys;
        int k;
        bool unique;
    };
    const Case cases[] = {{1, 1, 0, 1, 1, false}, {0, 1, 1, 2, 2, true}, {1, 0, 1, 3, 1, true}, {0, 0, 0, 2, 1, false}};
    int type = 500;
    for (const Case& c : cases) {
        const int general = ++type;
        const int fast = ++type;
        SCOPED_TRACE(testing::Message() << "key " << c.k << " of " << c.keys << (c.unique ? ", unique" : ""));
        declare(general, c.var, c.self, c.links, c.keys);
        declare(fast, c.var, c.self, c.links, c.keys);
        int keyed = 0;
        int refused = 0;
        int equal_taken = 0;
        const auto script = [&](int t, bool together) {
            int largest = 0;
            std::vector<int> made;
            for (int i = 0; i < 6000; ++i) {
                const int value = i % 7 == 3 ? largest : i % 11 == 5 ? largest - 5 : largest + 1;
                const int nwords = 2 + i % 4;
                int p = NONE();
                if (together) {
                    NewPlace place;
                    p = new_instance_keyed(t, nwords, c.k, value, c.unique, place);
                    (p != NONE() ? keyed : refused) += 1;
                    if (p != NONE() && value == largest && i > 0) ++equal_taken;
                    if (p != NONE()) {
                        // Its place: its words where BUFDAT finds them, its key 1.
                        const NewPlace at = place;
                        int a = 0;
                        int len = 0;
                        BUFDAT(t, p, a, len);
                        ASSERT_EQ(at.A, a) << p;
                        int key = 0;
                        GVAKEY(t, p, 1, key);
                        ASSERT_EQ(at.key1, key) << p;
                    }
                }
                if (p == NONE()) {
                    p = make(t, nwords);
                    CNGKEY(t, p, c.k, value);
                }
                largest = std::max(largest, value);
                made.push_back(p);
                if (i % 900 == 450) DELDAT(t, made[made.size() / 2]);
            }
        };
        {
            const OneAtATime one(1);
            script(general, false);
        }
        {
            const OneAtATime short_cut(0);
            script(fast, true);
        }
        expect_same_types(general, fast, c.keys, 16384);
        EXPECT_GT(keyed, 3000);
        EXPECT_GT(refused, 400) << "values before the largest, page ends, deleted blocks";
        if (c.unique) EXPECT_EQ(equal_taken, 0);
        else EXPECT_GT(equal_taken, 300);
    }
}

// The place NEWDAT's usual case gives back is where BUFDAT finds the new
// instance, with its key 1, for types with and without each header word;
// NONE where the instance was made another way (the first of a type, a
// new page, a deleted block reused).
TEST_F(DataInstancesTest, ThePlaceOfANewInstanceIsWhereBufdatFindsIt) {
    struct Case {
        int var, self, links, keys;
    };
    const Case cases[] = {{1, 1, 1, 1}, {1, 0, 0, 2}, {0, 1, 1, 0}, {1, 1, 0, 0}, {0, 0, 1, 3}};
    int type = 600;
    const OneAtATime short_cut(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "var " << c.var << " self " << c.self << " links " << c.links
                                        << " keys " << c.keys);
        declare(++type, c.var, c.self, c.links, c.keys);
        int placed = 0;
        int elsewhere = 0;
        std::vector<int> made;
        for (int i = 0; i < 5000; ++i) {
            int status = -99;
            NewPlace place;
            const int p = new_instance_placed(type, 3 + i % 5, status, place);
            ASSERT_EQ(status, 0);
            made.push_back(p);
            if (i % 700 == 350) DELDAT(type, made[made.size() / 2]);
            if (place.A == NONE()) {
                ++elsewhere;
                continue;
            }
            ++placed;
            int a = 0;
            int len = 0;
            BUFDAT(type, p, a, len);
            ASSERT_EQ(place.A, a) << p;
            int key = 0;
            if (c.keys > 0) GVAKEY(type, p, 1, key);
            ASSERT_EQ(place.key1, key) << p;
        }
        EXPECT_GT(placed, 4000);
        EXPECT_GT(elsewhere, 5) << "the first, page ends, reuses";
    }
}

// Every word of a type's data space with its counts of instances made and deleted.
std::vector<int> type_words(int type) {
    instances::TypeView view;
    int status = 0;
    EXPECT_TRUE(instances::look_up("TEST", type, 1, view, status));
    std::vector<int> words{instances::made(view), instances::deleted(view), instances::high_water(view)};
    const instances::Space data = instances::space_of(view, 0);
    for (int p = 1; p <= instances::high_water(view); ++p) words.push_back(instances::space_word(data, p));
    return words;
}

// Making instances of the given sizes and deleting them again in the same
// order is said to leave the type unchanged only where it does. Free chains
// of many shapes (blocks of several sizes made and some deleted, in a
// pseudo-random order, then the probe's own sizes made and deleted once or
// not at all) are probed with a table of size lists, and each probe is then
// carried out: where the answer was yes, every word and count is as before.
// The usual case (a chain the same sizes were made and deleted from last)
// is answered yes.
TEST_F(DataInstancesTest, MakingAndDeletingAgainIsSaidToLeaveTheTypeOnlyWhereItDoes) {
    const std::vector<std::vector<int>> probes = {{13, 6, 6}, {13, 6, 6, 6}, {6, 6}, {13}, {6, 13, 6}, {2, 20}};
    const int sizes[] = {2, 6, 6, 13, 13, 20};
    unsigned seed = 12345;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const auto cycle = [](int type, const std::vector<int>& nwords) {
        std::vector<int> made;
        for (const int n : nwords) made.push_back(make(type, n));
        for (const int p : made) DELDAT(type, p);
    };
    int yes = 0;
    int type = 300;
    for (int shape = 0; shape < 120; ++shape) {
        declare(++type, 1, 1, 0, 0);
        std::vector<int> live;
        const unsigned count = next(12);
        for (unsigned i = 0; i < count; ++i) live.push_back(make(type, sizes[next(6)]));
        for (unsigned i = next(count + 1); i > 0 && !live.empty(); --i) {
            const std::size_t k = next(static_cast<unsigned>(live.size()));
            DELDAT(type, live[k]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
        const std::vector<int>& warm = probes[next(static_cast<unsigned>(probes.size()))];
        if (next(3) != 0) cycle(type, warm);
        for (const std::vector<int>& probe : probes) {
            const bool said = made_and_deleted_leave_file(type, probe);
            const std::vector<int> before = type_words(type);
            cycle(type, probe);
            if (said) {
                ++yes;
                EXPECT_EQ(type_words(type), before) << "type " << type << ", probe of " << probe.size();
            }
        }
    }
    EXPECT_GT(yes, 60) << "the usual cases are recognised";

    // A type whose only deleted blocks are those of the same sizes made and
    // deleted once: yes; any other list of sizes, and the same type worked
    // one record at a time: no.
    declare(++type, 1, 1, 0, 0);
    make(type, 4);
    cycle(type, {13, 6, 6});
    EXPECT_TRUE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6}));
    EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6, 6}));
    EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{14, 6, 6}));
    {
        const OneAtATime one(1);
        EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6}));
    }
    // A deleted block holding anything DELDAT does not leave there (a word
    // after the chain words, a next group behind the first block of its
    // size): no; as DELDAT left it again: yes.
    declare(++type, 1, 1, 0, 0);
    make(type, 4);
    std::vector<int> freed;
    for (const int n : {13, 6, 6}) freed.push_back(make(type, n));
    for (const int p : freed) DELDAT(type, p);
    instances::TypeView view;
    int status = 0;
    ASSERT_TRUE(instances::look_up("TEST", type, 1, view, status));
    const instances::Space data = instances::space_of(view, 0);
    for (const int k : {instances::kSmallestBlock, instances::kSmallestBlock + 4}) {
        std::int32_t& word = instances::changed_space_word(data, freed[1] + k);
        word = 7;
        EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6})) << "word " << k;
        word = 0;
    }
    std::int32_t& link = instances::changed_space_word(data, freed[2] + instances::freed::kNext);
    const std::int32_t kept = link;
    link = freed[0];
    EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6})) << "a next group behind";
    link = kept;
    EXPECT_TRUE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6}));

    // Types whose deletions leave other traces (list links, keys): no.
    for (const auto& [links, keys] : {std::pair{1, 0}, std::pair{0, 1}}) {
        declare(++type, 1, 1, links, keys);
        cycle(type, {13, 6, 6});
        EXPECT_FALSE(made_and_deleted_leave_file(type, std::vector<int>{13, 6, 6})) << links << keys;
    }
}

TEST_F(DataInstancesTest, BadPointersAndDeletedInstancesStopTheRun) {
    declare(kType, 1, 1, 0, 0);
    const int p = make(kType, 4);
    const int q = make(kType, 4);
    DELDAT(kType, q);
    int A = 0;
    int LEN = 0;
    expect_stop([&] { BUFDAT(kType, q, A, LEN); }, "BUFDAT", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
    expect_stop([&] { DELDAT(kType, q); }, "DELDAT", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
    expect_stop([&] { BUFDAT(kType, q + 50, A, LEN); }, "BUFDAT", "ILLEGAL POINTER VALUE.");
    expect_stop([&] { BUFDAT(kType, p + 1, A, LEN); }, "BUFDAT", "ILLEGAL POINTER VALUE.");
    // The bookkeeping instance is no instance: deleting it would lose the type.
    expect_stop([&] { DELDAT(kType, 1); }, "DELDAT", "ILLEGAL POINTER VALUE.");
    expect_stop([&] { static_cast<void>(GPTNXT(kType, q)); }, "GPTNXT", "ATTEMPT TO ACCESS DELETED DATA-INSTANCE.");
    expect_stop([&] { BUFDAT(41, p, A, LEN); }, "BUFDAT", "");
    EXPECT_TRUE(log_contains("DOES NOT EXIST."));
}

TEST_F(DataInstancesTest, ADeletedBlockOfNoSizeInADamagedFileStopsTheRun) {
    // The size word of a deleted block is its size negated; the most negative
    // integer, which a damaged file may hold there, has no negation.
    declare(kType, 1, 0, 0, 0);
    const int a = make(kType, 18);
    make(kType, 5);
    DELDAT(kType, a);
    instances::TypeView view;
    int status = 0;
    ASSERT_TRUE(instances::look_up("TEST", kType, 1, view, status));
    instances::changed_space_word(instances::space_of(view, 0), a) = std::numeric_limits<std::int32_t>::min();
    expect_stop([&] { static_cast<void>(make(kType, 18)); }, "NEWDAT", "");
}

TEST_F(DataInstancesTest, NoCurrentDirectoryIsAStatus) {
    FILSYS(4, 4, 4, 4, 4, 8);
    int status = 0;
    EXPECT_EQ(NEWDAT(kType, 3, status), NONE());
    EXPECT_EQ(status, -35);
    int n = 7;
    ANTDAT(kType, n);
    EXPECT_EQ(n, 0);
}

TEST_F(DataInstancesTest, AFullDirectoryPageMakesNewDatReturnMinus12) {
    // Declare types until the directory page cannot take another descriptor,
    // then give types pages until it cannot take another slot.
    int type = 1;
    for (int status = 0; status == 0; ++type) NEWTYP(type, 1, 1, 0, 0, 0, 0, 0, status);
    MSGCLR();
    int status = 0;
    int last = 0;
    for (int t = 1; t < type - 1 && status == 0; ++t) {
        last = t;
        static_cast<void>(NEWDAT(t, 5, status));
    }
    EXPECT_EQ(status, -12);
    EXPECT_TRUE(log_contains("FAILURE TO CREATE DATA-INSTANCE."));
    EXPECT_EQ(NEWDAT(last, 5, status), NONE());
    int n = -1;
    ANTDAT(last, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(NEWDAT(1, 5, status), 13);  // room left in a page the type has
    EXPECT_EQ(status, 0);
}

TEST_F(DataInstancesTest, InstancesSurviveASaveAndAFreshStart) {
    declare(kType, 1, 1, 1, 0);
    std::vector<int> made;
    for (int i = 0; i < 3000; ++i) {
        const int p = make(kType, 1 + i % 40);
        int A = 0;
        int LEN = 0;
        BUFDAT(kType, p, A, LEN);
        PUINVA(A, LEN - 1, LEN, i);
        made.push_back(p);
    }
    for (int i = 0; i < 3000; i += 3) DELDAT(kType, made[static_cast<std::size_t>(i)]);
    save_and_reopen();
    int n = 0;
    ANTDAT(kType, n);
    EXPECT_EQ(n, 2000);
    for (int i = 1; i < 3000; i += 3) {
        int A = 0;
        int LEN = 0;
        BUFDAT(kType, made[static_cast<std::size_t>(i)], A, LEN);
        int v = 0;
        GEINVA(A, LEN - 1, LEN, v);
        ASSERT_EQ(v, i);
        ASSERT_EQ(LEN, 1 + i % 40);
    }
}

}  // namespace
}  // namespace vantel::data_instances_test

namespace vantel::data_instances_test {
namespace {

// A type is looked up again wherever its descriptor now lies: in another
// directory (another position, other options) and after a type declared
// before it moved its descriptor. Each directory's instances stay its own.
TEST_F(DataInstancesTest, ATypeIsFoundWhereItsDescriptorLiesNow) {
    declare(50, 0, 1, 0, 0);
    const int first = make(50, 3);
    int status = -99;
    const int child = NEWDIR(kUnit, NONE(), 0, status);
    ASSERT_EQ(status, 0);
    make_current(child);
    declare(30, 0, 1, 0, 0);
    declare(50, 1, 1, 1, 0);
    const int in_child = make(50, 7);
    int A = 0;
    int LEN = 0;
    BUFDAT(50, in_child, A, LEN);
    EXPECT_EQ(LEN, 7);
    int n = 0;
    ANTDAT(50, n);
    EXPECT_EQ(n, 1);

    make_current(1);
    BUFDAT(50, first, A, LEN);
    EXPECT_EQ(LEN, -1);
    declare(20, 0, 1, 0, 0);  // the options of 50 there
    make(50, 3);
    ANTDAT(50, n);
    EXPECT_EQ(n, 2);
    make(20, 2);
    ANTDAT(20, n);
    EXPECT_EQ(n, 1);
    make_current(child);
    ANTDAT(50, n);
    EXPECT_EQ(n, 1);
    BUFDAT(50, in_child, A, LEN);
    EXPECT_EQ(LEN, 7);
}

}  // namespace
}  // namespace vantel::data_instances_test
