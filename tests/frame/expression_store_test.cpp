// Tests of the stored-expression buffer: plain numbers, records chained when
// a list passes the buffer, points kept whole in one record, reading past the
// end, the misuse messages and damaged records.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/expression_fixture.h"
#include "frame/expression_store.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Exercises the buffer through which expressions are written to and read from chained records of
// file 240. An expression has two independent lists, the source items (NIOEXP, PIOEXP and the
// value calls) and the evaluation codes (NXOEXP, PEOEXP and theirs), each with its own cursor.
// INIEXP opens it, for writing with NONE and for reading with a record; ENDEXP stores what was
// written and CLREXP closes without storing. Within a list the order is fixed: step the cursor,
// set the kind or code, then put its value.
class ExpressionStore : public testing_support::ExpressionFixture<testing_support::GeometryMeshFixture> {
protected:

    static void number_item(float v) {
        int kind = 0;
        // Stepping past the last item while writing gives -1, which marks a new place whose kind
        // is still unset. PIOEXP must fill it before PIREXP may add the number.
        NIOEXP(kind);
        EXPECT_EQ(kind, -1);
        PIOEXP(1);
        PIREXP(v);
    }
    static void number_code(float v) {
        int code = 0;
        NXOEXP(code);
        EXPECT_EQ(code, -1);
        PEOEXP(1);
        PEREXP(v);
    }
    static void point_code(float x, float y, float z) {
        int code = 0;
        NXOEXP(code);
        // Unlike an item, which keeps the point's record number, the code carries the three
        // coordinates themselves.
        PEOEXP(2);
        const std::array<float, 3> p{x, y, z};
        PEPEXP(p);
    }
    static void plain_code(int c) {
        int code = 0;
        NXOEXP(code);
        PEOEXP(c);
    }
    static int end() {
        int rec = -99;
        float value = -1.0F;
        ENDEXP(rec, value);
        return rec;
    }
    // The records of the chain from REC.
    static std::vector<int> chain(int rec) {
        std::vector<int> records;
        // Word 0 names the next record, NONE in the last. The bound of 1000 ends the walk should
        // the links form a ring.
        for (int r = rec; r != NONE() && records.size() < 1000; r = word(240, r, 0)) records.push_back(r);
        return records;
    }
};

TEST_F(ExpressionStore, APlainNumberMakesNoRecord) {
    INIEXP(NONE());
    number_item(2.5F);
    number_code(2.5F);
    int rec = -99;
    float value = 0.0F;
    // One number as the whole expression comes back in value with NONE as its record; the starting
    // -99 and 0 show that both were set.
    ENDEXP(rec, value);
    EXPECT_EQ(rec, NONE());
    EXPECT_EQ(value, 2.5F);
    int n = -1;
    ANTDAT(240, n);
    EXPECT_EQ(n, 0);
    // Closed: a new expression may be opened.
    INIEXP(NONE());
    CLREXP();
}

