// Tests of the change of a line: the end-point check of a used line, the
// rebuild that keeps the line's name and attributes and moves its referrer
// sequences, a rebuild that fails and leaves everything as it was, and the
// coordinates of a point in a local system.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/commands/line_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/point_records.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "support/text.h"

namespace vantel {
namespace {

class LineChanges : public testing_support::ModellingFixture {
protected:
    int make_line(const std::string& name, int kind, int ips, int ipe, std::array<int, 4> list) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size());
        int line = NONE(), iw1 = 0, status = 0;
        const Vec zero{};
        const std::array<float, 12> system{};
        CRELIN(text, 8, nchar, ips, ipe, list, 4, 0, kind, 4, line, iw1, status, zero, zero, system, NONE());
        EXPECT_EQ(status, 0);
        return line;
    }
};

TEST_F(LineChanges, ChangeRebuildsTheLineInPlace) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0), o = point(0.5f, 0.08f, 0);
    const int line = make_line("L1", 1, a, b, {NONE(), NONE(), NONE(), 0});
    PIPLIN(line, 7, 77);
    set_word(130, line, 3, 15);
    int old_curve = NONE(), orient = 0;
    float t1 = 0, t2 = 0;
    GLINCV(line, old_curve, orient, t1, t2);

    // A straight line from A to C: B loses the line, C gains it.
    int status = -1;
    CHALIN(line, 1, std::array<int, 5>{a, c, NONE(), NONE(), NONE()}, 0, 6, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(word(130, line, 5), c);
    EXPECT_EQ(word(130, line, 16), 6);
    EXPECT_EQ(word(130, line, 20), 77);
    EXPECT_EQ(word(130, line, 3), 15);
    EXPECT_EQ(lines_of(b), std::vector<int>{});
    EXPECT_EQ(lines_of(c), std::vector<int>{line});
    EXPECT_EQ(lines_of(a), std::vector<int>{line});
    int curve = NONE();
    GLINCV(line, curve, orient, t1, t2);
    EXPECT_NE(curve, old_curve);
    int ip = NONE(), type = 0;
    FNDNAM("L1", 2, ip, type);
    EXPECT_EQ(ip, line);

    // An arc about a centre on its chord cannot be built: nothing changes.
    const std::size_t from = mark();
    CHALIN(line, 2, std::array<int, 5>{b, point(-10, 0.1f, 0), o, NONE(), NONE()}, 0, 3, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said_since(from, " ARC IS TOO CLOSE TO 180 DEGREES."));
    EXPECT_EQ(word(130, line, 2), 1);
    EXPECT_EQ(word(130, line, 4), a);
    EXPECT_EQ(word(130, line, 5), c);
    EXPECT_EQ(word(130, line, 16), 6);
    EXPECT_EQ(lines_of(o), std::vector<int>{});
    EXPECT_EQ(lines_of(b), std::vector<int>{});
    int same_curve = NONE();
    GLINCV(line, same_curve, orient, t1, t2);
    EXPECT_EQ(same_curve, curve);

    // Made an arc about the origin: the centre refers to it.
    const int centre = point(0, 0, 5);
    CHALIN(line, 2, std::array<int, 5>{b, c, centre, NONE(), NONE()}, 0, 3, status);
    EXPECT_EQ(word(130, line, 2), 2);
    EXPECT_EQ(word(130, line, 42), centre);
    EXPECT_EQ(lines_of(centre), std::vector<int>{line});
    EXPECT_EQ(lines_of(a), std::vector<int>{});
}

TEST_F(LineChanges, EndPointsOfAUsedLineStay) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0);
    const int line = make_line("L1", 1, a, b, {NONE(), NONE(), NONE(), 0});
    struct Case {
        int ips, ipe;
        int free_line, used_line;
    };
    const std::vector<Case> cases{{a, b, 1, 1}, {b, a, 1, 1}, {a, c, 1, 0}, {c, b, 1, 0}};
    for (const Case& k : cases) {
        int allowed = -1;
        CHKLEP(line, k.ips, k.ipe, allowed);
        EXPECT_EQ(allowed, k.free_line);
    }
    ADRLIN(line, 4321, 140);
    for (const Case& k : cases) {
        int allowed = -1;
        CHKLEP(line, k.ips, k.ipe, allowed);
        EXPECT_EQ(allowed, k.used_line);
    }
}

TEST_F(LineChanges, MovingAPointRebuildsItsLinesOrStays) {
    const int a = point(0, 0, 0), b = point(10, 0, 0), c = point(0, 10, 0);
    const int straight = make_line("L1", 1, b, c, {NONE(), NONE(), NONE(), 0});
    const int arc = make_line("A1", 2, b, c, {a, NONE(), NONE(), 0});
    int old_curve = NONE(), orient = 0;
    float t1 = 0, t2 = 0;
    GLINCV(arc, old_curve, orient, t1, t2);

    // C to (0, 12, 0): both lines end there.
    int status = -1;
    CHGPNT(c, Vec{0, 12, 0}, status);
    EXPECT_EQ(status, 0);
    for (const int line : {straight, arc}) {
        int curve = NONE();
        GLINCV(line, curve, orient, t1, t2);
        Vec p{};
        BSPVAL(curve, t2, 0, p);
        EXPECT_NEAR(p[1], 12.0f, 2e-3f) << line;
        EXPECT_EQ(orient, 1);
    }
    int curve = NONE();
    GLINCV(arc, curve, orient, t1, t2);
    EXPECT_NE(curve, old_curve);

    // Next to the arc's chord: refused by the arc, so neither line nor the point moves.
    const std::size_t from = mark();
    CHGPNT(c, Vec{-10, 0.05f, 0}, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said_since(from, " ARC IS TOO CLOSE TO 180 DEGREES."));
    Vec where{};
    GPNTCO(c, where);
    EXPECT_EQ(where, (Vec{0, 12, 0}));
    int kept = NONE();
    GLINCV(arc, kept, orient, t1, t2);
    EXPECT_EQ(kept, curve);
    int found = NONE(), aux = 0;
    FNDPNT(Vec{0, 12, 0}, found, aux);
    EXPECT_EQ(found, c);
}

TEST_F(LineChanges, CoordinatesInALocalSystem) {
    // Axes turned 90 degrees about z, origin (1, 2, 3).
    const std::array<float, 12> system{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};
    const int p = point(1, 12, 8);   // local (10, 0, 5)
    Vec cyl{}, sph{};
    PNTCYL(p, system, cyl);
    EXPECT_NEAR(cyl[0], 10.0f, 1e-4f);
    EXPECT_NEAR(cyl[1], 0.0f, 1e-4f);
    EXPECT_NEAR(cyl[2], 5.0f, 1e-4f);
    const int q = point(-9, 2, 3);   // local (0, 10, 0)
    PNTSPH(q, system, sph);
    EXPECT_NEAR(sph[0], 10.0f, 1e-4f);
    EXPECT_NEAR(sph[1], 90.0f, 1e-3f);
    EXPECT_NEAR(sph[2], 0.0f, 1e-4f);
}

}  // namespace
}  // namespace vantel
