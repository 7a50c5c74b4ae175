// Tests of the point records: creation with the coincidence search, automatic
// and automatic external names, the search keys after a change of the
// coordinate tolerance, and the referrer sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/item_removal.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_mesh_fixture.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/nodes.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

using Position = std::array<float, 3>;

// Each test starts with fresh name counters and empty model extents. The static helpers wrap the
// routines that answer through output arguments: they preset each output, check the statuses and
// hand back plain values, so that a test can compare results directly.
class PointRecords : public testing_support::GeometryMeshFixture {
protected:
    void SetUp() override {
        GeometryMeshFixture::SetUp();
        reset_name_counters();
        CNMPUT(1, "PO", 2, 0);
        // The extents start inverted, with the lower bounds in 203 to 205 at 1.0e10 and the upper
        // ones in 206 to 208 at -1.0e10. The first point then replaces both: a point at x = 1
        // leaves 203 and 206 at 1.
        for (int k = 203; k <= 205; ++k) PUTR(k, 1.0e10f);
        for (int k = 206; k <= 208; ++k) PUTR(k, -1.0e10f);
    }
    void TearDown() override {
        reset_name_counters();
        // The extents are emptied again here, so that bounds widened by this test's points do not
        // stay in the settings for a later one.
        for (int k = 203; k <= 205; ++k) PUTR(k, 1.0e10f);
        for (int k = 206; k <= 208; ++k) PUTR(k, -1.0e10f);
        GeometryMeshFixture::TearDown();
    }

    // The presets are values a good call never leaves behind: existed must become 0 or 1 and
    // status 0, so an output that CREPNT failed to write shows up in the checks.
    struct Made {
        int point = NONE();
        int existed = -1;
        int status = -99;
        std::string name;
    };
    // CREPNT with NAME ("" for an automatic name) at XYZ, no report.
    static Made create(const std::string& name, Position xyz) {
        Made m;
        m.name = padded(name, 8);
        // The length goes in as a variable because CREPNT also writes it: 0 asks for an automatic
        // name, and the length of the name made comes back in it.
        int nchar = static_cast<int>(name.size());
        int aux = -99;
        CREPNT(m.name, 8, nchar, xyz, 0, m.point, aux, m.existed, m.status);
        EXPECT_EQ(aux, 0);
        // The buffer is eight characters wide and padded, so it is cut to the returned length
        // before a test looks the name up. A negative length counts as 0, since converted to
        // size_t it would become a huge size.
        m.name.resize(static_cast<std::size_t>(nchar > 0 ? nchar : 0));
        return m;
    }
    // aux goes in as 7 and must still be 7 when no point is found, while a found point sets it to
    // 0. Each search in these tests therefore also checks that a miss leaves aux alone.
    static int find(Position xyz) {
        int point = -99, aux = 7;
        FNDPNT(xyz, point, aux);
        EXPECT_EQ(aux, point == NONE() ? 7 : 0);
        return point;
    }
    // The object of the name record of TEXT: its record type and pointer; -1, NONE without one.
    static std::pair<int, int> named(const std::string& text) {
        int name = NONE(), flag = 0;
        GPENAM(padded(text, 8), static_cast<int>(text.size()), name, flag);
        if (name == NONE()) return {-1, NONE()};
        int type = 0, object = NONE();
        GNAMP(name, type, object);
        return {type, object};
    }
    // Reads one integer and no reals. The value is the number the next automatic external name
    // will take: at 7 the next name is X007, and the counter then stands at 8.
    static int counter() {
        int n = -1, status = -99;
        float unused = 0.0f;
        GDBVDT(n, 1, unused, 0, status);
        EXPECT_EQ(status, 0);
        return n;
    }
    // A failed ASSERT_EQ returns only from this helper, not from the test calling it, so the test
    // would run on with the old counter.
    static void set_counter(int n) {
        int status = -99;
        PDBVDT(n, 1, 0.0f, 0, status);
        ASSERT_EQ(status, 0);
    }
    // Gives the pointer of the point's name record, not of the point. An automatic external name
    // refers to this record, which is why the naming test needs it.
    static int name_record(int point) {
        int status = -99, iname = NONE(), w6 = -99;
        GPNTHD(point, status, iname, w6);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(w6, 0);
        return iname;
    }
};

