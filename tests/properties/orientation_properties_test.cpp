/*
 * Checks how the property commands for point masses, surface coordinate systems, hinges, beam
 * guiding planes and eccentricities turn typed input into stored records. A test builds named
 * points, lines or surfaces, queues input lines and calls the command's handler, which takes them
 * as its answers. What was stored is then read back through record getters, with the log and
 * journal where messages or echoed input matter. Within a test, later commands run on what earlier
 * ones left behind, so the order of steps and the expected record counts depend on each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "geometry/commands/beam_axes.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/transformations.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "properties/orientation_properties.h"
#include "properties/properties_fixture.h"

namespace vantel {
namespace {

using testing_support::PropertiesFixture;

// The helpers create items through the same record routines the tests rely on, then walk the
// stored chains directly, so an expectation sees the records themselves rather than a command's
// report of them.
class OrientationProperties : public PropertiesFixture {
protected:
    using Handler = void (*)(int&);
    // The input must be queued before the handler runs, since the handler takes its answers from
    // it. The handler receives its mode by reference, so a local copy keeps whatever it writes
    // there away from the caller.
    void run(Handler handler, const std::vector<std::string>& lines, int mode = 1) {
        command(lines);
        int m = mode;
        handler(m);
    }
    // Names may have at most eight characters. The subtraction is unsigned, so a longer name would
    // ask for an enormous padding string and throw.
    static std::string padded8(const std::string& s) { return s + std::string(8 - s.size(), ' '); }
    // The padded text goes in with the unpadded length beside it, so P1 is passed as eight
    // characters of which two count.
    static int point(const std::string& name, float x, float y, float z) {
        std::string text = padded8(name);
        int nchar = static_cast<int>(name.size()), ipnt = NONE(), aux = 0, existed = 0, status = -99;
        const std::array<float, 3> xyz{x, y, z};
        CREPNT(text, 8, nchar, xyz, 0, ipnt, aux, existed, status);
        EXPECT_EQ(status, 0) << name;
        return ipnt;
    }
    static int line(const std::string& name, int from, int to) {
        std::string text = padded8(name);
        int nchar = static_cast<int>(name.size()), l = NONE(), f1 = 0, f2 = 0;
        CRESTL(text, 8, nchar, from, to, 0, 2, l, f1, f2);
        EXPECT_NE(l, NONE()) << name;
        return l;
    }
    // The matrix is all zeros because the tests compare only which transformation is referred to,
    // not any turned coordinates.
    static int transformation(const std::string& name) {
        std::string text = padded8(name);
        int nchar = static_cast<int>(name.size()), made = NONE(), number = 0, status = -99;
        std::array<float, 12> m{};
        CRETRN(text, 8, nchar, m, made, number, 0, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    // The members (item, record type) of transformation ITRN's referrer sequence.
    static std::vector<std::pair<int, int>> users(int itrn) {
        std::vector<std::pair<int, int>> out;
        int head = NONE();
        GTRNIP(itrn, 114, head);
        // An item that has never been referred to may have no sequence at all, which gives the
        // same empty list as a sequence without members.
        if (head == NONE()) return out;
        int member = NONE();
        // The first call starts from the head; later calls pass the member as both input and
        // output, so it steps along the sequence until NONE.
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            out.emplace_back(item, kind);
        }
        return out;
    }
    struct PropertyRecord {
        std::vector<float> reals;
        std::vector<int> ints;
    };
    // The records of code ICODE in line ILIN's chain, newest first.
    static std::vector<PropertyRecord> records(int ilin, int icode) {
        std::vector<PropertyRecord> out;
        int head = NONE();
        GIPLIN(ilin, 137, head);
        // The chain mixes records of different property codes, so each link is read for its code
        // and successor first, and only matching records are unpacked.
        for (int r = head; r != NONE();) {
            int code = 0, next = NONE();
            property_record_link(r, code, next);
            if (code == icode) {
                std::array<float, 20> reals{};
                std::array<int, 20> ints{};
                int nr = 0, ni = 0;
                // Both buffers hold 20 values, the capacity passed to the call. Only the nr reals
                // and ni integers reported back are copied, so a test's vector comparison also
                // checks the record's length.
                GETGPR(r, icode, 20, 20, reals, nr, ints, ni);
                out.push_back({std::vector<float>(reals.begin(), reals.begin() + nr),
                               std::vector<int>(ints.begin(), ints.begin() + ni)});
            }
            r = next;
        }
        return out;
    }
    // Counts log lines that contain the text, so a line holding it twice still counts once.
    int said(const std::string& text) const {
        int n = 0;
        for (const std::string& l : log()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// P1 is given a mass twice and P2 once. The first component on P1 becomes 1 + 1 = 2 while the
// others come from the second command alone, and only P1, which already had a mass, causes the
// message.
TEST_F(OrientationProperties, PointMassesAccumulate) {
    const int p1 = point("P1", 0, 0, 0);
    const int p2 = point("P2", 10, 0, 0);
    run(PRPPMS, {"P1 1 0 0 0 0 0", "( P1 P2 ) 1 2 3 4 5 6", "END"});
    EXPECT_EQ(said("MASS ACCUMULATED ON POINT P1"), 1);
    EXPECT_EQ(said("MASS ACCUMULATED ON POINT P2"), 0);
    std::array<float, 6> mass{};
    int flag = 0;
    GPNTMS(p1, mass, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(mass, (std::array<float, 6>{2, 2, 3, 4, 5, 6}));
    GPNTMS(p2, mass, flag);
    EXPECT_EQ(mass, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    // The journal holds the two accepted commands as typed, without the closing END.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P1 1 0 0 0 0 0", "( P1 P2 ) 1 2 3 4 5 6"}));
}

TEST_F(OrientationProperties, SurfaceSystemsKeepTheirTransformationsUsers) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0), c = point("C", 1, 1, 0);
    const int surface = make_surface({line("L1", a, b), line("L2", b, c), line("L3", c, a)});
    name_item(140, surface, "S1");
    const int cs = transformation("CS1");
    const int t1 = transformation("T1");
    const std::vector<std::pair<int, int>> none;
    const std::vector<std::pair<int, int>> s1{{surface, 140}};

    // One command fills both slots of the surface, and each transformation gains the surface as a
    // user under item type 140.
    run(PRPLCS, {"S1 LOCAL-COORDINATE-SYSTEM CS1 T1", "END"});
    int system = 0, trn = 0;
    surface_coordinate_system(surface, system, trn);
    EXPECT_EQ(system, cs);
    EXPECT_EQ(trn, t1);
    EXPECT_EQ(users(cs), s1);
    EXPECT_EQ(users(t1), s1);

    // A second reference the surface makes to T1 keeps its own member.
    CNTTRN(t1, surface, 140);
    run(PRPLCS, {"S1 TRANSFORMED CS1", "END"}, 2);
    surface_coordinate_system(surface, system, trn);
    EXPECT_EQ(system, NONE());
    EXPECT_EQ(trn, cs);
    // CS1 moves from the coordinate system slot to the transformation slot. The old reference is
    // dropped and a new one made, so the surface is still listed exactly once.
    EXPECT_EQ(users(cs), s1);
    EXPECT_EQ(users(t1), s1);

    run(PRPLCS, {"S1 GLOBAL", "END"});
    surface_coordinate_system(surface, system, trn);
    EXPECT_EQ(trn, NONE());
    EXPECT_EQ(users(cs), none);
    // The list from users is empty both for a missing sequence and for one without members.
    // Reading the head shows that the sequence itself is gone once its last user leaves.
    int head = 0;
    GTRNIP(cs, 114, head);
    EXPECT_EQ(head, NONE());
}

TEST_F(OrientationProperties, HingesOnTheLinesThatEndAtThePoint) {
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0), p3 = point("P3", 10, 10, 0);
    const int l1 = line("L1", p1, p2);
    const int l2 = line("L2", p2, p3);
    const int l3 = line("L3", p3, p1);
    const int t1 = transformation("T1");
    const int N = NONE();
    // The pattern P& names P1 from L1, P2 from L2 and P3 from L3; L3 ends at P3 and P1.
    run(PRPHNG, {"( L1 L2 ) P& TRANSFORMED T1 STIFFNESS 1 2 3 INFINITY 5 6", "END"});
    ASSERT_EQ(records(l1, kPropertyHinge).size(), 1u);
    const PropertyRecord h = records(l1, kPropertyHinge)[0];
    // The six stiffnesses follow a leading 0, and INFINITY is stored as -1 in the fourth place.
    EXPECT_EQ(h.reals, (std::vector<float>{0, 1, 2, 3, -1, 5, 6}));
    // The first integer is 2 for a hinge in a transformed system. The point sits at index 7 and
    // the transformation at index 9, and the last integer is 0 for stiffnesses, against 1 for
    // fixation factors.
    EXPECT_EQ(h.ints, (std::vector<int>{2, N, N, N, N, N, N, p1, N, t1, 0}));
    ASSERT_EQ(records(l2, kPropertyHinge).size(), 1u);
    EXPECT_EQ(records(l2, kPropertyHinge)[0].ints[7], p2);
    // Both lists are sorted because the test is about which lines use T1, not the order in which
    // they were added.
    std::vector<std::pair<int, int>> used = users(t1);
    std::sort(used.begin(), used.end());
    std::vector<std::pair<int, int>> lines{{l1, 130}, {l2, 130}};
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(used, lines);

    // A point at no end of the line gives that line nothing; the local beam axes.
    run(PRPHNG, {"( L1 L3 ) P3 LOCAL-BEAM-COORDINATE-SYSTEM FIXATION 0.5 1 1 1 1 1", "END"});
    // P3 is an end of L3 but not of L1, so L1 keeps its single earlier hinge while L3 receives its
    // first.
    EXPECT_EQ(records(l1, kPropertyHinge).size(), 1u);
    ASSERT_EQ(records(l3, kPropertyHinge).size(), 1u);
    EXPECT_EQ(records(l3, kPropertyHinge)[0].reals, (std::vector<float>{0, 0.5F, 1, 1, 1, 1, 1}));
    EXPECT_EQ(records(l3, kPropertyHinge)[0].ints, (std::vector<int>{1, N, N, N, N, N, N, p3, N, N, 1}));

    // END among the fixation factors: nothing stored, a new selection.
    run(PRPHNG, {"L1 P2 GLOBAL FIXATION 1 1 END", "L2 P3 GLOBAL FIXATION 1 1 1 1 1 1", "END"});
    // The first input line stops after two of six factors, so L1 gains nothing. The handler
    // carries on with the second line, which raises L2 from one hinge to two.
    EXPECT_EQ(records(l1, kPropertyHinge).size(), 1u);
    EXPECT_EQ(records(l2, kPropertyHinge).size(), 2u);
}

TEST_F(OrientationProperties, BeamGuidingPlanesAndDirections) {
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0);
    const int l1 = line("L1", p1, p2);
    struct Case {
        std::vector<std::string> lines;
        int plane;
        std::array<float, 3> dir;
    };
    // The line runs along X from 0 to 10. For the fixed point (5, 3, 4) the offset from (5, 0, 0)
    // on the line is (0, 3, 4), stored at its full length of 5 rather than as a unit vector; FROM
    // reverses the sign.
    const std::vector<Case> cases{
        {{"YX-PLANE +Y-GLOBAL-INFINITY L1 END"}, 1, {0, 1, 0}},
        {{"ZX-PLANE -Z-GLOBAL-INFINITY L1 END"}, 2, {0, 0, -1}},
        // X and Y 0 offer Z 1.
        {{"YX-PLANE GUIDING-POINT-DIRECTION 0 0", "", "L1 END"}, 1, {0, 0, 1}},
        // A null vector is refused and the three asked again.
        {{"YX-PLANE GUIDING-POINT-DIRECTION 0 0 0", "1 2 3 L1 END"}, 1, {1, 2, 3}},
        {{"ZX-PLANE TOWARDS-FIXED-POINT 5 3 4 L1 END"}, 2, {0, 3, 4}},
        {{"ZX-PLANE FROM-FIXED-POINT 5 3 4 L1 END"}, 2, {0, -3, -4}},
        // A fixed point on the line gives a null direction, which is stored.
        {{"YX-PLANE FROM-FIXED-POINT 5 0 0 L1 END"}, 1, {0, 0, 0}},
    };
    // The cases share one line, so each also checks that a new plane and direction replace those
    // of the case before.
    for (const Case& c : cases) {
        run(PRPLCB, c.lines);
        int plane = 0;
        // Starting from 9 in each component makes a getter that writes nothing fail, even for the
        // case whose expected direction is null.
        std::array<float, 3> dir{9, 9, 9};
        GLINGE(l1, plane, dir);
        EXPECT_EQ(plane, c.plane) << c.lines.front();
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(dir[k], c.dir[k], 1.0e-4F) << c.lines.front();
    }
    // Only the typed 0 0 0 is refused. The case that leaves Z blank takes the offered 1, and the
    // null direction from a fixed point on the line passes without this message.
    EXPECT_EQ(said("INCORRECT GUIDING POINT DIRECTION"), 1);
}

TEST_F(OrientationProperties, EccentricitiesStackOnTheLine) {
    const int p1 = point("P1", 0, 0, 0), p2 = point("P2", 10, 0, 0);
    const int l1 = line("L1", p1, p2);
    const int N = NONE();
    run(PRPECC, {"L1 LOCAL-COORDINATE-OFFSET 1 2 3", "L1 CALCULATED-POSITIVE-Z-OFFSET", "END"});
    const std::vector<PropertyRecord> two = records(l1, kPropertyEccentricity);
    // A second eccentricity does not replace the first. The chain is newest first, so index 0
    // holds the calculated offset and index 1 the local one given before it.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].reals, (std::vector<float>{0, 0, 0}));
    // The first integer tells the kinds apart: 4 for the calculated positive Z offset, 1 for the
    // local offset and 3 for the one-end offset below.
    EXPECT_EQ(two[0].ints, (std::vector<int>{4, N, N, N, N}));
    EXPECT_EQ(two[1].reals, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(two[1].ints, (std::vector<int>{1, N, N, N, N}));

    run(PRPECC, {"L1 ONE-END-OFFSET P2 0 0 -1", "END"});
    const std::vector<PropertyRecord> three = records(l1, kPropertyEccentricity);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].reals, (std::vector<float>{0, 0, -1}));
    // Only the one-end form fills the last integer, with the point at which the offset applies.
    EXPECT_EQ(three[0].ints, (std::vector<int>{3, N, N, N, p2}));

    // An offset given as a formula keeps its stored expression.
    run(PRPECC, {"L1 LOCAL-COORDINATE-OFFSET ( 1 + 1 ) 0 0", "END"});
    const std::vector<PropertyRecord> four = records(l1, kPropertyEccentricity);
    ASSERT_EQ(four.size(), 4u);
    // The first component was typed as ( 1 + 1 ), so its slot refers to a stored expression; the
    // plain 0 after it leaves the next slot at NONE.
    EXPECT_NE(four[0].ints[1], N);
    EXPECT_EQ(four[0].ints[2], N);

    // A pattern that names no end of any selected line stores nothing.
    run(PRPECC, {"L1 ONE-END-OFFSET Q& 1 1 1", "END"});
    // The count stays at four, so the command that matched no end left the existing records alone.
    EXPECT_EQ(records(l1, kPropertyEccentricity).size(), 4u);
    EXPECT_EQ(said("The specified ECCENTRICITY could not be given to any LINE"), 1);
    EXPECT_EQ(said("Check the input"), 1);
}

}  // namespace
}  // namespace vantel
