// Tests of the line records: creation with its referrer sequences and
// names, refused constructions that leave nothing, the exchange of the end
// points of an intersection line, the element count from a maximum element
// length, element types with their node-per-side counters, the defaults of a
// new line and the search for a line of the same geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

using List = std::array<int, 4>;

// Builds lines through the full creation call and reads the results back from the database. line()
// hands back everything CRELIN wrote. The tests then compare integer words of the type 130 record
// through word(), its real words through real(), the curve and parameter range through GLINCV, and
// the referrers of a point through lines_of(). Later steps in a test often start from the record
// the earlier ones left, so their order matters.
class LineRecords : public testing_support::ModellingFixture {
protected:
    // The starting values are ones a successful creation does not return, so a result CRELIN
    // failed to write shows up in the checks. ips and ipe are results too, because creation may
    // exchange the end points.
    struct Made {
        int line = NONE();
        int status = -99;
        int ips = NONE();
        int ipe = NONE();
        std::string name;
    };
    // Passes the name padded to 8 characters with its real length in nchar. Both may come back
    // changed: an empty name returns as an automatic one. The zero vectors and the zero system
    // serve only as fillers for the kinds made here.
    static Made line(const std::string& name, int kind, int ips, int ipe, List items = {NONE(), NONE(), NONE(), 0},
                     int npnt = 0, int nel = 4) {
        Made m;
        m.name = padded(name, 8);
        int nchar = static_cast<int>(name.size());
        m.ips = ips;
        m.ipe = ipe;
        // Starts away from 0 so that the check below proves that CRELIN set it.
        int iw1 = -5;
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(m.name, 8, nchar, m.ips, m.ipe, items, 4, npnt, kind, nel, m.line, iw1, m.status, zero, zero, system,
               NONE());
        // Cuts the padding off again, using the length CRELIN returned; the max keeps a negative
        // length from becoming a huge size.
        m.name.resize(static_cast<std::size_t>(std::max(nchar, 0)));
        if (m.line != NONE()) {
            EXPECT_EQ(iw1, 0);
        }
        return m;
    }
    static int count_lines() {
        int n = 0, l = NONE();
        // NXTLIN takes the same variable as input and output, so the loop steps in place until it
        // yields NONE. No line may be deleted while it runs.
        for (FSTLIN(l); l != NONE(); NXTLIN(l, l)) ++n;
        return n;
    }
    // Real counterpart of word(): BUFDAT gives the place and length of the record's data, which
    // GEREVA needs to fetch the k-th real.
    static float real(int type, int p, int k) {
        int a = 0, len = 0;
        float v = 0;
        BUFDAT(type, p, a, len);
        GEREVA(a, k, len, v);
        return v;
    }
};

TEST_F(LineRecords, CreationWritesTheRecordAndTheReferrers) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0), o = point(3, 3, 0);
    const Made l1 = line("L1", 1, a, b);
    ASSERT_EQ(l1.status, 0);
    EXPECT_EQ(word(130, l1.line, 2), 1);
    EXPECT_EQ(word(130, l1.line, 3), 0);
    EXPECT_EQ(word(130, l1.line, 4), a);
    EXPECT_EQ(word(130, l1.line, 5), b);
    EXPECT_EQ(word(130, l1.line, 11), 1);
    EXPECT_EQ(word(130, l1.line, 16), 4);
    EXPECT_EQ(word(130, l1.line, 26), NONE());
    // Word 31 is NONE on a line without a mesh; the element type test fills it to make a line
    // count as meshed.
    EXPECT_EQ(word(130, l1.line, 31), NONE());
    EXPECT_EQ(real(130, l1.line, 40), 1.0f);
    int curve = NONE(), orient = 0;
    float t1 = 0, t2 = 0;
    GLINCV(l1.line, curve, orient, t1, t2);
    // Stops here if there is no curve, since BSPVAL below evaluates it. At t2 the curve must give
    // x = 10, which is b.
    ASSERT_NE(curve, NONE());
    Vec p{};
    BSPVAL(curve, t2, 0, p);
    EXPECT_NEAR(p[0], 10.0f, 1e-4f);
    int ip = NONE(), type = 0;
    FNDNAM("L1", 2, ip, type);
    EXPECT_EQ(ip, l1.line);
    EXPECT_EQ(type, 130);

    // An arc with an automatic name: its centre refers to it as well.
    const Made arc = line("", 2, b, c, {o, NONE(), NONE(), 0});
    ASSERT_EQ(arc.status, 0);
    EXPECT_EQ(arc.name, "LI0");
    EXPECT_EQ(lines_of(o), std::vector<int>{arc.line});
    // b ends both lines. The expected list is in ascending record number, and min and max avoid
    // assuming which line got the lower one.
    EXPECT_EQ(lines_of(b), (std::vector<int>{std::min(l1.line, arc.line), std::max(l1.line, arc.line)}));

    // Refused constructions leave no line, name or curve.
    // A point closer than the coordinate tolerance, as a smaller tolerance leaves it.
    const int near_a = make(120);
    // Words 2 to 4 of a point record are x, y and z. They are written directly, putting this point
    // 0.05 from a.
    set_real(120, near_a, 2, 0.05f);
    set_real(120, near_a, 3, 0.0f);
    set_real(120, near_a, 4, 0.0f);
    // Counted after L1 and the arc exist, so one comparison further down covers both refusals.
    const int lines = count_lines();
    const Made close = line("L9", 1, a, near_a);
    EXPECT_EQ(close.status, -1);
    EXPECT_EQ(close.line, NONE());
    // (5, 5, 0) is the midpoint of the chord from (10, 0, 0) to (0, 10, 0), so the arc would span
    // exactly 180 degrees.
    const Made flat = line("L8", 2, b, c, {point(5, 5, 0), NONE(), NONE(), 0});
    EXPECT_EQ(flat.status, -1);
    EXPECT_EQ(count_lines(), lines);
    for (const char* name : {"L9", "L8"}) {
        int named = NONE(), flag = 0;
        GPENAM(padded(name, 8), 2, named, flag);
        EXPECT_EQ(named, NONE()) << name;
    }
    // A refused line must not stay behind in the referrer sequence of its end point either.
    EXPECT_EQ(lines_of(near_a), std::vector<int>{});
}