TEST_F(PointRecords, NewPointRecordHoldsItsNameCoordinatesAndEmptyReferences) {
    const Made p = create("A", {1.0f, 2.0f, 3.0f});
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.existed, 0);
    // 120 is the record type of points, so the name must lead back to exactly the record that
    // CREPNT returned.
    EXPECT_EQ(named("A"), std::make_pair(120, p.point));
    Position xyz{};
    GPNTCO(p.point, xyz);
    EXPECT_EQ(xyz, (Position{1.0f, 2.0f, 3.0f}));
    // None of these items may be set on a point that nothing uses yet. Code 114 is the head of the
    // sequence of users, which stays NONE() until ADRPNT adds the first one.
    for (const int code : {5, 137, 3, 134, 113, 100, 114, 135, 136, 60, 61}) {
        int v = 0;
        GPNTIP(p.point, code, v);
        EXPECT_EQ(v, NONE()) << "item " << code;
    }
    std::array<float, 6> mass{};
    int flag = -1;
    GPNTMS(p.point, mass, flag);
    EXPECT_EQ(flag, 0);
    // A named point makes no external name and leaves the counter alone.
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(named("X000").second, NONE());
    // The model extents take in the point.
    EXPECT_EQ(GETR(203), 1.0f);
    // With a single point the lower and upper bounds meet: 203 and 206 both hold its x, 205 and
    // 208 both its z.
    EXPECT_EQ(GETR(206), 1.0f);
    EXPECT_EQ(GETR(205), 3.0f);
    EXPECT_EQ(GETR(208), 3.0f);
}

// Existing points and a new position: which point the search gives.
TEST_F(PointRecords, CoincidenceSearchFindsTheNearestPointWithinTheTolerance) {
    struct Case {
        const char* what;
        std::vector<Position> existing;
        Position wanted;
        int expected;  // index into existing, -1 none
    };
    // The distances are set against a tolerance of 0.1. In the first case the wanted point lies
    // 0.08 from one point and 0.07 from the other, so both qualify and the second wins. The two
    // stand 0.15 apart, since closer than the tolerance CREPNT would return the first instead of
    // making the second.
    const std::vector<Case> cases{
        {"nearest of two candidates", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.15f, 0.0f}}, {0.0f, 0.08f, 0.0f}, 1},
        {"nearest of two, first nearer", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.15f, 0.0f}}, {0.0f, 0.07f, 0.0f}, 0},
        {"nearest of two along x", {{10.0f, 0.0f, 0.0f}, {10.15f, 0.0f, 0.0f}}, {10.08f, 0.0f, 0.0f}, 1},
        {"exactly at the tolerance", {{0.0f, 0.0f, 0.0f}}, {0.0f, 0.1f, 0.0f}, 0},
        {"just beyond the tolerance", {{0.0f, 0.0f, 0.0f}}, {0.0f, 0.1001f, 0.0f}, -1},
        {"same shell, far away", {{3.14f, 5.0f, 0.0f}}, {3.14f, -5.0f, 0.0f}, -1},
        {"across a shell border", {{10.0f, 0.0f, 0.0f}}, {10.09f, 0.0f, 0.0f}, 0},
        {"several in one shell", {{3.14f, 5.0f, 0.0f}, {3.14f, 0.0f, 5.0f}, {3.14f, -5.0f, 0.0f}},
         {3.14f, 0.0f, 5.05f}, 1},
        {"no points", {}, {0.0f, 0.0f, 0.0f}, -1},
    };
    // Each case in a place of its own, 1000 apart in z.
    float offset = 0.0f;
    int n = 0;
    for (const Case& c : cases) {
        // The cases share one model, and the spacing keeps points of earlier cases out of reach. A
        // float still resolves z finely enough: near 8005.05 the rounding error is below 0.001,
        // far under the tolerance.
        offset += 1000.0f;
        const auto moved = [offset](Position p) { return Position{p[0], p[1], p[2] + offset}; };
        std::vector<int> points;
        for (const Position& at : c.existing) {
            // One running number serves both the P and the N names, so no name is used twice
            // across the cases.
            const Made m = create("P" + std::to_string(++n), moved(at));
            ASSERT_EQ(m.existed, 0) << c.what;
            points.push_back(m.point);
        }
        const int expected = c.expected < 0 ? NONE() : points[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(find(moved(c.wanted)), expected) << c.what;
        // CREPNT gives the same point and makes nothing.
        const std::string fresh = "N" + std::to_string(++n);
        // Where no point is expected this call does make one at the wanted position. It stays in
        // the model, but the next case lies 1000 further on and cannot meet it.
        const Made again = create(fresh, moved(c.wanted));
        EXPECT_EQ(again.existed, expected == NONE() ? 0 : 1) << c.what;
        if (expected != NONE()) {
            EXPECT_EQ(again.point, expected) << c.what;
            EXPECT_EQ(named(fresh).second, NONE()) << c.what;
        }
    }
}

