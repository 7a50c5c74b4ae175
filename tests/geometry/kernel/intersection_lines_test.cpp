// Tests of the auxiliary cylinder or sphere of a coordinate system and of
// lines on intersection curves: the shapes and their auxiliary points, the
// short z axis, equal shapes; the line's kind, curve, local system and span,
// its reuse, the set it joins, and the refusals that leave nothing behind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "crack/mesher/coordinate_tolerance.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/bspline_curves.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "geometry/kernel/intersection_lines.h"
#include "geometry/kernel/surface_intersections.h"
#include "geometry/kernel/tolerances_vectors.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"

namespace vantel {
namespace {

using testing_support::expect_point;
using testing_support::kIdentity;
using testing_support::Matrix;
using testing_support::Vec3;

class IntersectionLines : public testing_support::TransformationsFixture {
protected:
    void SetUp() override {
        TransformationsFixture::SetUp();
        CNMPUT(5, "SH", 2, 0);
    }

    static int shape(int kind, const std::vector<int>& points, float p1 = 0.0f) {
        std::string name(8, ' ');
        int nchar = 0, equal = 0, made = NONE(), status = -99;
        std::array<int, 10> items{};
        items.fill(NONE());
        for (std::size_t k = 0; k < points.size(); ++k) items[k] = points[k];
        std::array<float, 10> pars{};
        pars[0] = p1;
        CRESHP(name, 8, nchar, kind, std::array<int, 3>{0, 0, 0}, items, pars, equal, made, status);
        EXPECT_EQ(status, 0);
        return made;
    }
    static int plane_z(float z) { return shape(1, {point({0, 0, z}), point({1, 0, z}), point({0, 1, z})}); }
    // The first curve of the intersection of two shapes.
    static int curve_of(int a, int b, int expected_kind) {
        int kind = -1, open1 = 0, open2 = 0, c1 = NONE(), c2 = NONE(), status = -99;
        std::array<float, 14> x{};
        INCRBS(a, b, kind, open1, c1, open2, c2, x, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(kind, expected_kind);
        return c1;
    }
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    static int name_count() {
        int n = 0, name = NONE();
        for (GFSNAM(name); name != NONE(); GNXNAM(name, name)) ++n;
        return n;
    }
    static Vec3 at(int point) {
        Vec3 p{};
        GPNTCO(point, p);
        return p;
    }
    struct Shape {
        int kind = 0;
        std::array<int, 10> items{};
        std::array<float, 10> reals{};
    };
    static Shape read(int ishp) {
        Shape s;
        int name = NONE();
        std::array<int, 3> iw3{};
        GSHPP(ishp, name, s.kind, iw3, s.items, s.reals);
        return s;
    }
    struct Line {
        int kind = 0, ips = NONE(), ipe = NONE(), curve = NONE(), transformation = NONE();
        float t1 = 0, t2 = 0;
        std::array<float, 3> span{};
    };
    static Line read_line(int line) {
        Line l;
        int type = 0, orient = 0;
        GLINET(line, l.kind, type);
        GEPLIN(line, l.ips, l.ipe);
        GLINCV(line, l.curve, orient, l.t1, l.t2);
        GLINDR(line, l.span, l.transformation, 0);
        return l;
    }
    static Vec3 curve_point(int curve, float t) {
        Vec3 p{};
        BSPVAL(curve, t, 0, p);
        return p;
    }
    struct Made {
        int line = NONE();
        int status = -99;
        std::string name;
    };
    static Made linsri(int ip1, int ip2, std::array<int, 3> geom, int isys, const std::string& name = "",
                       int set = NONE()) {
        Made m;
        m.name = padded(name, 8);
        int number = static_cast<int>(name.size());
        LINSRI(m.name, number, ip1, ip2, geom, isys, m.line, set, m.status);
        m.name.resize(static_cast<std::size_t>(std::max(number, 0)));
        return m;
    }
};

TEST_F(IntersectionLines, AuxiliaryCylindersAndSpheresOfCoordinateSystems) {
    const float r10 = 10.0f * GCOTOL();
    Matrix moved = kIdentity;
    moved[9] = 1;
    moved[10] = 2;
    moved[11] = 3;
    Matrix short_z = kIdentity;
    short_z[8] = 0.25f * r10;
    short_z[9] = 7;
    short_z[10] = 8;
    short_z[11] = 9;
    struct Case {
        const char* what;
        Matrix m;
        int kind;
        Vec3 through;
        int shape_kind;
        float radius;
        std::vector<Vec3> axis;  // the auxiliary points 9KCJ1, 9KCJ2
    };
    const std::vector<Case> cases{
        {"cylinder about a moved z axis", moved, 2, {4, 2, 7}, 3, 3.0f, {{1, 2, 3}, {1, 2, 4}}},
        {"sphere about the origin", kIdentity, 3, {3, 4, 0}, 2, 5.0f, {{0, 0, 0}}},
        // The z axis shorter than ten coordinate tolerances is lengthened to exactly that.
        {"cylinder of a short z axis", short_z, 2, {7, 12, 9}, 3, 4.0f, {{7, 8, 9}, {7, 8, 9 + r10}}},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int system = transformation(number++, c.m, c.kind);
        int ishp = NONE(), iflag = -1, ierr = -99;
        CYSPSH(system, point(c.through), ishp, iflag, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_EQ(iflag, 0);
        ASSERT_NE(ishp, NONE());
        const Shape s = read(ishp);
        EXPECT_EQ(s.kind, c.shape_kind);
        EXPECT_NEAR(s.reals[0], c.radius, 1e-4f);
        for (std::size_t k = 0; k < c.axis.size(); ++k) {
            const std::string name = "9KCJ" + std::to_string(k + 1);
            EXPECT_EQ(s.items[k], find(name, 120)) << name;
            expect_point(at(s.items[k]), c.axis[k], name, 1e-6f);
        }
        if (c.axis.size() == 2) {
            const Vec3 a = at(s.items[0]), b = at(s.items[1]);
            const float d = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
            if (c.m[8] < r10) {
                EXPECT_NEAR(d, r10, 1e-5f * (1.0f + 9.0f));
            }
        }
        // The names are free again for the next case, as the cutting commands leave them.
        int status = 0;
        DELSHP(ishp, status);
        for (const int p : {s.items[0], s.items[1]})
            if (p != NONE()) {
                int iname = NONE();
                GPNTIP(p, 115, iname);
                DELNAM(iname);
                PPNTIP(p, 115, NONE());
            }
    }

    // A plain transformation is no coordinate system: nothing is made.
    const int points = count(120), shapes = count(160);
    int ishp = 0, iflag = -1, ierr = 0;
    CYSPSH(transformation(number++, kIdentity, 1), point({1, 1, 1}), ishp, iflag, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(ishp, NONE());
    EXPECT_EQ(count(120), points + 1);  // only the test's own point
    EXPECT_EQ(count(160), shapes);
}

TEST_F(IntersectionLines, AnEqualShapeIsReturnedAndTheAuxiliaryPointsMadeForItGo) {
    // The same cylinder defined through points further up its axis.
    const int existing = shape(3, {point({1, 2, 13}), point({1, 2, 14})}, 3.0f);
    Matrix moved = kIdentity;
    moved[9] = 1;
    moved[10] = 2;
    moved[11] = 3;
    const int system = transformation(1, moved, 2);
    const int through = point({4, 2, 0});
    const int points = count(120);
    int ishp = NONE(), iflag = -1, ierr = -99;
    CYSPSH(system, through, ishp, iflag, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(iflag, 1);
    EXPECT_EQ(ishp, existing);
    EXPECT_EQ(count(120), points);
    EXPECT_EQ(find("9KCJ1", 120), NONE());
    EXPECT_EQ(find("9KCJ2", 120), NONE());
}

TEST_F(IntersectionLines, ALineOnACircleOfACylinderInTheCylindersSystem) {
    const int cylinder = shape(3, {point({0, 0, 0}), point({0, 0, 1})}, 5.0f);
    const int plane = plane_z(2);
    const int curve = curve_of(plane, cylinder, 4);
    const int p1 = point({5, 0, 2}, "P1"), p2 = point({0, 5, 2}, "P2");
    int set = NONE();
    NEWSET(set);
    const int systems = count(70);

    const Made m = linsri(p1, p2, {curve, NONE(), cylinder}, 3, "", set);
    ASSERT_EQ(m.status, 0);
    ASSERT_NE(m.line, NONE());
    EXPECT_EQ(m.name, "LI0");
    EXPECT_EQ(find("LI0", 130), m.line);
    const Line l = read_line(m.line);
    EXPECT_EQ(l.kind, 6);
    EXPECT_EQ(l.ips, p1);
    EXPECT_EQ(l.ipe, p2);
    EXPECT_EQ(l.curve, curve) << "the line keeps the intersection curve itself";
    expect_point(curve_point(curve, l.t1), {5, 0, 2}, "start", 1e-3f);
    expect_point(curve_point(curve, l.t2), {0, 5, 2}, "end", 1e-3f);
    // The system: origin at the foot of P1 on the axis, x towards P1, z along the axis.
    EXPECT_EQ(count(70), systems + 1);
    const Stored s = stored(l.transformation);
    EXPECT_EQ(s.kind, 2);
    testing_support::expect_matrix(s.m, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2}, "system");
    EXPECT_EQ(name_of(l.transformation), "");
    EXPECT_NEAR(l.span[0], 0.0f, 1e-4f);
    EXPECT_NEAR(l.span[1], 90.0f, 1e-3f);
    EXPECT_NEAR(l.span[2], 0.0f, 1e-4f);
    // Both points and the system count the line among their users; the set holds it.
    int head = NONE(), member = NONE(), found = 0;
    for (const int p : {p1, p2}) {
        GPNTIP(p, 114, head);
        FNDSQM(head, 130, m.line, member, found);
        EXPECT_EQ(found, 1);
    }
    GTRNI2(l.transformation, 114, head);
    FNDSQM(head, 130, m.line, member, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(set_members(set, 130), std::vector<int>{m.line});

    // The same piece of another curve record of the same circle: the line is found again.
    const int lines = count(130);
    int again = curve_of(plane, cylinder, 4);
    const Made m2 = linsri(p1, p2, {again, NONE(), cylinder}, 3, "OTHER");
    EXPECT_EQ(m2.status, 0);
    EXPECT_EQ(m2.line, m.line);
    EXPECT_EQ(count(130), lines);
    EXPECT_EQ(count(70), systems + 1);
    EXPECT_EQ(find("OTHER", 130), NONE());
    BSPDEL(again);
    DMDEL(set);
}

TEST_F(IntersectionLines, SphericalCoordinatesGiveALineOfTheSphericalKind) {
    const int sphere = shape(2, {point({0, 0, 0})}, 5.0f);
    const int curve = curve_of(plane_z(0), sphere, 4);
    const int p1 = point({5, 0, 0}), p2 = point({0, 5, 0});
    const Made m = linsri(p1, p2, {curve, NONE(), sphere}, 3, "ARC");
    ASSERT_EQ(m.status, 0);
    EXPECT_EQ(find("ARC", 130), m.line);
    const Line l = read_line(m.line);
    EXPECT_EQ(l.kind, 7);
    const Stored s = stored(l.transformation);
    EXPECT_EQ(s.kind, 3);
    testing_support::expect_matrix(s.m, kIdentity, "system");
    EXPECT_NEAR(l.span[0], 0.0f, 1e-4f);
    EXPECT_NEAR(l.span[1], 90.0f, 1e-3f);

    // Down a meridian: the polar angle runs between the poles, its negative
    // difference stays as it is.
    const int meridian = curve_of(shape(1, {point({0, 0, 0}), point({1, 0, 0}), point({0, 0, 1})}), sphere, 4);
    const Made down = linsri(p1, point({3, 0, -4}), {meridian, NONE(), sphere}, 3);
    ASSERT_EQ(down.status, 0);
    const Line ld = read_line(down.line);
    EXPECT_EQ(ld.kind, 7);
    EXPECT_NEAR(ld.span[1], 0.0f, 1e-3f);
    EXPECT_NEAR(ld.span[2], -std::atan2(4.0f, 3.0f) * 180.0f / static_cast<float>(M_PI), 1e-2f);
}

TEST_F(IntersectionLines, GivenAndGlobalSystems) {
    const int cylinder = shape(3, {point({0, 0, 0}), point({0, 0, 1})}, 5.0f);
    const int curve = curve_of(plane_z(2), cylinder, 4);
    const int p90 = point({0, 5, 2}), p0 = point({5, 0, 2});
    // A given system: the angle going down from 90 to 0 is counted the positive way round.
    const int given = transformation(7, kIdentity, 2);
    const int systems = count(70);
    const Made m = linsri(p90, p0, {curve, given, NONE()}, 2);
    ASSERT_EQ(m.status, 0);
    const Line l = read_line(m.line);
    EXPECT_EQ(l.kind, 6);
    EXPECT_EQ(l.transformation, given);
    EXPECT_NEAR(l.span[1], 270.0f, 1e-3f);
    EXPECT_NEAR(l.span[2], 0.0f, 1e-4f);
    EXPECT_EQ(count(70), systems);

    // The global system: a plain identity transformation stays what it is;
    // a cylindrical identity system is made once and then reused.
    const int plain = transformation(8, kIdentity, 1);
    const int other = plane_z(5);
    const int straight = curve_of(shape(1, {point({0, 0, 0}), point({1, 0, 0}), point({0, 0, 1})}), other, 3);
    const int a = point({0, 0, 5}), b = point({0.5f, 0, 5}), c = point({0.75f, 0, 5});
    const Made g1 = linsri(a, b, {straight, NONE(), NONE()}, 0);
    ASSERT_EQ(g1.status, 0);
    const Line lg = read_line(g1.line);
    EXPECT_NE(lg.transformation, plain);
    EXPECT_EQ(stored(lg.transformation).kind, 2);
    testing_support::expect_matrix(stored(lg.transformation).m, kIdentity, "global");
    EXPECT_EQ(stored(plain).kind, 1);
    const Made g2 = linsri(b, c, {straight, NONE(), NONE()}, 0);
    ASSERT_EQ(g2.status, 0);
    EXPECT_NE(g2.line, g1.line);
    EXPECT_EQ(read_line(g2.line).transformation, lg.transformation);
}

TEST_F(IntersectionLines, RefusalsLeaveNothingBehind) {
    const int cylinder = shape(3, {point({0, 0, 0}), point({0, 0, 1})}, 5.0f);
    const int plane = plane_z(2);
    const int curve = curve_of(plane, cylinder, 4);
    const int p1 = point({5, 0, 2}, "P1"), p2 = point({0, 5, 2}), off = point({0, 6, 2});
    const int lines = count(130), systems = count(70), names = name_count();
    struct Case {
        const char* what;
        int ip1, ip2;
        std::array<int, 3> geom;
        int isys;
        std::string name;
    };
    const std::vector<Case> cases{
        {"a plane gives no system", p1, p2, {curve, NONE(), plane}, 3, ""},
        {"a point off the curve", p1, off, {curve, NONE(), cylinder}, 3, ""},
        {"a name that names a point", p1, p2, {curve, NONE(), cylinder}, 3, "P1"},
        {"one point twice", p1, p1, {curve, NONE(), cylinder}, 3, ""},
        {"no curve", p1, p2, {NONE(), NONE(), cylinder}, 3, ""},
    };
    for (const Case& c : cases) {
        const Made m = linsri(c.ip1, c.ip2, c.geom, c.isys, c.name);
        EXPECT_EQ(m.status, -1) << c.what;
        EXPECT_EQ(m.line, NONE()) << c.what;
    }
    EXPECT_EQ(count(130), lines);
    EXPECT_EQ(count(70), systems);
    EXPECT_EQ(name_count(), names);
    EXPECT_EQ(find("P1", 120), p1);
}

TEST_F(IntersectionLines, TheSpanDescribesThePieceTheCurveRunsOver) {
    // A quarter circle of a cylinder from (r, 0, 2) to (0, r, 2): the circle
    // runs anticlockwise seen from above. Whichever way the cylinder's axis
    // or the given system's z axis points, the line's local definition half
    // way along its span is the curve's own point half way along the piece.
    Matrix down = kIdentity;
    down[4] = -1;
    down[8] = -1;
    struct Case {
        const char* what;
        Vec3 axis_from, axis_to;
        int isys;
        float span;
    };
    const std::vector<Case> cases{
        {"fitted to an upward axis", {0, 0, 0}, {0, 0, 1}, 3, 90.0f},
        // The fitted system is turned over so that PHI runs with the curve.
        {"fitted to a downward axis", {0, 0, 1}, {0, 0, 0}, 3, 90.0f},
        // A given system is kept: the span runs against its PHI.
        {"a given system whose z points down", {0, 0, 0}, {0, 0, 1}, 2, -90.0f},
    };
    const int plane = plane_z(2);
    const int given = transformation(7, down, 2);
    float r = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r += 1.0f;  // a cylinder of its own for each case
        const int cylinder = shape(3, {point(c.axis_from), point(c.axis_to)}, r);
        const int curve = curve_of(plane, cylinder, 4);
        const Made m = linsri(point({r, 0, 2}), point({0, r, 2}), {curve, given, cylinder}, c.isys);
        ASSERT_EQ(m.status, 0);
        const Line l = read_line(m.line);
        EXPECT_NEAR(l.span[1], c.span, 1e-2f);
        const Stored s = stored(l.transformation);
        Vec3 local{}, start{};
        TRFPNT(at(l.ips), s.m, 0, 1, local);
        CARCYL(local, start);
        const Vec3 half{start[0] + 0.5f * l.span[0], start[1] + 0.5f * l.span[1], start[2] + 0.5f * l.span[2]};
        Vec3 xyz{}, defined{};
        CYLCAR(half, xyz);
        TRFPNT(xyz, s.m, 0, 0, defined);
        const float h = r * std::sqrt(0.5f);
        expect_point(defined, {h, h, 2}, "half way by the span", 1e-3f * r);
        float first = 0.0f, last = 0.0f;
        BSPRNG(curve, first, last);
        float t = l.t1 + 0.5f * BSPWRP(curve, l.t1, l.t2);
        if (t > last) t -= last - first;
        expect_point(curve_point(curve, t), {h, h, 2}, "half way along the curve", 1e-3f * r);
    }
}

}  // namespace
}  // namespace vantel
