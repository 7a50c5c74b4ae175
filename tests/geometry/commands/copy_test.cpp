// Tests of COPY: translated and repeated copies, reuse of equal items, names
// from a copy mask, mirror reversal, bodies and sets, the property copy and
// the state the command puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/item_names.h"
#include "frame/name_counters.h"
#include "frame/names_fixture.h"
#include "frame/settings.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/copy.h"
#include "geometry/commands/geometry_commands.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/local_system_lines.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/prisms.h"
#include "geometry/commands/set_expansion.h"
#include "geometry/commands/shapes.h"
#include "geometry/commands/surfaces.h"
#include "geometry/commands/transformations.h"
#include "geometry/commands/transformations_fixture.h"
#include "geometry/kernel/geometry_record_words.h"
#include "geometry/kernel/bspline_types.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "modeldb/instances.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/record_files.h"
#include "frame/property_records.h"
#include "frame/referrer_sequences.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/load_store.h"
#include "modeldb/sets.h"
#include "properties/boundary_conditions.h"
#include "properties/geometry_loads.h"
#include "properties/property_bookkeeping.h"

namespace vantel {
namespace {

using Vec = std::array<float, 3>;

// The tests build small sources, copy them through CPYITM or the COPY command, and then compare
// names, item counts and log messages. The counts matter as much as the geometry: they show which
// parts were created and which were found again. The item types used here are 120 points, 130
// lines, 140 surfaces, 150 bodies, 160 shapes and 170 sets, with 70 for local systems.
class Copy : public testing_support::TransformationsFixture {
protected:
    // A square surface S with corners at Z in the x-y plane, side 10.
    int square(const std::string& name, float z) {
        const std::array<int, 4> p{point("", 0, 0, z), point("", 10, 0, z), point("", 10, 10, z), point("", 0, 10, z)};
        std::array<int, 4> l{};
        // Line k runs from corner k to corner k + 1, and the modulus closes the loop with the line
        // from corner 3 back to corner 0.
        for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
        std::string text = name;
        // The name field is 8 characters wide and blank-padded, while nchar keeps the length of
        // the unpadded name. Taking nchar from the padded text would always give 8.
        text.resize(8, ' ');
        int nchar = static_cast<int>(name.size()), surface = NONE(), reused = 0, res = 0;
        MAKSUR(text, 8, nchar, l, p, NONE(), 0, surface, reused, res, NONE());
        return surface;
    }
    static Vec at(int ip) {
        Vec xyz{};
        GPNTCO(ip, xyz);
        return xyz;
    }
    static std::vector<int> vertices(int surface) {
        int lines = NONE(), verts = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, n = 0;
        GSURLN(surface, lines, verts, marks, shape, ncorn, n);
        return geometry_words::array_items(verts, n);
    }
    // Counts the messages logged at or after position SINCE, one per item newly made by a copy. An
    // item that is reused logs no such message, so a copy that finds all its parts gives 0.
    int copies_reported(std::size_t since) const {
        int n = 0;
        const std::vector<std::string> lines = log();
        for (std::size_t k = since; k < lines.size(); ++k)
            if (lines[k].find("COPIED") != std::string::npos) ++n;
        return n;
    }
    static void copy(int type, int item, const std::string& pattern, const Vec& d, int& result, int& reused,
                     int trn = NONE(), std::array<float, 12> matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}) {
        // Without a transformation item, D becomes the translation part of the matrix, elements 9
        // to 11. With one, the matrix is passed as given and D is ignored, which is why the mirror
        // test can hand over a zero vector.
        if (trn == NONE())
            for (std::size_t c = 0; c < 3; ++c) matrix[9 + c] = d[c];
        CPYITM(type, item, trn, matrix, 1, NONE(), pattern, 10, static_cast<int>(pattern.size()), NONE(), result,
               reused);
    }
};

TEST_F(Copy, SurfaceByTranslationThenReusedWhole) {
    const int s = square("SQ", 0);
    ASSERT_NE(s, NONE());
    std::size_t since = log().size();
    int result = NONE(), reused = 0;
    // The mask "T&" sets the first character and keeps the source's second, so SQ gives TQ.
    copy(140, s, "T&", {0, 0, 5}, result, reused);
    ASSERT_NE(result, NONE());
    EXPECT_EQ(reused, 0);
    EXPECT_EQ(find("TQ"), result);
    // Shared vertices are copied once: 4 new points, 4 lines, 1 surface.
    EXPECT_EQ(count(120), 8);
    EXPECT_EQ(count(130), 8);
    EXPECT_EQ(count(140), 2);
    // One message for each new item: 4 points, 4 lines and 1 surface. A corner shared by two lines
    // is reported once.
    EXPECT_EQ(copies_reported(since), 9);
    for (const int v : vertices(result)) EXPECT_FLOAT_EQ(at(v)[2], 5.0f);
    // The copy works with item stacks shared between commands. They have to be empty again
    // afterwards, or left-over entries would still be there when the next command starts.
    EXPECT_EQ(item_stack_depth(0) + item_stack_depth(1) + item_stack_depth(2), 0);

    // The same copy again finds the first copy's points, lines and surface.
    since = log().size();
    // The second result starts as NONE(), so its equality with the first can only come from the
    // call finding the surface again.
    int again = NONE();
    copy(140, s, "T&", {0, 0, 5}, again, reused);
    EXPECT_EQ(again, result);
    EXPECT_EQ(reused, 1);
    EXPECT_EQ(count(120), 8);
    EXPECT_EQ(count(130), 8);
    EXPECT_EQ(count(140), 2);
    EXPECT_EQ(copies_reported(since), 0);
}

TEST_F(Copy, SurfaceOnAPlaneShapeTakesTheShapesCopy) {
    const std::array<int, 4> p{point("", 0, 0, 0), point("", 10, 0, 0), point("", 10, 10, 0), point("", 0, 10, 0)};
    std::array<int, 4> l{};
    for (std::size_t k = 0; k < 4; ++k) l[k] = line("", p[k], p[(k + 1) % 4]);
    std::array<int, 10> items{};
    items.fill(NONE());
    // The shape is defined by the first three corners of the square, so the surface lies on it and
    // the copy has to move both together.
    items[0] = p[0];
    items[1] = p[1];
    items[2] = p[2];
    std::string sname(8, ' ');
    int snchar = 0, equal = 0, shape = NONE(), status = 0;
    const std::array<int, 3> iw3{0, 0, 0};
    std::array<float, 10> pars{};
    CRESHP(sname, 8, snchar, 1, iw3, items, pars, equal, shape, status);
    ASSERT_NE(shape, NONE());
    std::string name = "SP      ";
    int nchar = 2, surface = NONE(), reused = 0, res = 0;
    MAKSUR(name, 8, nchar, l, p, shape, 0, surface, reused, res, NONE());
    ASSERT_NE(surface, NONE());
    int result = NONE();
    copy(140, surface, "*", {0, 0, 5}, result, reused);
    ASSERT_NE(result, NONE());
    // One shape for the source and one for the copy. If the copy kept the source's shape, its
    // boundary at z = 5 would lie off a shape still at z = 0.
    EXPECT_EQ(count(160), 2);
    int lines = NONE(), verts = NONE(), marks = NONE(), copied_shape = NONE(), ncorn = 0, n = 0;
    GSURLN(result, lines, verts, marks, copied_shape, ncorn, n);
    EXPECT_NE(copied_shape, shape);
    EXPECT_NE(copied_shape, NONE());
    // Copied back down onto the source's place the equal shape is the source's own.
    copy(140, result, "*", {0, 0, -5}, result, reused);
    EXPECT_EQ(result, surface);
    EXPECT_EQ(reused, 1);
    EXPECT_EQ(count(160), 2);
}

// Three mask characters are used here: "&" keeps the source's character, "+" steps it, and "*"
// keeps the whole name. If the resulting name is taken, the copy gets an automatic one, which
// begins with PO for points and LI for lines. The checks therefore compare just these two letters,
// since the number behind them depends on what was created before.
TEST_F(Copy, MaskNamesAndAutomaticNames) {
    const int a = point("A1", 0, 0, 0), b = point("B1", 5, 0, 0);
    const int l = line("L100011", a, b);
    int result = NONE(), reused = 0;
    // The selection's line is named by the mask, "+" stepping its last
    // character; the mask makes its end points' own names, which exist.
    copy(130, l, "&&&&&&+", {0, 3, 0}, result, reused);
    ASSERT_NE(result, NONE());
    // The mask keeps the six characters L10001 and steps the last one from 1 to 2.
    EXPECT_EQ(find("L100012"), result);
    std::string name;
    int n = 0, ips = NONE(), ipe = NONE();
    GEPLIN(result, ips, ipe);
    for (const int end : {ips, ipe}) {
        GPNTNM(end, name, n);
        EXPECT_EQ(name.substr(0, 2), "PO");
    }
    // "*" makes every copy's own name, which exists: automatic names.
    copy(130, l, "*", {0, 6, 0}, result, reused);
    ASSERT_NE(result, NONE());
    GLINNM(result, name, n);
    EXPECT_EQ(name.substr(0, 2), "LI");
    // A plain name names only the item of the selection's type; the points get automatic names.
    copy(130, l, "LX", {0, 9, 0}, result, reused);
    EXPECT_EQ(find("LX"), result);
    GEPLIN(result, ips, ipe);
    GPNTNM(ips, name, n);
    EXPECT_EQ(name.substr(0, 2), "PO");
    // A plain name in use gives an automatic name.
    copy(130, l, "LX", {0, 12, 0}, result, reused);
    ASSERT_NE(result, NONE());
    GLINNM(result, name, n);
    EXPECT_EQ(name.substr(0, 2), "LI");
}

TEST_F(Copy, MirrorReversesTheBoundary) {
    const int s = square("SQ", 0);
    // The side indicator is set to -1 before copying, so that the check below can tell a value
    // carried over from one left at a default.
    PSISUR(s, -1);
    const std::vector<int> source = vertices(s);
    // The reflection in the plane x = 20.
    const std::array<float, 12> mirror{-1, 0, 0, 0, 1, 0, 0, 0, 1, 40, 0, 0};
    // The reflection also has to exist as a transformation item, because CPYITM is given both the
    // item and its matrix here.
    std::string name(8, ' ');
    int nchar = 0, trn = NONE(), number = 0, status = 0;
    std::array<float, 12> m = mirror;
    CRETRN(name, 8, nchar, m, trn, number, 1, status);
    ASSERT_NE(trn, NONE());
    int flag = 1;
    GPTRNW(1, trn, flag);
    int result = NONE(), reused = 0;
    copy(140, s, "M", {0, 0, 0}, result, reused, trn, mirror);
    ASSERT_NE(result, NONE());
    const std::vector<int> copied = vertices(result);
    ASSERT_EQ(copied.size(), 4u);
    // The copy keeps the source's side indicator.
    int side = 0;
    GSISUR(result, side);
    EXPECT_EQ(side, -1);
    // The first vertex stays first, the others run the other way round.
    const std::array<std::size_t, 4> order{0, 3, 2, 1};
    // The matrix maps x to 40 - x and leaves y alone, so a vertex at x = 10 lands at 30. A
    // reflection turns the sense of a boundary round; running through the vertices in the order 0,
    // 3, 2, 1 turns it back, so the copy goes round the same way as its source.
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec p = at(source[order[k]]), q = at(copied[k]);
        EXPECT_NEAR(q[0], 40.0f - p[0], 1e-4f) << k;
        EXPECT_NEAR(q[1], p[1], 1e-4f) << k;
    }
}

