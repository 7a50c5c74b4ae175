// Tests of the shapes: the fitting of each kind with its refusals, the
// search for an equal shape, creation with the referrer sequences of the
// defining points, change of a definition, and the interpolation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/name_counters.h"
#include "frame/settings.h"
#include "geometry/commands/line_constructions.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

using Pars = std::array<float, 10>;

// The helpers read the model back through its accessors, so the tests compare what is stored as
// well as what a call returned.
class Shapes : public testing_support::ModellingFixture {
protected:
    // Only P1 and P2 carry input and the rest start at 0. For a sphere and a cylinder P1 is the
    // radius, for a cone P1 and P2 are the radii at the two axis points, and a plane takes
    // neither.
    static Pars pars(float p1, float p2) {
        Pars p{};
        p[0] = p1;
        p[1] = p2;
        return p;
    }
    // The members (user, type) of the referrer sequence of point IP.
    static std::vector<std::pair<int, int>> users_of_point(int ip) {
        // Stays NONE when nothing refers to the point; members then gives an empty list, which the
        // tests compare like any other.
        int head = NONE();
        GPNTIP(ip, 114, head);
        return members(head);
    }
    // Walks a sequence from its head, which carries no member itself: the first member is the one
    // after it. The pairs are sorted, so expectations do not depend on the order of registration,
    // while a double registration still shows up as two equal pairs.
    static std::vector<std::pair<int, int>> members(int head) {
        std::vector<std::pair<int, int>> out;
        if (head == NONE()) return out;
        int m = NONE();
        // GSQNXT takes the place to start from and writes the next one, so passing M twice
        // advances it in place; NONE ends the walk.
        for (GSQNXT(head, m); m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), kind = 0;
            GSQDAT(m, item, kind);
            out.emplace_back(item, kind);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Counts by walking the shapes, so a copy made by mistake shows even when the call hands back
    // the right pointer.
    static int count_shapes() {
        int n = 0, s = NONE();
        for (FSTSHP(s); s != NONE(); NXTSHP(s, s)) ++n;
        return n;
    }
    // Goes through CRESHP with a fixed name: the text is blank-filled to 8 characters and NCHAR
    // holds the true length. P is taken by value, so whatever the fit writes into it does not
    // reach the caller; the outcome comes back in EQUAL, STATUS and the returned pointer, which
    // starts as NONE.
    static int create(const std::string& name, int kind, const Items& it, Pars p, int& equal, int& status) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size());
        const std::array<int, 3> iw3{0, 0, 0};
        int shape = NONE();
        CRESHP(text, 8, nchar, kind, iw3, it, p, equal, shape, status);
        return shape;
    }
};

