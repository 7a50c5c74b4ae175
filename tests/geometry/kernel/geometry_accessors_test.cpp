// Tests of the command routines' accessors: iterators, the fixed-word readers
// with their counts, the put and get routines by item code read back by their
// gets, the illegal codes, and the spring/damper/mass record.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/mesh_chains.h"
#include "modeldb/instances.h"
#include "modeldb/record_files.h"

namespace vantel {
namespace {

// Checks the accessors against the record words themselves. Records come from the mesh fixture's
// make(), which fills them with NONE, or straight from NEWDAT where a test needs its own length.
// Words are then written with set_word and read through the accessor, or written through a put and
// read with word(), so a get and a put that share the same mistake cannot hide it. Calls that must
// be refused run inside expect_stop, which is given the routine name expected in the stop.
class GeometryAccessors : public testing_support::GeometryMeshFixture {};

TEST_F(GeometryAccessors, IteratorsWalkEveryRecordOfTheirKindAndEndWithNone) {
    // Starts at 0 rather than NONE, so that the NONE checked below has to come from FSTLIN itself.
    int ref = 0;
    FSTLIN(ref);
    EXPECT_EQ(ref, NONE()) << "a model without lines";

    const int p1 = make(120);
    const int p2 = make(120);
    // The third line has the same point at both ends and is still a record of its own. The
    // expected order is the order of creation.
    const std::vector<int> lines = {make_line(p1, p2), make_line(p2, p1), make_line(p1, p1)};
    const int sdm = make(210);
    struct Case {
        const char* kind;
        std::function<void(int&)> first;
        std::function<void(int, int&)> next;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"line", FSTLIN, NXTLIN, lines},
        {"point", FSTPNT, NXTPNT, {p1, p2}},
        {"spring", FSTSDM, NXTSDM, {sdm}},
        {"surface", FSTSUR, NXTSUR, {}},
        {"body", FSTBOD, NXTBOD, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        int r = NONE();
        // The size limit ends the loop if an iterator keeps returning records, so the test fails
        // on the comparison instead of hanging. The next call takes r as both its input and its
        // output.
        for (c.first(r); r != NONE() && seen.size() < 10; c.next(r, r)) seen.push_back(r);
        EXPECT_EQ(seen, c.expected) << c.kind;
    }
}

TEST_F(GeometryAccessors, LineDataCopiesReferencesUpToTheRoomAndTheStoredCount) {
    int status = -99;
    // The references start at word 42, so this length has room for exactly the five that word 9
    // will announce.
    const int line = NEWDAT(130, 42 + 5, status);
    ASSERT_EQ(status, 0);
    const std::array<int, 11> fixed{{11, 12, 3, 13, 14, 15, 0, 0, 0, 5, 7}};  // words 0-10
    for (int k = 0; k < 11; ++k) {
        // Words 6 to 8 are not written, and the zeros at those places in the table are only
        // fillers.
        if (k < 6 || k > 8) set_word(130, line, k, fixed[static_cast<std::size_t>(k)]);
    }
    set_word(130, line, 16, 9);
    set_word(130, line, 18, 118);
    for (int k = 0; k < 5; ++k) set_word(130, line, 42 + k, 500 + k);

    int w1 = 0, name = 0, w18 = 0, kind = 0, w3 = 0, ips = 0, ipe = 0, w10 = 0, nel = 0;
    std::array<int, 3> refs{-9, -9, -9};
    // nrefs goes in as the room in refs and comes back as the number copied: 3 of the 5 stored
    // here.
    int nrefs = 3;
    GLINDT(line, w1, name, w18, kind, w3, ips, ipe, refs, nrefs, w10, nel);
    EXPECT_EQ(nrefs, 3);
    EXPECT_EQ(refs, (std::array<int, 3>{500, 501, 502}));
    // The outputs do not follow word order: w1 is word 1, name is word 0, and nel is word 16 as
    // long as the kind is not 5.
    EXPECT_EQ(std::vector<int>({w1, name, w18, kind, w3, ips, ipe, w10, nel}),
              std::vector<int>({12, 11, 118, 3, 13, 14, 15, 7, 9}));
    int w2 = 0, etype = 0;
    GLINET(line, w2, etype);
    EXPECT_EQ(w2, 3);
    EXPECT_EQ(etype, 13);

    // Room beyond the stored count: only the stored references.
    std::array<int, 8> wide{};
    wide.fill(-9);
    nrefs = 8;
    GLINDT(line, w1, name, w18, kind, w3, ips, ipe, wide, nrefs, w10, nel);
    EXPECT_EQ(nrefs, 5);
    EXPECT_EQ(wide[4], 504);
    // The slot after the last stored reference keeps its -9, so nothing is written beyond the
    // count returned.
    EXPECT_EQ(wide[5], -9);

    // A node-line of 7 nodes: 6 elements, 3 when word 35 is set.
    set_word(130, line, 2, 5);
    // No room means no references are copied, and the call still delivers the fixed words and nel.
    nrefs = 0;
    GLINDT(line, w1, name, w18, kind, w3, ips, ipe, refs, nrefs, w10, nel);
    // For kind 5 the count comes from the 7 in word 10, less one, and the 9 in word 16 is ignored.
    EXPECT_EQ(nel, 6);
    set_word(130, line, 35, 1);
    GLINDT(line, w1, name, w18, kind, w3, ips, ipe, refs, nrefs, w10, nel);
    EXPECT_EQ(nel, 3);
}

TEST_F(GeometryAccessors, LineWhoseReferenceCountPassesItsLengthStops) {
    int status = -99;
    const int line = NEWDAT(130, 42 + 2, status);
    ASSERT_EQ(status, 0);
    // The record holds two references, so 3 would reach one word past its end and -1 is no count
    // at all. Room for only one is offered, which shows that the stored count is checked even when
    // fewer references are asked for.
    for (const int count : {3, -1}) {
        set_word(130, line, 9, count);
        int w = 0, nel = 0, nrefs = 1;
        std::array<int, 1> refs{-9};
        expect_stop([&] { GLINDT(line, w, w, w, w, w, w, w, refs, nrefs, w, nel); }, "GLINDT", "");
        // The unchanged slot shows that the stop comes before anything is copied.
        EXPECT_EQ(refs[0], -9) << "count " << count;
    }
}

TEST_F(GeometryAccessors, SurfaceAndPointReaders) {
    const int surface = make(140);
    for (const auto& [k, v] : std::vector<std::array<int, 2>>{{0, 40}, {1, 41}, {2, 4}, {3, 43}, {10, 50},
                                                              {15, 77}, {16, 78}, {29, 79}}) {
        set_word(140, surface, k, v);
    }
    set_real(140, surface, 25, 2.5f);
    int w1 = 0, name = 0, w10 = 0, nlin = 0, w3 = 0, lines = 0, proj = 0;
    GSURDT(surface, w1, name, w10, nlin, w3, lines, proj);
    // Every word set has its own value, so two swapped outputs would show: lines comes from word
    // 29 and proj from word 16.
    EXPECT_EQ(std::vector<int>({w1, name, w10, nlin, w3, lines, proj}),
              std::vector<int>({41, 40, 50, 4, 43, 79, 78}));
    float thick = 0.0f;
    int ithk = 0;
    GSURTK(surface, thick, ithk);
    EXPECT_EQ(thick, 2.5f);
    EXPECT_EQ(ithk, 77);
    // Cleared because GSURDT has already left the expected values in both variables.
    nlin = w3 = 0;
    GSURMS(surface, nlin, w3);
    EXPECT_EQ(nlin, 4);
    EXPECT_EQ(w3, 43);

    const int point = make(120);
    // make() leaves NONE in this word, so the state without mass has to be written as an explicit
    // 0.
    set_word(120, point, 18, 0);
    std::array<float, 6> mass{-1, -2, -3, -4, -5, -6};
    int flag = -9;
    GPNTMS(point, mass, flag);
    EXPECT_EQ(flag, 0);
    // With the flag at 0 the six values are left as the caller had them, so a caller must look at
    // the flag before using them.
    EXPECT_EQ(mass, (std::array<float, 6>{-1, -2, -3, -4, -5, -6})) << "a point without mass";
    set_word(120, point, 18, 1);
    for (int k = 0; k < 6; ++k) set_real(120, point, 19 + k, 10.0f + static_cast<float>(k));
    GPNTMS(point, mass, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(mass, (std::array<float, 6>{10, 11, 12, 13, 14, 15}));
}

using Getter = std::function<void(int, int, int&)>;
using Putter = std::function<void(int, int, int)>;

TEST_F(GeometryAccessors, EveryPutByCodeIsReadBackByTheMatchingGetInTheCodesWord) {
    struct Family {
        const char* name;
        int type;
        Getter get;
        Putter put;
        std::vector<std::array<int, 2>> codes;  // code, word
    };
    const std::vector<Family> families = {
        {"line", 130, GIPLIN, PIPLIN,
         {{2, 17}, {3, 19}, {7, 20}, {8, 21}, {10, 22}, {137, 23}, {113, 24}, {100, 25}, {114, 26}, {135, 27},
          {136, 28}, {115, 0}}},
        {"surface", 140, GSURIP, PSURIP,
         {{137, 9}, {3, 12}, {7, 13}, {138, 14}, {8, 15}, {102, 16}, {113, 17}, {100, 18}, {114, 19},
          {135, 20}, {136, 21}, {115, 0}}},
        {"body", 150, GBODIP, PBODIP, {{137, 5}, {3, 7}, {7, 8}, {113, 9}, {100, 10}, {114, 11}, {115, 0}}},
        {"point", 120, GPNTIP, PPNTIW, {{115, 0}, {137, 5}, {61, 15}}},
        {"spring", 210, GIPSDM, PIPSDM, {{7, 3}, {3, 8}, {137, 9}}},
    };
    for (const Family& f : families) {
        const int p = make(f.type);
        // All puts come before the first get. If two codes shared a word, the later put would
        // overwrite the earlier value and the reading loop would find it.
        for (const auto& [code, w] : f.codes) f.put(p, code, 3000 + code);
        for (const auto& [code, w] : f.codes) {
            int v = -99;
            f.get(p, code, v);
            EXPECT_EQ(v, 3000 + code) << f.name << " code " << code;
            // Reading the word directly catches a get and a put that agree with each other on the
            // wrong word.
            EXPECT_EQ(word(f.type, p, w), 3000 + code) << f.name << " code " << code << " word " << w;
        }
    }
    int status = -99;
    // Shapes are tested apart from the table with words set directly: code 115 reads word 0 and
    // code 114 reads word 2.
    const int shape = NEWDAT(160, 26, status);
    set_word(160, shape, 0, 61);
    set_word(160, shape, 2, 62);
    int v = 0;
    GSHPIP(shape, 115, v);
    EXPECT_EQ(v, 61);
    GSHPIP(shape, 114, v);
    EXPECT_EQ(v, 62);
}

TEST_F(GeometryAccessors, CodesARoutineDoesNotTakeStopNamingIt) {
    const int line = make(130);
    const int surface = make(140);
    const int body = make(150);
    const int sdm = make(210);
    int status = -99;
    const int shape = NEWDAT(160, 26, status);
    int v = 0;
    struct Case {
        std::function<void()> call;
        const char* routine;
    };
    // The accepted codes differ from routine to routine: 115 is refused by GIPSDM but read by
    // GIPLIN, and 135 is refused by PBODIP but taken by PIPLIN.
    const Case cases[] = {
        {[&] { PIPLIN(line, 62, 1); }, "PIPLIN"},   {[&] { PSURIP(surface, 9, 1); }, "PSURIP"},
        {[&] { PSURIP(surface, 10, 1); }, "PSURIP"}, {[&] { PBODIP(body, 135, 1); }, "PBODIP"},
        {[&] { GSHPIP(shape, 3, v); }, "GSHPIP"},   {[&] { GIPSDM(sdm, 115, v); }, "GIPSDM"},
        {[&] { PIPSDM(sdm, 8, 1); }, "PIPSDM"},
    };
    for (const Case& c : cases) {
        expect_stop(c.call, c.routine, "");
        EXPECT_TRUE(log_contains("ILLEGAL VALUE OF LIP")) << c.routine;
    }
}

TEST_F(GeometryAccessors, NewSpringDamperMassHoldsItsWordsAndNoneElsewhere) {
    int ref = NONE(), ierr = -99;
    NEWSDM(71, 72, 3, 73, 74, ref, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_NE(ref, NONE());
    int w1 = 0, name = 0, kind = 0, ip1 = 0, ip2 = 0;
    GSDMDT(ref, w1, name, kind, ip1, ip2);
    EXPECT_EQ(std::vector<int>({w1, name, kind, ip1, ip2}), std::vector<int>({71, 72, 3, 73, 74}));
    // Words 3, 8 and 9 are the ones that codes 7, 3 and 137 reach, so these codes read NONE on a
    // new record until something is put there.
    for (const int k : {3, 4, 5, 8, 9}) EXPECT_EQ(word(210, ref, k), NONE()) << "word " << k;
    int first = NONE();
    FSTSDM(first);
    EXPECT_EQ(first, ref);
}

TEST_F(GeometryAccessors, PointMeshDeletionDropsTheModelsNodeEntryOnly) {
    const int point = make(120);
    const std::array<int, 1> node{900};
    PNAPNT(point, 1, 1, 1, node);
    PNAPNT(point, 2, 1, 1, node);
    // PNPMSH is given only the point, so which entry it drops does not come from its arguments.
    // Entry 1 ends with no nodes, while entry 2 keeps its one node although both held the same
    // reference.
    PNPMSH(point);
    int n = -1;
    GNPPNT(point, 1, n);
    EXPECT_EQ(n, 0);
    GNPPNT(point, 2, n);
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace vantel