TEST_F(Copy, ArcInALocalCylindricalSystemTakesTheCopiedSystem) {
    std::array<float, 12> unit{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::string name(8, ' ');
    int nchar = 0, system = NONE(), number = 0, status = 0;
    CRETRN(name, 8, nchar, unit, system, number, 1, status);
    ASSERT_NE(system, NONE());
    // Word value 2 marks the system as cylindrical. Its matrix is the unit matrix, so the global
    // points (10, 0, 0) and (0, 10, 0) are radius 10 at 0 and 90 degrees in it, the local ends
    // passed to CRECLN below.
    PTRNW1(system, 2);
    const int a = point("", 10, 0, 0), b = point("", 0, 10, 0);
    const std::array<float, 3> la{10, 0, 0}, lb{10, 90, 0};
    std::string lname(8, ' ');
    int lchar = 0, arc = NONE(), exist = 0;
    CRECLN(lname, 8, lchar, a, b, 0, 4, arc, exist, 2, la, lb, unit, system, status);
    ASSERT_NE(arc, NONE());
    // The systems are counted after the arc has been made, so the difference later on belongs to
    // the copy alone.
    const int systems = count(70);
    int result = NONE(), reused = 0;
    copy(130, arc, "*", {0, 0, 5}, result, reused);
    ASSERT_NE(result, NONE());
    // The copy runs in a new system moved with it, the arc's kind kept.
    int kind = 0, type = 0;
    GLINET(result, kind, type);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(count(70), systems + 1);
    std::array<float, 3> d{};
    int copied_system = NONE();
    GLINDR(result, d, copied_system, 0);
    // The arc's angles are measured about its system's axis and origin. In the source's system
    // they would still describe the arc at z = 0, so the copy needs a system with its origin moved
    // to z = 5.
    ASSERT_NE(copied_system, system);
    std::array<float, 12> m{};
    GTRNMX(copied_system, number, m);
    EXPECT_FLOAT_EQ(m[11], 5.0f);
    int word = 0;
    GTRNW1(copied_system, word);
    EXPECT_EQ(word, 2);
    // The span is held in local coordinates, so moving the system with the arc leaves its 90
    // degrees unchanged.
    EXPECT_FLOAT_EQ(d[1], 90.0f);
    // Copied again: the system, the points and the arc are found again.
    int again = NONE();
    copy(130, arc, "*", {0, 0, 5}, again, reused);
    EXPECT_EQ(again, result);
    EXPECT_EQ(count(70), systems + 1);
}

TEST_F(Copy, SurfaceCopyInTheSourcesSystemCountsAsItsUser) {
    std::array<float, 12> unit{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::string name(8, ' ');
    int nchar = 0, system = NONE(), number = 0, status = 0;
    CRETRN(name, 8, nchar, unit, system, number, 1, status);
    ASSERT_NE(system, NONE());
    PTRNW1(system, 2);
    const int s = square("SQ", 0);
    ASSERT_NE(s, NONE());
    // The surface's reference to the system and the system's list of users are two separate
    // records. Both are set here, and a copy has to keep both in step.
    PSURIP(s, 3, system);
    CNTTRN(system, s, 140);
    // Collects the surfaces among the system's users. The list may not exist, which gives an empty
    // result, and it can hold users of other kinds, which are skipped. The head carries no item of
    // its own: the first step from it reaches the first member.
    auto users = [&] {
        std::vector<int> out;
        int head = NONE();
        GTRNIP(system, 114, head);
        if (head == NONE()) return out;
        int member = NONE();
        for (GSQNXT(head, member); member != NONE(); GSQNXT(member, member)) {
            int item = NONE(), kind = 0;
            GSQDAT(member, item, kind);
            if (kind == 140) out.push_back(item);
        }
        return out;
    };
    int result = NONE(), reused = 0;
    copy(140, s, "T&", {0, 0, 5}, result, reused);
    ASSERT_NE(result, NONE());
    int copied_system = NONE();
    GSURIP(result, 3, copied_system);
    // Unlike the arc, the surface copy refers to the source's own system, so no second system is
    // expected and the list of users has to grow instead.
    EXPECT_EQ(copied_system, system);
    std::vector<int> u = users();
    // Both lists are sorted because the order of the users in the sequence is not part of what is
    // tested.
    std::sort(u.begin(), u.end());
    std::vector<int> both{s, result};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(u, both);
    // The source deleted, the copy still uses the system.
    DLMSUR(s, 1, status);
    EXPECT_EQ(users(), std::vector<int>{result});
}

TEST_F(Copy, BodyAndSetCopies) {
    // A box of six faces.
    const std::array<Vec, 8> c{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 4}, {10, 0, 4}, {10, 10, 4},
                                {0, 10, 4}}};
    std::array<int, 8> p{};
    for (std::size_t k = 0; k < 8; ++k) p[k] = point("", c[k][0], c[k][1], c[k][2]);
    // Corner numbers into c: bottom, top and the four sides. Neighbouring faces name the same two
    // corners for their common edge.
    const std::array<std::array<int, 4>, 6> faces{
        {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}};
    std::vector<int> surfaces;
    for (const auto& f : faces) {
        std::array<int, 4> pts{}, ls{};
        for (std::size_t k = 0; k < 4; ++k) pts[k] = p[static_cast<std::size_t>(f[k])];
        for (std::size_t k = 0; k < 4; ++k) {
            std::string name(8, ' ');
            int nchar = 0, made = NONE(), f1 = 0, f2 = 0;
            // The six faces ask for 6 * 4 = 24 edges, but a box has 12, each shared by two faces.
            // The second request for an edge has to return the line already made, and the counts
            // after the copy rely on this.
            CRESTL(name, 8, nchar, pts[k], pts[(k + 1) % 4], 1, 4, made, f1, f2);
            ls[k] = made;
        }
        std::string name(8, ' ');
        int nchar = 0, surface = NONE(), reused = 0, res = 0;
        MAKSUR(name, 8, nchar, ls, pts, NONE(), 0, surface, reused, res, NONE());
        surfaces.push_back(surface);
    }
    int array = NONE(), status = 0;
    NWPARR(230, array, 6, surfaces, status);
    std::string name = "BX      ";
    int nchar = 2, body = NONE();
    CREBOD(name, 8, nchar, array, 1, 0, 6, body, status);
    ASSERT_NE(body, NONE());
    int result = NONE(), reused = 0;
    copy(150, body, "*", {20, 0, 0}, result, reused);
    ASSERT_NE(result, NONE());
    // Everything is doubled exactly once: 6 faces become 12, 12 edges 24 and 8 corners 16. Higher
    // counts would mean that shared edges or corners were copied once per face.
    EXPECT_EQ(count(150), 2);
    EXPECT_EQ(count(140), 12);
    EXPECT_EQ(count(130), 24);
    EXPECT_EQ(count(120), 16);

    // A set of two points and the box: each copied once, the set itself not.
    int set = NONE();
    NEWSET(set);
    OPNSET(set, status);
    // The set first gets an entry for each item type it is to hold; the body and the point are
    // then added under their types.
    for (const int t : {120, 150}) ADTSET(set, 0, 0, t, status);
    ADMSET(set, 0, 0, 150, body, status);
    ADMSET(set, 0, 0, 120, point("", 50, 50, 50), status);
    CLOSET(set);
    const int sets = count(170);
    copy(170, set, "*", {0, 20, 0}, result, reused);
    EXPECT_EQ(count(150), 3);
    // The 8 corners of the box, the 8 of its first copy and the single point make 17. The set's
    // copy adds 8 corners and 1 point, 26 in all. It is moved 20 along y, where it meets neither
    // the box nor the copy beside it, so no point is reused.
    EXPECT_EQ(count(120), 8 + 8 + 1 + 9);
    EXPECT_EQ(count(170), sets);
    EXPECT_EQ(item_stack_depth(0) + item_stack_depth(1) + item_stack_depth(2), 0);
}

