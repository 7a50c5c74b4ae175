// Tests of the item deleters: what a deleted point, line, surface or body
// leaves behind (names, named sets, the display set, referrer sequences,
// transformation users, node demands), which generated dependants go with it
// and which stay because something else still holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "display/drawing/display_state.h"
#include "geometry/commands/bodies.h"
#include "geometry/commands/line_records.h"
#include "geometry/commands/modelling_fixture.h"
#include "geometry/commands/point_records.h"
#include "geometry/commands/surfaces.h"
#include "geometry/kernel/geometry_accessors.h"
#include "geometry/kernel/geometry_records.h"
#include "mesh/geometry_deleters.h"
#include "modeldb/materials.h"
#include "modeldb/model_database.h"
#include "modeldb/names.h"
#include "modeldb/record_files.h"
#include "modeldb/sets.h"
#include "support/run_stop.h"
#include "support/text.h"

namespace vantel {
namespace {

using List = std::array<int, 4>;
using Member = std::pair<int, int>;  // item, record type

class GeometryDeleters : public testing_support::ModellingFixture {
protected:
    void SetUp() override {
        ModellingFixture::SetUp();
        reset_sets();
        put_display_state(start_display_state());
    }
    void TearDown() override {
        put_display_state(start_display_state());
        reset_sets();
        ModellingFixture::TearDown();
    }