TEST_F(LineRecords, AnIntersectionLineTakesTheArcOfItsNearPoint) {
    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0);
    const int ground = shape(1, items({o, x, y}), 0);
    const int ball = shape(2, items({o}), 10.0f);
    const int s = point(10, 0, 0), e = point(0, 10, 0);
    int exchanged = 0;
    // Ground plane and ball meet in a circle of radius 10. The first near point lies on the
    // quarter between s and e, the second on the three-quarter arc the other way round.
    for (const Vec& n : {Vec{7.07f, 7.07f, 0}, Vec{-7.07f, -7.07f, 0}}) {
        const int near = point(n[0], n[1], n[2]);
        const Made m = line("", 3, s, e, {near, ground, ball, 0});
        ASSERT_EQ(m.status, 0);
        // The stored start is at the first parameter; the caller's points follow it.
        EXPECT_EQ(word(130, m.line, 4), m.ips);
        EXPECT_EQ(word(130, m.line, 11), 1);
        if (m.ips == e) ++exchanged;
        int curve = NONE(), orient = 0;
        float t1 = 0, t2 = 0;
        GLINCV(m.line, curve, orient, t1, t2);
        Vec p{}, q{};
        GPNTCO(m.ips, q);
        BSPVAL(curve, t1, 0, p);
        EXPECT_NEAR(p[0], q[0], 5e-3f);
        EXPECT_NEAR(p[1], q[1], 5e-3f);
        // Each pass makes its own near point, so exactly one line refers to it.
        EXPECT_EQ(lines_of(near), std::vector<int>{m.line});
        int head = NONE();
        GSHPIP(ball, 114, head);
        EXPECT_NE(head, NONE());
    }
    // The curve runs one way round the circle, so one of the two arcs goes from s to e and the
    // other from e to s. Whichever way it runs, just one line has its ends exchanged.
    EXPECT_EQ(exchanged, 1);
}

TEST_F(LineRecords, ElementCountFromTheMaximumElementLength) {
    const Made m = line("L1", 1, point(0, 0, 0), point(10, 0, 0));
    int curve = NONE(), orient = 0;
    float t1 = 0, t2 = 0;
    GLINCV(m.line, curve, orient, t1, t2);
    // A distribution already set stays.
    set_word(130, m.line, 32, 2);
    set_real(130, m.line, 34, 1.5f);
    struct Case {
        float length;   // the line's parameter length
        float elmax;
        int n;
    };
    // The count is the length divided by the maximum, rounded up: a ratio of 2 gives 2, 2.01 gives
    // 3, and 1 gives 1. A zero length gives 0 elements.
    const std::vector<Case> cases{{t2 - t1, (t2 - t1) / 2.0f, 2}, {t2 - t1, (t2 - t1) / 2.01f, 3},
                                  {t2 - t1, 3.0f, 4}, {0.0f, 1.0f, 0}, {t2 - t1, t2 - t1, 1}};
    for (const Case& c : cases) {
        // Stores the same curve with a new end parameter, because LINNEL takes the length from the
        // line's record and not from an argument.
        PLINGM(m.line, curve, 1, t1, t1 + c.length);
        LINNEL(m.line, c.elmax, NONE());
        EXPECT_EQ(word(130, m.line, 16), c.n) << c.length << " / " << c.elmax;
        EXPECT_EQ(word(130, m.line, 32), 2);
        EXPECT_EQ(real(130, m.line, 34), 1.5f);
    }
    // Another selector: nothing.
    LINNEL(m.line, 1.0f, 7);
    // The 1 is left from the last case. A maximum of 3.0 already gave 4 elements on this length,
    // so 1.0 would have given more had the selector been accepted.
    EXPECT_EQ(word(130, m.line, 16), 1);

    // With a maximum element length set, a new line takes its count from it.
    PUTR(246, 2.5f);
    // Asks for 2 elements, but 10 / 2.5 = 4 takes precedence.
    const Made l2 = line("L2", 1, point(0, 5, 0), point(10, 5, 0), {NONE(), NONE(), NONE(), 0}, 0, 2);
    EXPECT_EQ(word(130, l2.line, 16), 4);
}