TEST_F(PointRecords, AReportedExistingPointIsNamedAndNothingIsMade) {
    const Made p = create("FIRST", {1.0f, 2.0f, 3.0f});
    std::string name = padded("SECOND", 8);
    int nchar = 6, point = NONE(), aux = 5, existed = 0, status = -99;
    const std::array<float, 3> xyz{1.0f, 2.05f, 3.0f};
    // The fifth argument is 1 here, where the create helper passes 0: it asks for the report. The
    // position lies 0.05 from FIRST, within the tolerance, so the call must return that point,
    // record no name SECOND and leave a single record of type 120.
    CREPNT(name, 8, nchar, xyz, 1, point, aux, existed, status);
    EXPECT_EQ(point, p.point);
    EXPECT_EQ(existed, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nchar, 6);
    EXPECT_EQ(named("SECOND").second, NONE());
    int count = 0;
    ANTDAT(120, count);
    EXPECT_EQ(count, 1);
}

TEST_F(PointRecords, AutomaticNamesBringAutomaticExternalNames) {
    struct Case {
        int counter;
        const char* external;
    };
    // The number is padded with zeros to three digits and simply grows beyond them: 7 gives X007,
    // 999 gives X999 and 1000 gives X1000.
    for (const Case c : {Case{0, "X000"}, Case{7, "X007"}, Case{999, "X999"}, Case{1000, "X1000"},
                         Case{12345, "X12345"}}) {
        set_counter(c.counter);
        // The counter value doubles as x, which puts the points at least 7 apart. Within the
        // tolerance of an earlier point CREPNT would return that one and make no names.
        const Made m = create("", {static_cast<float>(c.counter), 0.0f, 0.0f});
        ASSERT_EQ(m.status, 0);
        EXPECT_EQ(counter(), c.counter + 1) << c.external;
        // The external name refers to the point's own name record.
        EXPECT_EQ(named(c.external), std::make_pair(190, name_record(m.point))) << c.external;
        EXPECT_EQ(named(m.name), std::make_pair(120, m.point)) << m.name;
    }
    // The internal names have a counter of their own, which set_counter does not touch. It rises
    // by one for each automatic name, so five cases leave it at 5, and PO1 comes from the prefix
    // given in SetUp.
    EXPECT_EQ(name_counter(1), 5);
    EXPECT_EQ(named("PO1").first, 120);
}