TEST_F(Copy, PropertiesFollowTheMask) {
    const int a = point("A1", 0, 0, 0), b = point("B1", 5, 0, 0);
    const int l = line("LM", a, b);
    PLINEL(l, 1);
    int material = NONE(), status = 0;
    std::array<float, 10> reals{};
    NEWMAT(7, 1, reals, 1, material, status);
    ASSERT_NE(material, NONE());
    PIPLIN(l, 7, material);
    struct Case {
        int setting189;
        int type;
    };
    // The element type goes with the copy only while SET DEFAULT COPY-ELEMENT-TYPE is on.
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        PUTI(189, c.setting189);
        int result = NONE(), reused = 0;
        // The two rounds copy to z = 10 and z = 11. At the same height the second round would find
        // the first copy again and say nothing about the changed setting.
        copy(130, l, "*", {0, 0, static_cast<float>(10 + c.setting189)}, result, reused);
        ASSERT_NE(result, NONE());
        int got = NONE();
        GIPLIN(result, 7, got);
        EXPECT_EQ(got, material);
        // The copy counts among the material's users, so the material cannot
        // be deleted while the copy still uses it.
        int head = NONE(), member = NONE(), found = 0;
        GMATIP(material, 114, head);
        FNDSQM(head, 130, result, member, found);
        EXPECT_EQ(found, 1) << c.setting189;
        int kind = 0, type = -1;
        GLINET(result, kind, type);
        EXPECT_EQ(type, c.type) << c.setting189;
    }
    PUTI(189, 0);

    // A point's boundary condition and load and a line's eccentricity go with the copies.
    const std::array<int, 6> codes{1, 1, 1, 0, 0, 2};
    BNDPNT(a, 120, codes, NONE(), NONE());
    // Loads are given and looked up by a set, so this wraps a single item in one. The caller owns
    // the set and deletes it with DMDEL when the call that needed it is done.
    const auto set_of = [](int type, int item) {
        int set = NONE(), st = 0;
        NEWSET(set);
        OPNSET(set, st);
        ADTSET(set, 0, 0, type, st);
        ADMSET(set, 0, 0, type, item, st);
        CLOSET(set);
        return set;
    };
    // The list of load cases waiting for transfer, and immediate transfer off.
    int waiting = NONE();
    NEQSEQ(waiting, status);
    PUTI(165, waiting);
    PUTI(151, -1);
    const std::array<float, 6> force{1, 2, 3, 4, 5, 6};
    int on_a = set_of(120, a);
    PLDSEL(1, 5, on_a, NONE(), NONE(), 0, 0, 6, {}, {}, force);
    DMDEL(on_a);
    const std::array<float, 3> offset{1, 2, 3};
    const std::array<int, 1> flag{0};
    add_property_record(l, 130, kPropertyEccentricity, offset, 3, flag, 1, status);
    ASSERT_EQ(status, 0);
    int result = NONE(), reused = 0;
    // z = 20 is clear of the source and of the two earlier copies, so the line and both its points
    // are new, and the properties found on them must have come from this copy.
    copy(130, l, "*", {0, 0, 20}, result, reused);
    ASSERT_NE(result, NONE());
    int ips = NONE(), ipe = NONE();
    GEPLIN(result, ips, ipe);
    std::array<int, 9> v{};
    int nr = 0, ni = 0;
    // No real values are requested, just up to nine integers. The six condition codes stand in
    // positions 3 to 8, behind three leading words.
    GETGPR(property_chain(ips, 120), kPropertyBoundary, 0, 9, {}, nr, v, ni);
    ASSERT_EQ(ni, 9);
    EXPECT_EQ((std::array<int, 6>{v[3], v[4], v[5], v[6], v[7], v[8]}), codes);
    std::array<float, 3> got{};
    std::array<int, 1> gotflag{};
    GETGPR(property_chain(result, 130), kPropertyEccentricity, 3, 1, got, nr, gotflag, ni);
    EXPECT_EQ(got, offset);
    // The other end had no condition and has none.
    EXPECT_EQ(property_chain(ipe, 120), NONE());
    // The load is looked up with the same two leading numbers, 1 and 5, as it was given with, but
    // for a set that holds the copied start point instead of A1.
    int on_copy = set_of(120, ips), load = NONE(), head = NONE(), nidx = 0;
    std::array<int, 2> index{};
    FNDLOD(1, 5, on_copy, load, head, index, nidx);
    DMDEL(on_copy);
    ASSERT_NE(load, NONE());
    std::array<int, 8> ints{}, refs{};
    std::array<float, 8> stored{};
    // The three counts go in as the sizes of the arrays and come back as the numbers of values
    // stored, so nreal falls from 8 to the 6 force components.
    int nint = 8, nref = 8, nreal = 8;
    GARLOD(load, nint, ints, nref, refs, nreal, stored);
    ASSERT_EQ(nreal, 6);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(stored[k], force[k]) << k;
}