TEST_F(LineRecords, ElementTypesMoveTheNodePerSideCounters) {
    const Made m = line("L1", 1, point(0, 0, 0), point(10, 0, 0));
    struct Step {
        int type;
        int word35, word36;
    };
    // Each step starts from the type the one before left. Setting 10 twice keeps word 36 at 1, so
    // nothing is counted double; going to 23 takes that 1 away and puts it in word 35. Types 0 and
    // 99 leave both at 0, though 99 is still stored as the type.
    const std::vector<Step> steps{{10, 0, 1}, {10, 0, 1}, {23, 1, 0}, {55, 1, 0}, {0, 0, 0}, {15, 0, 1}, {99, 0, 0}};
    for (const Step& s : steps) {
        PLINEL(m.line, s.type);
        EXPECT_EQ(word(130, m.line, 2), 1) << s.type;   // the kind stays
        EXPECT_EQ(word(130, m.line, 3), s.type);
        EXPECT_EQ(word(130, m.line, 35), s.word35) << s.type;
        EXPECT_EQ(word(130, m.line, 36), s.word36) << s.type;
    }
    // A meshed line keeps its type and counters.
    PLINEL(m.line, 15);
    // Any value but NONE would do for this test's purpose; no mesh record is made for it.
    set_word(130, m.line, 31, 12345);
    PLINEL(m.line, 23);
    EXPECT_EQ(word(130, m.line, 3), 15);
    EXPECT_EQ(word(130, m.line, 35), 0);
    EXPECT_EQ(word(130, m.line, 36), 1);
    set_word(130, m.line, 31, NONE());

    // The line has type 15 here and word 36 is already 1; the call must leave both counters as
    // they are.
    PNNLIN(m.line, 4, 1);
    EXPECT_EQ(word(130, m.line, 35), 0);
    EXPECT_EQ(word(130, m.line, 36), 1);
}

TEST_F(LineRecords, DefaultsOfANewLine) {
    const Made plain = line("L1", 1, point(0, 0, 0), point(10, 0, 0));
    // With no default settings made yet, the line keeps NONE and zeros.
    DFLLIN(plain.line);
    EXPECT_EQ(word(130, plain.line, 20), NONE());
    EXPECT_EQ(word(130, plain.line, 21), NONE());
    EXPECT_EQ(word(130, plain.line, 3), 0);
    EXPECT_EQ(word(130, plain.line, 37), 0);

    // Settings 186 and 187 go to words 20 and 21, 183 to the element type, 188 to word 37, and the
    // reals 242 to 244 to words 38 to 40.
    PUTI(186, 7);
    PUTI(187, 8);
    PUTI(183, 15);
    PUTI(188, 2);
    PUTR(242, 0.0f);
    PUTR(243, 1.0f);
    PUTR(244, 0.0f);
    int flag1 = -1, flag2 = -1, l = NONE();
    std::string name = padded("L2", 8);
    int nchar = 2;
    CRESTL(name, 8, nchar, point(0, 5, 0), point(10, 5, 0), 0, 3, l, flag1, flag2);
    ASSERT_NE(l, NONE());
    EXPECT_EQ(flag1, 0);
    EXPECT_EQ(flag2, 0);
    EXPECT_EQ(word(130, l, 20), 7);
    EXPECT_EQ(word(130, l, 21), 8);
    EXPECT_EQ(word(130, l, 3), 15);
    // The default type 15 also moves the node-per-side counter, just as a direct PLINEL does.
    EXPECT_EQ(word(130, l, 36), 1);
    EXPECT_EQ(word(130, l, 37), 2);
    EXPECT_EQ(real(130, l, 38), 0.0f);
    EXPECT_EQ(real(130, l, 39), 1.0f);
    // A line made without these settings holds 1.0 in this word, so the 0.0 shows that the setting
    // was written.
    EXPECT_EQ(real(130, l, 40), 0.0f);
}