TEST_F(Shapes, FittingOfEachKindAndItsRefusals) {
    // O, X and FAR lie on one line and so cannot span a plane. A and B differ only in z, which
    // gives an axis of length 10 parallel to z whose point nearest to the origin is their middle,
    // (3, 4, 0).
    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0), far = point(2, 0, 0);
    const int a = point(3, 4, -5), b = point(3, 4, 5);
    // EXPECTED lists just the parameters worth checking, by index from 0. For a refusal the loop
    // further down demands zeros as well, so an empty list there does not mean an unchecked
    // result.
    struct Case {
        const char* what;
        int kind;
        Items it;
        Pars p;
        int status;
        std::vector<std::pair<std::size_t, float>> expected;   // (index from 0, value)
        const char* message;
    };
    // Kinds are 1 plane, 2 sphere, 3 cylinder and 4 cone. Both orders of A and B must store the
    // same axis vector (0, 0, 10). The reversed cone therefore has radius 0 at z = 5 and 10 at z =
    // -5: still 5 in the middle, but the change along the axis vector turns to -10.
    const std::vector<Case> cases{
        // The normal (0, 0, -1) of this order is stored as (0, 0, 1).
        {"plane", 1, items({o, y, x}), pars(0, 0), 0, {{2, 0.0f}, {3, 0.0f}, {4, 1.0f}, {5, 0.0f}}, ""},
        {"collinear plane", 1, items({o, x, far}), pars(0, 0), -1, {{4, 0.0f}, {5, 0.0f}},
         " THE POINTS DO NOT DEFINE A PLANE"},
        {"sphere", 2, items({a}), pars(2.0f, 0), 0, {{2, 3.0f}, {3, 4.0f}, {4, -5.0f}, {5, 2.0f}}, ""},
        {"small sphere", 2, items({a}), pars(0.05f, 0), -1, {{5, 0.0f}}, " SPHERE HAS TOO SMALL RADIUS."},
        // The axis point nearest to the origin, whichever order the points come in.
        {"cylinder", 3, items({a, b}), pars(1.0f, 7.0f), 0,
         {{1, 0.0f}, {2, 3.0f}, {3, 4.0f}, {4, 0.0f}, {5, 0.0f}, {6, 0.0f}, {7, 10.0f}, {8, 1.0f}, {9, 0.0f}}, ""},
        {"cylinder reversed", 3, items({b, a}), pars(1.0f, 0), 0,
         {{2, 3.0f}, {3, 4.0f}, {4, 0.0f}, {7, 10.0f}, {8, 1.0f}}, ""},
        {"thin cylinder", 3, items({a, b}), pars(0.05f, 0), -1, {}, "CYLINDER HAS TOO SMALL RADIUS"},
        {"short cylinder axis", 3, items({o, o}), pars(1.0f, 0), -1, {{8, 0.0f}}, " CYLINDER NOT PROPER DEFINED."},
        // Radii 0 and 10 over 10 along the axis: 5 at the middle, 10 more per axis vector.
        {"cone", 4, items({a, b}), pars(0.0f, 10.0f), 0, {{2, 3.0f}, {3, 4.0f}, {4, 0.0f}, {8, 5.0f}, {9, 10.0f}},
         ""},
        {"cone against the sign", 4, items({b, a}), pars(0.0f, 10.0f), 0, {{7, 10.0f}, {8, 5.0f}, {9, -10.0f}}, ""},
        {"small cone", 4, items({a, b}), pars(0.05f, 0.05f), -1, {}, "CONE RADIUS TOO SMALL TO COMPUTE SHAPE"},
        {"negative first radius", 4, items({a, b}), pars(-1.0f, 2.0f), -1, {}, "FIRST RADIUS ON CONE IS TOO SMALL"},
        {"negative second radius", 4, items({a, b}), pars(1.0f, -2.0f), -1, {}, "SECOND RADIUS ON CONE IS TOO SMALL"},
        {"short cone axis", 4, items({a, a}), pars(1.0f, 2.0f), -1, {}, " CONE NOT PROPER DEFINED."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the call, so that messages of earlier cases cannot satisfy this one.
        const std::size_t from = mark();
        // FRMSHP writes its result into the parameters it is given, and the cases are constant, so
        // each run works on a copy.
        Pars p = c.p;
        // 99 is neither of the expected values, so a call that leaves the status unset fails.
        int status = 99;
        FRMSHP(c.kind, c.it, p, status);
        EXPECT_EQ(status, c.status);
        for (const auto& [k, v] : c.expected) EXPECT_NEAR(p[k], v, 1.0e-5f) << "P" << k + 1;
        if (c.status != 0) {
            // A refused fit must leave P3 to P10 at zero, so no half-computed shape can be picked
            // up. P1 and P2 are left out because they hold the caller's input.
            for (std::size_t k = 2; k < 10; ++k) EXPECT_EQ(p[k], 0.0f) << "P" << k + 1;
        }
        // An empty message means the fit must be silent: the mark may not have moved at all.
        if (*c.message != '\0') EXPECT_TRUE(said_since(from, c.message));
        else EXPECT_EQ(mark(), from);
    }
}