TEST_F(Copy, CommandRepeatsReusesAndNames) {
    point("P9", 1, 2, 3);
    // Both rounds type the same command. The second one starts with the three copies in place, so
    // it must make nothing and still end normally.
    for (const int round : {1, 2}) {
        const std::size_t since = log().size();
        // The repeat count is asked for again after each refusal: 0 and 10001 are turned down, 3
        // is taken, and the rest of that line, 10 0 0, is the translation vector.
        input({"P9 * TRANSLATION-VECTOR REPEAT 0", "10001", "3 10 0 0"});
        COMCPY();
        // Two refused counts each time; three copies at 10, 20 and 30 along x
        // the first time, the points already there the second.
        int refused = 0;
        const std::vector<std::string> lines = log();
        for (std::size_t k = since; k < lines.size(); ++k)
            if (lines[k].find("ILLEGAL INPUT VALUE") != std::string::npos) ++refused;
        EXPECT_EQ(refused, 2) << round;
        EXPECT_EQ(copies_reported(since), round == 1 ? 3 : 0) << round;
        // P9 and its three copies, in both rounds.
        EXPECT_EQ(count(120), 4) << round;
    }
    int near = NONE(), aux = 0;
    // Each repeat adds the vector once more, so the third copy of x = 1 lies at 1 + 3 * 10 = 31.
    FNDPNT(Vec{31, 2, 3}, near, aux);
    EXPECT_NE(near, NONE());
    input({"P9 Q1 TRANSLATION-VECTOR 0 0 5"});
    COMCPY();
    ASSERT_NE(find("Q1"), NONE());
    // P9 lies at z = 3, and the vector adds 5.
    EXPECT_FLOAT_EQ(at(find("Q1"))[2], 8.0f);
    // A named set without geometry: nothing to copy, and the command ends.
    named(170, "NOGEO");
    // The log position is taken after the set has been made, so the search covers just what the
    // command itself says.
    std::size_t before = log().size();
    input({"NOGEO"});
    COMCPY();
    bool said = false;
    for (std::size_t k = before; k < log().size(); ++k)
        if (log()[k].find("No geometry was selected!!!") != std::string::npos) said = true;
    EXPECT_TRUE(said);
    // END at the transformation makes nothing.
    input({"P9 Q2 END"});
    COMCPY();
    EXPECT_EQ(find("Q2"), NONE());
    // P9, its three repeated copies and Q1. Ending the command at the transformation must not
    // leave a point behind, whether under the name Q2 or an automatic one.
    EXPECT_EQ(count(120), 5);
}

}  // namespace
}  // namespace vantel