TEST_F(LineRecords, MatchingLinesOfTheSameGeometry) {
    const int a = point(10, 0, 0), b = point(0, 10, 0), o = point(0, 0, 0), m1 = point(5, 5, 1), m2 = point(8, 3, 0);
    const Made arc = line("ARC", 2, a, b, {o, NONE(), NONE(), 0});
    const std::array<int, 3> spline_points{a, m1, b};
    // A spline gets its points as one array in the first item, ends included, with their number in
    // npnt.
    const int array = array_of({spline_points.begin(), spline_points.end()});
    const Made spline = line("SP", 4, a, b, {array, NONE(), NONE(), 0}, 3);
    ASSERT_EQ(spline.status, 0);

    // CRESTL with reuse: no straight line yet (the arc and the spline are not
    // taken); then the new one is found from either end.
    int flag1 = -1, flag2 = -1, first = NONE(), again = NONE();
    std::string name = padded("ST", 8);
    int nchar = 2;
    CRESTL(name, 8, nchar, a, b, 1, 2, first, flag1, flag2);
    ASSERT_NE(first, NONE());
    EXPECT_EQ(flag1, 0);
    name = padded("ST2", 8);
    nchar = 3;
    CRESTL(name, 8, nchar, b, a, 1, 2, again, flag1, flag2);
    // Both the swapped ends and the new name ST2 are passed, yet the existing line comes back and
    // both flags turn to 1.
    EXPECT_EQ(again, first);
    EXPECT_EQ(flag1, 1);
    EXPECT_EQ(flag2, 1);

    const std::array<float, 3> none{};
    struct Case {
        const char* what;
        int ips, ipe, kind, npnt;
        List items;
        int expected;
    };
    // Same points listed from the other end; together with swapped end points this describes the
    // same spline.
    const int reversed_array = array_of({b, m1, a});
    const int other_array = array_of({a, m2, b});
    // A match needs the kind to agree as well: the node-line case uses the spline's own array and
    // still finds nothing.
    const std::vector<Case> cases{
        {"arc", a, b, 2, 0, {o, NONE(), NONE(), 0}, arc.line},
        {"arc reversed", b, a, 2, 0, {o, NONE(), NONE(), 0}, arc.line},
        {"arc about another centre", a, b, 2, 0, {m2, NONE(), NONE(), 0}, NONE()},
        {"spline reversed", b, a, 4, 3, {reversed_array, NONE(), NONE(), 0}, spline.line},
        {"spline through another point", a, b, 4, 3, {other_array, NONE(), NONE(), 0}, NONE()},
        {"node-line", a, b, 5, 3, {array, NONE(), NONE(), 0}, NONE()},
    };
    for (const Case& c : cases) {
        // Neither a line number nor NONE, so an expected NONE must really have been written.
        int found = -7;
        MTCLIN(c.ips, c.ipe, c.items, c.kind, c.npnt, found, none, NONE());
        EXPECT_EQ(found, c.expected) << c.what;
    }

    // A line straight in a cylindrical system about the arc's centre matches the arc (6, 2).
    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int trn = NONE(), status = 0;
    NEWTRN(1, identity, trn, status);
    ASSERT_EQ(status, 0);
    // From a at radius 10, 90 degrees with no change of radius or height sweeps (10, 0, 0) to (0,
    // 10, 0), the same quarter circle as the arc.
    const std::array<float, 3> offset{0.0f, 90.0f, 0.0f};
    int found = -7;
    MTCLIN(a, b, List{trn, NONE(), NONE(), 0}, 6, 0, found, offset, trn);
    EXPECT_EQ(found, arc.line);
}

TEST_F(LineRecords, ItemListComparisonTable) {
    const std::array<int, 5> old_list{1, 2, NONE(), 4, 5};
    const std::array<int, 5> new_list{2, 9, 1, NONE(), 7};
    std::array<int, 5> old_flags{}, new_flags{};
    old_flags.fill(-1);
    new_flags.fill(-1);
    // Compares entries 1 to 4 only, so the fifth flags stay -1. Position does not matter: 1 is
    // first in the old list and third in the new. Without a partner, 4 and 9 get 0, while NONE
    // gets 1 on both sides.
    CLR2IA(1, 4, old_list, new_list, old_flags, new_flags);
    EXPECT_EQ(old_flags, (std::array<int, 5>{1, 1, 1, 0, -1}));
    EXPECT_EQ(new_flags, (std::array<int, 5>{1, 0, 1, 1, -1}));
}

}  // namespace
}  // namespace vantel
