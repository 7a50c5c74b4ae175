// Sequences (circular lists of type-200 records) and the key-order readers.
#include <functional>
#include <string>
#include <vector>

#include "modeldb/model_database_fixture.h"

namespace vantel {
namespace {

using SequencesTest = testing_support::ModelDatabaseFixture;

constexpr int kSequence = 200;

// EXPECT is used here because a fatal ASSERT cannot stand in a function that returns a value. The
// -99 makes the check fail if NEQSEQ leaves the status untouched.
int head() {
    int ptr = 0;
    int status = -99;
    NEQSEQ(ptr, status);
    EXPECT_EQ(status, 0);
    return ptr;
}

// The items of the members in list order, from the head.
std::vector<int> items(int first) {
    std::vector<int> out;
    // GSQNXT gives NONE() after the last member, although the list is circular. The loop ends on
    // that, and an empty head yields an empty vector.
    int next = NONE();
    GSQNXT(first, next);
    while (next != NONE()) {
        int item = 0;
        int kind = 0;
        GSQDAT(next, item, kind);
        out.push_back(item);
        // One variable is both the position read and the result, so GSQNXT must use its input
        // before storing the output.
        GSQNXT(next, next);
    }
    return out;
}

TEST_F(SequencesTest, MembersGoWhereTheyAreInserted) {
    new_model();
    const int h = head();
    EXPECT_TRUE(items(h).empty());
    int status = -99;
    INSSEQ(h, 20, 3, status);  // after the head: first
    // Inserting after the head again puts 10 in front of 20. The insertion of 30 below goes after
    // the last member instead, which gives 10, 20, 30.
    INSSEQ(h, 10, 3, status);
    int next = NONE();
    GSQNXT(h, next);
    GSQNXT(next, next);  // the last member
    INSSEQ(next, 30, 4, status);
    EXPECT_EQ(items(h), (std::vector<int>{10, 20, 30}));

    GSQNXT(h, next);
    int item = 0;
    int kind = 0;
    GSQDAT(next, item, kind);
    EXPECT_EQ(item, 10);
    EXPECT_EQ(kind, 3);
}

TEST_F(SequencesTest, DeletingMembersAndHeads) {
    new_model();
    const int h = head();
    int status = -99;
    INSSEQ(h, 10, 1, status);
    INSSEQ(h, 20, 1, status);
    int first = NONE();
    // The member inserted last stands first, so this is the record of item 20, and item 10 is what
    // remains once it is deleted.
    GSQNXT(h, first);
    const int records = count(kSequence);

    // A member still in the list: a warning and nothing deleted.
    int linked = first;
    DELSEQ(linked);
    EXPECT_EQ(linked, first);
    EXPECT_EQ(count(kSequence), records);
    EXPECT_TRUE(log_contains("TRYING TO DELETE MEMBER OF SEQUENCE"));
    EXPECT_EQ(items(h), (std::vector<int>{20, 10}));

    // A non-empty head is an inconsistency.
    expect_stop([h] { int p = h; DELSEQ(p); }, "DELSEQ", "NONEMPTY SEQUENCE");

    // Taken out first, a member is deleted with the two records it owns.
    RMSEQL(linked);
    int owned1 = head();
    int owned2 = head();
    int A = 0;
    int LEN = 0;
    BUFDAT(kSequence, linked, A, LEN);
    PUI4VA(A, 4, LEN, owned1);
    PUI4VA(A, 5, LEN, owned2);
    DELSEQ(linked);
    EXPECT_EQ(linked, NONE());
    // The baseline was taken before the two owned heads were made, so one less than it means they
    // left nothing behind in the count.
    EXPECT_EQ(count(kSequence), records - 1);
    EXPECT_EQ(items(h), (std::vector<int>{10}));

    int last = NONE();
    GSQNXT(h, last);
    RMSEQL(last);
    DELSEQ(last);
    // DELSEQ overwrites its argument with NONE(), hence the copy of h. The head can go only now
    // that its last member is out.
    int empty = h;
    DELSEQ(empty);
    EXPECT_EQ(empty, NONE());
    EXPECT_EQ(count(kSequence), 0);
}

TEST_F(SequencesTest, UnlinkedMembersAndKindZero) {
    new_model();
    int member = NONE();
    int status = -99;
    NEWSEQ(5, 2, member, status);
    int next = 0;
    GNXSEQ(member, next);
    EXPECT_EQ(next, NONE());
    EXPECT_TRUE(log_contains("ELEMENT NOT IN ANY SEQUENCE. NO NEXT EXIST"));
    GSQNXT(member, next);
    EXPECT_EQ(next, NONE());
    expect_stop([] { int p = 0; int s = 0; NEWSEQ(5, 0, p, s); }, "NEWSEQ", "");
}

TEST_F(SequencesTest, KeyOrderReadersTakeThePositionInKeyOne) {
    new_model();
    struct Reader {
        int type;
        std::function<void(int, int&)> read;
        bool in_selection;
    };
    const std::vector<Reader> readers{
        {10, GSQNOD, false}, {30, GSQSCT, false}, {40, GSQMAT, false}, {70, GSQTRN, false},
        {80, GSQECC, false}, {110, GSQLOD, false}, {20, GSQELM, true},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.type);
        int status = -99;
        // The switch precedes NEWDAT, so the records are made in the same database the reader then
        // reads.
        if (r.in_selection) {
            CURSEL(1, 0, status);
        } else {
            CURAUX(1, status);
        }
        std::vector<int> made;
        // Keys are given out of order so that key order differs from creation order: position 1 is
        // key 10, made[1], and position 3 is key 30, made[0]. Positions 0 and 4 lie just outside
        // the three.
        for (int key : {30, 10, 20}) {
            const int p = NEWDAT(r.type, 30, status);
            ASSERT_EQ(status, 0);
            CNGKEY(r.type, p, 1, key);
            made.push_back(p);
        }
        int ptr = 0;
        r.read(1, ptr);
        EXPECT_EQ(ptr, made[1]);
        r.read(3, ptr);
        EXPECT_EQ(ptr, made[0]);
        r.read(4, ptr);
        EXPECT_EQ(ptr, NONE());
        r.read(0, ptr);
        EXPECT_EQ(ptr, NONE());
    }
}

TEST_F(SequencesTest, SetRecordsAreVisitedOnceEach) {
    new_model();
    std::vector<int> made;
    int status = -99;
    for (int k = 0; k < 3; ++k) made.push_back(NEWDAT(170, 4, status));
    std::vector<int> seen;
    // NONE() starts the walk, and GNXSQR returns it again after the last record.
    int ptr = NONE();
    for (GNXSQR(ptr); ptr != NONE(); GNXSQR(ptr)) seen.push_back(ptr);
    EXPECT_EQ(seen, made);
}

}  // namespace
}  // namespace vantel