    static int line(const std::string& name, int kind, int a, int b, List items = {NONE(), NONE(), NONE(), 0},
                    int npnt = 0, const Vec& la = {}, const Vec& lb = {}, int trn = NONE()) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), ips = a, ipe = b, made = NONE(), iw1 = 0, status = 0;
        const std::array<float, 12> system{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        CRELIN(text, 8, nchar, ips, ipe, items, 4, npnt, kind, 4, made, iw1, status, la, lb, system, trn);
        EXPECT_EQ(status, 0) << name;
        return made;
    }
    // A surface NAME bounded by LINES through the corners P (one line from
    // each corner to the next).
    static int surface(const std::string& name, const std::vector<int>& lines, const std::vector<int>& p,
                       int shape = NONE()) {
        const std::vector<int> flags(p.size(), 1);
        int il = NONE(), ip = NONE(), im = NONE();
        EXPECT_TRUE(make_boundary_arrays(lines, p, flags, il, ip, im));
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), s = NONE(), status = 0;
        const int n = static_cast<int>(lines.size());
        CRESUR(text, 8, nchar, il, ip, im, shape, n, n, s, 0, status);
        EXPECT_EQ(status, 0) << name;
        return s;
    }
    static int body(const std::string& name, const std::vector<int>& surfaces) {
        std::string text = padded(name, 8);
        int nchar = static_cast<int>(name.size()), b = NONE(), status = 0;
        CREBOD(text, 8, nchar, array_of(surfaces), 1, 0, static_cast<int>(surfaces.size()), b, status);
        EXPECT_EQ(status, 0) << name;
        return b;
    }
    static void show(int set) {
        DisplayState state = get_display_state();
        state.display_set = set;
        put_display_state(state);
    }
    static int set_of(const std::string& name, const std::vector<Member>& items) {
        int set = NONE(), status = 0;
        NEWSET(set);
        if (!name.empty()) DMPNAM(set, name, static_cast<int>(name.size()), status);
        EXPECT_EQ(status, 0);
        OPNSET(set, status);
        for (const int type : {120, 130, 140, 150}) ADTSET(set, 0, 0, type, status);
        for (const auto& [item, type] : items) ADMSET(set, 0, 0, type, item, status);
        CLOSET(set);
        return set;
    }
    static std::vector<int> members(int set, int type) {
        std::vector<int> found = set_members(set, type);
        std::sort(found.begin(), found.end());
        return found;
    }
    // The referrer sequence whose head GET reads from OWNER's item 114.
    static std::vector<Member> users(void (*get)(int, int, int&), int owner) {
        int head = NONE();
        get(owner, 114, head);
        std::vector<Member> out;
        int m = NONE();
        if (head != NONE()) GSQNXT(head, m);
        for (; m != NONE(); GSQNXT(m, m)) {
            int item = NONE(), type = 0;
            GSQDAT(m, item, type);
            out.emplace_back(item, type);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool named(const std::string& name) {
        int ip = NONE(), type = 0;
        FNDNAM(name, static_cast<int>(name.size()), ip, type);
        return ip != NONE();
    }
    static int count(int type) {
        int n = 0;
        ANTDAT(type, n);
        return n;
    }
    // A square of side 10 at height Z from corners made here; its lines are
    // named PREFIX1 to PREFIX4.
    struct Square {
        std::vector<int> p;
        std::vector<int> lines;
    };
    static Square square(float z, const std::string& prefix) {
        Square s;
        s.p = {point(0, 0, z), point(10, 0, z), point(10, 10, z), point(0, 10, z)};
        for (std::size_t k = 0; k < 4; ++k)
            s.lines.push_back(line(prefix + std::to_string(k + 1), 1, s.p[k], s.p[(k + 1) % 4]));
        return s;
    }
};

TEST_F(GeometryDeleters, APointLeavesItsNameTheDisplayAndWithTheFlagItsSets) {
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        const int p = point(1, 2, static_cast<float>(flag)), q = point(5, 2, static_cast<float>(flag));
        std::string name(8, ' ');
        int nchar = 8, iname = NONE(), status = 0, iw6 = 0;
        GPNTHD(p, status, iname, iw6);
        GDANAM(iname, name, nchar);
        name.resize(static_cast<std::size_t>(nchar));
        const int named_set = set_of("SETA", {{p, 120}, {q, 120}});
        show(set_of("", {{p, 120}, {q, 120}}));
        const int points = count(120);

        int istat = -99;
        DLMPNT(p, flag, istat);
        EXPECT_EQ(istat, 0);
        EXPECT_EQ(count(120), points - 1);
        EXPECT_FALSE(named(name)) << name;
        EXPECT_EQ(members(get_display_state().display_set, 120), std::vector<int>{q});
        EXPECT_EQ(members(named_set, 120), flag == 0 ? (std::vector<int>{std::min(p, q), std::max(p, q)})
                                                     : std::vector<int>{q});
        int dying = named_set;
        DMDEL(dying);
        dying = get_display_state().display_set;
        DMDEL(dying);
        show(NONE());
    }
}

TEST_F(GeometryDeleters, EachLineKindLeavesTheReferrersOfItsDefinition) {
    const int a = point(10, 0, 0), b = point(0, 10, 0);
    // A line that stays shares the start point of every deleted one.
    const int stays = line("KEEP", 1, a, point(20, 0, 0));

    const int centre = point(0, 0, 0);
    const int arc = line("ARC", 2, a, b, {centre, NONE(), NONE(), 0});

    const int o = point(0, 0, 0), x = point(1, 0, 0), y = point(0, 1, 0);
    const int plane = shape(1, items({o, x, y}), 0);
    const int ball = shape(2, items({o}), 10.0f);
    const int near = point(7.07f, 7.07f, 0);
    const int cut = line("CUT", 3, a, b, {near, plane, ball, 0});

    const int m1 = point(8, 5, 0), m2 = point(5, 8, 0);
    const int array = array_of({a, m1, m2, b});
    const int spline = line("SPL", 4, a, b, {array, NONE(), NONE(), 0}, 4);

    const std::array<float, 12> identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int trn = NONE(), status = 0;
    NEWTRN(7, identity, trn, status);
    ASSERT_EQ(status, 0);
    PTRNW1(trn, 2);
    const int local = line("LOC", 6, a, b, {NONE(), NONE(), NONE(), 0}, 0, Vec{10, 0, 0}, Vec{10, 90, 0}, trn);
    ASSERT_EQ(word(130, local, 2), 6);
    ASSERT_EQ(users(GTRNI2, trn), (std::vector<Member>{{local, 130}}));

    for (const int l : {arc, cut, spline, local}) {
        int istat = -99;
        DLMLIN(l, 1, istat);
        EXPECT_EQ(istat, 0);
    }
    EXPECT_EQ(lines_of(a), std::vector<int>{stays});
    for (const int p : {b, centre, near, m1, m2}) EXPECT_EQ(lines_of(p), std::vector<int>{}) << p;
    EXPECT_EQ(users(GSHPIP, plane), std::vector<Member>{});
    EXPECT_EQ(users(GSHPIP, ball), std::vector<Member>{});
    EXPECT_EQ(users(GTRNI2, trn), std::vector<Member>{});
    for (const char* name : {"ARC", "CUT", "SPL", "LOC"}) EXPECT_FALSE(named(name)) << name;
    EXPECT_TRUE(named("KEEP"));
    EXPECT_EQ(count(130), 1);
    // The spline's point array went with it: reaching it again ends the run.
    int slot = 0;
    EXPECT_THROW(FIXARR(230, array, slot, status), RunStop);
}

TEST_F(GeometryDeleters, ALineOfAnUnknownKindStopsTheRun) {
    const int l = line("L9", 1, point(0, 0, 0), point(1, 0, 0));
    PLINET(l, 9, 0);
    int istat = 0;
    EXPECT_THROW(DLMLIN(l, 0, istat), RunStop);
    EXPECT_TRUE(said_since(0, "DLMLIN"));
}

TEST_F(GeometryDeleters, ASurfaceTakesOnlyTheXLinesNothingElseHolds) {
    const Square sq = square(0, "XL");
    // XL1 bounds S1 only, XL2 also bounds S2, XL3 is held by a shape as well;
    // S1's fourth side is the plain line PLAIN, not XL4.
    const int far1 = point(20, 0, 0), far2 = point(20, 10, 0);
    const int l5 = line("L5", 1, sq.p[1], far1), l6 = line("L6", 1, far1, far2), l7 = line("L7", 1, far2, sq.p[2]);
    const int s2 = surface("S2", {l5, l6, l7, sq.lines[1]}, {sq.p[1], far1, far2, sq.p[2]});
    const int o = point(0, 0, 5), x = point(1, 0, 5), y = point(0, 1, 5);
    const int plane = shape(1, items({o, x, y}), 0);
    ADRLIN(sq.lines[2], plane, 160);
    const int plain = line("PLAIN", 1, sq.p[3], sq.p[0]);
    const int s1 = surface("S1", {sq.lines[0], sq.lines[1], sq.lines[2], plain}, sq.p, plane);
    ASSERT_EQ(users(GSHPIP, plane), (std::vector<Member>{{s1, 140}}));
    const int named_set = set_of("SETL", {{sq.lines[0], 130}, {plain, 130}, {s1, 140}});

    int istat = -99;
    DLMSUR(s1, 1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(named("S1"));
    EXPECT_FALSE(named("XL1"));  // only S1 held it
    EXPECT_TRUE(named("XL2"));   // S2 holds it
    EXPECT_TRUE(named("XL3"));   // the shape holds it
    EXPECT_TRUE(named("XL4"));   // not a boundary line of S1
    EXPECT_TRUE(named("PLAIN"));
    EXPECT_EQ(users(GIPLIN, sq.lines[1]), (std::vector<Member>{{s2, 140}}));
    EXPECT_EQ(users(GIPLIN, sq.lines[2]), (std::vector<Member>{{plane, 160}}));
    EXPECT_EQ(users(GIPLIN, plain), std::vector<Member>{});
    EXPECT_EQ(users(GSHPIP, plane), std::vector<Member>{});
    // The deleted X line left the named set with the surface; the plain line stays.
    EXPECT_EQ(members(named_set, 130), std::vector<int>{plain});
    EXPECT_EQ(members(named_set, 140), std::vector<int>{});
    EXPECT_EQ(lines_of(sq.p[0]), (std::vector<int>{std::min(sq.lines[3], plain), std::max(sq.lines[3], plain)}));
}

TEST_F(GeometryDeleters, ASurfaceTakesItsThreeBoundaryArraysAlong) {
    // The boundary's line, corner and mesh-corner arrays belong to the surface
    // alone: none of them may outlive it, whether the surface is deleted on
    // its own or with its body.
    const Square sq = square(0, "L");
    const int alone = surface("S1", sq.lines, sq.p);
    const int held = surface("XS2", sq.lines, sq.p);
    const int b = body("B1", {held});
    std::vector<int> arrays;
    for (const int s : {alone, held}) {
        int lines = NONE(), corners = NONE(), marks = NONE(), shape = NONE(), ncorn = 0, nlin = 0;
        GSURLN(s, lines, corners, marks, shape, ncorn, nlin);
        arrays.insert(arrays.end(), {lines, corners, marks});
    }
    for (const int a : arrays) ASSERT_NE(a, NONE());
    int istat = -99;
    DLMSUR(alone, 1, istat);
    EXPECT_EQ(istat, 0);
    DLMBOD(b, 1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(named("XS2"));
    // Reaching a deleted array again ends the run.
    for (const int a : arrays) {
        int slot = 0, status = 0;
        EXPECT_THROW(FIXARR(230, a, slot, status), RunStop) << a;
    }
}

TEST_F(GeometryDeleters, ALineTheBoundaryHoldsTwiceIsDeletedOnce) {
    // A closed boundary that runs along one X line there and back again.
    const int a = point(0, 0, 0), b = point(10, 0, 0);
    const int seam = line("XSEAM", 1, a, b);
    const int arc = line("XARC", 2, b, a, {point(5, 5, 0), NONE(), NONE(), 0});
    const int lines = array_of({seam, arc, seam}), corners = array_of({a, b, a}), marks = array_of({1, 1, 1});
    std::string text = padded("S1", 8);
    int nchar = 2, s = NONE(), status = 0;
    CRESUR(text, 8, nchar, lines, corners, marks, NONE(), 3, 3, s, 0, status);
    ASSERT_EQ(status, 0);
    const int before = count(130);
    int istat = -99;
    DLMSUR(s, 0, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(count(130), before - 2);
    EXPECT_EQ(lines_of(a), std::vector<int>{});
    EXPECT_FALSE(said_since(0, "DELETED DATA-INSTANCE"));
}

TEST_F(GeometryDeleters, ABodyTakesItsXSurfacesThatNoOtherBodyHolds) {
    // Two boxes stacked: the middle face is shared. The lower box's faces are
    // X surfaces with X lines; the upper's are plain.
    const Square bottom = square(0, "XB"), middle = square(10, "XM"), top = square(20, "T");
    const auto sides = [](const Square& lo, const Square& hi, const std::string& prefix) {
        std::vector<int> verticals;
        for (std::size_t k = 0; k < 4; ++k)
            verticals.push_back(line(prefix + "V" + std::to_string(k + 1), 1, lo.p[k], hi.p[k]));
        std::vector<int> faces;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t n = (k + 1) % 4;
            faces.push_back(surface(prefix + "S" + std::to_string(k + 1),
                                    {lo.lines[k], verticals[n], hi.lines[k], verticals[k]},
                                    {lo.p[k], lo.p[n], hi.p[n], hi.p[k]}));
        }
        return faces;
    };
    const int xbottom = surface("XBOT", bottom.lines, bottom.p);
    const int xmiddle = surface("XMID", middle.lines, middle.p);
    const int ttop = surface("TOP", top.lines, top.p);
    std::vector<int> lower = sides(bottom, middle, "X");
    std::vector<int> upper = sides(middle, top, "U");
    lower.insert(lower.begin(), {xbottom, xmiddle});
    upper.insert(upper.begin(), {xmiddle, ttop});
    const int b1 = body("B1", lower), b2 = body("B2", upper);
    PBODEL(b1, 21);  // node demands on the faces and lines
    const int named_set = set_of("SETB", {{b1, 150}, {xbottom, 140}, {xmiddle, 140}, {bottom.lines[0], 130}});
    const int surfaces = count(140), lines = count(130);

    int istat = -99;
    DLMBOD(b1, 1, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(named("B1"));
    // The bottom and the four lower sides go, the shared middle stays with B2.
    EXPECT_EQ(count(140), surfaces - 5);
    EXPECT_FALSE(named("XBOT"));
    EXPECT_FALSE(named("XS1"));
    EXPECT_TRUE(named("XMID"));
    EXPECT_EQ(users(GSURIP, xmiddle), (std::vector<Member>{{b2, 150}}));
    // Their X lines go when no surface holds them: the bottom square's four
    // and the four lower verticals; the middle square's lines stay.
    EXPECT_EQ(count(130), lines - 8);
    for (const char* gone : {"XB1", "XB4", "XV1", "XV4"}) EXPECT_FALSE(named(gone)) << gone;
    for (const char* kept : {"XM1", "XM4", "UV1", "T1"}) EXPECT_TRUE(named(kept)) << kept;
    for (const int l : middle.lines) {
        const std::vector<Member> held = users(GIPLIN, l);
        ASSERT_EQ(held.size(), 2u);
        for (const auto& [item, type] : held) EXPECT_EQ(type, 140);
    }
    // No demands of the withdrawn element type stay on the shared face.
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(word(140, xmiddle, k), 0) << k;
    EXPECT_EQ(members(named_set, 150), std::vector<int>{});
    EXPECT_EQ(members(named_set, 140), std::vector<int>{xmiddle});
    EXPECT_EQ(members(named_set, 130), std::vector<int>{});
    EXPECT_EQ(lines_of(bottom.p[0]), std::vector<int>{});
}

TEST_F(GeometryDeleters, WithoutTheFlagTheNamedSetsKeepTheirMembers) {
    const Square sq = square(0, "XL");
    const int s = surface("S1", sq.lines, sq.p);
    const int b = body("B1", {s});
    const int named_set = set_of("SETB", {{b, 150}, {s, 140}});
    int istat = -99;
    DLMBOD(b, 0, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(named("B1"));
    EXPECT_TRUE(named("S1"));  // not an X surface
    EXPECT_EQ(users(GSURIP, s), std::vector<Member>{});
    EXPECT_EQ(members(named_set, 150), std::vector<int>{b});
    EXPECT_EQ(members(named_set, 140), std::vector<int>{s});
}

}  // namespace
}  // namespace vantel
