// One table over every single-use accessor of the model database: each row
// names the routine, the record family it works on and the database that
// holds the family, and checks the accessor's effect on records made for it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modeldb/crack_records.h"
#include "modeldb/concepts.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/model_database_fixture.h"
#include "modeldb/record_files.h"
#include "modeldb/single_use_accessors.h"

namespace vantel {
namespace {

using testing_support::ModelDatabaseFixture;

// A record of TYPE with NWORDS words, WORDS written as (offset, value) pairs.
int make(int type, int nwords, std::initializer_list<std::pair<int, int>> words = {}) {
    // The start value -99 is not the success code, so a NEWDAT that never set status would fail
    // the check below instead of passing by accident.
    int status = -99;
    const int p = NEWDAT(type, nwords, status);
    EXPECT_EQ(status, 0);
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    // Offsets count from 0 and the pairs are written as integers; a test that needs a real in a
    // record writes it afterwards with PUREVA, as the GIEQDT row does.
    for (const auto& [k, v] : words) PUINVA(a, k, len, v);
    return p;
}
// Looks the buffer up again on each call, so the value comes from the stored record after the
// routine under test has run, independently of that routine's own getter.
int record_word(int type, int p, int k) {
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    int v = 0;
    GEINVA(a, k, len, v);
    return v;
}
// Same lookup as record_word, but the word is read as a real. The caller must know which kind of
// value the word holds, since nothing here checks it.
float real_word(int type, int p, int k) {
    int a = 0, len = 0;
    BUFDAT(type, p, a, len);
    float v = 0.0f;
    GEREVA(a, k, len, v);
    return v;
}
// A numbered record of TYPE with key 1 = NUMBER (word 0).
int numbered(int type, int nwords, int number) {
    const int p = make(type, nwords, {{0, number}});
    // The number goes into word 0 and into key 1 as well, because make fills in words only. The
    // hinge and initial-condition rows rely on the two agreeing when they fetch records by
    // sequence.
    CNGKEY(type, p, 1, number);
    return p;
}
// A linear-dependency record: words 1 to 4, the terms, the next record.
int dependency(int w1, int w3, int w4, std::vector<int> ints, std::vector<int> refs, int next) {
    const int n = static_cast<int>(ints.size());
    // The terms follow 42 fixed words: first all n ints, then all n refs. With n = 2 the record
    // has 46 words, the ints in 42 and 43 and the refs in 44 and 45. The count comes from ints
    // alone, so refs must hold at least as many entries.
    const int p = make(60, 42 + 2 * n, {{1, w1}, {2, n}, {3, w3}, {4, w4}, {5, next}});
    int a = 0, len = 0;
    BUFDAT(60, p, a, len);
    for (int k = 0; k < n; ++k) {
        PUINVA(a, 42 + k, len, ints[static_cast<std::size_t>(k)]);
        PUINVA(a, 42 + n + k, len, refs[static_cast<std::size_t>(k)]);
    }
    return p;
}

// Which database must be current before a row's check runs; use() turns it into the CURAUX or
// CURSEL call.
enum class Database { kAuxiliary, kSelection };

struct Row {
    const char* routine;
    int family;  // record type
    Database database;
    // Runs after use() has made the row's database current. The lambdas capture the test's locals
    // by reference, so a Row must not outlive the test body that built it.
    std::function<void()> check;
};

class SingleUseAccessors : public ModelDatabaseFixture {
protected:
    // A new model is made once per test, not once per row: the rows of the table share it and see
    // the records that earlier rows left behind.
    void SetUp() override {
        ModelDatabaseFixture::SetUp();
        new_model();
    }
    static void use(Database d) {
        int status = -99;
        if (d == Database::kAuxiliary) {
            CURAUX(1, status);
        } else {
            CURSEL(1, 0, status);
        }
        ASSERT_EQ(status, 0);
    }
};

// Because the rows share one model, their order matters. Rows that expect an exact count or a
// first record, such as NUMBND or GFSMAT, need that no earlier row has left records of the same
// type in that database. A new row that creates such records belongs after them.
TEST_F(SingleUseAccessors, EveryAccessorOnItsFamily) {
    int status = -99;
    const std::array<float, 12> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::array<float, 6> six{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    auto crack = [&] { return NEW500(7, status); };

    const Row rows[] = {
        // Crack records (500) and crack surfaces (510), made by the crack-record family.
        {"NEW500", 500, Database::kAuxiliary, [&] {
             const int p = NEW500(3, status);
             EXPECT_EQ(status, 0);
             EXPECT_EQ(record_word(500, p, 0), 3);
             EXPECT_EQ(real_word(500, p, 15), -1.0f);
         }},
        {"NEW510", 510, Database::kAuxiliary, [&] {
             const int p = NEW510(1, 2, 3, 4, 5, 6, status);
             EXPECT_EQ(status, 0);
             EXPECT_EQ(record_word(510, p, 5), 6);
         }},
        {"DEL500", 500, Database::kAuxiliary, [&] {
             // Earlier rows have left crack records, so the check compares with the count taken
             // beforehand rather than with zero.
             const int before = count(500);
             DEL500(crack());
             EXPECT_EQ(count(500), before);
         }},
        {"P500RA", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             P500RA(p, twelve);
             std::array<float, 12> got{};
             G500RA(p, got);
             EXPECT_EQ(got, twelve);
         }},
        {"P500IR", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             P500IR(p, 4, 5, 1.25f, 2.5f, 3.75f);
             int i1 = 0, i2 = 0;
             float r1 = 0, r2 = 0, r3 = 0;
             G500IR(p, i1, i2, r1, r2, r3);
             // The two integers are cast to float so that all five values fit one comparison; 4
             // and 5 are exact as floats, so nothing is lost.
             EXPECT_EQ(std::vector<float>({float(i1), float(i2), r1, r2, r3}),
                       std::vector<float>({4, 5, 1.25f, 2.5f, 3.75f}));
         }},
        {"P500I3", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             P500I3(p, 7, 8, 9);
             int a = 0, b = 0, c = 0;
             G500I3(p, a, b, c);
             EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({7, 8, 9}));
         }},
        {"P500IA", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             P500IA(p, 11, 0.25f);
             int i = 0;
             float r = 0;
             G500IA(p, i, r);
             EXPECT_EQ(i, 11);
             EXPECT_EQ(r, 0.25f);
         }},
        {"P500I1", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             P500I1(p, 13);
             int i = 0;
             G500I1(p, i);
             EXPECT_EQ(i, 13);
         }},
        {"G500IW/P500IW", 500, Database::kAuxiliary, [&] {
             const int p = crack();
             // Starting at -1 proves that the getter really writes the 0 of a fresh record. The
             // raw read of word 46 further down also ties the pair to the record layout, not just
             // to each other.
             int i = -1;
             G500IW(p, i);
             EXPECT_EQ(i, 0);
             P500IW(p, 21);
             G500IW(p, i);
             EXPECT_EQ(i, 21);
             EXPECT_EQ(record_word(500, p, 46), 21);
         }},
        // Cross-sections (30) and materials (40): storage order.
        {"GFSSCT/GNXSCT", 30, Database::kAuxiliary, [&] {
             const int a = numbered(30, 6, 1);
             const int b = numbered(30, 6, 2);
             int p = NONE();
             GFSSCT(p);
             EXPECT_EQ(p, a);
             GNXSCT(p, p);
             EXPECT_EQ(p, b);
             GNXSCT(p, p);
             EXPECT_EQ(p, NONE());
         }},
        {"GFSMAT/GNXMAT", 40, Database::kAuxiliary, [&] {
             // The numbers fall from 4 to 3 on purpose: the walk must still return the record made
             // first, which shows that it follows storage order and not the material number.
             const int a = numbered(40, 9, 4);
             const int b = numbered(40, 9, 3);
             int p = NONE();
             GFSMAT(p);
             EXPECT_EQ(p, a);
             GNXMAT(p, p);
             EXPECT_EQ(p, b);
             GNXMAT(p, p);
             EXPECT_EQ(p, NONE());
         }},
        {"PMATI2", 40, Database::kAuxiliary, [&] {
             int m = NONE();
             NEWMAT(31, 1, std::array<float, 2>{1, 2}, 2, m, status);
             // A failed ASSERT returns from this lambda only, so the table loop still goes on to
             // the remaining rows.
             ASSERT_EQ(status, 0);
             PMATI2(m, 131, 55);  // a line as the owner
             int owner = 0;
             GMATIP(m, 131, owner);
             EXPECT_EQ(owner, 55);
             // Word 7 is expected to hold 130, although the calls pass 131, so the raw word cannot
             // be compared directly with the code a caller uses.
             EXPECT_EQ(record_word(40, m, 7), 130);
         }},
        // Boundary conditions (50), dependencies (60), IEQ records (61),
        // eccentricities (80), hinges (90), initial conditions (250).
        {"NUMBND", 50, Database::kAuxiliary, [&] {
             numbered(50, 10, 1);
             numbered(50, 10, 2);
             int n = -1;
             NUMBND(n);
             EXPECT_EQ(n, 2);
         }},
        {"NUMDEP/DELDEP", 60, Database::kAuxiliary, [&] {
             const int p = dependency(1, 2, 3, {}, {}, NONE());
             int n = -1;
             NUMDEP(n);
             EXPECT_EQ(n, 1);
             // A null pointer must be accepted without a stop; the delete after it then takes the
             // count from 1 to 0.
             DELDEP(NONE());
             DELDEP(p);
             NUMDEP(n);
             EXPECT_EQ(n, 0);
         }},
        {"SRCDEP", 60, Database::kAuxiliary, [&] {
             // The chain is built from its tail, since each record stores the pointer to the next
             // one in word 5. The search order is therefore first, second, third.
             const int third = dependency(1, 50, 4, {2, 3}, {80, 90}, NONE());
             const int second = dependency(1, 50, 4, {3, 2}, {90, 80}, third);
             const int first = dependency(1, 50, 4, {}, {}, second);
             int found = 0;
             // SRCDEP takes the refs before the ints, the reverse of dependency(). The second
             // record holds the same pairs in the other order, yet the search must pass it and
             // return the third, so the order of the terms counts.
             SRCDEP(first, 1, 50, 4, std::vector<int>{80, 90}, std::vector<int>{2, 3}, 2, found);
             EXPECT_EQ(found, third);
             SRCDEP(first, 1, 50, 4, std::vector<int>{90, 80}, std::vector<int>{3, 2}, 2, found);
             EXPECT_EQ(found, second);
             SRCDEP(first, 1, 50, 4, {}, {}, 0, found);  // N 0 matches on words 1 to 4
             EXPECT_EQ(found, first);
             SRCDEP(first, 1, 50, 5, {}, {}, 0, found);
             EXPECT_EQ(found, NONE());
             // One differing ref, 91 instead of 90, is enough to reject an otherwise equal record.
             SRCDEP(first, 1, 50, 4, std::vector<int>{80, 91}, std::vector<int>{2, 3}, 2, found);
             EXPECT_EQ(found, NONE());
         }},
        {"NUMIEQ/GFSIEQ/GNXIEQ", 61, Database::kSelection, [&] {
             const int a = make(61, 87);
             const int b = make(61, 87);
             int n = -1;
             NUMIEQ(n);
             EXPECT_EQ(n, 2);
             int p = NONE();
             GFSIEQ(p);
             EXPECT_EQ(p, a);
             GNXIEQ(p, p);
             EXPECT_EQ(p, b);
             GNXIEQ(p, p);
             EXPECT_EQ(p, NONE());
         }},
        {"GIEQDT", 61, Database::kSelection, [&] {
             // The 87 words are 3 leading words, 42 integers in 3 to 44 and 42 reals in 45 to 86.
             // Setting the first and last of each block catches a copy that is shifted or one
             // short.
             const int p = make(61, 87, {{0, 5}, {1, 6}, {3, 100}, {44, 141}});
             int a = 0, len = 0;
             BUFDAT(61, p, a, len);
             PUREVA(a, 45, len, 2.5f);
             PUREVA(a, 86, len, 4.5f);
             int w0 = 0, w1 = 0, flag = 0;
             std::vector<float> r(42);
             std::vector<int> i(42);
             GIEQDT(p, w0, w1, r, i, flag);
             EXPECT_EQ(std::vector<int>({w0, w1, i[0], i[41], flag}), std::vector<int>({5, 6, 100, 141, 0}));
             EXPECT_EQ(r[0], 2.5f);
             EXPECT_EQ(r[41], 4.5f);
             // With 20 words the record cannot hold both blocks. The flag must become 1 and w0
             // must keep its -1, so callers have to test the flag before using the outputs.
             const int short_record = make(61, 20, {{0, 9}});
             w0 = -1;
             GIEQDT(short_record, w0, w1, r, i, flag);
             EXPECT_EQ(flag, 1);
             EXPECT_EQ(w0, -1);
         }},
        {"GNOECC/DELECC", 80, Database::kAuxiliary, [&] {
             const int p = numbered(80, 10, 17);
             int number = 0;
             GNOECC(p, number);
             EXPECT_EQ(number, 17);
             DELECC(p);
             EXPECT_EQ(count(80), 0);
         }},
        {"PHNGDT/GSQHNG", 90, Database::kAuxiliary, [&] {
             const int a = numbered(90, 10, 1);
             const int b = numbered(90, 10, 2);
             int p = NONE();
             GSQHNG(1, p);
             EXPECT_EQ(p, a);
             // The new number 3 replaces 1 and must move the record in the sequence too: b,
             // numbered 2, becomes first and a second. The six reals fill words 4 to 9, which puts
             // 5.5 in word 9.
             PHNGDT(a, 3, 4, 5, 66, six);
             GSQHNG(1, p);
             EXPECT_EQ(p, b);
             GSQHNG(2, p);
             EXPECT_EQ(p, a);
             GSQHNG(3, p);
             EXPECT_EQ(p, NONE());
             EXPECT_EQ(std::vector<int>({record_word(90, a, 0), record_word(90, a, 1), record_word(90, a, 2), record_word(90, a, 3)}),
                       std::vector<int>({3, 4, 5, 66}));
             EXPECT_EQ(real_word(90, a, 9), 5.5f);
         }},
        {"NUMICO/GSQICO/PICODT", 250, Database::kAuxiliary, [&] {
             const int a = numbered(250, 11, 1);
             const int b = numbered(250, 11, 2);
             int n = -1;
             NUMICO(n);
             EXPECT_EQ(n, 2);
             // Renumbering from 1 to 9 puts a behind b, which has number 2. Sequence positions
             // start at 1, so position 0 gives NONE().
             PICODT(a, 9, 2, six);
             int p = NONE();
             GSQICO(1, p);
             EXPECT_EQ(p, b);
             GSQICO(2, p);
             EXPECT_EQ(p, a);
             GSQICO(0, p);
             EXPECT_EQ(p, NONE());
             EXPECT_EQ(std::vector<int>({record_word(250, a, 0), record_word(250, a, 3)}), std::vector<int>({9, 2}));
             EXPECT_EQ(real_word(250, a, 4), 0.5f);
         }},
        // Elements (20): key-2 order.
        {"GELKY2", 20, Database::kSelection, [&] {
             const int numbered_element = make(20, 30, {{7, 44}});
             // Key 2 is -1999988 here, which sorts before 5. GELKY2 must turn such a key back into
             // element number 12 and return 0 for the key value and word 7, although word 7 holds
             // 44. For the plain key 5 it returns 5 and 44, with element number 0.
             CNGKEY(20, numbered_element, 2, 12 - 2000000);
             const int keyed = make(20, 30, {{7, 44}});
             CNGKEY(20, keyed, 2, 5);
             int keyval = -1, word7 = -1, elno = -1, p = 0;
             GELKY2(1, keyval, word7, elno, p);
             EXPECT_EQ(p, numbered_element);
             EXPECT_EQ(std::vector<int>({keyval, word7, elno}), std::vector<int>({0, 0, 12}));
             GELKY2(2, keyval, word7, elno, p);
             EXPECT_EQ(p, keyed);
             EXPECT_EQ(std::vector<int>({keyval, word7, elno}), std::vector<int>({5, 44, 0}));
             GELKY2(3, keyval, word7, elno, p);
             EXPECT_EQ(p, NONE());
             EXPECT_EQ(std::vector<int>({keyval, word7, elno}), std::vector<int>({0, 0, 0}));
         }},
        // Crack mesh blocks (520).
        {"PCBEN1/PCBEN2", 520, Database::kSelection, [&] {
             const std::array<int, 4> key{1, 2, 3, 4};
             NEWCBX(key, 1, 6, 20, status);
             ASSERT_EQ(status, 0);
             int block = NONE();
             GIPACB(key, block);
             PCBEN1(block, 2, 77, 3, 4);
             int ref = 0, i1 = 0, i2 = 0;
             GCBEN1(block, 2, ref, i1, i2);
             EXPECT_EQ(std::vector<int>({ref, i1, i2}), std::vector<int>({77, 3, 4}));
             // The sign of the slot is dropped: a write to -3 is read back from 3. Slot 2 was
             // filled through PCBEN1, yet GCBEN2 finds NONE() there, so the two routines keep
             // separate entries.
             PCBEN2(block, -3, 88, 5, 6);
             GCBEN2(block, 3, ref, i1, i2);
             EXPECT_EQ(std::vector<int>({ref, i1, i2}), std::vector<int>({88, 5, 6}));
             GCBEN2(block, 2, ref, i1, i2);
             EXPECT_EQ(ref, NONE());
         }},
        // Virtual arrays: the home and return databases of a slot.
        {"SETARS", 230, Database::kAuxiliary, [&] { SETARS(1, 1, -1); }},
        // Concept records (700).
        {"NUMSCO", 700, Database::kSelection, [&] {
             int rec = NONE();
             NEWSCO(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, rec, status);
             NEWSCO(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, rec, status);
             int n = -1;
             NUMSCO(n);
             EXPECT_EQ(n, 2);
         }},
    };

    // The set collapses equal labels, so the size check after the loop fails if two rows carry the
    // same routine name.
    std::set<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.routine);
        // The switch must come before declared() and the check, since both work on the current
        // database and the previous row may have left the other one current.
        use(row.database);
        EXPECT_TRUE(declared(row.family));
        row.check();
        covered.insert(row.routine);
    }
    EXPECT_EQ(covered.size(), std::size(rows));
}

TEST_F(SingleUseAccessors, BlockSlotsAndPartsOutsideTheBlockAreRefused) {
    int status = -99;
    CURSEL(1, 0, status);
    const std::array<int, 4> key{1, 1, 1, 1};
    NEWCBX(key, 1, 6, 20, status);
    int block = NONE();
    GIPACB(key, block);
    // Slot 7 is one past the 6 given to NEWCBX. PCBEN2 gets -7 to show that a negative slot is
    // held to the same limit.
    expect_stop([&] { PCBEN1(block, 7, 1, 1, 1); }, "PCBEN1", "");
    expect_stop([&] { PCBEN2(block, -7, 1, 1, 1); }, "PCBEN2", "");
}

}  // namespace
}  // namespace vantel