TEST_F(Shapes, AnEqualShapeIsReturnedInsteadOfACopy) {
    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0);
    int equal = -1, status = -1;
    const int first = create("PL1", 1, items({o, x, y}), pars(0, 0), equal, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(equal, 0);
    // The same definition under a new name: status 0 with EQUAL set to 1 and the pointer of the
    // first shape. PL2 must not be entered as a name, or it would lead to a shape that was never
    // made.
    const int again = create("PL2", 1, items({o, x, y}), pars(0, 0), equal, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(equal, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(count_shapes(), 1);
    int ip = NONE(), type = 0;
    FNDNAM("PL2", 3, ip, type);
    EXPECT_EQ(ip, NONE());
    // Each defining point has the shape once in its referrer sequence.
    for (const int p : {o, x, y}) EXPECT_EQ(users_of_point(p), (std::vector<std::pair<int, int>>{{first, 160}}));
    // An automatic name for a shape of another kind.
    std::string name(8, ' ');
    // NCHAR 0 asks for an automatic name; CRESHP writes the text and its length back, which is why
    // the comparison below cuts the blank-filled text at NCHAR.
    int nchar = 0, shape = NONE();
    const std::array<int, 3> iw3{0, 0, 0};
    Pars p = pars(1.0f, 0);
    CRESHP(name, 8, nchar, 2, iw3, items({x}), p, equal, shape, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(nchar)), "SH0");
    FNDNAM("SH0", 3, ip, type);
    EXPECT_EQ(ip, shape);
    EXPECT_EQ(type, 160);
}

TEST_F(Shapes, ChangeMovesTheReferrersOrIsRefusedForAnEqualShape) {
    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0), z = point(0, 0, 1);
    int equal = -1, status = -1;
    const int plane = create("PL1", 1, items({o, x, y}), pars(0, 0), equal, status);
    // Shares O and X with the first plane but not the third point, so after the change below those
    // two must keep exactly one referrer.
    const int other = create("PL2", 1, items({o, x, z}), pars(0, 0), equal, status);
    ASSERT_NE(plane, other);

    // The plane becomes a sphere about Z: O, X and Y no longer refer to it.
    Pars p = pars(3.0f, 0);
    const std::array<int, 3> iw3{0, 0, 0};
    CHASHP(plane, 2, iw3, items({z}), p, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(users_of_point(y), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(users_of_point(o), (std::vector<std::pair<int, int>>{{other, 160}}));
    // The helper returns the pairs sorted by item, and which of the two shapes has the lower
    // pointer is not fixed, hence min and max.
    EXPECT_EQ(users_of_point(z), (std::vector<std::pair<int, int>>{{std::min(other, plane), 160}, {std::max(other, plane), 160}}));
    int name = NONE(), kind = 0;
    std::array<int, 3> w3{};
    Items it{};
    Pars r{};
    GSHPP(plane, name, kind, w3, it, r);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(it[0], z);
    // P6 is where the fit stores a sphere's radius, so this shows that the fitted parameters were
    // written and not just the kind and the point.
    EXPECT_EQ(r[5], 3.0f);

    // Changed to the definition of PL2: reported, nothing changes.
    const std::size_t from = mark();
    Pars q = pars(0, 0);
    // PL2 was defined by O, X, Z and here the points come as X, O, Z: the search has to recognise
    // the same plane in another order. Status stays 0 although nothing is changed, so a caller
    // learns of it through the message alone.
    CHASHP(plane, 1, iw3, items({x, o, z}), q, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said_since(from, "CHANGE MAKES SHAPE EQUAL TO SHAPE PL2"));
    EXPECT_TRUE(said_since(from, "CHANGE NOT DONE."));
    GSHPP(plane, name, kind, w3, it, r);
    EXPECT_EQ(kind, 2);

    // A refused fit changes nothing either.
    Pars s = pars(0.01f, 0);
    // Radius 0.01 is too small for a sphere. The old centre Z must still be there afterwards,
    // which shows that the fit comes before anything is written to the record.
    CHASHP(plane, 2, iw3, items({o}), s, status);
    EXPECT_EQ(status, -1);
    GSHPP(plane, name, kind, w3, it, r);
    EXPECT_EQ(it[0], z);
}

// A straight line between two points, as a line record on its curve.
class Interpolation : public Shapes {
protected:
    // Besides the line record this makes the curve itself by LINBSP and stores its pointer and its
    // parameter range in words 13 to 15. The range runs from FROM to TO, which the table test uses
    // to tell in which direction a line was walked.
    int line(int from, int to) {
        Vec a{}, b{};
        GPNTCO(from, a);
        GPNTCO(to, b);
        int curve = NONE(), status = -1;
        float t1 = 0, t2 = 0;
        LINBSP(a, b, curve, t1, t2, status);
        EXPECT_EQ(status, 0);
        const int l = make_line(from, to);
        set_word(130, l, 13, curve);
        set_real(130, l, 14, t1);
        set_real(130, l, 15, t2);
        return l;
    }
    // An array has to be fixed in a slot before its words can be read and released afterwards, or
    // it would stay fixed. GERARR counts words from 1, the vector from 0.
    static std::vector<float> reals(int array, int count) {
        std::vector<float> out(static_cast<std::size_t>(count));
        int slot = 0, status = 0;
        FIXARR(230, array, slot, status);
        for (int k = 1; k <= count; ++k) GERARR(slot, k, out[static_cast<std::size_t>(k - 1)]);
        RELARR(array, slot, status);
        return out;
    }
};

TEST_F(Interpolation, TableOfTwoStraightChains) {
    // First curve: (0,0,0) - (4,0,0) - (10,0,0); second: (10,5,0) - (0,5,0), given from its far end.
    const int a0 = point(0, 0, 0), a1 = point(4, 0, 0), a2 = point(10, 0, 0);
    const int b0 = point(0, 5, 0), b1 = point(10, 5, 0);
    const int la = line(a0, a1), lb = line(a2, a1);   // the second line of the chain runs against it
    const int lc = line(b1, b0);
    // Each chain is an array with its start point first and its lines after it, so the counts are
    // 1 + 2 = 3 and 1 + 1 = 2. The start point decides the direction: LC was made from B1 to B0
    // but is entered at B0. The third place receives the table.
    std::array<int, 3> arrays{array_of({a0, la, lb}), array_of({b0, lc}), NONE()};
    std::array<int, 3> counts{3, 2, 0};
    int status = -1;
    FRMIPL(arrays, counts, status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(arrays[2], NONE());
    // Straight pieces need no halving: one strip per step, the steps ending at
    // 0.4 (the first curve's joint) and at the end.
    ASSERT_EQ(counts[2], 10 + 2 * 14);
    // The 38 words are a header of 10 and two strips of 14, which start at indices 10 and 24.
    const std::vector<float> t = reals(arrays[2], counts[2]);
    EXPECT_NEAR(t[0], 10.0f, 1e-3f);
    EXPECT_NEAR(t[1], 5.0f, 1e-3f);
    EXPECT_EQ(t[2], 14.0f);
    // The rest of the header has the start of the strips in the layout of a strip's first seven
    // words: (0, 0, 0) on the first chain, (0, 5, 0) on the second, then a 0.
    EXPECT_EQ((std::vector<float>(t.begin() + 3, t.begin() + 10)), (std::vector<float>{0, 0, 0, 0, 5, 0, 0}));
    // First strip: ends at (4,0,0) and (4,5,0), plane, station 4.
    const std::vector<float> s1(t.begin() + 10, t.begin() + 24);
    EXPECT_NEAR(s1[0], 4.0f, 1e-3f);
    EXPECT_NEAR(s1[3], 4.0f, 1e-3f);
    EXPECT_NEAR(s1[4], 5.0f, 1e-3f);
    EXPECT_EQ(s1[6], 1.0f);
    EXPECT_NEAR(s1[7], 4.0f, 1e-3f);
    int curve = NONE(), orient = 0;
    float t1 = 0, t2 = 0;
    GLINCV(la, curve, orient, t1, t2);
    // The curve pointer is kept as a real among the coordinates, so the comparison converts the
    // integer the same way.
    EXPECT_EQ(s1[8], static_cast<float>(curve));
    EXPECT_NEAR(s1[9], t1, 1e-4f);
    // LA is walked forward, so its parameters begin at T1 and the next word is the middle of the
    // range.
    EXPECT_NEAR(s1[10], 0.5f * (t1 + t2), 1e-3f);
    // Second strip: runs along lb from (4,0,0) to (10,0,0), station 10.
    const std::vector<float> s2(t.begin() + 24, t.end());
    EXPECT_NEAR(s2[0], 10.0f, 1e-3f);
    EXPECT_NEAR(s2[3], 10.0f, 1e-3f);
    EXPECT_NEAR(s2[7], 10.0f, 1e-3f);
    GLINCV(lb, curve, orient, t1, t2);
    EXPECT_EQ(s2[8], static_cast<float>(curve));
    EXPECT_NEAR(s2[9], t2, 1e-4f);   // lb is walked from its end
}

TEST_F(Interpolation, ChangeOfAnInterpolationShapeRebuildsItsTable) {
    const int a0 = point(0, 0, 0), a1 = point(10, 0, 0), b0 = point(0, 5, 0), b1 = point(10, 5, 0);
    const int c0 = point(0, 9, 0), c1 = point(10, 9, 0);
    const int la = line(a0, a1), lb = line(b0, b1), lc = line(c0, c1);
    // Builds the chains' table and hands over what CRESHP and CHASHP need for kind 5: the three
    // arrays and their lengths. A failed ASSERT in here leaves just the lambda, and the test
    // itself runs on.
    const auto table_between = [&](int first, int second, std::array<int, 3>& iw3, Items& it) {
        std::array<int, 3> arrays{first, second, NONE()};
        std::array<int, 3> counts{2, 2, 0};
        int status = -1;
        FRMIPL(arrays, counts, status);
        ASSERT_EQ(status, 0);
        it = items({arrays[0], arrays[1], arrays[2]});
        iw3 = counts;
    };
    // Code 114 gives the head of the referrer sequence for a line as it does for a point.
    const auto shapes_of_line = [](int line) {
        int head = NONE();
        GIPLIN(line, 114, head);
        return members(head);
    };
    std::array<int, 3> iw3{};
    Items it{};
    table_between(array_of({a0, la}), array_of({b0, lb}), iw3, it);
    std::string name = "IP1     ";
    int nchar = 3, equal = 0, shape = NONE(), status = -1;
    Pars p{};
    CRESHP(name, 8, nchar, 5, iw3, it, p, equal, shape, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(shapes_of_line(lb), (std::vector<std::pair<int, int>>{{shape, 160}}));
    // B0 is used by its own line as well as by the shape, since it starts the second chain. The
    // pairs are sorted to match the helper's order.
    std::vector<std::pair<int, int>> both{{lb, 130}, {shape, 160}};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(users_of_point(b0), both);

    // The second curve becomes C: B's line and point leave, C's join; the old arrays go.
    int before = 0, made = 0, after = 0;
    // The old arrays are included in BEFORE. Making the new ones raises the count, and the change
    // must then release the old ones, so AFTER has to come back to exactly BEFORE.
    ANTDAT(230, before);
    table_between(array_of({a0, la}), array_of({c0, lc}), iw3, it);
    ANTDAT(230, made);
    CHASHP(shape, 5, iw3, it, p, status);
    EXPECT_EQ(status, 0);
    ANTDAT(230, after);
    EXPECT_EQ(after, before);
    EXPECT_GT(made, before);
    EXPECT_EQ(shapes_of_line(lb), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(shapes_of_line(lc), (std::vector<std::pair<int, int>>{{shape, 160}}));
    EXPECT_EQ(shapes_of_line(la), (std::vector<std::pair<int, int>>{{shape, 160}}));
    EXPECT_EQ(users_of_point(b0), (std::vector<std::pair<int, int>>{{lb, 130}}));

    // Made a plane: no line refers to it any more and its arrays are gone.
    const int z = point(0, 0, 1);
    Pars q{};
    ANTDAT(230, before);
    // No counts are given, because a plane has no arrays. The shape keeps its pointer through the
    // change of kind, so Z must now list that same pointer.
    CHASHP(shape, 1, std::array<int, 3>{0, 0, 0}, items({a0, a1, z}), q, status);
    EXPECT_EQ(status, 0);
    ANTDAT(230, after);
    EXPECT_LT(after, before);
    EXPECT_EQ(shapes_of_line(la), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(shapes_of_line(lc), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(users_of_point(z), (std::vector<std::pair<int, int>>{{shape, 160}}));
}

}  // namespace
}  // namespace vantel