TEST_F(PointRecords, KeysFollowTheToleranceAfterRekeying) {
    const Made p = create("A", {0.0f, 0.0f, 0.0f});
    const Position near{0.0f, 0.0f, 0.5f};
    EXPECT_EQ(find(near), NONE());
    // A larger tolerance: the stored keys still hold the old shells until REKPNT.
    PUTR(201, 1.0f);
    const Position far_shell{40.0f, 0.0f, 0.0f};
    const Made q = create("B", far_shell);
    // B was made under the tolerance 1.0. Going back to 0.1 and rekeying gives both points keys of
    // the small tolerance before the next change is tried.
    PUTR(201, 0.1f);
    REKPNT();
    PUTR(201, 1.0f);
    // B is 0.5 away and so within the new tolerance of 1.0, yet it is missed: changing setting 201
    // is not enough, and REKPNT must follow before searches can be relied on.
    EXPECT_EQ(find({40.5f, 0.0f, 0.0f}), NONE()) << "keys of the old tolerance";
    REKPNT();
    EXPECT_EQ(find(near), p.point);
    EXPECT_EQ(find({40.5f, 0.0f, 0.0f}), q.point);
    // TOLGEO() keeps its 0.1 while setting 201 stands at 1.0, so the two are separate values.
    EXPECT_FLOAT_EQ(TOLGEO(), 0.1f);
}

TEST_F(PointRecords, PointsBeyondTheShellNumbersAreStillFound) {
    // A coordinate of 1.0e8 over a tolerance of 1.0e-4 is about 1.0e12, far past the 2.1e9 that a
    // 32-bit integer can hold.
    PUTR(201, 1.0e-4f);
    const Made a = create("A", {1.0e8f, 0.0f, 0.0f});
    const Made b = create("B", {0.0f, -1.0e8f, 0.0f});
    const Made c = create("C", {1.0f, 1.0f, 1.0f});
    // Both far points lie beyond the range, but they must not be taken for one another: the
    // distance still decides. The last search, 1.0 away from A, finds nothing for the same reason.
    ASSERT_EQ(b.existed, 0);
    EXPECT_EQ(find({1.0e8f, 0.0f, 0.0f}), a.point);
    EXPECT_EQ(find({0.0f, -1.0e8f, 0.0f}), b.point);
    EXPECT_EQ(find({1.0f, 1.0f, 1.0f}), c.point);
    EXPECT_EQ(find({1.0e8f, 1.0f, 0.0f}), NONE());
}

TEST_F(PointRecords, SearchKeysSurviveTheModelFile) {
    const Made p = create("A", {5.0f, 6.0f, 7.0f});
    // A counter of 3 differs from the 0 of a new model, so the value read after reopening must
    // have come from the file.
    set_counter(3);
    save_and_reopen();
    EXPECT_EQ(find({5.0f, 6.05f, 7.0f}), p.point);
    EXPECT_EQ(counter(), 3);
}

TEST_F(PointRecords, MovedPointsAreFoundAtTheirNewPlace) {
    const Made p = create("A", {0.0f, 0.0f, 0.0f});
    // Writing new coordinates must also renew the search key. Otherwise the point would still be
    // looked for at its old place and missed at the new one.
    PPNTCO(p.point, std::array<float, 3>{100.0f, 0.0f, 0.0f});
    EXPECT_EQ(find({0.0f, 0.0f, 0.0f}), NONE());
    EXPECT_EQ(find({100.0f, 0.0f, 0.05f}), p.point);
}

// The answer of the plain walk over the shells, for comparison.
int walked(Position xyz) {
    const float c = GETR(201);
    int best = NONE(), pos = 0, lower = 0, candidate = NONE();
    float best_d = 0.0f;
    // FSTCPT gives the first candidate and sets pos and lower, which NXTCPT needs to go on from
    // there. The walk ends when the candidate is NONE().
    for (FSTCPT(xyz, candidate, pos, lower); candidate != NONE(); NXTCPT(pos, lower, candidate)) {
        Position p{};
        GPNTCO(candidate, p);
        float d = 0.0f;
        int within = 0;
        PTDIST(xyz, p, c, d, within);
        // Candidates of the shells may lie far apart, so each one is measured. The strict
        // comparison keeps the first of equally near points, and the search has to settle such
        // ties the same way.
        if (within == 1 && (best == NONE() || d < best_d)) {
            best = candidate;
            best_d = d;
        }
    }
    return best;
}