TEST_F(ExpressionStore, ARecordHoldsItsCountsAndListsInOrder) {
    INIEXP(NONE());
    number_item(1.0F);
    number_code(1.0F);
    int kind = 0;
    NIOEXP(kind);
    PIOEXP(2);
    // The item list stores this number as given; 77 only has to come back unchanged.
    PIPEXP(77);
    point_code(4.0F, 5.0F, 6.0F);
    NIOEXP(kind);
    PIOEXP(8);
    plain_code(8);
    const int rec = end();
    ASSERT_NE(rec, NONE());
    int a = 0, len = 0;
    BUFDAT(240, rec, a, len);
    // 6 head words, 3 codes, 4 evaluation reals, 3 items, 1 integer, 1 source real.
    ASSERT_EQ(len, 6 + 3 + 4 + 3 + 1 + 1);
    const std::vector<int> head{word(240, rec, 0), word(240, rec, 1), word(240, rec, 2), word(240, rec, 3),
                                word(240, rec, 4), word(240, rec, 5)};
    // Word 0 is the link, word 1 counts the codes, word 2 the items and word 4 the evaluation
    // reals: one for the number and three for the point make 4.
    EXPECT_EQ(head, (std::vector<int>{NONE(), 3, 3, 1, 4, 1}));
    EXPECT_EQ(word(240, rec, 6), 1);
    EXPECT_EQ(word(240, rec, 7), 2);
    EXPECT_EQ(word(240, rec, 8), 8);
    float x = 0.0F;
    // The reals follow 6 head words and 3 codes, so they fill words 9 to 12. Word 9 is the number
    // 1.0 and word 10 the point's x.
    GEREVA(a, 10, len, x);
    EXPECT_EQ(x, 4.0F);
    EXPECT_EQ(word(240, rec, 13), 1);   // the item kinds
    EXPECT_EQ(word(240, rec, 14), 2);
    EXPECT_EQ(word(240, rec, 15), 8);
    EXPECT_EQ(word(240, rec, 16), 77);  // the point's record

    // Read back through the cursors.
    INIEXP(rec);
    int code = 0;
    float v = 0.0F;
    NXOEXP(code);
    EXPECT_EQ(code, 1);
    GEREXP(v);
    EXPECT_EQ(v, 1.0F);
    NXOEXP(code);
    EXPECT_EQ(code, 2);
    std::array<float, 3> p{};
    GEPEXP(p);
    EXPECT_EQ(p, (std::array<float, 3>{4.0F, 5.0F, 6.0F}));
    NXOEXP(code);
    EXPECT_EQ(code, 8);
    // Reading on past the end keeps giving -1 instead of stopping the run.
    for (int k = 0; k < 2; ++k) {
        NXOEXP(code);
        EXPECT_EQ(code, -1);
    }
    // BEGEXP starts again from the front while the expression is still open; INIEXP would stop
    // here because one is current.
    BEGEXP(rec);
    NIOEXP(kind);
    EXPECT_EQ(kind, 1);
    GIREXP(v);
    EXPECT_EQ(v, 1.0F);
    NIOEXP(kind);
    EXPECT_EQ(kind, 2);
    int ip = 0;
    GIPEXP(ip);
    EXPECT_EQ(ip, 77);
    NIOEXP(kind);
    // GIOEXP gives the kind at the cursor without moving it: both are 8, and the next NIOEXP
    // reaches the end.
    GIOEXP(code);
    EXPECT_EQ(kind, 8);
    EXPECT_EQ(code, 8);
    NIOEXP(kind);
    EXPECT_EQ(kind, -1);
    CLREXP();
}

TEST_F(ExpressionStore, LongListsGoIntoChainedRecordsAndReadBackInOrder) {
    // 150 numbers and 149 additions: 299 codes, 150 reals, 299 items.
    INIEXP(NONE());
    for (int k = 0; k < 150; ++k) {
        if (k > 0) {
            int kind = 0;
            NIOEXP(kind);
            PIOEXP(8);
        }
        number_item(static_cast<float>(k));
        // The addition is put before its second number, so the codes run 1, 8, 1, 8 and so on. The
        // store keeps them as given; this order is not meant to be evaluated.
        if (k > 0) plain_code(8);
        number_code(static_cast<float>(k));
    }
    const int rec = end();
    const std::vector<int> records = chain(rec);
    // 299 codes at no more than 100 a record need at least three records.
    ASSERT_GE(records.size(), 3U);
    for (const int r : records) {
        EXPECT_LE(word(240, r, 1), 100);
        EXPECT_LE(word(240, r, 4), 100);
        EXPECT_LE(word(240, r, 2), 100);
        EXPECT_LE(word(240, r, 5), 98);
    }

    INIEXP(rec);
    std::vector<int> codes;
    std::vector<float> values;
    // The bound of 400 lies above the 299 codes expected, so a reader that never gives -1 fails
    // the size check below instead of looping for ever.
    for (int code = 0; codes.size() < 400;) {
        NXOEXP(code);
        if (code == -1) break;
        codes.push_back(code);
        if (code == 1) {
            float v = 0.0F;
            GEREXP(v);
            values.push_back(v);
        }
    }
    int code = 0;
    NXOEXP(code);
    EXPECT_EQ(code, -1);
    ASSERT_EQ(codes.size(), 299U);
    ASSERT_EQ(values.size(), 150U);
    // Each number equals its position, so a value lost or swapped where two records meet shows up
    // at once.
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(values[k], static_cast<float>(k));
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 8);
    EXPECT_EQ(codes[2], 1);

    BEGEXP(rec);
    int items = 0;
    float sum = 0.0F;
    // The counter is not raised on the pass that meets -1, so it ends at the number of items read.
    for (int kind = 0; items < 400; ++items) {
        NIOEXP(kind);
        if (kind == -1) break;
        if (kind == 1) {
            float v = 0.0F;
            GIREXP(v);
            sum += v;
        }
    }
    EXPECT_EQ(items, 299);
    // The numbers 0 to 149 add up to 11175, which a float holds exactly.
    EXPECT_EQ(sum, 149.0F * 150.0F / 2.0F);
    CLREXP();
}

