// Two-way lists and trees of instances, and scratch areas.
#include <functional>
#include <vector>

#include "modeldb/instances.h"
#include "modeldb/record_files_fixture.h"

namespace vantel::lists_trees_scratch_test {
namespace {

using namespace filsys;

// Exercises two-way lists, tree walks and subtree deletion on instances of one type whose five
// data words are all links, and then scratch areas in the page pool. Lists are linked and unlinked
// by INSTWL and REMTWL, while trees are wired by attach, which writes the words directly. The
// results are read back word by word through get, so a list is checked in both directions on its
// stored links. A new model has to exist before any instance or scratch area is made.
constexpr int kType = 300;
// Data words of the test instances: list links, then tree links.
constexpr int kNext = 0;
constexpr int kPrevious = 1;
constexpr int kParent = 2;
constexpr int kFirstChild = 3;
constexpr int kSecondChild = 4;

class ListsTreesTest : public testing_support::RecordFilesFixture {
protected:
    void SetUp() override {
        RecordFilesFixture::SetUp();
        new_model();
        int status = -99;
        NEWTYP(kType, 1, 1, 1, 0, 0, 0, 0, status);
        ASSERT_EQ(status, 0);
    }

    // A new instance in no list and no tree.
    static int make() {
        int status = -99;
        const int p = NEWDAT(kType, 5, status);
        EXPECT_EQ(status, 0);
        // Walks end on NONE() and INSTWL stops on an element that is already linked, so each link
        // word must hold NONE() before the instance is used.
        for (int k = 0; k < 5; ++k) put(p, k, NONE());
        return p;
    }

    static int get(int p, int k) {
        int a = 0;
        int len = 0;
        BUFDAT(kType, p, a, len);
        int v = 0;
        GEINVA(a, k, len, v);
        return v;
    }

    static void put(int p, int k, int v) {
        int a = 0;
        int len = 0;
        BUFDAT(kType, p, a, len);
        PUINVA(a, k, len, v);
    }

    // The list from `first` by next links.
    static std::vector<int> forward(int first) {
        std::vector<int> members;
        // The bound of 100 ends the walk on a list that has become a ring, so a broken link shows
        // as a failed comparison and not as a hang.
        for (int p = first; p != NONE() && members.size() < 100; p = get(p, kNext)) members.push_back(p);
        return members;
    }

    // The list back from `last` by previous links.
    static std::vector<int> backward(int last) {
        std::vector<int> members;
        // Inserting at the front turns the backward walk into list order, so forward and backward
        // can be compared with the same vector.
        for (int p = last; p != NONE() && members.size() < 100; p = get(p, kPrevious)) members.insert(members.begin(), p);
        return members;
    }

    // Both ends are written because the walks must climb by the parent word as well as descend by
    // the child words. A child already on that side is not unlinked.
    static void attach(int parent, int child, int side) {
        put(parent, side, child);
        put(child, kParent, parent);
    }