// Random points, moves, deletions (through the point routines and behind
// the search's back), equally near
// points and tolerance changes: the search always gives what the walk gives.
TEST_F(PointRecords, SearchAgreesWithTheWalkOfTheShells) {
    // The fixed seed repeats the same sequence of steps, so a round number in a failure message
    // can be reached again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    // Steps 0 to 3 create, 4 moves, 5 and 8 delete in two different ways, 6 tries a tie and 7 may
    // change the tolerance. Step 9 changes nothing, and the searches at the end of the loop run
    // after each of them.
    std::uniform_int_distribution<int> step(0, 9);
    const auto somewhere = [&] { return Position{coordinate(random), coordinate(random), coordinate(random)}; };
    std::vector<int> points;
    int n = 0;
    for (int round = 0; round < 3000; ++round) {
        const int what = step(random);
        if (what < 4 || points.empty()) {
            const Made m = create("R" + std::to_string(++n), somewhere());
            // A point that already existed is in the list, and listing it twice would let a later
            // step move or delete a record that is gone.
            if (m.existed == 0) points.push_back(m.point);
        } else if (what == 4) {
            PPNTCO(points[static_cast<std::size_t>(round) % points.size()], somewhere());
        } else if (what == 5) {
            // A point removed without the point routines knowing.
            const std::size_t k = static_cast<std::size_t>(round) % points.size();
            DELDAT(120, points[k]);
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (what == 6) {
            // Equally near: two points mirrored about the position searched.
            const Position at = somewhere();
            // An offset of 0.0625 is within either tolerance used here. The pair stands 0.125
            // apart, so under 0.1 both can be made, while under 0.2 the second call finds an
            // existing point.
            const Made a = create("R" + std::to_string(++n), {at[0] + 0.0625f, at[1], at[2]});
            const Made b = create("R" + std::to_string(++n), {at[0] - 0.0625f, at[1], at[2]});
            for (const Made& m : {a, b}) {
                if (m.existed == 0) points.push_back(m.point);
            }
            EXPECT_EQ(find(at), walked(at)) << "round " << round;
        } else if (what == 8) {
            // A point removed through the point routines, which the search forgets.
            const std::size_t k = static_cast<std::size_t>(round) % points.size();
            RMVPNT(points[k]);
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (what == 7 && round % 50 == 0) {
            // Rounds 0, 100, 200 set 0.2 and rounds 50, 150, 250 set 0.1, each only if step 7 was
            // drawn. The keys are renewed at once, because the comparison needs keys of the
            // current tolerance.
            PUTR(201, round % 100 == 0 ? 0.2f : 0.1f);
            REKPNT();
        }
        const Position q = somewhere();
        ASSERT_EQ(find(q), walked(q)) << "round " << round;
        if (!points.empty()) {
            Position p{};
            GPNTCO(points.back(), p);
            // A random position often has no point near it. This one lies 0.05 from a point that
            // exists, so a candidate within the tolerance is sure to be there.
            p[1] += 0.05f;
            ASSERT_EQ(find(p), walked(p)) << "round " << round;
        }
    }
}

// A point at the tolerance or just inside or outside it, across the side of
// a search box in each direction of each axis: found exactly when the walk
// finds it (the search looks only into the boxes the tolerance reaches).
TEST_F(PointRecords, SearchReachesAcrossBoxSidesInEveryDirection) {
    const float c = GETR(201);
    int n = 0;
    for (const float offset : {0.999f * c, c, 1.001f * c}) {
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {-1.0f, 1.0f}) {
                // The position searched lies close to a side of its box (side 2c).
                Position at{10.0f * static_cast<float>(++n), 4.0f * c + 0.01f * c, -2.0f * c - 0.01f * c};
                // For c = 0.1 and n = 1 the x searched is 10.001 and the point lies near 9.901, on
                // the other side of 10.0. In the positive direction x moves up by 1.99c instead,
                // close to the upper side of the box.
                at[static_cast<std::size_t>(axis)] += sign > 0 ? 1.99f * c : 0.01f * c;
                Position p = at;
                p[static_cast<std::size_t>(axis)] += sign * offset;
                create("E" + std::to_string(n), p);
                SCOPED_TRACE(testing::Message() << "offset " << offset << " axis " << axis << " sign " << sign);
                EXPECT_EQ(find(at), walked(at));
                // At exactly c the rounding of the coordinates decides whether the point is
                // within, so only agreement with the walk is asked. At 0.999c and 1.001c the
                // answer is certain.
                if (offset != c) {
                    EXPECT_EQ(find(at) != NONE(), offset < c);
                }
            }
        }
    }
}