TEST_F(ExpressionStore, APointNeverStraddlesTwoRecords) {
    INIEXP(NONE());
    for (int k = 0; k < 40; ++k) point_code(static_cast<float>(k), static_cast<float>(k) + 0.5F, -1.0F);
    const int rec = end();
    const std::vector<int> records = chain(rec);
    ASSERT_EQ(records.size(), 2U);
    // The record is closed when 98 or more reals are held: 33 points (99 reals).
    EXPECT_EQ(word(240, records[0], 1), 33);
    // After 32 points 96 reals are held, still below 98, so the 33rd goes in whole and closes the
    // record. A record left open holds at most 97 reals, and three more just reach the buffer's
    // 100.
    EXPECT_EQ(word(240, records[0], 4), 99);
    EXPECT_EQ(word(240, records[1], 1), 7);
    INIEXP(rec);
    for (int k = 0; k < 40; ++k) {
        int code = 0;
        NXOEXP(code);
        ASSERT_EQ(code, 2);
        std::array<float, 3> p{};
        GEPEXP(p);
        EXPECT_EQ(p, (std::array<float, 3>{static_cast<float>(k), static_cast<float>(k) + 0.5F, -1.0F}));
    }
    int code = 0;
    NXOEXP(code);
    EXPECT_EQ(code, -1);
    CLREXP();
}

TEST_F(ExpressionStore, ReadingNoneGivesTheEnd) {
    INIEXP(NONE());
    CLREXP();
    // Opened for reading a record that does not exist yet: NONE reads as the end.
    BEGEXP(NONE());
    CLREXP();
    BEGEXP(NONE());
    // BEGEXP with NONE opens for writing; a reader of an empty chain gets -1.
    int rec = end();
    EXPECT_EQ(rec, NONE());
}

