// Tests of the geometric records' access layer: every put read back by its
// get, the words the codes name, the illegal-code stops, the fixed-field
// readers, names and the load store's chains on geometric items.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/load_store.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "geometry/kernel/geometry_mesh_fixture.h"

namespace vantel {
namespace {

// Checks the access layer of point, line, surface, body and shape records by comparing each
// routine with the raw words of a record. The make() here hides the one-argument make() of the
// fixture, so these tests state the record length themselves and start from words of -7 instead of
// NONE. Values then go in through a put or set_word and come back through a get or word(). The
// last tests leave the single words and follow names, a real array and load chains that hang on
// these records.
class GeometryRecords : public testing_support::GeometryMeshFixture {
protected:
    // A record of TYPE with LENGTH words, every word -7.
    static int make(int type, int length) {
        int status = -99;
        const int p = NEWDAT(type, length, status);
        EXPECT_EQ(status, 0);
        // A filler that a test does not expect anywhere makes a read from the wrong word stand
        // out, which NONE would not do where NONE is a valid answer.
        for (int k = 0; k < length; ++k) set_word(type, p, k, -7);
        return p;
    }
};

using Getter = std::function<void(int, int, int&)>;
using Putter = std::function<void(int, int, int)>;

// One record type with its get and put routine and the word each code should reach. The codes are
// split in two because a get may read codes that its put refuses.
struct FamilyCase {
    const char* name;
    int type;
    int length;
    Getter get;
    Putter put;
    std::vector<std::array<int, 2>> put_codes;  // code, word
    std::vector<std::array<int, 2>> get_only;   // codes the get reads but the put refuses
};

TEST_F(GeometryRecords, EveryGetReadsWhatItsPutStoredInTheWordOfTheCode) {
    const std::vector<FamilyCase> families = {
        {"point", 120, 25, GPNTIP, PPNTIP,
         {{115, 0}, {5, 1}, {137, 5}, {3, 7}, {134, 8}, {113, 9}, {100, 10}, {114, 11}, {135, 12}, {136, 13},
          {60, 14}, {61, 15}},
         {}},
        {"line", 130, 46, GIPLIN, SLINIP,
         {{2, 17}, {3, 19}, {7, 20}, {8, 21}, {10, 22}, {113, 24}, {100, 25}, {114, 26}, {135, 27}, {136, 28},
          {62, 29}},
         {{115, 0}, {137, 23}}},
        {"surface", 140, 38, GSURIP, PSURIL,
         {{137, 9}, {3, 12}, {7, 13}, {8, 15}, {102, 16}, {113, 17}, {100, 18}, {114, 19}, {135, 20}, {136, 21},
          {63, 22}},
         {{115, 0}, {138, 14}}},
        {"body", 150, 17, GBODIP, PBODIL,
         {{137, 5}, {3, 7}, {7, 8}, {113, 9}, {100, 10}, {135, 12}, {136, 13}, {64, 16}},
         {{115, 0}, {114, 11}}},
    };
    for (const FamilyCase& f : families) {
        const int p = make(f.type, f.length);
        // Each code stores its own value, 1000 plus the code, and all are stored before any is
        // read, so two codes that landed in one word would be noticed.
        for (const auto& [code, w] : f.put_codes) f.put(p, code, 1000 + code);
        for (const auto& [code, w] : f.put_codes) {
            int v = -99;
            f.get(p, code, v);
            EXPECT_EQ(v, 1000 + code) << f.name << " code " << code;
            EXPECT_EQ(word(f.type, p, w), 1000 + code) << f.name << " code " << code << " word " << w;
        }
        for (const auto& [code, w] : f.get_only) {
            // The put stops on these codes, so the word is filled directly, and the 2000 range
            // keeps the value apart from those stored above.
            set_word(f.type, p, w, 2000 + code);
            int v = -99;
            f.get(p, code, v);
            EXPECT_EQ(v, 2000 + code) << f.name << " code " << code;
        }
    }
}

TEST_F(GeometryRecords, CodesARoutineDoesNotAcceptStopNamingTheRoutine) {
    const int point = make(120, 25);
    const int line = make(130, 46);
    const int surface = make(140, 38);
    const int body = make(150, 17);
    int v = 0;
    struct Case {
        std::function<void()> call;
        const char* routine;
    };
    // The name expected is the one the stop reports, which is not always the routine called:
    // PSURIL reports PSURIP and PBODIL reports PBODIP. Some of the codes are refused only for
    // writing: GIPLIN reads 115 and GBODIP reads 114, but the puts do not take them.
    const Case cases[] = {
        {[&] { GIPLIN(line, 5, v); }, "GIPLIN"},
        {[&] { SLINIP(line, 9, 1); }, "SLINIP"},
        {[&] { SLINIP(line, 115, 1); }, "SLINIP"},
        {[&] { PSURIL(surface, 9, 1); }, "PSURIP"},
        {[&] { PSURIL(surface, 10, 1); }, "PSURIP"},
        {[&] { GSURIP(surface, 10, v); }, "GSURIP"},
        {[&] { PBODIL(body, 114, 1); }, "PBODIP"},
        {[&] { GBODIP(body, 8, v); }, "GBODIP"},
        {[&] { GPNTIP(point, 1, v); }, "GPNTIP"},
        {[&] { PPNTIP(point, 62, 1); }, "PPNTIP"},
    };
    for (const Case& c : cases) {
        expect_stop(c.call, c.routine, "");
        EXPECT_TRUE(log_contains("ILLEGAL VALUE OF LIP")) << c.routine;
    }
}

TEST_F(GeometryRecords, LineDivisionAndLoadChainWord) {
    struct Case {
        int kind;
        int nodes;
        int half;
        int expected;
    };
    // Kind 5 derives its elements from word 10: 7 nodes give 6, or 3 when word 35 is 1. Kind 1
    // takes the 12 from word 16 and pays no attention to word 35.
    const Case cases[] = {{5, 7, 0, 6}, {5, 7, 1, 3}, {1, 7, 1, 12}};
    for (const Case& c : cases) {
        const int line = make(130, 46);
        set_word(130, line, 2, c.kind);
        set_word(130, line, 10, c.nodes);
        set_word(130, line, 35, c.half);
        set_word(130, line, 16, 12);
        // Words 32 to 34 come back as idist, ipdist and fact in the same way for each case,
        // whatever the kind.
        set_word(130, line, 32, 3);
        set_real(130, line, 34, 1.5f);
        set_word(130, line, 33, 77);
        int nel = -1, idist = -1, ipdist = -1;
        float fact = -1;
        GDVLIN(line, nel, idist, fact, ipdist);
        EXPECT_EQ(nel, c.expected) << "kind " << c.kind << " word 35 " << c.half;
        EXPECT_EQ(idist, 3);
        EXPECT_EQ(fact, 1.5f);
        EXPECT_EQ(ipdist, 77);
    }
    const int line = make(130, 46);
    PLDLIN(line, 55);
    int v = 0;
    // PLDLIN has no code argument, so reading back through code 62 shows that it writes the word
    // this code names, word 29.
    GIPLIN(line, 62, v);
    EXPECT_EQ(v, 55);
}

TEST_F(GeometryRecords, FixedFieldReaders) {
    const int point = make(120, 25);
    set_real(120, point, 2, 1.5f);
    set_real(120, point, 3, -2.0f);
    set_real(120, point, 4, 8.0f);
    std::array<float, 3> xyz{};
    GPNTCO(point, xyz);
    EXPECT_EQ(xyz, (std::array<float, 3>{1.5f, -2.0f, 8.0f}));

    const int line = make(130, 46);
    for (const auto& [k, v] : std::vector<std::array<int, 2>>{{4, 41}, {5, 51}, {13, 131}, {11, 9}}) set_word(130, line, k, v);
    set_real(130, line, 14, 0.25f);
    set_real(130, line, 15, 0.75f);
    int ips = 0, ipe = 0, curve = 0, cword = 0;
    float t1 = 0, t2 = 0;
    GEPLIN(line, ips, ipe);
    EXPECT_EQ(ips, 41);
    EXPECT_EQ(ipe, 51);
    // The outputs come from words 13, 11, 14 and 15 in that order, so the 131 written to word 13
    // arrives before the 9 from word 11.
    GLINCV(line, curve, cword, t1, t2);
    EXPECT_EQ(curve, 131);
    EXPECT_EQ(cword, 9);
    EXPECT_EQ(t1, 0.25f);
    EXPECT_EQ(t2, 0.75f);
    std::array<int, 2> seg{};
    std::array<float, 4> tseg{};
    GLINSG(line, seg, tseg);
    // This line yields one segment: the curve reference fills the first place and the second is
    // NONE. The parameters 0.25 and 0.75 go to places 0 and 2 of tseg, and places 1 and 3 are
    // zero.
    EXPECT_EQ(seg, (std::array<int, 2>{131, NONE()}));
    EXPECT_EQ(tseg, (std::array<float, 4>{0.25f, 0.0f, 0.75f, 0.0f}));

    const int surface = make(140, 38);
    for (const auto& [k, v] : std::vector<std::array<int, 2>>{{29, 290}, {28, 280}, {27, 270}, {16, 160}, {30, 3}, {2, 4}})
        set_word(140, surface, k, v);
    std::array<int, 6> s{};
    GSURLN(surface, s[0], s[1], s[2], s[3], s[4], s[5]);
    // The arguments follow words 29, 28, 27, 16, 30 and 2, and the values differ so that an
    // exchanged pair would fail.
    EXPECT_EQ(s, (std::array<int, 6>{290, 280, 270, 160, 3, 4}));

    const int body = make(150, 17);
    for (const auto& [k, v] : std::vector<std::array<int, 2>>{{0, 10}, {6, 60}, {2, 20}, {3, 30}, {4, 40}, {1, 2}})
        set_word(150, body, k, v);
    std::array<int, 6> b{};
    GBODSF(body, b[0], b[1], b[2], b[3], b[4], b[5]);
    // Here the order is words 0, 6, 2, 3, 4 and 1, with the 2 from word 1 coming last.
    EXPECT_EQ(b, (std::array<int, 6>{10, 60, 20, 30, 40, 2}));

    const int shape = make(160, 26);
    set_word(160, shape, 0, 99);
    set_word(160, shape, 1, 3);
    for (int k = 3; k <= 15; ++k) set_word(160, shape, k, 100 + k);
    // Halves are exact in float, so the reals can be compared for equality: word 16 holds 8.0 and
    // word 25 holds 12.5.
    for (int k = 16; k <= 25; ++k) set_real(160, shape, k, 0.5f * static_cast<float>(k));
    int name = 0, kind = 0;
    std::array<int, 3> points{};
    std::array<int, 10> ints{};
    std::array<float, 10> reals{};
    GSHPP(shape, name, kind, points, ints, reals);
    EXPECT_EQ(name, 99);
    EXPECT_EQ(kind, 3);
    // The points are words 3 to 5, the integers words 6 to 15 and the reals words 16 to 25. Word 2
    // is returned by none of the outputs.
    EXPECT_EQ(points, (std::array<int, 3>{103, 104, 105}));
    EXPECT_EQ(ints[0], 106);
    EXPECT_EQ(ints[9], 115);
    EXPECT_EQ(reals[0], 8.0f);
    EXPECT_EQ(reals[9], 12.5f);
}

TEST_F(GeometryRecords, NamesFindTheirItemAndTypeRegardlessOfCase) {
    const int line = make(130, 46);
    int name = NONE(), flag = 0, status = 0;
    NEWNAM("BEAM1", 5, name, flag, status);
    ASSERT_NE(name, NONE());
    // A name leads to an item only through this link, which stores both the record type and the
    // reference that FNDNAM has to return.
    PNAMP(name, 130, line);
    struct Case {
        std::string text;
        int nch;
        int ip;
        int type;
    };
    // Only the first nch characters count, so the blanks after beam1 do not matter, while BEAM1
    // cut to 4 is not found. A missing name gives NONE for the item and -1 for the type.
    const Case cases[] = {
        {"BEAM1", 5, line, 130},
        {"beam1   ", 5, line, 130},
        {"BEAM1", 4, NONE(), -1},  // "BEAM" is another name
        {"COLUMN", 6, NONE(), -1},
    };
    for (const Case& c : cases) {
        // Both start at 123, so the NONE and -1 of a failed search must have been written by
        // FNDNAM.
        int ip = 123, type = 123;
        FNDNAM(c.text, c.nch, ip, type);
        EXPECT_EQ(ip, c.ip) << c.text << " " << c.nch;
        EXPECT_EQ(type, c.type) << c.text << " " << c.nch;
    }
}

TEST_F(GeometryRecords, CrackArrayValuesAndTheNoneArrayStop) {
    int array = NONE(), status = -99;
    NWRARR(230, array, 5, 2.5f, status);
    ASSERT_EQ(status, 0);
    float value = 0;
    int ierr = 99;
    GNPCRC(array, 3, value, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(value, 2.5f);
    // A NONE array ends in a stop that names the routine, not in an error value in ierr, so a
    // caller has to test for NONE first.
    expect_stop([&] { GNPCRC(NONE(), 1, value, ierr); }, "GNPCRC", "");
}

TEST_F(GeometryRecords, LoadChainHeadsSitInTheirWords) {
    struct Case {
        int kind;
        int type;
        int length;
        int word;
    };
    // These are the words that codes 60, 61, 62, 63 and 64 reach in the table of the first test. A
    // point has two heads, one for kind 10 and one for kind 11.
    const Case cases[] = {{10, 120, 25, 14}, {11, 120, 25, 15}, {12, 130, 46, 29}, {13, 140, 38, 22}, {14, 150, 17, 16}};
    for (const Case& c : cases) {
        const int item = make(c.type, c.length);
        int status = -99;
        NEWDAT(c.type, 1, status);  // a record after the item, which a stray write would hit
        // make() left -7 in every word. NONE marks the chain as empty before NEWLOD adds to it,
        // and lets the loop below see any other word that changes.
        for (int k = 0; k < c.length; ++k) set_word(c.type, item, k, NONE());
        int record = NONE();
        NEWLOD(1, c.kind, item, 1, {}, 1, 1, record, status);
        ASSERT_EQ(status, 0) << "kind " << c.kind;
        int head = -99;
        // Code 25 of the load record gives the reference that the item's head word is expected to
        // hold.
        GLODIP(record, 25, head);
        for (int k = 0; k < c.length; ++k) {
            EXPECT_EQ(word(c.type, item, k), k == c.word ? head : NONE()) << "kind " << c.kind << " word " << k;
        }
        DELLOD(record);
        // The deleted record was the only one in the chain, so the head has to return to NONE and
        // not keep a reference to it.
        EXPECT_EQ(word(c.type, item, c.word), NONE()) << "kind " << c.kind;
    }
}

}  // namespace
}  // namespace vantel