// --- Referrer sequences -------------------------------------------------------------------

std::vector<std::pair<int, int>> members(int head) {
    std::vector<std::pair<int, int>> out;
    if (head == NONE()) return out;
    int m = NONE();
    // GSQNXT given the head yields the first member, and given a member the one after it. The same
    // variable serves as input and output, and NONE() ends the sequence.
    for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
        int item = 0, kind = 0;
        GSQDAT(m, item, kind);
        out.emplace_back(item, kind);
    }
    return out;
}

TEST_F(PointRecords, EachItemKindRecordsItsUsersInItsOwnSequence) {
    struct Case {
        int type;
        void (*add)(int, int, int);
        void (*get)(int, int, int&);
    };
    // Each row pairs the routine that adds a user with the one that reads the items of the same
    // record type, so a routine working on another type's sequence would fail its row.
    for (const Case& c : {Case{120, ADRPNT, GPNTIP}, Case{130, ADRLIN, GIPLIN}, Case{160, ADRSHP, GSHPIP},
                          Case{140, ADRSUR, GSURIP}, Case{150, ADRBOD, GBODIP}}) {
        const int item = make(c.type);
        int head = 0;
        c.get(item, 114, head);
        ASSERT_EQ(head, NONE()) << c.type;
        c.add(item, 11, 130);
        c.add(item, 12, 160);
        c.add(NONE(), 13, 130);  // nothing for no item
        c.get(item, 114, head);
        ASSERT_NE(head, NONE()) << c.type;
        auto got = members(head);
        // The order of the members is not part of what is tested, so they are sorted before the
        // comparison.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{11, 130}, {12, 160}})) << c.type;
    }
}

TEST_F(PointRecords, SequenceSearchMatchesByTypeAndItem) {
    const int point = make(120);
    ADRPNT(point, 21, 130);
    ADRPNT(point, 22, 160);
    ADRPNT(point, 23, 130);
    int head = NONE();
    GPNTIP(point, 114, head);
    struct Case {
        const char* what;
        int head, type, item;
        int found;
        int user;  // the user of the member found
    };
    // A search for any member may give whichever user comes first, so the expected one is taken
    // from the sequence itself.
    const int first_user = members(head).front().first;
    // Type -1 matches every member and the item is then ignored, even 99, which is no user. With a
    // type given, NONE() as item matches on the type alone; otherwise both must agree, so 21 is
    // not found under 160, having been added under 130.
    for (const Case& c : {Case{"any member", head, -1, NONE(), 1, first_user},
                          Case{"any member, item ignored", head, -1, 99, 1, first_user},
                          Case{"a type", head, 160, NONE(), 1, 22},
                          Case{"item and type", head, 130, 21, 1, 21},
                          Case{"item of another type", head, 160, 21, 0, NONE()},
                          Case{"missing type", head, 140, NONE(), 0, NONE()},
                          Case{"no sequence", NONE(), -1, NONE(), 0, NONE()}}) {
        // Both outputs start at 77, so a miss must actively write NONE() and 0.
        int member = 77, found = 77;
        FNDSQM(c.head, c.type, c.item, member, found);
        EXPECT_EQ(found, c.found) << c.what;
        if (c.found == 0) {
            EXPECT_EQ(member, NONE()) << c.what;
            continue;
        }
        int user = 0, kind = 0;
        GSQDAT(member, user, kind);
        EXPECT_EQ(user, c.user) << c.what;
    }
}

}  // namespace
}  // namespace vantel