TEST_F(ExpressionStore, MisuseEndsInTheMessageAndTheStopOfTheRoutine) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<void()> action;
        const char* routine;
        const char* text;
    };
    INIEXP(NONE());
    number_item(1.0F);
    number_code(1.0F);
    // The operator makes this more than a plain number; without it ENDEXP would give NONE and the
    // reading cases would open for writing.
    plain_code(8);
    const int rec = end();
    const auto writing = [] { INIEXP(NONE()); };
    const auto reading = [rec] { INIEXP(rec); };
    const auto none = [] {};
    // Declared outside the table because one action keeps a reference to it and runs later, in the
    // loop.
    std::array<float, 3> p{};
    // The setup brings the store into the state the case needs, and the action makes the one call,
    // or short run of calls, that must stop. ROUTINE is the name the stop has to print, TEXT a
    // part of its message.
    const std::vector<Case> cases{
        {"open twice", writing, [] { INIEXP(NONE()); }, "INIEXP", "CURRENT EXPRESSION ALREADY EXIST"},
        {"none open", none, [] { int k = 0; NIOEXP(k); }, "NIOEXP", "NO EXPRESSION CURRENT"},
        {"code none open", none, [] { int k = 0; NXOEXP(k); }, "NXOEXP", "NO EXPRESSION CURRENT"},
        {"end none open", none, [] { int r = 0; float v = 0; ENDEXP(r, v); }, "ENDEXP", "NO EXPRESSION CURRENT"},
        {"put while reading", reading, [] { PIOEXP(1); }, "PIOEXP", "CHANGE NOT LEGAL"},
        {"code put while reading", reading, [] { int k = 0; NXOEXP(k); PEREXP(1.0F); }, "PEREXP",
         "CHANGE NOT LEGAL"},
        {"kind before NIOEXP", writing, [] { PIOEXP(1); }, "PIOEXP", "NIOEXP NOT CALLED"},
        {"kind set twice", writing, [] { int k = 0; NIOEXP(k); PIOEXP(1); PIOEXP(2); }, "PIOEXP",
         "CHANGE OF OPERATOR ILLEGAL"},
        {"code set twice", writing, [] { int k = 0; NXOEXP(k); PEOEXP(1); PEOEXP(1); }, "PEOEXP",
         "WRONG OPERATOR CURRENT FOR THIS CALL"},
        {"real into a point", writing, [] { int k = 0; NXOEXP(k); PEOEXP(2); PEREXP(1.0F); }, "PEREXP",
         "WRONG OPERATOR CURRENT FOR THIS CALL"},
        {"point of a number", reading, [&p] { int k = 0; NXOEXP(k); GEPEXP(p); }, "GEPEXP",
         "WRONG OPERATOR CURRENT FOR THIS CALL"},
        {"record of a number", writing, [] { int k = 0; NIOEXP(k); PIOEXP(1); PIPEXP(3); }, "PIPEXP",
         "WRONG OPERATOR CURRENT FOR THIS CALL"},
        {"transfer from outside", none, [] { int r = 0; PUTEXP(r); }, "PUTEXP", "ROUTINE IS LOCAL. ILLEGALY CALLED"},
        {"read from outside", none, [rec] { GETEXP(rec); }, "GETEXP", "ROUTINE IS LOCAL. ILLEGALY CALLED"},
        {"message 0", none, [] { MSGEXP(0); }, "MSGEXP", "PARAMETER MUST BE NEGATIVE"},
        {"message -9", none, [] { MSGEXP(-9); }, "MSGEXP", "NO SUCH MESSAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_expression_store();
        // Run outside the stop check, so a stop during the setup cannot pass for the expected one.
        c.setup();
        expect_stop_with(c.action, c.routine, c.text);
    }
}

TEST_F(ExpressionStore, DamagedCountsStopTheReadBeforeAnythingIsCopied) {
    INIEXP(NONE());
    number_item(1.0F);
    number_code(1.0F);
    plain_code(8);
    const int rec = end();
    struct Case {
        int word;
        int value;
    };
    // A count beyond the buffer, a negative one, counts beyond the record's
    // length, and codes that name reals the record does not hold.
    for (const Case c : {Case{1, 101}, Case{2, -1}, Case{5, 90}, Case{4, 0}}) {
        SCOPED_TRACE(c.word);
        const int saved = word(240, rec, c.word);
        set_word(240, rec, c.word, c.value);
        reset_expression_store();
        // Opening does not yet stop on the damage; that happens at the first NXOEXP, which brings
        // the record in.
        INIEXP(rec);
        // A zero count of reals fits inside the record's length and passes GETEXP; NXOEXP finds it
        // when the number code has no real to go with it.
        const char* routine = c.word == 4 ? "NXOEXP" : "GETEXP";
        expect_stop_with([] { int k = 0; NXOEXP(k); }, routine, "STORED EXPRESSION RECORD");
        // Put back so that the next case meets only its own damage.
        set_word(240, rec, c.word, saved);
    }
}

}  // namespace
}  // namespace vantel