    static std::vector<int> walk(const std::function<void(int, int&)>& step, int first) {
        std::vector<int> order;
        // The same variable is both current node and result. That works because step takes the
        // current node by value before it writes the next one.
        for (int p = first; p != NONE() && order.size() < 100; step(p, p)) order.push_back(p);
        return order;
    }
};

TEST_F(ListsTreesTest, InsertAndRemoveKeepBothDirections) {
    const int a = make();
    const int b = make();
    const int c = make();
    const int d = make();
    INSTWL(kType, kNext, kPrevious, a, c);
    // Insertion goes directly after the given element: b lands between a and c, turning a, c into
    // a, b, c.
    INSTWL(kType, kNext, kPrevious, a, b);
    INSTWL(kType, kNext, kPrevious, c, d);
    EXPECT_EQ(forward(a), (std::vector<int>{a, b, c, d}));
    EXPECT_EQ(backward(d), (std::vector<int>{a, b, c, d}));
    REMTWL(kType, kNext, kPrevious, c);
    EXPECT_EQ(forward(a), (std::vector<int>{a, b, d}));
    EXPECT_EQ(backward(d), (std::vector<int>{a, b, d}));
    EXPECT_EQ(get(c, kNext), NONE());
    EXPECT_EQ(get(c, kPrevious), NONE());
    // Removing the first member leaves b as the new head, so b's previous link must become NONE().
    REMTWL(kType, kNext, kPrevious, a);
    EXPECT_EQ(forward(b), (std::vector<int>{b, d}));
    EXPECT_EQ(get(b, kPrevious), NONE());
}

TEST_F(ListsTreesTest, RemovingTheOnlyMemberTouchesNothingElse) {
    const int a = make();
    const int other = make();
    // 1234 is only a marker. It must survive because a has no neighbours whose links REMTWL would
    // need to rewrite.
    put(other, kNext, 1234);
    REMTWL(kType, kNext, kPrevious, a);
    EXPECT_EQ(get(a, kNext), NONE());
    EXPECT_EQ(get(a, kPrevious), NONE());
    EXPECT_EQ(get(other, kNext), 1234);
}

TEST_F(ListsTreesTest, DamagedListsStopBeforeAnythingChanges) {
    const int a = make();
    const int b = make();
    const int c = make();
    INSTWL(kType, kNext, kPrevious, a, b);
    expect_stop([&] { INSTWL(kType, kNext, kPrevious, a, b); }, "INSTWL", "NEW ELEMENT CONTAINED IN TWO-WAY LIST.");
    EXPECT_EQ(forward(a), (std::vector<int>{a, b}));

    put(b, kPrevious, c);  // b no longer points back at a
    // a still names b as next, but b names c as previous. The stop must come before any link is
    // written, so a keeps b and c stays unlinked.
    expect_stop([&] { INSTWL(kType, kNext, kPrevious, a, c); }, "INSTWL", "INCONSISTENCY IN TWO-WAY LIST.");
    EXPECT_EQ(get(a, kNext), b);
    EXPECT_EQ(get(c, kPrevious), NONE());
    expect_stop([&] { REMTWL(kType, kNext, kPrevious, a); }, "REMTWL", "INCONSISTENCY IN TWO-WAY LIST.");
    EXPECT_EQ(get(a, kNext), b);
}

TEST_F(ListsTreesTest, TreeWalksVisitInPreAndPostOrder) {
    // root: A child x, B child y.
    const int root = make();
    const int x = make();
    const int y = make();
    attach(root, x, kFirstChild);
    attach(root, y, kSecondChild);
    const auto pre = [](int cur, int& next) { TRNXPR(kType, kParent, kFirstChild, kSecondChild, cur, next); };
    EXPECT_EQ(walk(pre, root), (std::vector<int>{root, x, y}));
    int next = 0;
    // From root this step passes over x on the first-child side and gives y, where the pre-order
    // step gave x.
    TRNXPS(kType, kParent, kFirstChild, kSecondChild, root, next);
    EXPECT_EQ(next, y);
    // A value of 1 asks for the first node in post-order below the given root. The call resets it
    // to 0, so the calls in the loop below step onward from p.
    int first = 1;
    TRNXPO(kType, kParent, kFirstChild, kSecondChild, first, root, next);
    EXPECT_EQ(first, 0);
    std::vector<int> post;
    for (int p = next; p != NONE(); TRNXPO(kType, kParent, kFirstChild, kSecondChild, first, p, p)) post.push_back(p);
    EXPECT_EQ(post, (std::vector<int>{x, y, root}));
}

TEST_F(ListsTreesTest, DeeperTreeWalksAndSubtreeDeletion) {
    //        r
    //      a   b
    //     c   d  e      (c under a's A side; d, e under b)
    //      f            (f under c's B side)
    const int r = make(), a = make(), b = make(), c = make(), d = make(), e = make(), f = make();
    attach(r, a, kFirstChild);
    attach(r, b, kSecondChild);
    attach(a, c, kFirstChild);
    attach(c, f, kSecondChild);
    attach(b, d, kFirstChild);
    attach(b, e, kSecondChild);
    const auto pre = [](int cur, int& next) { TRNXPR(kType, kParent, kFirstChild, kSecondChild, cur, next); };
    EXPECT_EQ(walk(pre, r), (std::vector<int>{r, a, c, f, b, d, e}));
    int next = 0;
    // a has no second child, so passing over c and f leads up to r and on to its second child b.
    TRNXPS(kType, kParent, kFirstChild, kSecondChild, a, next);
    EXPECT_EQ(next, b) << "a's subtree skipped";
    int first = 1;
    TRNXPO(kType, kParent, kFirstChild, kSecondChild, first, r, next);
    std::vector<int> post;
    for (int p = next; p != NONE(); TRNXPO(kType, kParent, kFirstChild, kSecondChild, first, p, p)) post.push_back(p);
    // c has only a second child, f, and still comes after it; each parent follows its whole
    // subtree.
    EXPECT_EQ(post, (std::vector<int>{f, c, a, d, e, b, r}));

    int count = 0;
    ANTDAT(kType, count);
    EXPECT_EQ(count, 7);
    // Deletes b, d and e, so 7 instances become 4.
    TRDELT(kType, kParent, kFirstChild, kSecondChild, b);
    ANTDAT(kType, count);
    EXPECT_EQ(count, 4);
    // r's link to the deleted b is cleared by hand, so the next deletion finds only a, c and f
    // below r and the count reaches 0.
    put(r, kSecondChild, NONE());
    TRDELT(kType, kParent, kFirstChild, kSecondChild, r);
    ANTDAT(kType, count);
    EXPECT_EQ(count, 0);
}

using ScratchTest = testing_support::RecordFilesFixture;

TEST_F(ScratchTest, ScratchAreaIsAFixedPageThatNeverReachesTheFile) {
    new_model();
    // Saving first writes out what the new model changed, so the write counts compared later
    // concern the scratch page alone.
    SAVFIL();
    int a = 0;
    SIZSCR(100, a);
    const int b = buffer_of_address(a);
    EXPECT_EQ(a, page_base(b) + 1);
    EXPECT_EQ(entry(b).record, 0);
    EXPECT_EQ(entry(b).fixes, 1);
    // Only 100 words were asked for, but the area is a whole page and every word of it may be
    // filled.
    for (int k = 0; k < kPageWords; ++k) pool_word(a + k) = k;
    CNGBUF(a, kPageWords);
    const std::int64_t writes = state().writes;
    SAVFIL();
    EXPECT_EQ(state().writes, writes);
    // An address inside the area is enough to release it; it need not be the one SIZSCR returned.
    RELSCR(a + 50);
    EXPECT_EQ(entry(b).record, -1);
    EXPECT_EQ(entry(b).fixes, 0);
    int again = 0;
    SIZSCR(1, again);
    EXPECT_EQ(again, a) << "the buffer went back to the free region and is taken first";
    EXPECT_EQ(state().writes, writes);
    expect_consistent_pool();
}

TEST_F(ScratchTest, BadSizesAndAddressesStop) {
    new_model();
    int a = 0;
    // The count is padded to seven columns in the message, so the spaces in the expected texts
    // matter.
    expect_stop([&] { SIZSCR(0, a); }, "SIZSCR", "NO. OF WORDS      0: ILLEGAL SIZE OF BUFFER-AREA.");
    expect_stop([&] { SIZSCR(16385, a); }, "SIZSCR", "NO. OF WORDS  16385: ILLEGAL SIZE OF BUFFER-AREA.");
    const int root = find_page(kUnit, 1);
    // The root directory's page is in the pool but belongs to a file record, so it cannot be
    // released as scratch.
    expect_stop([&] { RELSCR(page_base(root) + 7); }, "RELSCR", "FAILURE TO RELEASE SCRATCH-AREA.");
    expect_stop([&] { RELSCR(state().base); }, "RELSCR", "INDEX TO BUFFER-POOL OUT OF RANGE.");
}

}  // namespace
}  // namespace vantel::lists_trees_scratch_test
